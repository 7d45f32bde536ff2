// The history files of the modem and TCP/IP pages: hand-counted bytes of a saved history,
// the empty and the missing file, the 16-bit count kept from wrapping, and damaged files,
// which load as empty with a message and are left as they are.
#include "data/HistoryFile.h"

#include "platform/Files.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(HistoryFile, ASavedHistoryHasItsCountThenEachLengthAndText)
{
    // The saved bytes are compared as well as the reloaded list, because a writer and a reader
    // that shared the same mistake in byte order or field width would still agree with each other.
    test::ScratchDir dir;
    const std::string path = dir.File(kPhoneNumberFile);
    const std::vector<std::string> numbers = {"12", "345", "6"};
    ASSERT_EQ(SaveHistoryFile(path, numbers), 1);
    // 2 + 3 x 4 + (2 + 3 + 1) bytes.
    const Bytes expected = {3, 0, 2, 0, 0, 0, '1', '2', 3, 0, 0, 0, '3', '4', '5', 1, 0, 0, 0, '6'};
    EXPECT_EQ(dir.Read(kPhoneNumberFile), expected);
    // Each list given to a load starts with "stale", so a load that appended to it or left it
    // alone would fail the comparison below.
    std::vector<std::string> loaded = {"stale"};
    EXPECT_EQ(LoadHistoryFile(path, loaded), 1);
    EXPECT_EQ(loaded, numbers);

    // Texts are bytes: Johab-coded ones come back as they went.
    const std::vector<std::string> typed = {"\x88\x61\xd0\x65", std::string(20, '9')};
    ASSERT_EQ(SaveHistoryFile(path, typed), 1);
    // With two entries that is 2 + 8 + 4 + 20 = 34 bytes: lengths count bytes, so the first text
    // counts as 4.
    EXPECT_EQ(dir.Read(kPhoneNumberFile).size(), 2u + 2 * 4 + 4 + 20);
    EXPECT_EQ(LoadHistoryFile(path, loaded), 1);
    EXPECT_EQ(loaded, typed);
}

TEST(HistoryFile, AnEmptyHistoryIsAnEmptyFileAndAMissingOneIsCreatedEmpty)
{
    test::ScratchDir dir;
    const std::string path = dir.File(kAddressFile);
    std::vector<std::string> loaded = {"stale"};
    // A missing file is a success (1), not an error, and the list is still cleared.
    EXPECT_EQ(LoadHistoryFile(path, loaded), 1);
    EXPECT_TRUE(loaded.empty());
    ASSERT_TRUE(platform::FileExists(path)) << "created";
    EXPECT_TRUE(dir.Read(kAddressFile).empty());

    // One entry goes in first, 2 + 4 + 8 = 14 bytes, so that the empty save after it has something
    // to cut away.
    ASSERT_EQ(SaveHistoryFile(path, {"10.0.0.1"}), 1);
    // An empty history is written without even its count. The reader must therefore take 0 bytes
    // as a valid empty list, although a file of 1 byte is damaged.
    ASSERT_EQ(SaveHistoryFile(path, {}), 1);
    EXPECT_TRUE(dir.Read(kAddressFile).empty()) << "every row deleted: 0 bytes";
    EXPECT_EQ(LoadHistoryFile(path, loaded), 1);
    EXPECT_TRUE(loaded.empty());
}

TEST(HistoryFile, AFileThatCannotBeReadLoadsAsEmptyAndIsNotReplaced)
{
    test::ScratchDir dir;
    // Something of that name that is no file: it stays what it is.
    ASSERT_TRUE(platform::MakeDirectories(dir.File(kAddressFile)));
    std::vector<std::string> loaded = {"stale"};
    ::testing::internal::CaptureStderr();
    // The result 0 separates this case from a missing file, which gives 1. Both leave the list
    // empty.
    EXPECT_EQ(LoadHistoryFile(dir.File(kAddressFile), loaded), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loaded.empty());
    EXPECT_NE(said.find("tcpip.cfg cannot be read; the history starts empty"), std::string::npos) << said;
    EXPECT_TRUE(platform::IsDirectory(dir.File(kAddressFile)));
}

TEST(HistoryFile, TheCountNeverWrapsNegative)
{
    // Cut to a signed 16-bit number, 40000 would become 40000 - 65536 = -25536, and the reader
    // refuses a negative count. The writer keeps the first 32767 entries instead.
    const std::vector<std::string> many(40000, "1");
    const Bytes bytes = WriteHistory(many);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 32767);
    // Each entry takes a 4-byte length and 1 byte of text, so the entries past the limit must be
    // left out of the data too. Otherwise they would be bytes after the last entry, which count as
    // damage.
    EXPECT_EQ(bytes.size(), 2u + 32767 * 5);
    std::vector<std::string> loaded;
    ASSERT_EQ(ReadHistory(bytes.data(), bytes.size(), loaded, nullptr), 1);
    EXPECT_EQ(loaded.size(), 32767u);
}

TEST(HistoryFile, ATextEndsAtAZeroByte)
{
    // The first entry has length 3 and holds 'a', 0, 'b'. Only "a" is kept, but the reader still
    // steps over all three bytes; stepping by the kept text would take the next length from the
    // wrong place.
    const Bytes bytes = {2, 0, 3, 0, 0, 0, 'a', 0, 'b', 1, 0, 0, 0, 'c'};
    std::vector<std::string> loaded;
    ASSERT_EQ(ReadHistory(bytes.data(), bytes.size(), loaded, nullptr), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "c"}));
}

TEST(HistoryFile, ADamagedFileLoadsAsEmptyWithAMessageAndIsLeftAsItIs)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    // Counts and lengths are signed and stored low byte first: FF FF is -1 and FE FF FF FF is -2.
    // The length 2147483647 is the largest that 32 bits hold, so adding it to a read position in
    // that width would overflow.
    const Case kCases[] = {
        {"one byte", {1}, "a file of 1 byte holds no entry count"},
        {"negative count", {0xFF, 0xFF, 1, 0, 0, 0, 'x'}, "a negative entry count (-1)"},
        {"an entry missing", {2, 0, 1, 0, 0, 0, 'x'}, "entry 2 of 2 ends before its length"},
        {"negative length", {1, 0, 0xFE, 0xFF, 0xFF, 0xFF, 'x'}, "entry 1 of 1 has a negative length (-2)"},
        {"past the end", {1, 0, 9, 0, 0, 0, 'x', 'y'}, "entry 1 of 1 runs past the end (9 bytes)"},
        {"huge length",
         {1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x'},
         "entry 1 of 1 runs past the end (2147483647 bytes)"},
        {"bytes after", {1, 0, 1, 0, 0, 0, 'x', 'y', 'z'}, "2 bytes after the last entry"},
    };
    // Each case runs twice: straight through ReadHistory for the result and the reason, then from
    // disk through LoadHistoryFile, which must put the same reason behind the file's path in its
    // message.
    for (const Case& c : kCases) {
        std::vector<std::string> read = {"stale"};
        std::string why;
        EXPECT_EQ(ReadHistory(c.bytes.data(), c.bytes.size(), read, &why), 0) << c.name;
        EXPECT_TRUE(read.empty()) << c.name << ": nothing of a damaged file is kept";
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;

        test::ScratchDir dir;
        dir.Write(kPhoneNumberFile, c.bytes);
        const std::string path = dir.File(kPhoneNumberFile);
        std::vector<std::string> loaded = {"stale"};
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LoadHistoryFile(path, loaded), 0) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(loaded.empty()) << c.name;
        EXPECT_NE(said.find(path + " is damaged (" + c.why), std::string::npos) << said;
        EXPECT_NE(said.find("the history starts empty"), std::string::npos) << said;
        EXPECT_EQ(dir.Read(kPhoneNumberFile), c.bytes) << c.name << ": left as it is";
    }
}

} // namespace
