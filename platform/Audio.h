// Sound output: waves on channels of their own, one music track at a time and a PCM
// stream for movie sound, all mixed into one output device (SDL_mixer). With
// SDL_AUDIODRIVER=dummy the device is the null form: everything plays, silently, in real
// time, so tests and tools run without a sound card.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Plain PCM: 1 or 2 channels of unsigned 8-bit or signed 16-bit little-endian samples.
struct PcmFormat {
    int32_t channels = 0;
    int32_t samplesPerSecond = 0;
    int32_t bitsPerSample = 0;
};

// The sample rates the device takes.
constexpr int32_t kMinPcmRate = 4000;
constexpr int32_t kMaxPcmRate = 192000;
// The most bytes one wave or stream buffer may take once converted for the device (over
// twelve minutes of sound): a damaged rate or size is refused before memory is taken.
constexpr uint64_t kMaxDeviceBytes = uint64_t{128} << 20;

// True for the formats the device takes: 1 or 2 channels, 8 or 16 bits, kMinPcmRate to
// kMaxPcmRate.
bool IsPlayablePcm(const PcmFormat& format);

// --- Device ---
// The device is shared: every OpenAudio that succeeded needs one CloseAudio, and the
// device closes with the last. False when no output device can be opened.
bool OpenAudio();
void CloseAudio();
bool IsAudioOpen();

// --- Waves ---
// A wave owns a copy of its samples, converted for the device, and one mixer channel.
// Positions are offsets in the wave's own bytes. Ids are above 0; 0 means none.
int CreateWave(const PcmFormat& format, const uint8_t* samples, uint32_t size);
void DestroyWave(int wave);
// Plays from the wave's position; a looping wave starts over at its start when it ends
// (a looping wave started at an offset loops that tail: the game always starts at 0).
bool PlayWave(int wave, bool loop);
// Halts the wave; its position becomes 0.
bool StopWave(int wave);
// Moves the play position; a playing wave goes on from there at once.
bool SetWavePosition(int wave, uint32_t position);
// While the wave plays, the offset the mixer has reached, at least 1 (a wave counts as
// under way from the moment it is started, like a sound card's play cursor); 0 when it
// is stopped or has played to its end. False when there is no such wave.
bool GetWavePosition(int wave, uint32_t* position);
// Volume in hundredths of a decibel, 0 (full) down to -10,000.
bool SetWaveVolume(int wave, int32_t hundredthsOfDecibel);
// What the wave was last given, for tests: the volume set and how many plays were started.
int32_t GetWaveVolume(int wave);
int32_t GetWavePlayCount(int wave);
// Live waves, for tests that check nothing leaks.
int32_t GetWaveCount();

// --- Music ---
// The length of a music file in seconds, or -1 when it cannot be read.
double GetMusicFileLength(const std::string& nativePath);
// Loads a track (replacing the loaded one) and plays it once from its start.
bool PlayMusicFile(const std::string& nativePath);
void PauseMusic();
// Resumes a paused track; false when no track is loaded.
bool ResumeMusic();
// Halts and unloads the track. Halting never counts as an end of track.
void StopMusic();
bool IsMusicLoaded();
// True while the loaded track plays and is not paused.
bool IsMusicPlaying();
// Volume in the range of the auxiliary CD device: 0 to 65,535, the left channel's value.
void SetMusicVolume(uint16_t volume);
uint16_t GetMusicVolume();
// Main thread: true once for every track that played to its end since the last call.
// The mixer reports the end on its own thread; this hands it over.
bool TakeMusicEnded();

// --- PCM stream (movie sound) ---
// Opens the stream for one format. Buffers play in the order queued; each one that has
// been played counts one done notice, which the main thread takes with TakePcmBuffersDone.
bool OpenPcmStream(const PcmFormat& format);
bool IsPcmStreamOpen();
bool QueuePcmBuffer(const uint8_t* data, uint32_t size);
// Done notices since the last call.
int32_t TakePcmBuffersDone();
void PausePcmStream();
void RestartPcmStream();
// Drops every queued buffer; each dropped buffer still counts a done notice, as a reset
// device returns its buffers.
void ResetPcmStream();
void ClosePcmStream();
// Bytes of the stream's own format queued since it was opened and played so far.
uint64_t GetPcmBytesQueued();
uint64_t GetPcmBytesPlayed();

} // namespace platform
