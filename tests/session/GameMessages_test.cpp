// The game messages against bytes worked out by hand from their layouts (little-endian, no
// gaps; the length at offset 4 counts the whole message; texts carry their length + 1 and a
// zero byte), one case for each family of layouts; and the decoding's bounds: every message
// one byte short of its layout is refused, a text never runs past the bytes received and
// always ends.
#include "net/session/GameMessages.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Bytes = std::vector<uint8_t>;

// Turns a message into hex text so that a failed comparison prints both sides as bytes that can be
// read against the layouts: {0x55, 0} becomes "55 00 ".
std::string Dump(const Bytes& bytes)
{
    std::string s;
    // Two hex digits, the space and the terminating zero fill the four chars exactly; a uint8_t
    // cannot need a third digit.
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X ", v);
        s += b;
    }
    return s;
}

struct Golden {
    const char* family;
    uint32_t code;
    std::vector<int32_t> values;
    std::string text;
    Bytes bytes;
};

// clang-format off
const Golden kGolden[] = {
    {"code only", MsgReady, {}, "", {0x55, 0, 0, 0}},
    {"length only", MsgStop, {}, "", {0x32, 0x01, 0, 0, 0x08, 0, 0, 0}},
    {"point", MsgClick, {100, -2}, "",
     {0x91, 0, 0, 0, 0x10, 0, 0, 0, 0x64, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
    {"cell", MsgAirDrop, {17, 119}, "",
     {0x97, 0, 0, 0, 0x10, 0, 0, 0, 0x11, 0, 0, 0, 0x77, 0, 0, 0}},
    {"four values", MsgSelectInView, {1, 2, 300, 4}, "",
     {0x18, 0x01, 0, 0, 0x18, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x2C, 0x01, 0, 0, 0x04, 0, 0, 0}},
    {"two shorts", MsgBuildItemClick, {3, -1}, "", {0x92, 0, 0, 0, 0x0C, 0, 0, 0, 0x03, 0x00, 0xFF, 0xFF}},
    {"one short", MsgGameSpeed, {-10}, "", {0x15, 0x01, 0, 0, 0x0A, 0, 0, 0, 0xF6, 0xFF}},
    {"group", MsgRecallGroup, {2}, "", {0x07, 0x01, 0, 0, 0x0A, 0, 0, 0, 0x02, 0x00}},
    {"turn number", MsgFirstAck, {0x01020304}, "", {0x24, 0x01, 0, 0, 0x04, 0x03, 0x02, 0x01}},
    {"point-list step", MsgWaypoint, {2, 5, 6}, "",
     {0x30, 0x01, 0, 0, 0x14, 0, 0, 0, 0x02, 0, 0, 0, 0x05, 0, 0, 0, 0x06, 0, 0, 0}},
    {"team choice", MsgTeamChoice, {7, 1}, "", {0x35, 0x01, 0, 0, 0x10, 0, 0, 0, 0x07, 0, 0, 0, 0x01, 0, 0, 0}},
    {"alliance state", MsgAllianceState, {1, 2, 1}, "",
     {0x36, 0x01, 0, 0, 0x14, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0, 0, 0}},
    // n + 16 = 19; name length + 1 = 4; side 400 = 0x190; colour 5.
    {"named", MsgPlayerDefeated, {400, 5}, "Kim",
     {0x04, 0x01, 0, 0, 0x13, 0, 0, 0, 0x04, 0x00, 0x90, 0x01, 0, 0, 0x05, 'K', 'i', 'm', 0}},
    {"named, back to the lobby", MsgReturnToLobby, {380, 0}, "",
     {0x16, 0x01, 0, 0, 0x10, 0, 0, 0, 0x01, 0x00, 0x7C, 0x01, 0, 0, 0x00, 0}},
    // L + 10 = 13.
    {"chat", MsgChat, {}, "hi", {0x29, 0x01, 0, 0, 0x0D, 0, 0, 0, 0x03, 0x00, 'h', 'i', 0}},
    // An empty text still travels: L = 1 and a single zero byte.
    {"empty chat", MsgChat, {}, "", {0x29, 0x01, 0, 0, 0x0B, 0, 0, 0, 0x01, 0x00, 0}},
    // No length field: L + 6 = 13.
    {"lobby chat", MsgLobbyChat, {}, "Ann>yo", {0x44, 0, 0, 0, 0x07, 0x00, 'A', 'n', 'n', '>', 'y', 'o', 0}},
    // Mission 1000, corner 3, 6 units, 9,900 money (0x26AC), map 2, speed -5.
    {"game settings", MsgGameSettings, {1000, 3, 6, 9900, 2, -5}, "",
     {0x66, 0, 0, 0, 0xE8, 0x03, 0, 0, 0x03, 0, 0, 0, 0x06, 0, 0, 0, 0xAC, 0x26, 0, 0, 0x02, 0, 0, 0, 0xFB, 0xFF}},
    // The byte 8 nobody reads, player 2, army item 7, colour item 3.
    {"slot info", MsgSlotInfo, {2, 7, 3}, "", {0x85, 0, 0, 0, 0x08, 0x02, 0, 0, 0, 0x07, 0x00, 0x03, 0x00}},
    // Turn 5, no end, bundle of 52 bytes, half frame rate 18, eight zero bytes, seed 0xBEEF.
    {"turn header", MsgTurnHeader, {5, 0, 52, 18, 0xBEEF}, "",
     {0x77, 0, 0, 0, 0x24, 0, 0, 0, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x34, 0, 0, 0, 0x12, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0xEF, 0xBE, 0, 0}},
};
// clang-format on

std::vector<uint8_t> Pack(const Golden& g)
{
    // The values go to PackMessage as a braced list, whose length is fixed where it is written, so
    // a vector of varying length needs a case for each count.
    switch (g.values.size()) {
    case 0:
        return PackMessage(g.code, {}, g.text);
    case 1:
        return PackMessage(g.code, {g.values[0]}, g.text);
    case 2:
        return PackMessage(g.code, {g.values[0], g.values[1]}, g.text);
    case 3:
        return PackMessage(g.code, {g.values[0], g.values[1], g.values[2]}, g.text);
    case 4:
        return PackMessage(g.code, {g.values[0], g.values[1], g.values[2], g.values[3]}, g.text);
    case 5:
        return PackMessage(g.code, {g.values[0], g.values[1], g.values[2], g.values[3], g.values[4]}, g.text);
    // Six values, which the game settings row has. A longer row would land here too and lose what
    // follows its sixth value, so it needs a case of its own.
    default:
        return PackMessage(
            g.code, {g.values[0], g.values[1], g.values[2], g.values[3], g.values[4], g.values[5]}, g.text);
    }
}

TEST(GameMessages, EachFamilyPacksToItsHandWorkedBytes)
{
    for (const Golden& g : kGolden) {
        EXPECT_EQ(Dump(Pack(g)), Dump(g.bytes)) << g.family;
    }
}

TEST(GameMessages, EachFamilyDecodesFromItsHandWorkedBytes)
{
    for (const Golden& g : kGolden) {
        // Made anew for each row, so that fields left from the row before cannot satisfy the
        // checks.
        GameMessageFields f;
        std::string why;
        // A refused message leaves no fields worth comparing, so the test stops here and prints
        // the reason the decoder gave.
        ASSERT_TRUE(DecodeMessage(g.bytes.data(), g.bytes.size(), f, &why)) << g.family << ": " << why;
        EXPECT_EQ(f.code, g.code) << g.family;
        for (size_t i = 0; i < g.values.size(); ++i) {
            // Shorts must come back with their sign: FF FF in the "two shorts" row reads as -1 and
            // F6 FF in "one short" as -10, while the seed EF BE 00 00 fills four bytes and stays
            // 0xBEEF.
            EXPECT_EQ(f.I(static_cast<int>(i)), g.values[i]) << g.family << " value " << i;
        }
        EXPECT_EQ(f.text, g.text) << g.family;
    }
}

// Every code with the length the layouts give (for texts, with an empty text).
struct Size {
    uint32_t code;
    size_t bytes;
};
// clang-format off
const Size kSizes[] = {
    {0x44, 7}, {0x55, 4}, {0x66, 26}, {0x77, 36}, {0x80, 4}, {0x85, 13}, {0x90, 24}, {0x91, 16}, {0x92, 12},
    {0x93, 12}, {0x94, 24}, {0x95, 24}, {0x96, 8}, {0x97, 16}, {0x98, 8}, {0x99, 8}, {0x100, 8}, {0x101, 8},
    {0x102, 8}, {0x103, 4}, {0x104, 16}, {0x105, 16}, {0x106, 10}, {0x107, 10}, {0x108, 8}, {0x109, 8},
    {0x111, 8}, {0x112, 8}, {0x113, 8}, {0x114, 8}, {0x115, 10}, {0x116, 16}, {0x117, 8}, {0x118, 24},
    {0x119, 8}, {0x120, 16}, {0x121, 24}, {0x122, 16}, {0x123, 4}, {0x124, 8}, {0x125, 8}, {0x126, 8},
    {0x127, 8}, {0x128, 8}, {0x129, 11}, {0x130, 20}, {0x131, 16}, {0x132, 8}, {0x133, 8}, {0x134, 16},
    {0x135, 16}, {0x136, 20},
};
// clang-format on

TEST(GameMessages, FiftyTwoCodesWithTheirLengths)
{
    // Pins the table itself, so that a row cannot drop out unnoticed. A new code needs its row and
    // a new count here.
    ASSERT_EQ(std::size(kSizes), 52u);
    for (const Size& s : kSizes) {
        const MessageLayout* layout = FindMessageLayout(s.code);
        // Asserted rather than expected, because the next check reads through the pointer.
        ASSERT_NE(layout, nullptr) << MessageCodeText(s.code);
        // The layout's size covers the fixed part alone, and an empty text adds its zero byte:
        // lobby chat has 4 for the code and 2 for the text length, so 6 + 1 = 7, and chat has 10 +
        // 1 = 11.
        EXPECT_EQ(layout->size + (HasText(*layout) ? 1u : 0u), s.bytes) << layout->name;
    }
    EXPECT_EQ(FindMessageLayout(0x110), nullptr) << "no 0x110";
    EXPECT_EQ(MessageCodeText(0x104), "0x104");
}

TEST(GameMessages, AMessageShorterThanItsLayoutIsRefused)
{
    for (const Size& s : kSizes) {
        // A message of the full length, all fields zero but the code (a text length of 1).
        Bytes full(s.bytes, 0);
        // The code goes in low byte first, so 0x129 becomes 29 01. Its upper two bytes stay zero,
        // as does the length at offset 4 where a layout has one; the message must still decode,
        // judged by the byte count passed in.
        full[0] = static_cast<uint8_t>(s.code);
        full[1] = static_cast<uint8_t>(s.code >> 8);
        const MessageLayout* layout = FindMessageLayout(s.code);
        if (HasText(*layout)) {
            // Lobby chat has no message length, so its text length sits at 4; in the other layouts
            // with a text it follows the message length, at 8. The 1 counts the zero byte of an
            // empty text.
            full[s.code == MsgLobbyChat ? 4 : 8] = 1;
        }
        GameMessageFields f;
        std::string why;
        EXPECT_TRUE(DecodeMessage(full.data(), full.size(), f, &why)) << layout->name << ": " << why;
        // A four-byte message cut by one no longer holds a whole code, so no layout can be named
        // in the reason. That case is tried by itself below.
        if (layout->size > 4) {
            EXPECT_FALSE(DecodeMessage(full.data(), layout->size - 1u, f, &why)) << layout->name;
            EXPECT_NE(why.find("shorter than its"), std::string::npos) << why;
        }
        // A second way to be short: the fixed part fits, but the text does not. Chat with 10 of
        // its 11 bytes still promises one text byte that is not there.
        if (HasText(*layout)) {
            EXPECT_FALSE(DecodeMessage(full.data(), full.size() - 1, f, &why))
                << layout->name << ": its text";
        }
    }
    GameMessageFields f;
    std::string why;
    // Three of the four bytes of MsgReady, too few to read a code from.
    const Bytes three = {0x55, 0, 0};
    EXPECT_FALSE(DecodeMessage(three.data(), three.size(), f, &why));
    const Bytes unknown = {0x10, 0x01, 0, 0, 8, 0, 0, 0};
    EXPECT_FALSE(DecodeMessage(unknown.data(), unknown.size(), f, &why));
    EXPECT_EQ(why, "unknown code 0x110");
    EXPECT_FALSE(DecodeMessage(nullptr, 0, f, &why));
}

TEST(GameMessages, TextsStayInsideTheMessageAndAlwaysEnd)
{
    // The text length is set against the bytes behind it. Length 9 at offset 6 needs 15 bytes and
    // finds 9, so it is refused; length 2 before "abcd" is accepted and gives "ab". In the defeat
    // rows 17 bytes leave two for the name, so length 5 fails and length 2 gives "Ki".
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        std::string text;
    };
    // Lobby chat: 4 u16 L; 6 text.
    const Case kCases[] = {
        {"length as sent", {0x44, 0, 0, 0, 3, 0, 'a', 'b', 0}, true, "ab"},
        {"length past the data", {0x44, 0, 0, 0, 9, 0, 'a', 'b', 0}, false, ""},
        {"no zero byte: cut at the length", {0x44, 0, 0, 0, 2, 0, 'a', 'b', 'c', 'd'}, true, "ab"},
        {"an early zero ends it", {0x44, 0, 0, 0, 4, 0, 'a', 0, 'c', 0}, true, "a"},
        {"length 0", {0x44, 0, 0, 0, 0, 0}, true, ""},
        {"largest length, no bytes", {0x44, 0, 0, 0, 0xFF, 0xFF}, false, ""},
        // Defeat: the name behind side and colour, at 15.
        {"defeat name past the data",
         {0x04, 0x01, 0, 0, 20, 0, 0, 0, 5, 0, 0, 0, 0, 0, 1, 'K', 'i'},
         false,
         ""},
        {"defeat name without its zero",
         {0x04, 0x01, 0, 0, 17, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 'K', 'i'},
         true,
         "Ki"},
    };
    for (const Case& c : kCases) {
        GameMessageFields f;
        std::string why;
        EXPECT_EQ(DecodeMessage(c.bytes.data(), c.bytes.size(), f, &why), c.ok) << c.name << ": " << why;
        // A refused row says nothing about the text, so its `text` is not compared.
        if (c.ok) {
            EXPECT_EQ(f.text, c.text) << c.name;
        }
    }
}

TEST(GameMessages, PackingRefusesWhatNoLayoutHas)
{
    // An empty vector is how packing reports a refusal, here for a code without a layout and below
    // for a click that needs two values.
    EXPECT_TRUE(PackMessage(0x110, {}).empty());
    EXPECT_TRUE(PackMessage(MsgClick, {1}).empty()) << "one value short";
    // A text is cut at its first zero byte, and a chat line never outgrows what a peer takes.
    EXPECT_EQ(PackMessage(MsgChat, {}, std::string("ab\0cd", 5)).size(), 13u);
    // The sizes include the 10 fixed bytes. "ab" and its zero byte give 13. The long line is cut,
    // not refused: 65536 - 10 leaves 65526 bytes, which are 65525 characters and the zero byte.
    EXPECT_EQ(PackMessage(MsgChat, {}, std::string(70000, 'x')).size(), 65536u);
}

TEST(GameMessages, RangeChecks)
{
    // Both bounds belong to the range. The loop tries each bound and its neighbour outside, so for
    // the speed -10 and 10 pass while -11 and 11 fail.
    struct Case {
        const char* name;
        bool (*check)(int32_t);
        int32_t low, high;
    };
    const Case kCases[] = {
        {"group", IsGroupNumber, 0, 3},          {"corner", IsStartCorner, 0, 7},
        {"start units", IsStartUnitCount, 1, 6}, {"money", IsStartMoney, 0, 9900},
        {"speed", IsGameSpeed, -10, 10},         {"slot item", IsSlotItemId, 0, 7},
    };
    for (const Case& c : kCases) {
        EXPECT_TRUE(c.check(c.low)) << c.name;
        EXPECT_TRUE(c.check(c.high)) << c.name;
        EXPECT_FALSE(c.check(c.low - 1)) << c.name;
        EXPECT_FALSE(c.check(c.high + 1)) << c.name;
    }
    EXPECT_FALSE(IsPointListState(0));
    EXPECT_TRUE(IsPointListState(3));
    EXPECT_FALSE(IsPointListState(4));
    // The last two arguments are the map's size, so on a 10 by 5 map the cells run from 0 to 9 and
    // from 0 to 4, and the size itself is already outside.
    EXPECT_TRUE(IsInsideMap(0, 0, 10, 5));
    EXPECT_TRUE(IsInsideMap(9, 4, 10, 5));
    EXPECT_FALSE(IsInsideMap(10, 4, 10, 5));
    EXPECT_FALSE(IsInsideMap(-1, 0, 10, 5));
    EXPECT_FALSE(IsInsideMap(0, 5, 10, 5));
    // Both are changed in place to the nearest cell: -7 becomes 0, and 99 becomes 4, the last of 5
    // rows.
    int32_t x = -7, y = 99;
    ASSERT_TRUE(ClampToMap(x, y, 10, 5));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 4);
    // A map of width 0 has no cell to move to, so clamping has to report failure.
    EXPECT_FALSE(ClampToMap(x, y, 0, 5));
}

} // namespace
