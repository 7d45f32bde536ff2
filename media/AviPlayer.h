// The movie player: one AVI file played full screen. A timer thread counts frames at the
// movie's rate; the main thread shows the frame the timer has reached, every pixel
// doubled in width on every other row from row 60, and the sound streams alongside.
#pragma once

#include "platform/Movie.h"
#include "platform/Timer.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The display's movie mode, as the player needs it. While none is set (theMovieOutput
// null) no movie can be opened and the game goes on without.
class MovieOutputClass {
public:
    virtual ~MovieOutputClass() = default;
    // Switches the display to the movie mode of width x height; 0 on failure.
    virtual int BeginMovieMode(int32_t width, int32_t height) = 0;
    // The pixel format the display shows movie frames in.
    virtual platform::RgbLayout GetMovieLayout() const = 0;
    // Shows the whole screen, rows `pitch` bytes apart (the page flip).
    virtual void PresentMovieFrame(const uint8_t* pixels, int32_t pitch) = 0;
    // Releases the display after the movie (the game then starts it again in its mode).
    virtual void EndMovieMode() = 0;
};

// The movie mode of theDisplay: the device made for the movie's size and each frame shown
// as a 32-bit picture. theMovieOutput starts out on it; tests put a recorder there.
class DisplayMovieOutputClass : public MovieOutputClass {
public:
    int BeginMovieMode(int32_t width, int32_t height) override;
    platform::RgbLayout GetMovieLayout() const override { return platform::RgbLayout::Xrgb8888; }
    void PresentMovieFrame(const uint8_t* pixels, int32_t pitch) override;
    void EndMovieMode() override;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> frame_;
};

extern DisplayMovieOutputClass theDisplayMovieOutput;
extern MovieOutputClass* theMovieOutput;

// The first row of the movie picture on the screen.
constexpr int32_t kMovieTopRow = 60;

class AviPlayerClass {
public:
    // Deletes theSoundManager: the movie's sound takes the device.
    AviPlayerClass();
    // Releases the display and creates theSoundManager again.
    ~AviPlayerClass();
    AviPlayerClass(const AviPlayerClass&) = delete;
    AviPlayerClass& operator=(const AviPlayerClass&) = delete;

    // Switches the display to the movie mode of width x height, opens the file's video
    // stream and its decoder and, with sound, its audio stream; 0 on any failure. A
    // stream with a rate of 0 is refused.
    int Open(int32_t width, int32_t height, const std::string& fileName, int32_t withSound);
    // Starts the sound, decodes frame 0 and starts the frame timer; 1 when it runs.
    int Start();
    // The timer's tick.
    void OnFrameTimer() { AdvanceFrame(); }
    void AdvanceFrame() { currentFrame.fetch_add(1); }
    // Waits out the rest of the frame wait, shows the timer's frame and flips; 0 once
    // the movie is over.
    int ShowNextFrame();
    int IsFinished() const { return currentFrame.load() >= frameCount ? 1 : 0; }
    // Decodes frame n into the frame buffer; nothing outside 0 .. frame count - 1.
    void DecodeFrame(int32_t n);
    // Copies the frame buffer to the screen, each pixel twice side by side, on every
    // other row from kMovieTopRow; what does not fit the screen is cut off.
    void CopyFrameToScreen();
    void Stop();

    // Milliseconds per frame of a stream: (scale x 1000 + rate / 2) / rate; 0 for rate 0.
    static int32_t FramePeriod(uint32_t scale, uint32_t rate);

    uint32_t lastFrameTime = 0;
    // Frames are shown at most this often (ms).
    int32_t frameWait = 33;
    int32_t timerRunning = 0;
    int32_t withSound = 0;
    // Advanced by the timer thread, read by the main thread.
    std::atomic<int32_t> currentFrame{0};
    int32_t frameCount = 0;
    platform::PeriodicTimer timer;
    int32_t timerPeriod = 0;
    platform::MovieFile* videoStream = nullptr;
    platform::AviStreamHeader videoStreamInfo{};
    // One decoded frame: frameWidth x frameHeight pixels, rows rowBytes apart (rows are
    // padded to a multiple of 4 pixels).
    std::vector<uint8_t> frameBuffer;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    // 1 when the video stream has a decoder.
    int32_t decompressor = 0;
    int32_t readSize = 0;
    int32_t rowBytes = 0;
    platform::RgbLayout outputLayout = platform::RgbLayout::Rgb565;
    // The audio stream is the same file's; set when it is to be played.
    platform::MovieFile* audioStream = nullptr;
    platform::AviStreamHeader audioStreamInfo{};
    // Guards the frame buffer and the screen.
    std::mutex lock;

    // The screen in movie mode, screenWidth x screenHeight, cleared to black by Open.
    std::vector<uint8_t> screen;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t screenPitch = 0;
    // 1 while the display is in movie mode for this player.
    int32_t displayStarted = 0;
};

extern AviPlayerClass* theAviPlayer;
