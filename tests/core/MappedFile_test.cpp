// The mapped file stream: reads never create files, a write replaces its file only when it
// is whole, and no read, write or seek passes the mapped size.
#include "core/MappedFile.h"
#include "platform/Files.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Takes the mapped stream through its life: get a view, read, write and seek within it, then
// close. The second argument of the open calls chooses reading (0) or writing (1), and a null view
// means failure. What is written reaches the named file only when the stream is closed or
// destroyed, and only if no write was refused, so the tests look at the folder before and after
// that moment. Text is turned into bytes without its terminating zero, so whole file contents can
// be compared.
std::vector<uint8_t> Bytes(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

TEST(MappedFile, ReadingAMissingFileFailsAndCreatesNothing)
{
    test::ScratchDir dir;
    MappedFileClass file;
    EXPECT_EQ(file.Open(dir.File("missing.sav"), 0), nullptr);
    EXPECT_FALSE(platform::FileExists(dir.File("missing.sav")));
    // Asking for a size does not turn a read into a creation.
    EXPECT_EQ(file.OpenWithSize(dir.File("missing.sav"), 0, 10), nullptr);
    EXPECT_FALSE(platform::FileExists(dir.File("missing.sav")));
    EXPECT_EQ(file.size, 0);
}

// A file of no bytes leaves nothing to map, so the open fails although the file exists.
TEST(MappedFile, EmptyFileCannotBeMapped)
{
    test::ScratchDir dir;
    dir.Write("empty.rsc", std::vector<uint8_t>{});
    MappedFileClass file;
    EXPECT_EQ(file.Open(dir.File("empty.rsc"), 0), nullptr);
}

TEST(MappedFile, OpenForWritingLeavesTheFileAlone)
{
    test::ScratchDir dir;
    dir.Write("game.sav", Bytes("old"));
    MappedFileClass file;
    // Open carries no size for a new file, so writing has to go through OpenWithSize.
    EXPECT_EQ(file.Open(dir.File("game.sav"), 1), nullptr);
    EXPECT_EQ(dir.Read("game.sav"), Bytes("old"));
}

TEST(MappedFile, WriteReplacesTheOldFileOnlyAtClose)
{
    test::ScratchDir dir;
    dir.Write("game.sav", Bytes("old contents"));
    MappedFileClass file;
    uint8_t* view = file.OpenWithSize(dir.File("game.sav"), 1, 5);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(file.size, 5);
    EXPECT_EQ(file.position, 0);
    EXPECT_EQ(view[0], 0) << "a new file starts zeroed";
    EXPECT_EQ(file.Write("new", 3), 1);
    EXPECT_EQ(dir.Read("game.sav"), Bytes("old contents")) << "whole until the new one is complete";
    EXPECT_EQ(file.Close(), 1);
    // The mapped size sets the file's length, not the bytes written: three were written into five,
    // and the last two stay zero.
    EXPECT_EQ(dir.Read("game.sav"), (std::vector<uint8_t>{'n', 'e', 'w', 0, 0}));
    EXPECT_EQ(platform::ListDirectory(dir.Path()), (std::vector<std::string>{"game.sav"}));
}

TEST(MappedFile, FailedWriteKeepsTheOldFileWhole)
{
    test::ScratchDir dir;
    dir.Write("game.sav", Bytes("old contents"));
    {
        // The inner scope destroys the stream before the folder is read again.
        MappedFileClass file;
        ASSERT_NE(file.OpenWithSize(dir.File("game.sav"), 1, 4), nullptr);
        EXPECT_EQ(file.Write("abc", 3), 1);
        // 3 + 2 is past 4, so the whole write is refused: nothing is written in part and the
        // position stays at 3. The refusal is remembered until Close.
        EXPECT_EQ(file.Write("de", 2), 0) << "past the mapped size";
        EXPECT_EQ(file.position, 3);
        EXPECT_EQ(file.Close(), 0) << "a write that failed is not committed";
    }
    EXPECT_EQ(dir.Read("game.sav"), Bytes("old contents"));
    {
        MappedFileClass file;
        ASSERT_NE(file.OpenWithSize(dir.File("game.sav"), 1, 4), nullptr);
        file.Write("abcd", 4);
        // Destroyed without Close: the destructor closes and commits.
    }
    EXPECT_EQ(dir.Read("game.sav"), Bytes("abcd"));
    EXPECT_EQ(platform::ListDirectory(dir.Path()), (std::vector<std::string>{"game.sav"}))
        << "no temporary file";
}

TEST(MappedFile, WriteIntoAMissingFolderFails)
{
    test::ScratchDir dir;
    MappedFileClass file;
    EXPECT_EQ(file.OpenWithSize(dir.File("nowhere/game.sav"), 1, 8), nullptr);
    EXPECT_EQ(file.OpenWithSize(dir.File("game.sav"), 1, 0), nullptr) << "nothing to map";
}

TEST(MappedFile, ReadMappingOfAGivenSize)
{
    test::ScratchDir dir;
    dir.Write("data.bin", Bytes("0123456789"));
    MappedFileClass file;
    ASSERT_NE(file.OpenWithSize(dir.File("data.bin"), 0, 4), nullptr);
    EXPECT_EQ(file.size, 4);
    char buffer[8] = {};
    // The file has 10 bytes, but only 4 are mapped, so a read of 5 is refused.
    EXPECT_EQ(file.Read(buffer, 5), 0) << "the size mapped is the bound";
    EXPECT_EQ(file.OpenWithSize(dir.File("data.bin"), 0, 11), nullptr) << "larger than the file";
    // The failed reopening has also given up the earlier 4-byte mapping.
    EXPECT_EQ(file.size, 0);
}

enum class Op { Read, Write, Seek };

struct BoundCase {
    const char* name;
    Op op;
    int32_t start; // position before the operation
    int32_t n;     // byte count, or the seek target
    int expected;
    // Equal to start wherever the operation is refused.
    int32_t position; // after the operation
};

// Over a 10-byte writable mapping.
const BoundCase kBoundCases[] = {
    {"ReadAll", Op::Read, 0, 10, 1, 10},
    {"ReadPastTheEnd", Op::Read, 0, 11, 0, 0},
    {"ReadNothingAtTheEnd", Op::Read, 10, 0, 1, 10},
    {"ReadOneAtTheEnd", Op::Read, 10, 1, 0, 10},
    {"ReadNegative", Op::Read, 2, -1, 0, 2},
    {"ReadHuge", Op::Read, 5, 0x7FFFFFFF, 0, 5},
    {"WriteToTheEnd", Op::Write, 6, 4, 1, 10},
    {"WritePastTheEnd", Op::Write, 6, 5, 0, 6},
    {"SeekToTheEnd", Op::Seek, 0, 10, 1, 10},
    {"SeekPastTheEnd", Op::Seek, 3, 11, 0, 3},
    {"SeekNegative", Op::Seek, 3, -1, 0, 3},
};

class StreamBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(StreamBounds, Apply)
{
    const BoundCase& c = GetParam();
    MappedFileClass file;
    // Memory without a file behind it follows the same bounds, so no folder is needed.
    ASSERT_NE(file.CreateVirtual(1, 10), nullptr);
    // The end itself, 10, is a valid position; the rows that start there rely on it.
    ASSERT_EQ(file.Seek(c.start), 1);
    // Longer than the mapping, so a request for 11 bytes fails by the stream's bound and not by
    // the buffer's.
    std::vector<uint8_t> buffer(16, 0x5A);
    int result = 0;
    switch (c.op) {
    case Op::Read:
        // A count the buffer cannot hold goes with a null pointer, so the read must be refused
        // before it copies. 5 + 0x7FFFFFFF does not fit in 32 bits, so the bound cannot be checked
        // by a plain 32-bit sum.
        result = c.n <= 16 ? file.Read(buffer.data(), c.n) : file.Read(nullptr, c.n);
        break;
    case Op::Write:
        result = file.Write(buffer.data(), c.n);
        break;
    case Op::Seek:
        result = file.Seek(c.n);
        break;
    }
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(file.position, c.position);
    EXPECT_EQ(file.IsEof(), file.position >= 10 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MappedFile, VirtualMemoryAndClose)
{
    MappedFileClass file;
    EXPECT_EQ(file.CreateVirtual(1, 0), nullptr);
    uint8_t* view = file.CreateVirtual(1, 100);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[99], 0);
    EXPECT_EQ(file.Write("xy", 2), 1);
    // Reads and writes share one position, so the bytes just written can be read only after going
    // back.
    EXPECT_EQ(file.Seek(0), 1);
    char back[2] = {};
    EXPECT_EQ(file.Read(back, 2), 1);
    EXPECT_EQ(std::memcmp(back, "xy", 2), 0);
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(file.size, 0);
    EXPECT_EQ(file.position, 0);
    EXPECT_EQ(file.View(), nullptr);
    EXPECT_EQ(file.Read(back, 1), 0) << "closed";

    // The same object can be used again after Close; the 0 makes this memory read-only.
    ASSERT_NE(file.CreateVirtual(0, 10), nullptr);
    EXPECT_EQ(file.Write("x", 1), 0) << "read-only memory";
}

TEST(MappedFile, ChunkedFileCopies)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> out(3000);
    for (size_t i = 0; i < out.size(); ++i) {
        // The product is cut to a byte: i = 37 gives 259, stored as 3.
        out[i] = static_cast<uint8_t>(i * 7);
    }
    EXPECT_EQ(WriteFileChunked(f, out.data(), 3000), 1);
    // C requires repositioning between writing and reading one stream, and the read must start at
    // the first byte.
    std::rewind(f);
    std::vector<uint8_t> in(3000);
    EXPECT_EQ(ReadFileChunked(f, in.data(), 3000), 1);
    EXPECT_EQ(in, out);
    // The read before took all 3,000 bytes, so even one more fails.
    EXPECT_EQ(ReadFileChunked(f, in.data(), 1), 0) << "at the end of the file";
    std::fclose(f);
    EXPECT_EQ(ReadFileChunked(nullptr, in.data(), 1), 0);
}

} // namespace
