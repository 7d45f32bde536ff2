// What the end-to-end runs of the game executable share: scripted input written with
// absolute cursor targets, the run from the first start, the frame log read back by frame,
// and screenshots given the colours the screen showed and kept for review.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test {

// Scripted input (the format of platform/Input.h). The script moves relatively from where
// the cursor is; it starts at the screen's centre.
class InputScript {
public:
    void Move(uint32_t frame, int32_t x, int32_t y);
    void Left(uint32_t frame, bool down);
    void Key(uint32_t frame, const char* key, bool down);
    // Moves in `frame`, presses in the next and releases in the one after.
    void Click(uint32_t frame, int32_t x, int32_t y);
    // A screenshot of `frame`: Home held for that frame alone.
    void Shot(uint32_t frame);
    // One character record; Type gives one a frame from `frame` on (the main window hands
    // out one a frame) and answers the frame after the last.
    void Char(uint32_t frame, uint8_t code);
    uint32_t Type(uint32_t frame, const std::string& text);
    // The rest of the script held while the file is missing; what follows moves back by the
    // frames held.
    void Wait(uint32_t frame, const std::string& path);
    // The window's close button.
    void Close(uint32_t frame);
    const std::string& Text() const { return text_; }

private:
    void Line(uint32_t frame, const std::string& event);

    int32_t x_ = 320;
    int32_t y_ = 240;
    std::string text_;
};

// The last hash the frame log holds for each frame.
std::map<uint32_t, std::string> HashesByFrame(const std::string& log);

// The frames of `golden` whose logged hash differs, as " frame N: hash;" each; empty when
// all match.
std::string DifferingFrames(const std::map<uint32_t, std::string>& hashes,
                            const std::map<uint32_t, std::string>& golden);

// A screenshot given the colours of a named palette of the test content, which the game
// showed; its own file carries the palette of "WPANEL.bmp". False when the picture or the
// palette cannot be read.
bool RecolourScreenshot(std::vector<uint8_t>& bmp, const char* paletteName);

class GameExecutable;

// The screenshots a run wrote into its scratch folder under a stem ("F1000save",
// "FileSave"), numbered from 0, in the order they were written.
std::vector<std::vector<uint8_t>> Screenshots(const GameExecutable& game, const std::string& stem);

struct GameRun;

// A run from the first start: the test content as the default content, fresh settings with
// "FirstGamePlay=1", "WPANEL.bmp" in the game's folder, and `script` as the input for
// `frames` frames, each logged in the scratch file "frames.log".
GameRun RunFromFirstStart(GameExecutable& game, const InputScript& script, uint32_t frames);

// Where a run's screenshots are kept for review: the folder TARNVALE_TEST_TMP names, else
// the scratch folder; made when missing.
std::string ReviewFolder(const GameExecutable& game);

// The run's screenshot "<file>.bmp" written to `path` in the colours of the test content's
// palette `palette`.
::testing::AssertionResult KeepScreenshot(const GameExecutable& game, const std::string& file,
                                          const char* palette, const std::string& path);

// The colour index at (x, y) of a 640 x 480 8-bit screenshot (rows stored bottom first), or
// -1 outside the file.
int32_t ScreenshotPixel(const std::vector<uint8_t>& bmp, int32_t x, int32_t y);

// The pixels of a rectangle that differ between two screenshots.
int32_t DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t x, int32_t y,
                        int32_t w, int32_t h);

} // namespace test
