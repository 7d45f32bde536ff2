// Movie sound.
#include "media/AviAudio.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Movie.h"

#include <vector>

namespace {

// Plays a movie's audio stream by reading 16-bit samples into rotating buffers and queueing them
// on the PCM stream. PlayAviAudio opens the output, sets the range and fills the free buffers;
// after that PollAviAudio must be called regularly, since each done notice it takes frees a buffer
// and triggers a refill. When the range is used up and the queue is empty, the refill itself stops
// and closes the output. One module object holds the state, so one stream plays at a time.
struct Module {
    platform::MovieFile* stream = nullptr;
    int32_t declaredSampleSize = 0;
    int32_t samplesPerSecond = 0;
    int32_t averageBytesPerSecond = 0;
    std::vector<std::vector<uint8_t>> buffers;
    AviAudioState state;
};

Module theModule;

} // namespace

// Truncates toward zero, and answers -1 for a zero divisor: 22050 x 1000 / 44100 = 500.
int32_t MulDivSigned(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) {
        return -1;
    }
    return static_cast<int32_t>(static_cast<int64_t>(a) * b / c);
}

uint32_t MulDivDown(uint32_t a, uint32_t b, uint32_t c)
{
    if (c == 0) {
        return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(static_cast<uint64_t>(a) * b / c);
}

// Adding c - 1 first rounds up: 10 x 1 / 4 gives 3 here and 2 in MulDivDown.
uint32_t MulDivUp(uint32_t a, uint32_t b, uint32_t c)
{
    if (c == 0) {
        return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>((static_cast<uint64_t>(a) * b + c - 1) / c);
}

int OpenAviAudio(platform::MovieFile* stream)
{
    Module& m = theModule;
    if (!stream || !stream->HasAudio()) {
        return 0;
    }
    // An open output keeps the stream and format it was opened with.
    if (m.state.open) {
        return 1;
    }
    const uint32_t declared = stream->AudioHeader().sampleSize;
    if (declared < 1 || declared > static_cast<uint32_t>(kAviAudioBufferSize)) {
        return 0;
    }
    platform::PcmFormat format;
    format.channels = stream->AudioChannels();
    format.samplesPerSecond = stream->AudioRate();
    format.bitsPerSample = 16;
    if (!platform::OpenAudio()) {
        return 0;
    }
    // The device may still be finishing something else: one more try.
    if (!platform::OpenPcmStream(format) && !platform::OpenPcmStream(format)) {
        platform::CloseAudio();
        return 0;
    }
    // Notices left from earlier playing are dropped, or they would be counted against the new
    // buffers.
    platform::TakePcmBuffersDone();
    m.stream = stream;
    m.declaredSampleSize = static_cast<int32_t>(declared);
    m.samplesPerSecond = format.samplesPerSecond;
    m.averageBytesPerSecond = format.samplesPerSecond * format.channels * 2;
    m.buffers.assign(kAviAudioBufferCount, std::vector<uint8_t>(kAviAudioBufferSize));
    m.state = AviAudioState{};
    m.state.open = 1;
    m.state.bufferCount = kAviAudioBufferCount;
    m.state.sampleSize = format.channels * 2;
    return 1;
}

int PlayAviAudio(platform::MovieFile* stream, int64_t start, int64_t end, int32_t wait)
{
    if (!OpenAviAudio(stream)) {
        return 0;
    }
    AviAudioState& s = theModule.state;
    if (start < 0) {
        start = 0;
    }
    if (end < 0) {
        end = stream->AudioLength();
    }
    if (start >= end) {
        return 1;
    }
    // While playing, a further call moves just the end; the read position and the queued buffers
    // stay as they are.
    if (s.playing) {
        s.endSample = end;
    } else {
        platform::PausePcmStream();
        s.playStart = start;
        s.nextSample = start;
        s.endSample = end;
        s.playing = 1;
    }
    FillAviAudioBuffers();
    platform::RestartPcmStream();
    if (wait) {
        // The poll is what lowers `queued`, so the wait could not end without it. It may also
        // close the output, hence the test of `open`.
        while (theModule.state.open && theModule.state.queued > 0) {
            platform::SleepMilliseconds(5);
            PollAviAudio();
        }
    }
    return 1;
}

int FillAviAudioBuffers()
{
    Module& m = theModule;
    AviAudioState& s = m.state;
    if (!s.playing) {
        return 1;
    }
    // Buffers are counted in 16-bit samples, whatever the stream stores.
    const int64_t perBuffer = kAviAudioBufferSize / s.sampleSize;
    // A stereo sample takes 4 bytes, so a buffer holds 4096 of them; a range of 10000 samples goes
    // out as 4096, 4096 and 1808.
    while (s.queued < s.bufferCount && s.nextSample < s.endSample) {
        int64_t n = s.endSample - s.nextSample;
        if (n > perBuffer) {
            n = perBuffer;
        }
        std::vector<uint8_t>& buffer = m.buffers[static_cast<size_t>(s.nextBuffer)];
        const int32_t got = m.stream->ReadAudio(s.nextSample, static_cast<int32_t>(n),
                                                reinterpret_cast<int16_t*>(buffer.data()));
        // nextSample has not moved yet, so the next call asks for the same samples again.
        if (got != n) {
            return 0;
        }
        s.nextSample += n;
        if (!platform::QueuePcmBuffer(buffer.data(), static_cast<uint32_t>(n * s.sampleSize))) {
            return 0;
        }
        ++s.queued;
        s.nextBuffer = (s.nextBuffer + 1) % s.bufferCount;
    }
    // The last buffer has come back and nothing is left to read. Closing resets the state in
    // place, so `s` is still valid but now reads as not playing.
    if (s.queued == 0 && s.nextSample >= s.endSample) {
        StopAviAudio();
    }
    return 1;
}

void HandleAviAudioMessage(uint32_t message)
{
    AviAudioState& s = theModule.state;
    if (message != kMmWomDone || !s.open) {
        return;
    }
    if (s.queued > 0) {
        --s.queued;
    }
    FillAviAudioBuffers();
}

void PollAviAudio()
{
    // Handling a notice can close the output; the notices left in this batch are then dropped.
    for (int32_t n = platform::TakePcmBuffersDone(); n > 0 && theModule.state.open; --n) {
        HandleAviAudioMessage(kMmWomDone);
    }
}

void StopAviAudio()
{
    if (!theModule.state.open) {
        return;
    }
    platform::ResetPcmStream();
    theModule.state.playing = 0;
    CloseAviAudio();
}

void CloseAviAudio()
{
    Module& m = theModule;
    if (!m.state.open) {
        return;
    }
    m.buffers.clear();
    platform::ClosePcmStream();
    platform::TakePcmBuffersDone();
    platform::CloseAudio();
    m.stream = nullptr;
    const AviAudioState last = m.state;
    m.state = AviAudioState{};
    // What was played stays readable.
    m.state.playStart = last.playStart;
    m.state.nextSample = last.nextSample;
    m.state.endSample = last.endSample;
}

int32_t GetAviAudioTime()
{
    const Module& m = theModule;
    if (!m.state.playing || m.samplesPerSecond <= 0) {
        return -1;
    }
    // Bytes become samples, then ms on top of the start: at 22050 Hz stereo, a playStart of 22050
    // and 44100 bytes played give 1000 + 500 = 1500.
    const uint64_t played = platform::GetPcmBytesPlayed() / static_cast<uint64_t>(m.state.sampleSize);
    return MulDivSigned(static_cast<int32_t>(m.state.playStart), 1000, m.samplesPerSecond) +
           MulDivSigned(static_cast<int32_t>(played), 1000, m.samplesPerSecond);
}

AviAudioState GetAviAudioState()
{
    return theModule.state;
}
