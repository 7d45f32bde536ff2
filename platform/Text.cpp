// Text conversions on iconv. The descriptors are opened once per direction and reused.
#include "platform/Text.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace platform {

namespace {

const char* IconvName(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::KsC5601:
        return "EUC-KR";
    case TextEncoding::Johab:
        return "JOHAB";
    }
    return "UTF-8";
}

// Length of the character that starts at `p` in the source encoding, at least 1 and at
// most `left`: what one replacement skips.
size_t CharLength(TextEncoding e, const unsigned char* p, size_t left)
{
    // Expects at least one byte left. In UTF-8 it takes the continuation bytes that follow, so a
    // three-byte syllable costs one '?', while a stray 0xFF before an 'A' skips only itself. In
    // the two-byte encodings a byte from 0x80 up takes the next byte with it, whatever that is.
    size_t n = 1;
    if (e == TextEncoding::Utf8) {
        while (n < left && n < 4 && (p[n] & 0xC0) == 0x80) {
            ++n;
        }
    } else if (p[0] >= 0x80 && left >= 2) {
        n = 2;
    }
    return n;
}

// Guards both tables and the descriptors in them. A descriptor carries conversion state, so the
// lock is held for a whole conversion, not just for the opening. The tables are indexed [from][to]
// by the enum's values and must grow with it.
std::mutex theIconvLock;
iconv_t theIconv[3][3];
bool theIconvOpen[3][3];

} // namespace

int ConvertText(const std::string& in, TextEncoding from, TextEncoding to, std::string& out)
{
    // This comes before the input is read, so `in` and `out` must be different strings.
    out.clear();
    if (in.empty()) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(theIconvLock);
    const int f = static_cast<int>(from);
    const int t = static_cast<int>(to);
    // Only a successful open is recorded; after a failure the next call tries again.
    if (!theIconvOpen[f][t]) {
        theIconv[f][t] = iconv_open(IconvName(to), IconvName(from));
        if (theIconv[f][t] == reinterpret_cast<iconv_t>(-1)) {
            // Without the converter every non-ASCII character is replaced.
            int replaced = 0;
            for (unsigned char c : in) {
                out += c < 0x80 ? static_cast<char>(c) : '?';
                replaced += c < 0x80 ? 0 : 1;
            }
            return replaced;
        }
        theIconvOpen[f][t] = true;
    }
    iconv_t cd = theIconv[f][t];
    // Puts the reused descriptor back into its initial state, so nothing carries over from an
    // earlier text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    int replaced = 0;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[512];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Output written before an error is kept too. On an error src stands at the sequence that
        // failed, which is where the skip below starts.
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (r != static_cast<size_t>(-1)) {
            continue;
        }
        // The buffer is full but the input is fine, so the next round goes on from src with an
        // empty buffer.
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ (invalid or unconvertible) or EINVAL (cut off at the end).
        size_t skip = CharLength(from, reinterpret_cast<const unsigned char*>(src), srcLeft);
        src += skip;
        srcLeft -= skip;
        out += '?';
        ++replaced;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // A call without input writes out whatever the descriptor still holds to end the text in its
    // initial state.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    return replaced;
}

std::string Utf8ToKsc(const std::string& utf8)
{
    std::string out;
    ConvertText(utf8, TextEncoding::Utf8, TextEncoding::KsC5601, out);
    return out;
}

std::string KscToUtf8(const std::string& ksc)
{
    std::string out;
    ConvertText(ksc, TextEncoding::KsC5601, TextEncoding::Utf8, out);
    return out;
}

std::string KscToJohab(const std::string& ksc)
{
    std::string out;
    ConvertText(ksc, TextEncoding::KsC5601, TextEncoding::Johab, out);
    return out;
}

std::string JohabToKsc(const std::string& johab)
{
    std::string out;
    ConvertText(johab, TextEncoding::Johab, TextEncoding::KsC5601, out);
    return out;
}

namespace {

uint16_t ConvertCode(uint16_t code, TextEncoding from, TextEncoding to)
{
    if (code < 0x80) {
        return code;
    }
    // A single byte from 0x80 to 0xFF is half a character, so it has no counterpart.
    if (code < 0x100) {
        return 0;
    }
    std::string in{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    std::string out;
    // A replacement would put '?' in the result, so the count is checked as well as the length.
    // For example, 0xB0A1 goes in as the bytes B0 A1 and comes back from Johab as 0x8861.
    if (ConvertText(in, from, to, out) != 0 || out.size() != 2) {
        return 0;
    }
    return static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                 static_cast<unsigned char>(out[1]));
}

} // namespace

uint16_t KscCodeToJohab(uint16_t ksc)
{
    return ConvertCode(ksc, TextEncoding::KsC5601, TextEncoding::Johab);
}

uint16_t JohabCodeToKsc(uint16_t johab)
{
    return ConvertCode(johab, TextEncoding::Johab, TextEncoding::KsC5601);
}

} // namespace platform
