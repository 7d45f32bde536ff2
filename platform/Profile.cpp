// INI reading and writing, line-preserving.
#include "platform/Profile.h"

#include "platform/Files.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace platform {

namespace {

// Cuts the blanks at both ends; a text of blanks alone gives an empty string. The casts matter
// because isspace is undefined for negative values, and bytes from 0x80 up are negative where char
// is signed.
std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) {
        ++b;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) {
        --e;
    }
    return s.substr(b, e - b);
}

// Splits the file at each LF and drops one CR before it, so callers compare text without line
// ends. A file that cannot be read gives no lines, just as an empty one does: a lookup then finds
// nothing, and a write starts from an empty list.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return lines;
    }
    std::string current;
    for (uint8_t c : bytes) {
        if (c == '\n') {
            if (!current.empty() && current.back() == '\r') {
                current.pop_back();
            }
            lines.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(c);
        }
    }
    // Keeps a last line that has no line end; a file that ends in LF adds no empty line here.
    if (!current.empty()) {
        if (current.back() == '\r') {
            current.pop_back();
        }
        lines.push_back(current);
    }
    return lines;
}

// Section name of a "[name]" line, or false.
bool SectionOf(const std::string& line, std::string& name)
{
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') {
        return false;
    }
    // The first ']' closes the name and the rest of the line is ignored: "[ Video ] x" gives
    // "Video".
    size_t close = t.find(']');
    if (close == std::string::npos) {
        return false;
    }
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Key and raw value of a "key=value" line, or false.
bool KeyOf(const std::string& line, std::string& key, std::string& value)
{
    // Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c". The value keeps
    // its blanks and quotes for Unquote to handle.
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    key = Trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return !key.empty();
}

bool FindValue(const char* section, const char* key, const std::string& path, std::string& value)
{
    bool inSection = false;
    for (const std::string& line : ReadLines(path)) {
        std::string name;
        // Headers are tested before keys, so a line such as "[a=b]" is never read as a key. A
        // later section of the same name is searched too, and the first matching key in file order
        // wins.
        if (SectionOf(line, name)) {
            inSection = strcasecmp(name.c_str(), section) == 0;
            continue;
        }
        std::string k;
        std::string v;
        if (inSection && KeyOf(line, k, v) && strcasecmp(k.c_str(), key) == 0) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string Unquote(const std::string& raw)
{
    std::string v = Trim(raw);
    // Quotes come off only as a matching pair, and the length test keeps a lone quote from
    // counting as both ends. Blanks were trimmed before this, so those inside the quotes survive.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

} // namespace

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& nativePath)
{
    std::string raw;
    if (!FindValue(section, key, nativePath, raw)) {
        return defaultValue;
    }
    std::string v = Unquote(raw);
    // An empty value counts as a missing one, as the Windows function reads the text first.
    if (v.empty()) {
        return defaultValue;
    }
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) {
        negative = v[i] == '-';
        ++i;
    }
    long long n = 0;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) {
        n = n * 10 + (v[i] - '0');
        // Capping at each digit keeps n * 10 + 9 within long long however many digits follow.
        // "4294967295" and anything larger therefore end up as -1 in the returned int.
        if (n > 0xFFFFFFFFLL) {
            n = 0xFFFFFFFFLL;
        }
        ++i;
    }
    // The Windows function returns a UINT; callers store it in an int.
    return static_cast<int>(static_cast<unsigned int>(negative ? -n : n));
}

std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    size_t bufferSize, const std::string& nativePath)
{
    std::string raw;
    std::string v = FindValue(section, key, nativePath, raw) ? Unquote(raw)
                                                             : std::string(defaultValue ? defaultValue : "");
    // One place is held back for the terminating null: a size of 8 keeps 7 bytes. Size 0 is
    // handled apart because 0 - 1 would wrap to a huge limit.
    size_t limit = bufferSize > 0 ? bufferSize - 1 : 0;
    if (v.size() > limit) {
        v.resize(limit);
    }
    return v;
}

namespace {

// A line break in a name or value would make lines of its own in the file.
bool IsOneLine(const char* text)
{
    // Null passes because a null key or value is a request to delete, not a text to write.
    return !text || std::strpbrk(text, "\r\n") == nullptr;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Removes the section's header and every line up to the next section.
bool DeleteSection(const char* section, const std::string& nativePath)
{
    std::vector<std::string> lines = ReadLines(nativePath);
    std::vector<std::string> kept;
    bool inSection = false;
    for (const std::string& line : lines) {
        std::string name;
        if (SectionOf(line, name)) {
            inSection = strcasecmp(name.c_str(), section) == 0;
        }
        // The flag changes only at headers, so a header shares the fate of the lines below it, and
        // every section with this name is dropped.
        if (!inSection) {
            kept.push_back(line);
        }
    }
    // Equal counts mean that no line was dropped, so a missing section or file is a success and
    // nothing is written.
    if (kept.size() == lines.size()) {
        return true;
    }
    std::string text = JoinLines(kept);
    return ReplaceFile(nativePath, text.data(), text.size());
}

} // namespace

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& nativePath)
{
    if (!section) {
        return true; // the Windows call only flushes its cache here
    }
    if (!IsOneLine(section) || !IsOneLine(key) || !IsOneLine(value) || (key && std::strchr(key, '='))) {
        return false;
    }
    if (!key) {
        return DeleteSection(section, nativePath);
    }
    std::vector<std::string> lines = ReadLines(nativePath);
    const std::string entry = std::string(key) + "=" + (value ? value : "");

    bool inSection = false;
    long sectionStart = -1;
    // Index of the section's header or of its last line that is not blank, whichever is later; a
    // new key goes right after it.
    long lastInSection = -1;
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name;
        if (SectionOf(lines[i], name)) {
            // The next header ends the search, whatever its name, with lastInSection still
            // pointing into the section just left.
            if (inSection) {
                break;
            }
            inSection = strcasecmp(name.c_str(), section) == 0;
            if (inSection) {
                sectionStart = static_cast<long>(i);
                lastInSection = static_cast<long>(i);
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        std::string k;
        std::string v;
        if (KeyOf(lines[i], k, v)) {
            if (strcasecmp(k.c_str(), key) == 0) {
                if (value) {
                    lines[i] = entry;
                } else {
                    lines.erase(lines.begin() + static_cast<long>(i));
                }
                done = true;
            }
        }
        // After an erase, i names the following line or the end of the list, hence the size test.
        // The index no longer matters then, as done rules out the insertion below.
        if (!Trim(lines.size() > i ? lines[i] : std::string()).empty()) {
            lastInSection = static_cast<long>(i);
        }
    }
    if (!done && value) {
        if (sectionStart < 0) {
            lines.push_back(std::string("[") + section + "]");
            lines.push_back(entry);
        } else {
            // Keeps the blank lines before the next header where they are: with "[A]", "x=1", "",
            // "[B]" the last filled line is 1, so the entry goes in at index 2.
            lines.insert(lines.begin() + lastInSection + 1, entry);
        }
    }
    std::string text = JoinLines(lines);
    return ReplaceFile(nativePath, text.data(), text.size());
}

} // namespace platform
