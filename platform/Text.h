// Text conversions between UTF-8 (the database files), KS C 5601 (EUC-KR, the game's own
// text) and Johab (the syllables that the text input composes), on iconv.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class TextEncoding { Utf8, KsC5601, Johab };

// Converts `in` into `out`. A character that the target lacks, a byte sequence that is not
// valid in the source and a sequence cut off at the end each become one '?'. Returns the
// number of such replacements: 0 means the text converted exactly.
int ConvertText(const std::string& in, TextEncoding from, TextEncoding to, std::string& out);

// The common directions; replacements as above.
std::string Utf8ToKsc(const std::string& utf8);
std::string KscToUtf8(const std::string& ksc);
std::string KscToJohab(const std::string& ksc);
std::string JohabToKsc(const std::string& johab);

// One two-byte character given as (lead byte << 8) | trail byte; 0 when it has no
// counterpart. An ASCII character (below 0x80) maps to itself.
uint16_t KscCodeToJohab(uint16_t ksc);
uint16_t JohabCodeToKsc(uint16_t johab);

} // namespace platform
