// Packing and decoding of the game messages by their layouts.
#include "net/session/GameMessages.h"

#include "core/ByteReader.h"
#include "platform/Net.h"

#include <cstring>

namespace {

// Turns lists of values into message bytes and back, driven by the table of layouts. PackMessage
// and DecodeMessage look up the code and walk the same field list, so a layout change reaches both
// directions at once. Fields accepted by IsFilled are written by the packer itself and take no
// caller value; CountValues relies on this to check the argument count. The range checks at the
// end are separate: decoding proves only that the bytes fit the layout, so handlers must test the
// values before using them.
bool IsFilled(FieldKind kind)
{
    return kind == FieldKind::Length || kind == FieldKind::Zero8 || kind == FieldKind::Eight ||
           kind == FieldKind::TextLength;
}

// Low byte first, and higher bytes that do not fit are cut off: 0x123 in two bytes gives 23 01,
// and -5 as an I16 gives FB FF.
void Put(std::vector<uint8_t>& out, uint32_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// A field of 1, 2 or 4 bytes, widened without sign; 8-byte fields are skipped (0).
bool Read(ByteReader& in, size_t bytes, uint32_t& value)
{
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    value = 0;
    switch (bytes) {
    case 1:
        if (!in.U8(u8)) {
            return false;
        }
        value = u8;
        return true;
    case 2:
        if (!in.U16(u16)) {
            return false;
        }
        value = u16;
        return true;
    case 4:
        return in.U32(value);
    default:
        // Serves the 8-byte field, which is stepped over so that the next read starts at the right
        // offset.
        return in.Take(bytes) != nullptr;
    }
}

} // namespace

std::string MessageCodeText(uint32_t code)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    // The test comes after the first digit, so code 0 gives "0x0". Digits come lowest first and go
    // in front: 0x91 yields 1, then 9.
    do {
        s.insert(s.begin(), digits[code & 15]);
        code >>= 4;
    } while (code);
    return "0x" + s;
}

// The result points into the constant table, so it stays valid and is not the caller's to free.
const MessageLayout* FindMessageLayout(uint32_t code)
{
    for (const MessageLayout& layout : kMessageLayouts) {
        if (layout.code == code) {
            return &layout;
        }
    }
    return nullptr;
}

bool HasText(const MessageLayout& layout)
{
    for (int i = 0; i < layout.fieldCount; ++i) {
        if (layout.fields[i] == FieldKind::TextLength) {
            return true;
        }
    }
    return false;
}

// MsgTurnHeader has 7 fields, of which the length and the zeros are filled, leaving 5 values.
int CountValues(const MessageLayout& layout)
{
    int count = 0;
    for (int i = 0; i < layout.fieldCount; ++i) {
        count += IsFilled(layout.fields[i]) ? 0 : 1;
    }
    return count;
}

std::vector<uint8_t> PackMessage(uint32_t code, std::initializer_list<int32_t> values,
                                 const std::string& text)
{
    const MessageLayout* layout = FindMessageLayout(code);
    // The exact count is what lets the loop below advance `value` without testing for the end of
    // the list.
    if (!layout || static_cast<int>(values.size()) != CountValues(*layout)) {
        return {};
    }
    // The text up to its first zero byte, cut so that the message stays within what a peer
    // accepts.
    size_t textBytes = 0;
    if (HasText(*layout)) {
        const size_t room = platform::kNetMaxMessageSize - layout->size - 1;
        textBytes = strnlen(text.c_str(), text.size());
        if (textBytes > room) {
            textBytes = room;
        }
    }
    // Counts the closing zero byte, so even an empty text has length 1. A MsgChat with "Hi" has
    // text length 3 and a total of 10 + 3 = 13.
    const uint32_t textLength = HasText(*layout) ? static_cast<uint32_t>(textBytes + 1) : 0;
    const uint32_t total = layout->size + textLength;

    std::vector<uint8_t> out;
    out.reserve(total);
    Put(out, code, 4);
    const int32_t* value = values.begin();
    for (int i = 0; i < layout->fieldCount; ++i) {
        const FieldKind kind = layout->fields[i];
        switch (kind) {
        case FieldKind::Length:
            Put(out, total, 4);
            break;
        case FieldKind::Zero8:
            Put(out, 0, 4);
            Put(out, 0, 4);
            break;
        case FieldKind::Eight:
            Put(out, 8, 1);
            break;
        case FieldKind::TextLength:
            Put(out, textLength, 2);
            break;
        default:
            Put(out, static_cast<uint32_t>(*value++), FieldBytes(kind));
            break;
        }
    }
    if (textLength > 0) {
        out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(textBytes));
        out.push_back(0);
    }
    return out;
}

bool DecodeMessage(const uint8_t* data, size_t size, GameMessageFields& out, std::string* why)
{
    const auto refuse = [why](const std::string& reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    // Cleared first, so nothing of an earlier message remains. After a refusal `out` may still
    // hold the code and the values read so far.
    out = GameMessageFields();
    ByteReader in(data, size);
    if (!data || !in.U32(out.code)) {
        return refuse("shorter than a code (" + std::to_string(size) + " bytes)");
    }
    const MessageLayout* layout = FindMessageLayout(out.code);
    if (!layout) {
        return refuse("unknown code " + MessageCodeText(out.code));
    }
    // This one test covers all the fixed fields, which is why the loop below does not look at the
    // result of Read.
    if (size < layout->size) {
        return refuse(std::string(layout->name) + " of " + std::to_string(size) +
                      " bytes is shorter than its " + std::to_string(layout->size) + "-byte layout");
    }
    size_t textLength = 0;
    int n = 0;
    for (int i = 0; i < layout->fieldCount; ++i) {
        const FieldKind kind = layout->fields[i];
        uint32_t raw = 0;
        Read(in, FieldBytes(kind), raw);
        switch (kind) {
        case FieldKind::Length:
        case FieldKind::Zero8:
        case FieldKind::Eight:
            break;
        case FieldKind::TextLength:
            textLength = raw;
            break;
        case FieldKind::I16:
            // The cast through int16_t restores the sign: raw 65531 becomes -5. Unsigned fields
            // take the default branch, and U() gives back a u32 with its top bit set.
            out.values[n++] = static_cast<int16_t>(raw);
            break;
        default:
            out.values[n++] = static_cast<int32_t>(raw);
            break;
        }
    }
    if (HasText(*layout)) {
        const size_t left = in.Remaining();
        const char* text = reinterpret_cast<const char*>(in.Take(textLength));
        if (!text) {
            return refuse(std::string(layout->name) + " holds a text of " + std::to_string(textLength) +
                          " bytes but only " + std::to_string(left) + " follow");
        }
        // A text without a closing zero is taken in full, bounded by its stated length.
        out.text.assign(text, strnlen(text, textLength));
    }
    return true;
}

bool IsGroupNumber(int32_t group)
{
    return group >= 0 && group <= 3;
}

bool IsStartCorner(int32_t corner)
{
    return corner >= 0 && corner <= 7;
}

bool IsStartUnitCount(int32_t units)
{
    return units >= 1 && units <= 6;
}

bool IsStartMoney(int32_t money)
{
    return money >= 0 && money <= 9900;
}

bool IsGameSpeed(int32_t speed)
{
    return speed >= -10 && speed <= 10;
}

bool IsSlotItemId(int32_t id)
{
    return id >= 0 && id <= 7;
}

bool IsPointListState(uint32_t state)
{
    return state >= 1 && state <= 3;
}

bool IsInsideMap(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The far edges lie outside: with a width of 64 the last column is 63, and a map without
    // extent contains no point.
    return x >= 0 && y >= 0 && x < width && y < height;
}

bool ClampToMap(int32_t& x, int32_t& y, int32_t width, int32_t height)
{
    // Without this test a width of 0 would move x to -1. On false both coordinates are left
    // unchanged; otherwise, with a width of 64, -3 becomes 0 and 70 becomes 63.
    if (width <= 0 || height <= 0) {
        return false;
    }
    x = x < 0 ? 0 : (x >= width ? width - 1 : x);
    y = y < 0 ? 0 : (y >= height ? height - 1 : y);
    return true;
}
