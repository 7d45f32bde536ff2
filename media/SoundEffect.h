// One wave sound on a channel of its own: played, looped, stopped and given a volume.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>
#include <string>

class WaveFileClass;

class SoundEffectClass : public ObjectBaseClass {
public:
    // With a device (1): loads the wave from theResourcePack, makes its buffer, drops the
    // wave, keeps the loop flag and sets the stop flag. Without one the effect stays silent.
    SoundEffectClass(const std::string& name, int32_t device, int32_t loopFlag);
    ~SoundEffectClass() override;
    SoundEffectClass(const SoundEffectClass&) = delete;
    SoundEffectClass& operator=(const SoundEffectClass&) = delete;

    // Copies the wave's samples into a new buffer; 0 on any failure (a wave of 0 bytes
    // has no buffer).
    int CreateBuffer(WaveFileClass* wave);
    // Rewinds and plays, looping when the loop flag is 1; 0 without a buffer or on failure.
    int Play();
    // Sets the stop flag, stops and rewinds; 0 without a buffer or on failure.
    int Stop();
    // 0 without a buffer; right after Stop (and construction) answers 0 once without
    // asking the device; otherwise 1 while the play position lies inside the wave.
    int IsPlaying();
    // v from 0 to 100, turned into decibels by VolumeToDecibels. Nothing without a buffer.
    void SetVolume(int32_t v);
    int HasDevice() const { return device; }

    // Hundredths of a decibel for a volume of 0 to 100: -(100 - v) x k, with k = 3 above
    // 80, 6 above 60, 15 above 40, 30 above 25 and 80 otherwise.
    static int32_t VolumeToDecibels(int32_t v);
    // The playing test on a position read from the device.
    static int PositionIsPlaying(uint32_t position, uint32_t bufferSize);

    // 1 when the manager's audio device was given.
    int32_t device = 0;
    // The device's wave id; 0 when it could not be made.
    int32_t buffer = 0;
    // Only set during construction.
    WaveFileClass* wave = nullptr;
    // The sample byte count. Kept whole: cut to 16 bits, a wave over 64 KB would look
    // stopped part way and be restarted by every play.
    uint32_t bufferSize = 0;
    std::string name;
    int32_t loopFlag = 0;
    int32_t stopFlag = 0;
};
