// Settings files in the INI form, with the Windows profile functions' rules.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The key's value read as a signed decimal integer (leading blanks and a sign allowed,
// reading stops at the first other character, no digits give 0); `defaultValue` when the
// file, the section or the key is missing or the value is empty. Section and key names
// ignore case.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& nativePath);

// The key's value without surrounding blanks and without one pair of surrounding quotes,
// cut to `bufferSize` - 1 characters as a buffer of that size would hold it; the default
// (cut the same way) when the file, section or key is missing.
std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    size_t bufferSize, const std::string& nativePath);

// Sets the key in the section, creating the file, the section or the key when missing;
// a null value removes the key, a null key the whole section, a null section changes
// nothing. Every other line of the file is kept as it was. The file is replaced
// atomically. False when the file cannot be written, or when a text holds a line break
// (or the key an '='), which would change other keys.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& nativePath);

} // namespace platform
