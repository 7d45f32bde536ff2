// A fixed screen of text and primitives, drawn with the default content's fonts, scroll-bar
// set and palette, against a committed hash of the frame log's kind (platform::FrameHash).
// On a mismatch the test names the first pixel that differs from the committed picture
// (golden/text-screen.lzari, the 307,200 bytes of the frame coded with LZARI) and writes
// the frame it drew beside the build (text-screen.actual.bmp and .lzari in the test's
// temporary folder). TARNVALE_UPDATE_GOLDEN=1 writes the new picture into the source tree;
// the hash below is then printed to be committed with it.
#include "SpriteHelpers.h"
#include "TextHelpers.h"
#include "core/Globals.h"
#include "core/MappedFile.h"
#include "core/ResourcePack.h"
#include "data/Lzari.h"
#include "data/SpriteCatalog.h"
#include "media/DrawPrimitives.h"
#include "media/FontManager.h"
#include "media/Palette.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Video.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "tools/content/BmpWriter.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace test;

// The frame log's hash of the screen below with the "MainScreen.pal" colours.
constexpr uint64_t kTextScreenHash = 0x3f674a58e5319cd6ull;

std::string Ks(const char* utf8)
{
    return platform::Utf8ToKsc(utf8);
}

// The screen: every draw type in both scripts, the shadowed strings, boxed and framed text,
// lines, a bevel, circles and the scroll-bar set's skin box and bars.
void DrawScreen(FontManagerClass& fonts)
{
    DrawBevelFrame(0, 0, 639, 479, 97, 98, 99, 100);
    const char* const kLines[] = {"지구 대 비지두: 전투를 시작합니다", "Tarnvale 0123456789 ABCxyz",
                                  "한글 글꼴 테스트: 각 낙 닭 값 읽 밟", "과 궈 괘 궤 귀 긔 뇌 뉘 의 왜 쐐"};
    const int32_t kTypes[] = {kTextPlain,    kTextOutline,         kTextInverse,         kTextEmboss,
                              kTextGradient, kTextOutlineGradient, kTextInverseGradient, kTextEmbossGradient};
    int32_t y = 12;
    for (int32_t type : kTypes) {
        fonts.DrawString(12, y, Ks(kLines[type % 4]), type >= kTextGradient ? 112 : 117, type);
        y += 20;
    }
    fonts.DrawStringTwoColour(12, y, Ks("혼합 Mixed 글자 text"), 30, 100, kTextPlain);
    fonts.DrawStringSpaced(12, y + 20, Ks("간격 Spaced"), 64, kTextPlain, 300);
    fonts.DrawJohabString(12, y + 40, platform::KscToJohab(Ks("조합 코드")), 82, kTextPlain);
    fonts.DrawInt(400, y, -2026, 117, kTextPlain);
    fonts.DrawUInt(400, y + 20, 4000000000u, 117, kTextOutline);
    fonts.DrawBoxedText(620, 300, Ks("상자 Box"), 117, kTextPlain, 13);
    DrawLabelBox(420, 330, Ks("라벨"));
    DrawTextFrame(420, 370, 120, 24, Ks("틀 Frame"));

    // Lines, circles and view clipping.
    for (int32_t k = 0; k < 8; ++k) {
        DrawLine(20 + 12 * k, 400, 120, 470 - 6 * k, 96 + k);
    }
    DrawLineCycled(140, 400, 260, 470, 112, 8);
    DrawCircle(320, 430, 30, 117);
    DrawCircle(320, 430, 12, 63);
    // The view shows the map from (380, 410) at that screen point, so map and screen agree.
    const MapWindowView view{{380, 410, 120, 50}, {380, 410}};
    DrawRectFrame(379, 409, 500, 460, 15);
    DrawViewLine(view, 390, 420, 900, 600, 64);
    FillViewRect(view, 460, 440, 80, 40, 42);

    // The scroll-bar set: a skin box, a vertical and a horizontal bar, a plate.
    if (theSpriteCatalog && theSpriteCatalog->scrollBar) {
        DrawSkinBoxWithText(420, 220, 200, 60, Ks("스킨 상자"));
        DrawVerticalSkinBarByState(theSpriteCatalog->scrollBar, 600, 20, 0, 180, 0);
        DrawVerticalSkinBarByState(theSpriteCatalog->scrollBar, 616, 20, 0, 180, 1);
        DrawInterfaceHorizontalBarB(420, 120, 160, 0, 1);
        DrawFramePieceWithText(440, 140, "Plate");
    }
}

std::vector<uint8_t> Code(const std::vector<uint8_t>& raw)
{
    MappedFileClass in;
    MappedFileClass out;
    in.CreateVirtual(1, static_cast<int32_t>(raw.size()));
    in.Write(raw.data(), static_cast<int32_t>(raw.size()));
    out.CreateVirtual(1, static_cast<int32_t>(raw.size()) + 4096);
    LzariClass codec;
    const int32_t n = codec.Encode(&in, &out);
    return std::vector<uint8_t>(out.View(), out.View() + n);
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& coded, size_t size)
{
    if (coded.size() < 4) {
        return {};
    }
    MappedFileClass in;
    MappedFileClass out;
    in.CreateVirtual(1, static_cast<int32_t>(coded.size()));
    in.Write(coded.data(), static_cast<int32_t>(coded.size()));
    in.Seek(0);
    out.CreateVirtual(1, static_cast<int32_t>(size));
    LzariClass codec;
    if (codec.Decode(&in, &out) != static_cast<int32_t>(size)) {
        return {};
    }
    return std::vector<uint8_t>(out.View(), out.View() + size);
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(TextScreen, TheFrameHashMatchesTheCommittedOne)
{
    GlyphTablesScope glyphs;
    ScopedGlobal<std::string> target{theTargetDir, ContentDir()};
    MessageRecorder messages;

    // The fonts, the scroll-bar set and the palette of the default content.
    FontManagerClass fonts(kHangulFontName, kEnglishFontName, nullptr);
    ScopedGlobal<FontManagerClass*> fontManager{theFontManager, &fonts};
    auto catalogue = std::make_unique<SpriteCatalogClass>();
    ScopedGlobal<SpriteCatalogClass*> spriteCatalog{theSpriteCatalog, catalogue.get()};
    std::vector<uint8_t> block(platform::kVideoPaletteBytes, 0);
    {
        ResourcePackClass pack;
        ASSERT_TRUE(pack.Open(ContentDir() + "Data4.rsc")) << pack.LastError();
        const int32_t size = pack.Find(kCurrentPaletteName);
        ASSERT_GE(size, 0);
        ASSERT_TRUE(PalEntryToBlock(pack.View() + pack.position, static_cast<size_t>(size), block.data()));
    }

    BackBuffer buffer(0);
    DrawScreen(fonts);
    const std::vector<uint8_t> frame = buffer.Window(0, 0, 640, 480);
    const uint64_t hash = platform::FrameHash(frame.data(), block.data());
    EXPECT_TRUE(messages.Messages().empty());

    const std::string golden = Env("TARNVALE_SOURCE_DIR") + "/tests/media/golden/text-screen.lzari";
    if (Env("TARNVALE_UPDATE_GOLDEN") == "1") {
        const std::vector<uint8_t> coded = Code(frame);
        ASSERT_TRUE(platform::ReplaceFile(golden, coded.data(), coded.size())) << golden;
        std::printf("text screen: hash 0x%016" PRIx64 " written with %s\n", hash, golden.c_str());
        return;
    }
    if (hash == kTextScreenHash) {
        return;
    }
    // Where it differs from the committed picture, and the frame drawn now for review.
    std::vector<uint8_t> expected;
    std::vector<uint8_t> coded;
    if (platform::ReadWholeFile(golden, coded)) {
        expected = Decode(coded, frame.size());
    }
    std::string where = "the committed picture cannot be read";
    if (expected.size() == frame.size()) {
        where = "the same pixels as the committed picture (the palette differs)";
        for (size_t i = 0; i < frame.size(); ++i) {
            if (frame[i] != expected[i]) {
                where = "first difference at x " + std::to_string(i % 640) + ", y " +
                        std::to_string(i / 640) + ": drawn " + std::to_string(frame[i]) + ", committed " +
                        std::to_string(expected[i]);
                break;
            }
        }
    }
    const std::string dir = Env("TARNVALE_TEST_TMP");
    platform::MakeDirectories(dir);
    std::vector<uint8_t> rgb(768);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            rgb[i * 3 + c] = block[i * 4 + c];
        }
    }
    const std::vector<uint8_t> bmp = WriteBmp8(640, 480, frame.data(), rgb.data());
    const std::vector<uint8_t> actual = Code(frame);
    platform::ReplaceFile(dir + "/text-screen.actual.bmp", bmp.data(), bmp.size());
    platform::ReplaceFile(dir + "/text-screen.actual.lzari", actual.data(), actual.size());
    char drawn[32];
    std::snprintf(drawn, sizeof drawn, "0x%016" PRIx64, hash);
    ADD_FAILURE() << "the frame hash is " << drawn << ", not the committed one; " << where
                  << ". The frame is in " << dir << "/text-screen.actual.bmp";
}

} // namespace
