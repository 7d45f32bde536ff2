// Wave sound effect.
#include "media/SoundEffect.h"

#include "media/WaveFile.h"
#include "platform/Audio.h"

// Plays one wave through a platform buffer, which is all that is kept of the file after
// construction. Without that buffer the methods answer 0 or do nothing. Stop and IsPlaying share
// stopFlag: the first query after a stop clears it and answers 0, and later ones compare the play
// position with bufferSize.
SoundEffectClass::SoundEffectClass(const std::string& name, int32_t device, int32_t loopFlag)
    : device(device), name(name)
{
    if (!device) {
        return;
    }
    wave = new WaveFileClass(name.c_str());
    CreateBuffer(wave);
    delete wave;
    wave = nullptr;
    this->loopFlag = loopFlag;
    stopFlag = 1;
}

SoundEffectClass::~SoundEffectClass()
{
    if (buffer) {
        platform::DestroyWave(buffer);
    }
}

int SoundEffectClass::CreateBuffer(WaveFileClass* w)
{
    if (!w || !w->IsLoaded() || w->GetSize() == 0) {
        return 0;
    }
    const WaveFormat& f = w->GetFormat();
    platform::PcmFormat pcm;
    pcm.channels = f.channels;
    pcm.samplesPerSecond = static_cast<int32_t>(f.samplesPerSec);
    pcm.bitsPerSample = f.bitsPerSample;
    buffer = platform::CreateWave(pcm, w->GetData(), w->GetSize());
    if (!buffer) {
        return 0;
    }
    bufferSize = w->GetSize();
    return 1;
}

int SoundEffectClass::Play()
{
    if (!buffer) {
        return 0;
    }
    if (!platform::SetWavePosition(buffer, 0)) {
        return 0;
    }
    return platform::PlayWave(buffer, loopFlag == 1) ? 1 : 0;
}

int SoundEffectClass::Stop()
{
    stopFlag = 1;
    if (!buffer) {
        return 0;
    }
    return platform::StopWave(buffer) ? 1 : 0;
}

int SoundEffectClass::PositionIsPlaying(uint32_t position, uint32_t size)
{
    // Position 0 counts as stopped, since a rewound buffer rests there.
    return position > 0 && position < size ? 1 : 0;
}

int SoundEffectClass::IsPlaying()
{
    if (!buffer) {
        return 0;
    }
    if (stopFlag == 1) {
        stopFlag = 0;
        return 0;
    }
    uint32_t position = 0;
    if (!platform::GetWavePosition(buffer, &position)) {
        // An unreadable position counts as playing, so a caller that checks first will not restart
        // the sound.
        return 1;
    }
    return PositionIsPlaying(position, bufferSize);
}

int32_t SoundEffectClass::VolumeToDecibels(int32_t v)
{
    int32_t k = 80;
    if (v > 80) {
        k = 3;
    } else if (v > 60) {
        k = 6;
    } else if (v > 40) {
        k = 15;
    } else if (v > 25) {
        k = 30;
    }
    // Volume 90 gives -10 x 3 = -30, 50 gives -50 x 15 = -750, and 0 gives -8000.
    return -(100 - v) * k;
}

void SoundEffectClass::SetVolume(int32_t v)
{
    if (buffer) {
        platform::SetWaveVolume(buffer, VolumeToDecibels(v));
    }
}
