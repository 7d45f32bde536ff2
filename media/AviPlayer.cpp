// Movie player.
#include "media/AviPlayer.h"

#include "media/AviAudio.h"
#include "media/Display.h"
#include "media/SoundManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Video.h"

#include <cstring>

// Plays one movie file in the display's movie mode. Open switches the display and prepares the
// stream and buffers, Start begins the sound and the timer, and the main loop then calls
// ShowNextFrame until it answers 0. The timer thread just advances currentFrame; the main thread
// decodes that frame into frameBuffer, doubles it into the screen buffer and hands it to
// theMovieOutput. The sound manager is deleted while a player exists and created again by the
// destructor, so the player's lifetime brackets the change of sound device.
AviPlayerClass* theAviPlayer = nullptr;

namespace {

// Writes each pixel of a row twice, side by side.
template <class Pixel> void DoubleRow(const uint8_t* source, uint8_t* target, int32_t columns)
{
    // memcpy moves the pixels because the byte buffers promise no alignment for Pixel. The target
    // row needs room for 2 x columns pixels.
    for (int32_t x = 0; x < columns; ++x) {
        Pixel p;
        std::memcpy(&p, source + static_cast<size_t>(x) * sizeof p, sizeof p);
        Pixel pair[2] = {p, p};
        std::memcpy(target + static_cast<size_t>(x) * 2 * sizeof p, pair, sizeof pair);
    }
}

} // namespace

DisplayMovieOutputClass theDisplayMovieOutput;
MovieOutputClass* theMovieOutput = &theDisplayMovieOutput;

int DisplayMovieOutputClass::BeginMovieMode(int32_t width, int32_t height)
{
    if (!theDisplay) {
        return 0;
    }
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // The movie's 16 bits are asked for; the video shows every movie picture in 32.
    return theDisplay->CreateWithMode(platform::MainWindow(), width, height, 16);
}

void DisplayMovieOutputClass::PresentMovieFrame(const uint8_t* pixels, int32_t pitch)
{
    const size_t row = static_cast<size_t>(width_) * sizeof(uint32_t);
    if (!pixels || frame_.empty() || pitch < 0 || static_cast<size_t>(pitch) < row) {
        return;
    }
    // Rows may lie further apart than their pixels need; frame_ packs them without gaps, as its
    // size is exactly width x height.
    for (int32_t y = 0; y < height_; ++y) {
        std::memcpy(frame_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                    pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch), row);
    }
    platform::PresentRgbFrame(frame_.data(), width_, height_);
}

void DisplayMovieOutputClass::EndMovieMode()
{
    if (theDisplay && theDisplay->device) {
        theDisplay->ReleaseAll();
    }
    // With frame_ empty, a late PresentMovieFrame returns without drawing.
    frame_.clear();
}

AviPlayerClass::AviPlayerClass()
{
    if (theSoundManager) {
        delete theSoundManager;
        theSoundManager = nullptr;
    }
}

AviPlayerClass::~AviPlayerClass()
{
    // The order matters: the timer's callback uses this object, and the sound module holds a
    // pointer to videoStream, so both must stop before the stream is deleted. audioStream is the
    // same object and is not deleted a second time.
    timer.Stop();
    if (withSound) {
        StopAviAudio();
    }
    delete videoStream;
    videoStream = nullptr;
    audioStream = nullptr;
    if (displayStarted && theMovieOutput) {
        theMovieOutput->EndMovieMode();
    }
    displayStarted = 0;
    if (!theSoundManager) {
        theSoundManager = new SoundManagerClass;
    }
}

int32_t AviPlayerClass::FramePeriod(uint32_t scale, uint32_t rate)
{
    if (rate == 0) {
        return 0;
    }
    // Adding half the rate rounds to the nearest ms: scale 1 and rate 15 give (1000 + 7) / 15 =
    // 67. The 64-bit product cannot overflow, and the result is capped to fit int32_t.
    const uint64_t period = (static_cast<uint64_t>(scale) * 1000u + rate / 2) / rate;
    return period > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(period);
}

int AviPlayerClass::Open(int32_t width, int32_t height, const std::string& fileName, int32_t sound)
{
    if (!theMovieOutput || width <= 0 || height <= 0 || !theMovieOutput->BeginMovieMode(width, height)) {
        return 0;
    }
    // Set before the file is opened, so that the destructor leaves movie mode even when a later
    // step of Open fails.
    displayStarted = 1;
    outputLayout = theMovieOutput->GetMovieLayout();
    const int32_t bytes = platform::BytesPerPixel(outputLayout);
    screenWidth = width;
    screenHeight = height;
    screenPitch = width * bytes;
    screen.assign(static_cast<size_t>(screenPitch) * static_cast<size_t>(height), 0);

    videoStream = new platform::MovieFile;
    if (!videoStream->Open(platform::NativePath(fileName))) {
        delete videoStream;
        videoStream = nullptr;
        return 0;
    }
    videoStreamInfo = videoStream->VideoHeader();
    // A rate of 0 would divide by zero; such a stream has no timing to play by.
    if (videoStreamInfo.rate == 0) {
        delete videoStream;
        videoStream = nullptr;
        return 0;
    }
    frameCount =
        static_cast<int32_t>(videoStreamInfo.length > 0x7FFFFFFF ? 0x7FFFFFFF : videoStreamInfo.length);
    frameWidth = videoStream->Width();
    frameHeight = videoStream->Height();
    const platform::AviBitmapInfo& format = videoStream->VideoFormat();
    readSize = videoStreamInfo.suggestedBufferSize != 0
                   ? static_cast<int32_t>(videoStreamInfo.suggestedBufferSize)
                   : frameWidth * frameHeight * (format.bitCount / 8);
    decompressor = 1;
    // The width is rounded up to a multiple of 4 pixels: 318 becomes 320, or 1280 bytes a row at 4
    // bytes a pixel.
    rowBytes = ((frameWidth + 3) & ~3) * bytes;
    frameBuffer.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(frameHeight), 0);
    timerPeriod = FramePeriod(videoStreamInfo.scale, videoStreamInfo.rate);
    withSound = sound;
    if (withSound) {
        if (videoStream->HasAudio()) {
            audioStream = videoStream;
            audioStreamInfo = videoStream->AudioHeader();
        } else {
            withSound = 0;
        }
    }
    return 1;
}

int AviPlayerClass::Start()
{
    if (!videoStream) {
        return 0;
    }
    lastFrameTime = platform::Milliseconds();
    if (withSound) {
        // Negative bounds ask for the whole stream. The result is not checked, so a movie whose
        // sound cannot open still runs, silently.
        PlayAviAudio(audioStream, -1, -1, 0);
    }
    DecodeFrame(0);
    timerRunning = timer.Start(timerPeriod, [this] { OnFrameTimer(); }) ? 1 : 0;
    return timerRunning;
}

int AviPlayerClass::ShowNextFrame()
{
    const uint32_t now = platform::Milliseconds();
    // The unsigned difference stays right when the clock wraps: from 4294967290 to 10 is 16 ms,
    // which leaves 17 of the 33 to wait.
    const int32_t wait = frameWait - static_cast<int32_t>(now - lastFrameTime);
    if (wait > 0) {
        platform::SleepMilliseconds(static_cast<uint32_t>(wait));
    }
    // The sound's buffers come back here too, so it keeps flowing wherever the frames run.
    PollAviAudio();
    // The timer sets the pace, so a slow loop skips frames and a fast one shows the same frame
    // again. Past the last frame nothing is decoded and the previous picture is shown once more.
    DecodeFrame(currentFrame.load());
    CopyFrameToScreen();
    if (theMovieOutput && displayStarted) {
        theMovieOutput->PresentMovieFrame(screen.data(), screenPitch);
    }
    lastFrameTime = now;
    return IsFinished() ? 0 : 1;
}

void AviPlayerClass::DecodeFrame(int32_t n)
{
    if (!videoStream || n < 0 || n >= frameCount) {
        return;
    }
    std::lock_guard<std::mutex> hold(lock);
    videoStream->DecodeFrame(n, outputLayout, frameBuffer.data(), rowBytes, frameWidth, frameHeight);
}

void AviPlayerClass::CopyFrameToScreen()
{
    std::lock_guard<std::mutex> hold(lock);
    if (screen.empty() || frameBuffer.empty()) {
        return;
    }
    const int32_t bytes = platform::BytesPerPixel(outputLayout);
    // Clipped to the screen: rows from kMovieTopRow, two screen rows and two screen
    // columns per frame pixel.
    int32_t rows = (screenHeight - kMovieTopRow + 1) / 2;
    // A 480-row screen has room for (480 - 60 + 1) / 2 = 210 rows, the last at 60 + 2 x 209 = 478.
    // A screen that ends above the top row gives zero or less, and the loop does not run.
    if (rows > frameHeight) {
        rows = frameHeight;
    }
    int32_t columns = screenWidth / 2;
    if (columns > frameWidth) {
        columns = frameWidth;
    }
    // The screen rows in between are not written and keep the black that Open gave them.
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* source = frameBuffer.data() + static_cast<size_t>(y) * static_cast<size_t>(rowBytes);
        uint8_t* target =
            screen.data() + static_cast<size_t>(kMovieTopRow + 2 * y) * static_cast<size_t>(screenPitch);
        if (bytes == 2) {
            DoubleRow<uint16_t>(source, target, columns);
        } else {
            DoubleRow<uint32_t>(source, target, columns);
        }
    }
}

// Ends the sound and the frame count but keeps the stream and the movie mode, which the destructor
// releases. withSound stays set; the destructor's second StopAviAudio finds the output closed and
// does nothing.
void AviPlayerClass::Stop()
{
    if (withSound) {
        StopAviAudio();
        platform::SleepMilliseconds(30);
    }
    timer.Stop();
    timerRunning = 0;
}
