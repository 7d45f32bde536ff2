// The frame counter of one animation layer: steps through frame count frames at the pace of
// a tick counter of the same rate, wrapping at either end and flagging the wrap for one step.
#pragma once

#include <cstdint>

class AnimCounterClass {
public:
    // All six fields 0.
    AnimCounterClass() = default;
    AnimCounterClass(int32_t rate, int32_t frameCount) : rate(rate), frameCount(frameCount) {}

    // Sets both; frame, sub-count and flags 0.
    void Reset(int32_t newRate, int32_t newFrameCount);
    // Sets both and keeps the frame; a frame at or past the new count becomes 0 with the
    // wrapped flag set.
    void SetTiming(int32_t newRate, int32_t newFrameCount);
    // Flags cleared, then the step rule; past the last frame to 0 with the wrapped flag.
    void Step() { Advance(1); }
    // Flags cleared, then the step rule; below 0 to the last frame with the wrapped-back flag.
    void StepBack() { Advance(-1); }
    int32_t GetFrame() const { return frame; }
    // Sub-count and flags are kept.
    void SetFrame(int32_t newFrame) { frame = newFrame; }
    int IsStepStart() const { return subCount == 0 ? 1 : 0; }
    int IsAtStart() const { return frame == 0 && subCount == 0 ? 1 : 0; }
    int HasWrapped() const { return wrapped; }
    int HasWrappedBack() const { return wrappedBack; }

    // Six 32-bit fields in this order: saved games hold them raw.
    int32_t frame = 0;       // 0x00
    int32_t rate = 0;        // 0x04
    int32_t subCount = 0;    // 0x08
    int32_t frameCount = 0;  // 0x0C
    int32_t wrapped = 0;     // 0x10: 1 right after Step went past the last frame
    int32_t wrappedBack = 0; // 0x14: 1 right after StepBack went below 0

private:
    void Advance(int32_t delta);
};
static_assert(sizeof(AnimCounterClass) == 24, "saved games hold an animation counter as 24 bytes");
