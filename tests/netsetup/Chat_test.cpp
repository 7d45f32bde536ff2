// The lobby's chat lines: the cut into segments of about 138 pixels and the box of four.
#include "net/setup/Chat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "가" in Johab: a lead byte with the high bit set and its second byte.
const std::string kHangul = "\x88\x61";

// Needed because the fill constructor of std::string repeats a single char, while a Hangul
// character takes two bytes. A count of 0 gives an empty string.
std::string Times(const std::string& segment, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += segment;
    }
    return s;
}

struct WrapCase {
    const char* name;
    std::string text;
    std::vector<std::string> segments;
};

// The expected pieces follow from 8 pixels for an ASCII character and 16 for a Hangul one.
// Seventeen ASCII characters make 136, so one more is taken, and the piece ends at 144. Eight
// Hangul make 128, so the ninth still belongs to the piece.
TEST(ChatWrap, APieceEndsAtTheFirstCharacterAfterItsWidthPassed138Pixels)
{
    const WrapCase cases[] = {
        {"17 ASCII (136 pixels) stay one segment", std::string(17, 'a'), {std::string(17, 'a')}},
        {"18 ASCII (144 pixels) stay one segment", std::string(18, 'a'), {std::string(18, 'a')}},
        {"20 ASCII: 18 and 2", std::string(20, 'b'), {std::string(18, 'b'), std::string(2, 'b')}},
        {"30 ASCII: 18 and 12", std::string(30, 'c'), {std::string(18, 'c'), std::string(12, 'c')}},
        {"10 Hangul: 9 and 1", Times(kHangul, 10), {Times(kHangul, 9), kHangul}},
        {"mixed: 2 ASCII and 8 Hangul make 144 pixels",
         "ab" + Times(kHangul, 8) + "cd",
         {"ab" + Times(kHangul, 8), "cd"}},
        {"mixed: 16 ASCII and a Hangul pass 138 only with it",
         std::string(16, 'e') + kHangul + "fg",
         {std::string(16, 'e') + kHangul, "fg"}},
        {"empty: nothing", "", {}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapChatText(c.text), c.segments) << c.name;
    }
}

TEST(ChatWrap, ALeadByteAtTheEndStaysInTheLastPiece)
{
    // The lead byte has no second byte to pair with, and it must be neither dropped nor read past
    // the end.
    EXPECT_EQ(WrapChatText("ab\x88"), std::vector<std::string>{"ab\x88"});
}

TEST(ChatBox, AFifthLinePushesOutTheOldest)
{
    TextLineListClass lines(0, 0, 200, 30, 4);
    for (const char* line : {"one", "two", "three", "four", "five"}) {
        lines.AddLine(line);
    }
    EXPECT_EQ(lines.lineCount, 4);
    EXPECT_EQ(lines.GetLine(0), "two");
    EXPECT_EQ(lines.GetLine(3), "five");
    lines.Clear();
    EXPECT_EQ(lines.lineCount, 0);
    // Asking for a line beyond lineCount gives an empty string.
    EXPECT_EQ(lines.GetLine(0), "");
}

TEST(ChatBox, AddWrappedAddsEveryPiece)
{
    ChatBoxClass box(69, 315);
    // The name counts towards the width: its 4 characters and 14 of the text make 18, or 144
    // pixels, which leaves 12 for the second line.
    box.AddWrapped("Ann>" + std::string(26, 'x'));
    EXPECT_EQ(box.lines->lineCount, 2);
    EXPECT_EQ(box.lines->GetLine(0), "Ann>" + std::string(14, 'x'));
    EXPECT_EQ(box.lines->GetLine(1), std::string(12, 'x'));
}

} // namespace
