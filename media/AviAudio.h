// The movie's sound: the audio stream of an AVI file played through the PCM stream in
// 16 rotating buffers of 16 KB. Each played buffer comes back as a done notice on the
// main thread (PollAviAudio), which refills it.
#pragma once

#include <cstdint>

namespace platform {
class MovieFile;
}

constexpr int32_t kAviAudioBufferCount = 16;
constexpr int32_t kAviAudioBufferSize = 16384;
// The wave device's buffer-done message.
constexpr uint32_t kMmWomDone = 0x3BD;

// Opens the output for the stream's format; 1 when open (also when it already was).
// A stream whose sample size is 0 or above 16,384 is not played.
int OpenAviAudio(platform::MovieFile* stream);
// Plays samples start .. end of the stream (negative: the stream's start, its end);
// start at or after end plays nothing and answers 1. With wait set, returns when every
// buffer has played.
int PlayAviAudio(platform::MovieFile* stream, int64_t start, int64_t end, int32_t wait);
// Queues filled buffers while some are free and samples remain; 0 on a short read or a
// refused buffer.
int FillAviAudioBuffers();
// A buffer-done message frees one buffer and refills; other messages are ignored.
void HandleAviAudioMessage(uint32_t message);
// Takes the done notices of the PCM stream and handles each; the event pump and the
// movie's frame drive call it.
void PollAviAudio();
void StopAviAudio();
void CloseAviAudio();
// Stream time in ms of the sample being heard, or -1 when not playing.
int32_t GetAviAudioTime();

// The state of the module, for tests.
struct AviAudioState {
    int32_t open = 0;
    int32_t playing = 0;
    int32_t bufferCount = 0;
    int32_t queued = 0;
    int32_t nextBuffer = 0;
    int32_t sampleSize = 0; // bytes of one 16-bit sample of every channel
    int64_t playStart = 0;
    int64_t nextSample = 0;
    int64_t endSample = 0;
};
AviAudioState GetAviAudioState();

// a x b / c with a signed 64-bit product.
int32_t MulDivSigned(int32_t a, int32_t b, int32_t c);
// a x b / c with an unsigned 64-bit product, truncated.
uint32_t MulDivDown(uint32_t a, uint32_t b, uint32_t c);
// (a x b + c - 1) / c with an unsigned 64-bit product.
uint32_t MulDivUp(uint32_t a, uint32_t b, uint32_t c);
