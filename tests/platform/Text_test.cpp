// Text conversions between UTF-8, KS C 5601 and Johab.
#include "platform/Text.h"

#include <gtest/gtest.h>

TEST(Text, KoreanRoundTrips)
{
    const std::string utf8 = "한글 ABC";
    const std::string ksc = platform::Utf8ToKsc(utf8);
    // The two syllables take two bytes each, C7 D1 and B1 DB, while the space and the letters stay
    // single ASCII bytes.
    EXPECT_EQ(ksc, "\xC7\xD1\xB1\xDB ABC");
    EXPECT_EQ(platform::KscToUtf8(ksc), utf8);
    const std::string johab = platform::KscToJohab(ksc);
    // Johab: 한 = 0xD065, 글 = 0x8B69 (1, initial, medial, final in 5 bits each).
    EXPECT_EQ(johab, "\xD0\x65\x8B\x69 ABC");
    EXPECT_EQ(platform::JohabToKsc(johab), ksc);
    // The code functions take one character as a number with its lead byte high, so 0xC7D1 is the
    // first two bytes of ksc.
    EXPECT_EQ(platform::KscCodeToJohab(0xC7D1), 0xD065);
    EXPECT_EQ(platform::JohabCodeToKsc(0xD065), 0xC7D1);
    EXPECT_EQ(platform::KscCodeToJohab('A'), 'A');
}

TEST(Text, WhatCannotConvertBecomesAQuestionMark)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
        int replaced;
    };
    // The literals are split before "b" because b is a hex digit and would be read as part of the
    // escape.
    const Case kCases[] = {
        {"emoji",
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b", 1},
        {"invalid byte",
         "a\xFF"
         "b",
         "a?b", 1},
        {"cut off", "a\xED\x95", "a?", 1},
        {"plain", "abc", "abc", 0},
    };
    for (const Case& c : kCases) {
        std::string out;
        // The result counts replacements, not bytes: the emoji's four bytes give one.
        EXPECT_EQ(
            platform::ConvertText(c.in, platform::TextEncoding::Utf8, platform::TextEncoding::KsC5601, out),
            c.replaced)
            << c.name;
        EXPECT_EQ(out, c.out) << c.name;
    }
    // For a single code the failure value is 0, not a question mark.
    EXPECT_EQ(platform::KscCodeToJohab(0x41FF), 0);
}
