// The end-to-end runs' scripts, frame logs and screenshots.
#include "support/ScriptedRun.h"

#include "core/ResourcePack.h"
#include "media/Palette.h"
#include "platform/Files.h"
#include "support/GameRun.h"
#include "support/TestEnv.h"

#include <cstdlib>
#include <filesystem>

namespace test {

// Turns the steps of a test into a text script, runs the game on it in a scratch folder, and reads
// back the frame log and the screenshots for comparison. Every event goes through Line(), which
// appends one line of text; moves are written relative to the last position, which the script
// remembers, so they must be added in the order they are to happen. After a move to (100, 50), a
// move to (130, 40) is written as "move 30 -10". The later functions work on the log's text and on
// 8-bit bitmaps held in memory.
void InputScript::Move(uint32_t frame, int32_t x, int32_t y)
{
    Line(frame, "move " + std::to_string(x - x_) + " " + std::to_string(y - y_));
    x_ = x;
    y_ = y;
}

void InputScript::Left(uint32_t frame, bool down)
{
    Line(frame, std::string("button left ") + (down ? "down" : "up"));
}

void InputScript::Key(uint32_t frame, const char* key, bool down)
{
    Line(frame, std::string("key ") + key + (down ? " down" : " up"));
}

// Takes three frames, with the press one frame after the move and the release one after that, so a
// click at frame 10 ends at frame 12.
void InputScript::Click(uint32_t frame, int32_t x, int32_t y)
{
    Move(frame, x, y);
    Left(frame + 1, true);
    Left(frame + 2, false);
}

void InputScript::Shot(uint32_t frame)
{
    Key(frame, "HOME", true);
    Key(frame + 1, "HOME", false);
}

void InputScript::Char(uint32_t frame, uint8_t code)
{
    Line(frame, "char " + std::to_string(code));
}

// Returns the first frame after the text: "abc" at frame 10 uses 10 to 12 and gives 13, and an
// empty text gives the frame back unchanged. The cast keeps codes above 127 positive.
uint32_t InputScript::Type(uint32_t frame, const std::string& text)
{
    for (const char c : text) {
        Char(frame++, static_cast<uint8_t>(c));
    }
    return frame;
}

void InputScript::Wait(uint32_t frame, const std::string& path)
{
    Line(frame, "wait " + path);
}

void InputScript::Close(uint32_t frame)
{
    Line(frame, "close");
}

void InputScript::Line(uint32_t frame, const std::string& event)
{
    text_ += std::to_string(frame) + " " + event + "\n";
}

// A line without a space is skipped, and when a frame is logged twice the later hash wins.
std::map<uint32_t, std::string> HashesByFrame(const std::string& log)
{
    std::map<uint32_t, std::string> hashes;
    for (const std::string& line : Lines(log)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos) {
            hashes[static_cast<uint32_t>(std::strtoul(line.c_str(), nullptr, 10))] = line.substr(space + 1);
        }
    }
    return hashes;
}

// Only the golden frames are looked at, so extra frames in the run do not count, and an empty
// result means that every golden frame matched.
std::string DifferingFrames(const std::map<uint32_t, std::string>& hashes,
                            const std::map<uint32_t, std::string>& golden)
{
    std::string differing;
    for (const auto& [frame, hash] : golden) {
        const auto found = hashes.find(frame);
        const std::string got = found == hashes.end() ? "(no frame)" : found->second;
        if (got != hash) {
            differing += " frame " + std::to_string(frame) + ": " + got + ";";
        }
    }
    return differing;
}

bool RecolourScreenshot(std::vector<uint8_t>& bmp, const char* paletteName)
{
    ResourcePackClass pack;
    // 1078 bytes are the 14-byte file header, the 40-byte info header and 256 palette entries of 4
    // bytes, so the writes from offset 54 below stay within the data. The bitmap is untouched on
    // every false return.
    if (bmp.size() < 1078 || !pack.Open(ContentDir() + "Data4.rsc")) {
        return false;
    }
    const int32_t size = pack.Find(paletteName);
    uint8_t block[kPaletteBlockSize];
    if (size < 0 || !PalEntryToBlock(pack.View() + pack.position, static_cast<size_t>(size), block)) {
        return false;
    }
    for (int i = 0; i < 256; ++i) {
        // A bitmap stores blue, green, red and a spare byte, while the block has red first, so the
        // first and third bytes change places.
        bmp[54 + i * 4 + 0] = block[i * 4 + 2];
        bmp[54 + i * 4 + 1] = block[i * 4 + 1];
        bmp[54 + i * 4 + 2] = block[i * 4 + 0];
        bmp[54 + i * 4 + 3] = 0;
    }
    return true;
}

// Counts up from 0 and stops at the first file that is missing or empty, so with numbers 0, 1 and
// 3 only two shots are returned.
std::vector<std::vector<uint8_t>> Screenshots(const GameExecutable& game, const std::string& stem)
{
    std::vector<std::vector<uint8_t>> shots;
    for (int n = 0;; ++n) {
        std::vector<uint8_t> bmp = game.scratch.Read(stem + std::to_string(n) + ".bmp");
        if (bmp.empty()) {
            return shots;
        }
        shots.push_back(std::move(bmp));
    }
}

GameRun RunFromFirstStart(GameExecutable& game, const InputScript& script, uint32_t frames)
{
    const std::string content = game.LinkDefaultContent();
    game.WriteSettings("[Tarnvale]\nFirstGamePlay=1\n");
    // copy_file throws when the target exists, so this function can run only once in a scratch
    // folder.
    std::filesystem::copy_file(content + "/WPANEL.bmp", game.scratch.File("WPANEL.bmp"));
    game.scratch.Write("input.txt", script.Text());
    return game.RunGame({{"TARNVALE_FRAMES", std::to_string(frames)},
                         {"TARNVALE_INPUT", game.scratch.File("input.txt")},
                         {"TARNVALE_FRAME_LOG", game.scratch.File("frames.log")}});
}

std::string ReviewFolder(const GameExecutable& game)
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string keep = tmp ? tmp : game.scratch.Path();
    platform::MakeDirectories(keep);
    return keep;
}

::testing::AssertionResult KeepScreenshot(const GameExecutable& game, const std::string& file,
                                          const char* palette, const std::string& path)
{
    std::vector<uint8_t> bmp = game.scratch.Read(file + ".bmp");
    // A file that read as empty fails the size check in RecolourScreenshot, so this message covers
    // a missing screenshot as well as a missing palette.
    if (!RecolourScreenshot(bmp, palette)) {
        return ::testing::AssertionFailure() << file << ".bmp cannot be given the colours of " << palette;
    }
    if (!platform::ReplaceFile(path, bmp.data(), bmp.size())) {
        return ::testing::AssertionFailure() << "cannot write " << path;
    }
    return ::testing::AssertionSuccess();
}

int32_t ScreenshotPixel(const std::vector<uint8_t>& bmp, int32_t x, int32_t y)
{
    if (bmp.size() < 54 || x < 0 || x >= 640 || y < 0 || y >= 480) {
        return -1;
    }
    const uint32_t offset =
        bmp[10] | (bmp[11] << 8) | (bmp[12] << 16) | (static_cast<uint32_t>(bmp[13]) << 24);
    // Rows are stored from the bottom up, and 640 bytes need no padding to a multiple of 4. With
    // the pixels at offset 1078, (5, 478) is read at 1078 + 640 + 5 = 1723.
    const size_t at = offset + static_cast<size_t>(479 - y) * 640 + static_cast<size_t>(x);
    return at < bmp.size() ? bmp[at] : -1;
}

// A pixel that cannot be read counts as -1 on either side, so two empty screenshots show no
// difference at all; check that the shots exist before trusting a 0.
int32_t DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t x, int32_t y,
                        int32_t w, int32_t h)
{
    int32_t n = 0;
    for (int32_t j = y; j < y + h; ++j) {
        for (int32_t i = x; i < x + w; ++i) {
            n += ScreenshotPixel(a, i, j) != ScreenshotPixel(b, i, j) ? 1 : 0;
        }
    }
    return n;
}

} // namespace test
