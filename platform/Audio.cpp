// Sound output on SDL_mixer: waves, music and the movie's PCM stream.
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The device format is fixed, so converted samples and byte counts never depend on what
// the sound system would have preferred.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr Uint16 kDeviceFormat = AUDIO_S16SYS;
// One device frame: 2 channels of 2 bytes each. Offsets and lengths in device bytes are kept to
// multiples of this, so that left and right samples stay in step.
constexpr int kDeviceFrameBytes = 4;
constexpr int kDeviceChunkFrames = 1024;

// Opens nest: the first OpenAudio sets up the device, later ones only count up, and the CloseAudio
// that brings the count to 0 tears it down.
int theOpenCount = 0;

// --- Conversion ---

bool ConvertToDevice(const PcmFormat& format, const uint8_t* data, uint32_t size, std::vector<uint8_t>& out)
{
    // The format must have passed IsPlayablePcm, which keeps the frame size below from being 0.
    // Input shorter than one frame succeeds with an empty result, so callers test for that
    // themselves.
    out.clear();
    const uint32_t frameBytes = static_cast<uint32_t>(format.channels * format.bitsPerSample / 8);
    // Drops a partial frame at the end: 1003 bytes of 16-bit stereo (4 bytes a frame) become 1000.
    size -= size % frameBytes;
    if (size == 0) {
        return true;
    }
    SDL_AudioCVT cvt;
    const SDL_AudioFormat source = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format.channels), format.samplesPerSecond,
                          kDeviceFormat, kDeviceChannels, kDeviceRate) < 0) {
        return false;
    }
    // SDL converts in place, so the buffer must hold the source size times len_mult, the largest
    // size any step reaches. The product is taken in 64 bits so that it cannot wrap before the
    // limit is tested.
    const uint64_t capacity64 = static_cast<uint64_t>(size) * static_cast<uint64_t>(cvt.len_mult);
    if (capacity64 > kMaxDeviceBytes) {
        return false;
    }
    const size_t capacity = static_cast<size_t>(capacity64);
    out.resize(capacity > size ? capacity : size);
    std::memcpy(out.data(), data, size);
    if (cvt.needed) {
        cvt.buf = out.data();
        cvt.len = static_cast<int>(size);
        if (SDL_ConvertAudio(&cvt) < 0) {
            out.clear();
            return false;
        }
        // len_cvt is the length really produced, often less than the room reserved for the
        // conversion.
        out.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        out.resize(size);
    }
    out.resize(out.size() - out.size() % kDeviceFrameBytes);
    return true;
}

// --- Waves ---

struct Wave {
    int channel = -1;
    uint32_t sourceSize = 0;
    // The chunks point into this buffer without a copy, so it must not be resized or freed while
    // one of them exists.
    std::vector<uint8_t> samples; // device format
    Mix_Chunk* whole = nullptr;
    // The chunk that plays: the whole wave, or its tail when started at an offset.
    Mix_Chunk* tail = nullptr;
    // Added to the mixed count to give the position in the whole wave.
    uint32_t tailStart = 0; // device bytes
    bool looping = false;
    uint32_t nextStart = 0; // device bytes: where the next play begins
    // Device bytes the mixer has taken from the playing chunk; written on the mixer's thread.
    std::atomic<uint64_t> mixed{0};
    int32_t volume = 0;
    int32_t plays = 0;
};

// Waves are held by pointer so that their addresses stay fixed: the channel effect keeps a raw
// Wave pointer for as long as it is registered.
std::map<int, std::unique_ptr<Wave>> theWaves;
// Ids start at 1 because CreateWave answers 0 for failure.
int theNextWaveId = 1;
std::vector<int> theFreeChannels;
int theChannelCount = 0;

Wave* FindWave(int id)
{
    auto it = theWaves.find(id);
    return it == theWaves.end() ? nullptr : it->second.get();
}

// Scales by the ratio of the two sizes: if 1000 source bytes became 8000 device bytes, device byte
// 4000 is source byte 500.
uint32_t DeviceToSource(const Wave& w, uint64_t deviceBytes)
{
    if (w.samples.empty()) {
        return 0;
    }
    return static_cast<uint32_t>(deviceBytes * w.sourceSize / w.samples.size());
}

uint32_t SourceToDevice(const Wave& w, uint32_t sourceBytes)
{
    if (w.sourceSize == 0) {
        return 0;
    }
    uint64_t device = static_cast<uint64_t>(sourceBytes) * w.samples.size() / w.sourceSize;
    // Rounds down to a whole frame, so that a play started here does not begin in the middle of
    // one: 1002 becomes 1000.
    device -= device % kDeviceFrameBytes;
    return static_cast<uint32_t>(device);
}

// A channel effect that leaves the samples alone and only adds up their length. Relaxed order is
// enough, since no other data is published through the counter.
void SDLCALL CountMixedBytes(int, void*, int len, void* udata)
{
    static_cast<Wave*>(udata)->mixed.fetch_add(static_cast<uint64_t>(len), std::memory_order_relaxed);
}

void FreeTail(Wave& w)
{
    // A play from the start uses the whole chunk as its tail; that one is left for ReleaseWave, or
    // it would be freed twice.
    if (w.tail && w.tail != w.whole) {
        Mix_FreeChunk(w.tail);
    }
    w.tail = nullptr;
}

bool StartChannel(Wave& w, uint32_t deviceStart)
{
    // The channel is halted before the tail is freed, because the mixer may still be reading that
    // chunk. Dropping the old effect keeps bytes from being counted twice.
    Mix_HaltChannel(w.channel);
    Mix_UnregisterAllEffects(w.channel);
    FreeTail(w);
    // A start at or past the end plays from the beginning.
    if (deviceStart >= w.samples.size()) {
        deviceStart = 0;
    }
    w.tailStart = deviceStart;
    w.tail = deviceStart == 0 ? w.whole
                              : Mix_QuickLoad_RAW(w.samples.data() + deviceStart,
                                                  static_cast<Uint32>(w.samples.size() - deviceStart));
    if (!w.tail) {
        return false;
    }
    // Reset before the channel starts, so that the count runs from tailStart of this play.
    w.mixed.store(0);
    Mix_RegisterEffect(w.channel, CountMixedBytes, nullptr, &w);
    if (Mix_PlayChannel(w.channel, w.tail, w.looping ? -1 : 0) < 0) {
        Mix_UnregisterAllEffects(w.channel);
        return false;
    }
    return true;
}

// Halts the channel before freeing what it plays and hands it back for the next wave. Call it once
// per wave, just before the Wave itself goes, as the channel number is not cleared.
void ReleaseWave(Wave& w)
{
    if (w.channel >= 0) {
        Mix_HaltChannel(w.channel);
        Mix_UnregisterAllEffects(w.channel);
        theFreeChannels.push_back(w.channel);
    }
    FreeTail(w);
    if (w.whole) {
        Mix_FreeChunk(w.whole);
    }
    w.whole = nullptr;
}

// --- Music ---

Mix_Music* theMusic = nullptr;
std::atomic<int32_t> theMusicEnds{0};
// Set while HaltMusic runs: SDL_mixer calls the finished hook for a halt too, and only music that
// ran out by itself should count as an end.
std::atomic<bool> theMusicHalting{false};
uint16_t theMusicVolume = 65535;

void SDLCALL OnMusicFinished()
{
    if (!theMusicHalting.load()) {
        theMusicEnds.fetch_add(1);
    }
}

void HaltMusic()
{
    theMusicHalting.store(true);
    Mix_HaltMusic();
    theMusicHalting.store(false);
}

// --- PCM stream ---

struct PcmBuffer {
    std::vector<uint8_t> samples; // device format
    // Counts 16-bit samples, not bytes or frames, so a buffer can be continued in the next mixer
    // call.
    size_t used = 0;
    uint32_t sourceBytes = 0;
};

// Guards the stream's state and queue, which the mixer's thread shares with the callers;
// thePcmDone is atomic and is also read without it.
std::mutex thePcmLock;
bool thePcmOpen = false;
bool thePcmPaused = false;
PcmFormat thePcmFormat;
std::deque<PcmBuffer> thePcmQueue;
std::atomic<int32_t> thePcmDone{0};
uint64_t thePcmQueued = 0;
uint64_t thePcmPlayed = 0;

// Runs on the mixer's thread after the channels and the music are mixed: adds the
// stream's samples with saturation.
void SDLCALL MixPcmStream(void*, Uint8* stream, int len)
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    if (!thePcmOpen || thePcmPaused) {
        return;
    }
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    size_t outCount = static_cast<size_t>(len) / 2;
    size_t o = 0;
    while (o < outCount && !thePcmQueue.empty()) {
        PcmBuffer& b = thePcmQueue.front();
        const int16_t* in = reinterpret_cast<const int16_t*>(b.samples.data());
        size_t inCount = b.samples.size() / 2;
        while (o < outCount && b.used < inCount) {
            int32_t v = static_cast<int32_t>(out[o]) + in[b.used];
            // Clamps instead of wrapping: 30000 + 5000 gives 32767, not a negative sample.
            out[o] = static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
            ++o;
            ++b.used;
        }
        // The source bytes are credited only when the whole buffer is used up, so the played count
        // moves in steps of one buffer.
        if (b.used >= inCount) {
            thePcmPlayed += b.sourceBytes;
            thePcmQueue.pop_front();
            thePcmDone.fetch_add(1);
        }
    }
}

} // namespace

bool IsPlayablePcm(const PcmFormat& f)
{
    return (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSecond >= kMinPcmRate && f.samplesPerSecond <= kMaxPcmRate;
}

bool OpenAudio()
{
    if (theOpenCount > 0) {
        ++theOpenCount;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        return false;
    }
    if (Mix_OpenAudioDevice(kDeviceRate, kDeviceFormat, kDeviceChannels, kDeviceChunkFrames, nullptr, 0) <
        0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Channels are made as waves need them, one each.
    theChannelCount = Mix_AllocateChannels(0);
    theFreeChannels.clear();
    // Pushed from high to low, so that the lowest number is taken first from the back.
    for (int c = theChannelCount - 1; c >= 0; --c) {
        theFreeChannels.push_back(c);
    }
    Mix_HookMusicFinished(OnMusicFinished);
    Mix_SetPostMix(MixPcmStream, nullptr);
    theOpenCount = 1;
    return true;
}

void CloseAudio()
{
    if (theOpenCount == 0 || --theOpenCount > 0) {
        return;
    }
    // The teardown runs from users to device: the stream and music stop, then the waves free their
    // chunks and channels, and only then does the mixer close.
    ClosePcmStream();
    Mix_SetPostMix(nullptr, nullptr);
    HaltMusic();
    if (theMusic) {
        Mix_FreeMusic(theMusic);
        theMusic = nullptr;
    }
    Mix_HookMusicFinished(nullptr);
    // Waves their owners forgot die with the device.
    for (auto& entry : theWaves) {
        ReleaseWave(*entry.second);
    }
    theWaves.clear();
    theFreeChannels.clear();
    theChannelCount = 0;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    theMusicEnds.store(0);
}

bool IsAudioOpen()
{
    return theOpenCount > 0;
}

int CreateWave(const PcmFormat& format, const uint8_t* samples, uint32_t size)
{
    if (theOpenCount == 0 || !IsPlayablePcm(format) || !samples || size == 0) {
        return 0;
    }
    auto w = std::make_unique<Wave>();
    if (!ConvertToDevice(format, samples, size, w->samples) || w->samples.empty()) {
        return 0;
    }
    // The same trimming as in ConvertToDevice, so that the source and device sizes describe the
    // same frames.
    w->sourceSize = size - size % static_cast<uint32_t>(format.channels * format.bitsPerSample / 8);
    w->whole = Mix_QuickLoad_RAW(w->samples.data(), static_cast<Uint32>(w->samples.size()));
    if (!w->whole) {
        return 0;
    }
    if (theFreeChannels.empty()) {
        int grown = theChannelCount + 16;
        if (Mix_AllocateChannels(grown) != grown) {
            // The chunk is not owned by the unique_ptr, so it is freed by hand on this path.
            Mix_FreeChunk(w->whole);
            return 0;
        }
        for (int c = grown - 1; c >= theChannelCount; --c) {
            theFreeChannels.push_back(c);
        }
        theChannelCount = grown;
    }
    w->channel = theFreeChannels.back();
    theFreeChannels.pop_back();
    // The channel may still carry the volume of the wave that had it before.
    Mix_Volume(w->channel, MIX_MAX_VOLUME);
    const int id = theNextWaveId++;
    theWaves[id] = std::move(w);
    return id;
}

void DestroyWave(int id)
{
    auto it = theWaves.find(id);
    if (it == theWaves.end()) {
        return;
    }
    ReleaseWave(*it->second);
    theWaves.erase(it);
}

bool PlayWave(int id, bool loop)
{
    Wave* w = FindWave(id);
    if (!w) {
        return false;
    }
    // The start offset is kept after the play begins, so playing again starts at the same place
    // until StopWave or SetWavePosition changes it.
    w->looping = loop;
    if (!StartChannel(*w, w->nextStart)) {
        return false;
    }
    ++w->plays;
    return true;
}

bool StopWave(int id)
{
    Wave* w = FindWave(id);
    if (!w) {
        return false;
    }
    Mix_HaltChannel(w->channel);
    Mix_UnregisterAllEffects(w->channel);
    FreeTail(*w);
    w->nextStart = 0;
    return true;
}

bool SetWavePosition(int id, uint32_t position)
{
    Wave* w = FindWave(id);
    if (!w) {
        return false;
    }
    w->nextStart = SourceToDevice(*w, position);
    // A playing wave jumps at once by restarting its channel; otherwise the offset waits for the
    // next PlayWave.
    if (w->tail && Mix_Playing(w->channel)) {
        return StartChannel(*w, w->nextStart);
    }
    return true;
}

bool GetWavePosition(int id, uint32_t* position)
{
    Wave* w = FindWave(id);
    if (!w || !position) {
        return false;
    }
    if (!w->tail || !Mix_Playing(w->channel)) {
        *position = 0;
        return true;
    }
    const uint64_t tailSize = w->samples.size() - w->tailStart;
    uint64_t mixed = w->mixed.load(std::memory_order_relaxed);
    if (w->looping && tailSize > 0) {
        // A looping chunk repeats from its own start: with a tail of 8000 bytes, 20000 mixed bytes
        // mean 4000 into it.
        mixed %= tailSize;
    } else if (mixed > tailSize) {
        mixed = tailSize;
    }
    // Position 0 is the answer for a wave that is not playing, so a playing wave still at its
    // start reports 1.
    uint32_t p = DeviceToSource(*w, w->tailStart + mixed);
    *position = p == 0 ? 1 : p;
    return true;
}

bool SetWaveVolume(int id, int32_t hundredthsOfDecibel)
{
    Wave* w = FindWave(id);
    if (!w) {
        return false;
    }
    if (hundredthsOfDecibel > 0) {
        hundredthsOfDecibel = 0;
    }
    if (hundredthsOfDecibel < -10000) {
        hundredthsOfDecibel = -10000;
    }
    w->volume = hundredthsOfDecibel;
    // Hundredths of a decibel to linear gain: -600 is -6 dB, a gain of about 0.501, which gives
    // mixer volume 64 of 128.
    const double gain = std::pow(10.0, hundredthsOfDecibel / 2000.0);
    Mix_Volume(w->channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    return true;
}

int32_t GetWaveVolume(int id)
{
    Wave* w = FindWave(id);
    return w ? w->volume : 0;
}

// Counts successful PlayWave calls; restarts made by SetWavePosition are not included.
int32_t GetWavePlayCount(int id)
{
    Wave* w = FindWave(id);
    return w ? w->plays : 0;
}

int32_t GetWaveCount()
{
    return static_cast<int32_t>(theWaves.size());
}

double GetMusicFileLength(const std::string& nativePath)
{
    if (theOpenCount == 0) {
        return -1;
    }
    // Loads a separate copy just to measure it, so the current music is not touched.
    Mix_Music* m = Mix_LoadMUS(nativePath.c_str());
    if (!m) {
        return -1;
    }
    double seconds = Mix_MusicDuration(m);
    Mix_FreeMusic(m);
    return seconds < 0 ? -1 : seconds;
}

bool PlayMusicFile(const std::string& nativePath)
{
    if (theOpenCount == 0) {
        return false;
    }
    StopMusic();
    theMusic = Mix_LoadMUS(nativePath.c_str());
    if (!theMusic) {
        return false;
    }
    // Maps 0 to 65535 onto the mixer's 0 to 128, rounding down: 32767 gives 63.
    Mix_VolumeMusic(theMusicVolume * MIX_MAX_VOLUME / 65535);
    if (Mix_PlayMusic(theMusic, 0) < 0) {
        Mix_FreeMusic(theMusic);
        theMusic = nullptr;
        return false;
    }
    return true;
}

void PauseMusic()
{
    if (theMusic) {
        Mix_PauseMusic();
    }
}

bool ResumeMusic()
{
    if (!theMusic) {
        return false;
    }
    Mix_ResumeMusic();
    return true;
}

void StopMusic()
{
    if (theOpenCount == 0) {
        return;
    }
    HaltMusic();
    if (theMusic) {
        Mix_FreeMusic(theMusic);
        theMusic = nullptr;
    }
}

bool IsMusicLoaded()
{
    return theMusic != nullptr;
}

bool IsMusicPlaying()
{
    // SDL_mixer reports paused music as playing, hence the second test.
    return theMusic && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SetMusicVolume(uint16_t volume)
{
    // Kept even while audio is closed; PlayMusicFile applies it to the next piece.
    theMusicVolume = volume;
    if (theOpenCount > 0) {
        Mix_VolumeMusic(volume * MIX_MAX_VOLUME / 65535);
    }
}

uint16_t GetMusicVolume()
{
    return theMusicVolume;
}

bool TakeMusicEnded()
{
    int32_t n = theMusicEnds.load();
    while (n > 0) {
        // Takes one end per call. If the mixer's thread adds an end meanwhile, the exchange fails,
        // reloads n and the loop tries again.
        if (theMusicEnds.compare_exchange_weak(n, n - 1)) {
            return true;
        }
    }
    return false;
}

bool OpenPcmStream(const PcmFormat& format)
{
    if (theOpenCount == 0 || !IsPlayablePcm(format)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(thePcmLock);
    // Opening again while open drops what was queued and starts the counts from zero.
    thePcmQueue.clear();
    thePcmFormat = format;
    thePcmOpen = true;
    thePcmPaused = false;
    thePcmDone.store(0);
    thePcmQueued = 0;
    thePcmPlayed = 0;
    return true;
}

bool IsPcmStreamOpen()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    return thePcmOpen;
}

bool QueuePcmBuffer(const uint8_t* data, uint32_t size)
{
    // The format is copied under the lock and the conversion runs outside it, so a long buffer
    // does not hold up the mixer's thread.
    PcmFormat format;
    {
        std::lock_guard<std::mutex> lock(thePcmLock);
        if (!thePcmOpen) {
            return false;
        }
        format = thePcmFormat;
    }
    PcmBuffer b;
    if (!data || !ConvertToDevice(format, data, size, b.samples)) {
        return false;
    }
    b.sourceBytes = size;
    std::lock_guard<std::mutex> lock(thePcmLock);
    // Tested again because the stream may have been closed during the conversion.
    if (!thePcmOpen) {
        return false;
    }
    thePcmQueued += size;
    if (b.samples.empty()) {
        // Nothing to hear: done at once, as the device would return it.
        thePcmPlayed += size;
        thePcmDone.fetch_add(1);
        return true;
    }
    thePcmQueue.push_back(std::move(b));
    return true;
}

int32_t TakePcmBuffersDone()
{
    // Reads and clears in one step, so a buffer finished at the same moment is counted in this
    // call or the next.
    return thePcmDone.exchange(0);
}

void PausePcmStream()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    // The mixer then skips the stream, and the queue and the place in its front buffer stay for
    // RestartPcmStream.
    thePcmPaused = true;
}

void RestartPcmStream()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    thePcmPaused = false;
}

void ResetPcmStream()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    // Dropped buffers count as done, so the caller gets them all back, but their bytes are not
    // added to the played count.
    thePcmDone.fetch_add(static_cast<int32_t>(thePcmQueue.size()));
    thePcmQueue.clear();
}

void ClosePcmStream()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    // Unlike a reset, closing does not report the dropped buffers as done. The byte counts stay
    // readable until the next open.
    thePcmQueue.clear();
    thePcmOpen = false;
    thePcmPaused = false;
}

uint64_t GetPcmBytesQueued()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    return thePcmQueued;
}

uint64_t GetPcmBytesPlayed()
{
    std::lock_guard<std::mutex> lock(thePcmLock);
    return thePcmPlayed;
}

} // namespace platform
