// BMP images: reading what the writer makes and the old core header, refusing hostile
// files (every read stays inside the file: the bytes are handed over in a heap block of
// exactly their size, so ASan sees any read past the end), and screenshots.
#include "DisplayFixture.h"

#include "media/Dib.h"
#include "media/Screenshot.h"
#include "platform/Files.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/Palettes.h"
#include "tools/content/WPanel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

// Makes 256 red, green, blue triples. The bytes wrap at 256, but entry k starts at 15k + 1 and 15
// is odd, so no two entries are equal. Inside an entry the bytes step by 5 (entry 0 is 1, 6, 11),
// which makes swapped channels or a shifted table show up in a comparison.
std::vector<uint8_t> TestRgb()
{
    std::vector<uint8_t> rgb(768);
    for (int i = 0; i < 768; ++i) {
        rgb[i] = static_cast<uint8_t>(i * 5 + 1);
    }
    return rgb;
}

// 13 x 7 (rows padded to 16 bytes), pixel x + 16 y.
std::vector<uint8_t> SmallPixels()
{
    std::vector<uint8_t> px(13 * 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            // The largest value is 12 + 96 = 108, so nothing wraps, and x stays below 16, so no
            // two pixels are equal: in hex the high digit is the row and the low digit the column.
            px[y * 13 + x] = static_cast<uint8_t>(x + 16 * y);
        }
    }
    return px;
}

// The undamaged file that the other tests start from. The two temporary vectors live until the end
// of the full expression, so their pointers stay valid during the call.
std::vector<uint8_t> SmallBmp()
{
    return WriteBmp8(13, 7, SmallPixels().data(), TestRgb().data());
}

// Returns the loader's own result, 1 or 0. The size is separate from the vector so that a test can
// offer a shortened file; it must not exceed bytes.size(), because the copy reads that many bytes.
// The block is freed on return, so what a test reads from dib afterwards must be storage that dib
// owns.
int LoadCopy(DibClass& dib, const std::vector<uint8_t>& bytes, size_t size, std::string& error)
{
    // A block of exactly `size` bytes: nothing beyond it is addressable without ASan noticing.
    std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    // Size 0 copies nothing, and the loader then gets a valid pointer together with a length of 0.
    std::memcpy(block.get(), bytes.data(), size);
    return dib.LoadFromBytes(block.get(), size, error);
}

// Overwrites a field in place, in the byte order of the machine. memcpy is used because file
// fields may lie at unaligned offsets, such as the 32-bit one at 2. The vector does not grow, so
// offset + sizeof(T) must fit in it. Callers name T explicitly: a plain literal would be deduced
// as int and write four bytes over a two-byte field and its neighbour.
template <class T> void Put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The headers are packed as the file lays them out: their fields are compared by value
// (the unary plus), since a packed field cannot be bound to a reference.
TEST(Dib, ReadsWhatTheWriterWrites)
{
    const std::vector<uint8_t> bytes = SmallBmp();
    // 1078 is 14 bytes of file header, 40 of info header and 256 x 4 of colour table. The seven
    // padded rows bring the file to 1190 bytes.
    ASSERT_EQ(bytes.size(), 1078u + 16 * 7);
    DibClass dib;
    std::string error;
    ASSERT_EQ(LoadCopy(dib, bytes, bytes.size(), error), 1) << error;
    EXPECT_EQ(+dib.fileHeader.type, kBmpType);
    EXPECT_EQ(+dib.fileHeader.pixelOffset, 1078u);
    EXPECT_EQ(+dib.infoHeader.width, 13);
    EXPECT_EQ(+dib.infoHeader.height, 7);
    EXPECT_EQ(dib.GetColourCountField(), 256);
    EXPECT_FALSE(dib.IsScreenshotTemplate());
    // The loaded pixels keep the row padding of the file: 112 bytes, not 13 x 7 = 91.
    ASSERT_EQ(dib.pixelBlock.size(), 16u * 7);
    const std::vector<uint8_t> px = SmallPixels();
    for (int y = 0; y < 7; ++y) {
        // Stored bottom row first.
        EXPECT_EQ(0, std::memcmp(dib.pixelBlock.data() + (6 - y) * 16, px.data() + y * 13, 13))
            << "row " << y;
    }
    const std::vector<uint8_t> rgb = TestRgb();
    ASSERT_EQ(dib.palette.EntryCount(), 256);
    for (int i = 0; i < 256; ++i) {
        // A palette entry is four bytes in red, green, blue order with a zero last, the reverse of
        // the colour order in the file.
        const uint8_t* e = dib.palette.Entry(i);
        ASSERT_EQ(e[0], rgb[i * 3]);
        ASSERT_EQ(e[1], rgb[i * 3 + 1]);
        ASSERT_EQ(e[2], rgb[i * 3 + 2]);
        ASSERT_EQ(e[3], 0);
        // The header block keeps the file's {blue, green, red, reserved} order.
        ASSERT_EQ(dib.GetHeaderBlock()[kBmpInfoHeaderSize + i * 4], rgb[i * 3 + 2]);
    }
    // One past the last entry gives a null pointer, not an address beyond the table.
    EXPECT_EQ(dib.palette.Entry(256), nullptr);
}

TEST(Dib, OldCoreHeaderWithSixteenColours)
{
    // 14 + 12 + 16 x 3 + 8 x 2 pixels at 4 bits (rows of 4 bytes).
    std::vector<uint8_t> bytes(14 + 12 + 48 + 8, 0);
    Put<uint16_t>(bytes, 0, kBmpType);
    Put<uint32_t>(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // The pixels start at byte 74, right after the sixteen three-byte colours, and end with the
    // file at 82.
    Put<uint32_t>(bytes, 10, 14 + 12 + 48);
    // The core header stores its own size in 32 bits, then width, height, planes and bits per
    // pixel in 16 bits each, at 18, 20, 22 and 24. Its colours follow at 26 without a reserved
    // byte.
    Put<uint32_t>(bytes, 14, 12);
    Put<uint16_t>(bytes, 18, 8);
    Put<uint16_t>(bytes, 20, 2);
    Put<uint16_t>(bytes, 22, 1);
    Put<uint16_t>(bytes, 24, 4);
    for (int i = 0; i < 16; ++i) {
        bytes[26 + i * 3 + 0] = static_cast<uint8_t>(i);       // blue
        bytes[26 + i * 3 + 1] = static_cast<uint8_t>(i + 100); // green
        bytes[26 + i * 3 + 2] = static_cast<uint8_t>(i + 200); // red
    }
    DibClass dib;
    std::string error;
    ASSERT_EQ(LoadCopy(dib, bytes, bytes.size(), error), 1) << error;
    // The file says 12, but the loaded header says 40: the loader rewrites the old header in the
    // newer form, so code after loading deals with one layout.
    EXPECT_EQ(+dib.infoHeader.size, 40u);
    EXPECT_EQ(+dib.infoHeader.width, 8);
    EXPECT_EQ(+dib.infoHeader.bitCount, 4);
    EXPECT_EQ(dib.GetColourCountField(), 16);
    // The question is put to the raw header in the file, which still has the old size, not to the
    // converted one.
    EXPECT_EQ(dib.IsInfoHeader(bytes.data() + 14), 0);
    ASSERT_EQ(dib.palette.EntryCount(), 16);
    // Entry 15 is stored as blue 15, green 115, red 215 and must come out as red, green, blue.
    EXPECT_EQ(dib.palette.Entry(15)[0], 215);
    EXPECT_EQ(dib.palette.Entry(15)[1], 115);
    EXPECT_EQ(dib.palette.Entry(15)[2], 15);
    // Byte 40 + 64 lies just behind the sixteen widened entries. It is readable and zero, so the
    // header block has room past the colours in use.
    EXPECT_EQ(dib.GetHeaderBlock()[kBmpInfoHeaderSize + 16 * 4], 0);
}

TEST(Dib, UsedColourCountReplacesTheBitCount)
{
    std::vector<uint8_t> bytes = SmallBmp();
    // The used colour count is at offset 32 of the info header. The file still carries 256 colours
    // and its old pixel offset, so a gap between the 20 counted colours and the pixels is
    // accepted. So are pixel values past the count: the picture goes up to 108.
    Put<uint32_t>(bytes, 14 + 32, 20);
    DibClass dib;
    std::string error;
    ASSERT_EQ(LoadCopy(dib, bytes, bytes.size(), error), 1) << error;
    EXPECT_EQ(dib.GetColourCountField(), 20);
    EXPECT_EQ(dib.palette.EntryCount(), 20);
}

// One way to spoil a good file. The name becomes part of the test name, so it must be unique and
// made of letters and digits; damage edits the bytes in place or changes their number.
struct HostileCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason; // a part of the refusal
};

// Each case changes one field or the length of the 1190-byte file, so the named reason is the
// check being tested. Offsets written as 14 + n are offset n of the info header. The cuts stop in
// different parts: 16 bytes hold half of the header's size field, 500 end inside the table that
// runs from 54 to 1078. An offset of 100 points into that table, and b.size() + 1 is 1191.
const HostileCase kHostileCases[] = {
    {"NotBm", [](auto& b) { b[1] = 'X'; }, "This is not BMP file"},
    {"ShorterThanTheFileHeader", [](auto& b) { b.resize(10); }, "This is not BMP file"},
    {"EndsInTheInfoHeader", [](auto& b) { b.resize(30); }, "ends inside its info header"},
    {"EndsBeforeTheHeaderSize", [](auto& b) { b.resize(16); }, "ends inside its info header"},
    {"HeaderOf108Bytes", [](auto& b) { Put<uint32_t>(b, 14, 108); }, "108 bytes"},
    {"HeaderOf0Bytes", [](auto& b) { Put<uint32_t>(b, 14, 0); }, "0 bytes"},
    {"ColourCountOver256", [](auto& b) { Put<uint32_t>(b, 14 + 32, 300); }, "300 colours"},
    {"ColourCountHuge", [](auto& b) { Put<uint32_t>(b, 14 + 32, 0xFFFFFFFFu); }, "colours"},
    {"TwentyFourBits", [](auto& b) { Put<uint16_t>(b, 14 + 14, 24); }, "24 bits"},
    {"BitCountHuge", [](auto& b) { Put<uint16_t>(b, 14 + 14, 0xFFFF); }, "bits per pixel"},
    {"Compressed", [](auto& b) { Put<uint32_t>(b, 14 + 16, 1); }, "compressed"},
    {"ZeroPlanes", [](auto& b) { Put<uint16_t>(b, 14 + 12, 0); }, "0 planes"},
    {"ZeroWidth", [](auto& b) { Put<int32_t>(b, 14 + 4, 0); }, "size 0 x 7"},
    {"TopDown", [](auto& b) { Put<int32_t>(b, 14 + 8, -7); }, "bottom row first"},
    {"HugeWidth", [](auto& b) { Put<int32_t>(b, 14 + 4, 1 << 30); }, "size"},
    {"WidthPastThePixels", [](auto& b) { Put<int32_t>(b, 14 + 4, 16000); }, "shorter than the header says"},
    {"PixelsCutShort", [](auto& b) { b.pop_back(); }, "shorter than the header says"},
    {"ColourTableCutShort", [](auto& b) { b.resize(500); }, "ends inside its colour table"},
    {"PixelOffsetPastTheEnd", [](auto& b) { Put<uint32_t>(b, 10, static_cast<uint32_t>(b.size() + 1)); },
     "pixel offset"},
    {"PixelOffsetHuge", [](auto& b) { Put<uint32_t>(b, 10, 0xFFFFFFFFu); }, "pixel offset"},
    {"PixelOffsetInTheTable", [](auto& b) { Put<uint32_t>(b, 10, 100); }, "pixel offset"},
};

class HostileBmp : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBmp, IsRefused)
{
    const HostileCase& c = GetParam();
    std::vector<uint8_t> bytes = SmallBmp();
    c.damage(bytes);
    DibClass dib;
    std::string error;
    EXPECT_EQ(LoadCopy(dib, bytes, bytes.size(), error), 0);
    // Looking for the reason as well as the 0 makes a case fail when some other check refuses the
    // file first.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A refused file leaves no header block behind.
    EXPECT_EQ(dib.GetHeaderBlock(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileBmp, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dib, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> bytes = SmallBmp();
    // Runs from 0 to 1189 bytes. The last three lengths cut nothing but padding of the last stored
    // row, and they are refused too: the padding counts as part of the pixels.
    for (size_t n = 0; n < bytes.size(); ++n) {
        DibClass dib;
        std::string error;
        ASSERT_EQ(LoadCopy(dib, bytes, n, error), 0) << n << " bytes";
        ASSERT_FALSE(error.empty());
    }
}

TEST(Dib, LoadShowsItsRefusals)
{
    test::ScratchDir dir;
    test::MessageRecorder messages;
    DibClass dib;
    EXPECT_EQ(dib.Load(dir.File("absent.bmp")), 0);
    // A missing file returns 0 silently, unlike a file that exists but cannot be used. That is why
    // two messages, not three, are expected below.
    EXPECT_TRUE(messages.Messages().empty());
    dir.Write("text.bmp", std::string("hello, this is not a picture"));
    EXPECT_EQ(dib.Load(dir.File("text.bmp")), 0);
    std::vector<uint8_t> cut = SmallBmp();
    cut.resize(cut.size() - 3);
    dir.Write("cut.bmp", cut);
    EXPECT_EQ(dib.Load(dir.File("cut.bmp")), 0);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0], "This is not BMP file");
    // rfind with position 0 can match just at the start, so this asks whether the message begins
    // with the path. The refusal of a file that is no BMP carries no path.
    EXPECT_EQ(messages.Messages()[1].rfind(dir.File("cut.bmp") + ": its pixels are shorter", 0), 0u)
        << messages.Messages()[1];
    dir.Write("good.bmp", SmallBmp());
    // The name differs from the written one in case and is still found. The same object loads it
    // after three failures, so a refusal does not spoil it for later use.
    EXPECT_EQ(dib.Load(dir.File("GOOD.BMP")), 1);
    EXPECT_EQ(+dib.infoHeader.width, 13);
}

TEST(Dib, SaveNeedsAScreenshotTemplate)
{
    test::ScratchDir dir;
    std::vector<uint8_t> pixels(kScreenshotPixelBytes, 7);
    DibClass empty;
    // Refused because nothing was loaded; the 13 x 7 picture below is refused because it has the
    // wrong format.
    EXPECT_EQ(empty.Save(dir.File("a.bmp"), pixels.data()), 0);
    DibClass small;
    std::string error;
    ASSERT_EQ(LoadCopy(small, SmallBmp(), SmallBmp().size(), error), 1);
    EXPECT_EQ(small.Save(dir.File("b.bmp"), pixels.data()), 0);
    DibClass panel;
    const std::vector<uint8_t> wpanel = WPanelBmp();
    ASSERT_EQ(LoadCopy(panel, wpanel, wpanel.size(), error), 1) << error;
    EXPECT_TRUE(panel.IsScreenshotTemplate());
    // A failed write returns 0 and leaves the template usable: the next call saves with the same
    // object.
    EXPECT_EQ(panel.Save(dir.File("no/such/folder/c.bmp"), pixels.data()), 0);
    EXPECT_EQ(panel.Save(dir.File("c.bmp"), pixels.data()), 1);
    // The refusals come before a file is created, so not even an empty one is left.
    EXPECT_FALSE(platform::FileExists(dir.File("a.bmp")));
    EXPECT_FALSE(platform::FileExists(dir.File("b.bmp")));
    EXPECT_EQ(platform::FileSize(dir.File("c.bmp")), kScreenshotFileSize);
}

// Screenshots run in the current folder: the fixture moves into a scratch folder that
// holds "WPANEL.bmp" and draws a pattern into the back buffer.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        dir.Write("WPANEL.bmp", WPanelBmp());
        DisplayClass& d = *theDisplay;
        d.pixels = d.backSurface->Lock(&d.pitch);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // The value grows by 7 to the right and by 1 downwards, modulo 256. Rows y and 479
                // - y differ by an odd amount, so a picture saved upside down cannot match.
                d.pixels[d.rowOffsets[y] + x] = static_cast<uint8_t>(x * 7 + y);
            }
        }
        d.backSurface->Unlock();
    }
    // The working folder belongs to the whole process, so later tests would run in the scratch
    // folder without this step.
    void TearDown() override { ASSERT_EQ(chdir(oldDir), 0); }

    // The file a screenshot of the pattern must be: the template's first 1,078 bytes,
    // then the rows bottom first.
    std::vector<uint8_t> Expected() const
    {
        std::vector<uint8_t> bytes = WPanelBmp();
        const uint8_t* back = theDisplay->backSurface->bytes.data();
        for (int y = 0; y < 480; ++y) {
            // Row 0 of the screen goes to the last 640 bytes of the file. A row of 640 is a
            // multiple of four, so no padding is needed.
            std::memcpy(bytes.data() + kScreenshotPixelOffset + (479 - y) * 640, back + y * 640, 640);
        }
        return bytes;
    }

    char oldDir[4096] = {};
    // Members are built before SetUp and destroyed after TearDown in reverse order, so the folder
    // outlives the display, and the process has left it by then.
    test::ScratchDir dir;
    test::DisplayFixture display;
};

TEST_F(Screenshots, AreByteExactAndLoadWithSdl)
{
    uint32_t counter = 0;
    ASSERT_EQ(SaveScreenshot(kMenuScreenshotStem, counter), 1);
    // The counter is passed by reference and ends one past the number in the file name.
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(dir.Read("FileSave0.bmp"), Expected());

    // SDL serves as an independent reader. It turns the bottom-up rows over, so row y of its
    // surface is compared with row y of the back buffer.
    SDL_Surface* s = SDL_LoadBMP(dir.File("FileSave0.bmp").c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    ASSERT_EQ(s->w, 640);
    ASSERT_EQ(s->h, 480);
    ASSERT_EQ(s->format->BitsPerPixel, 8);
    const uint8_t* back = theDisplay->backSurface->bytes.data();
    for (int y = 0; y < 480; ++y) {
        ASSERT_EQ(0, std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch, back + y * 640, 640))
            << "row " << y;
    }
    const std::vector<uint8_t> rgb = MissionPaletteRgb();
    ASSERT_EQ(s->format->palette->ncolors, 256);
    for (int i = 0; i < 256; ++i) {
        const SDL_Color c = s->format->palette->colors[i];
        ASSERT_EQ(c.r, rgb[i * 3]);
        ASSERT_EQ(c.g, rgb[i * 3 + 1]);
        ASSERT_EQ(c.b, rgb[i * 3 + 2]);
    }
    SDL_FreeSurface(s);
}

TEST_F(Screenshots, HoldingHomeForThreeFramesWritesThreeFiles)
{
    uint32_t counter = 0;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(SaveScreenshot(kMenuScreenshotStem, counter), 1);
    }
    EXPECT_EQ(counter, 3u);
    for (const char* name : {"FileSave0.bmp", "FileSave1.bmp", "FileSave2.bmp"}) {
        EXPECT_EQ(dir.Read(name), Expected()) << name;
    }
}

TEST_F(Screenshots, TakeTheNextUnusedName)
{
    // Pictures of an earlier run, or of the other menu screen, stay as they are.
    dir.Write("FileSave0.bmp", std::string("earlier"));
    // This name counts as taken although its case differs, so number 1 is skipped.
    dir.Write("filesave1.BMP", std::string("other screen"));
    dir.Write("FileSave3.bmp", std::string("later"));
    uint32_t counter = 0;
    ASSERT_EQ(SaveScreenshot(kMenuScreenshotStem, counter), 1);
    // Numbers 0 and 1 are taken, so 2 is used and the counter becomes 3. The next call finds 3
    // taken, uses 4 and leaves 5.
    EXPECT_EQ(counter, 3u);
    EXPECT_EQ(dir.Read("FileSave2.bmp"), Expected());
    ASSERT_EQ(SaveScreenshot(kMenuScreenshotStem, counter), 1);
    EXPECT_EQ(counter, 5u);
    EXPECT_EQ(dir.Read("FileSave4.bmp"), Expected());
    EXPECT_EQ(dir.Read("FileSave0.bmp"), std::vector<uint8_t>({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_EQ(dir.Read("FileSave3.bmp"), std::vector<uint8_t>({'l', 'a', 't', 'e', 'r'}));
}

TEST_F(Screenshots, PlayScreenNamesCarryTheMission)
{
    EXPECT_EQ(PlayScreenshotStem(3), "F3save");
    EXPECT_EQ(PlayScreenshotStem(105), "F105save");
    // The mission number is printed as an unsigned 32-bit value, so -1 becomes 4294967295.
    EXPECT_EQ(PlayScreenshotStem(-1), "F4294967295save");
    uint32_t counter = 0;
    ASSERT_EQ(SaveScreenshot(PlayScreenshotStem(3), counter), 1);
    EXPECT_EQ(dir.Read("F3save0.bmp"), Expected());
}

TEST_F(Screenshots, ReportFailure)
{
    uint32_t counter = 4;
    ::unlink("WPANEL.bmp");
    EXPECT_EQ(SaveScreenshot(kMenuScreenshotStem, counter), 0);
    // A failed attempt does not use up its number. A missing template gives no message; one of the
    // wrong size, as below, gives a message naming it.
    EXPECT_EQ(counter, 4u);
    EXPECT_TRUE(display.messages.Messages().empty());
    dir.Write("WPANEL.bmp", SmallBmp());
    EXPECT_EQ(SaveScreenshot(kMenuScreenshotStem, counter), 0);
    EXPECT_EQ(counter, 4u);
    ASSERT_EQ(display.messages.Messages().size(), 1u);
    EXPECT_NE(display.messages.Messages()[0].find("WPANEL.bmp"), std::string::npos);
    // The failure leaves no partly written file under the name that was due.
    EXPECT_TRUE(platform::ListDirectory(dir.Path(), "FileSave4.bmp").empty());
}

} // namespace
