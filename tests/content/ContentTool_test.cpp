// The content tool run as the real executable: `check` lists packs or refuses them with
// exit code 1, and `build` writes the same bytes on every run.
#include "platform/Files.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Runs the tool with the arguments (quoted by the caller where needed) inside the folder.
ToolRun RunTool(const test::ScratchDir& dir, const std::string& arguments)
{
    const char* tool = std::getenv("TARNVALE_CONTENT_TOOL");
    ToolRun run;
    if (!tool) {
        ADD_FAILURE() << "TARNVALE_CONTENT_TOOL is not set";
        return run;
    }
    const std::string command = std::string("'") + tool + "' " + arguments + " >'" + dir.File("out.txt") +
                                "' 2>'" + dir.File("err.txt") + "'";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Text(dir.Read("out.txt"));
    run.err = Text(dir.Read("err.txt"));
    return run;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

TEST(ContentCheck, PrintsThePackDirectory)
{
    test::ScratchDir dir;
    PackWriterClass writer;
    ASSERT_TRUE(writer.AddEntry("Readme.txt", std::vector<uint8_t>(10, 1)));
    ASSERT_TRUE(writer.AddEntry("map.pal", std::vector<uint8_t>(768, 2)));
    ASSERT_TRUE(writer.WriteFile(dir.File("Data4.rsc")));

    const ToolRun run = RunTool(dir, "check " + Quoted(dir.File("Data4.rsc")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Data starts after the count and two 36-byte entries: offsets 76 and 86. The palette
    // entry is read by its own checker, which adds its summary.
    const std::string expected = dir.File("Data4.rsc") +
                                 ": resource pack, 2 entries\n"
                                 "  Readme.txt                      offset         76  size        10\n"
                                 "  map.pal                         offset         86  size       768\n"
                                 "    palette: 256 colours, 1 distinct\n";
    EXPECT_EQ(run.out, expected);
}

struct RefusalCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};

std::vector<uint8_t> CountOnly(uint32_t count)
{
    return {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count >> 16),
            static_cast<uint8_t>(count >> 24)};
}

const RefusalCase kRefusalCases[] = {
    {"Empty", {}, "cannot open"},
    {"TooShort", {7}, "too short"},
    {"CountPastTheFile", CountOnly(3), "does not fit"},
    {"OffsetPastTheEnd",
     [] {
         std::vector<uint8_t> b = CountOnly(1);
         std::vector<uint8_t> entry(36, 0);
         entry[0] = 200; // offset 200 in a file of 40 bytes
         entry[4] = 'a';
         b.insert(b.end(), entry.begin(), entry.end());
         return b;
     }(),
     "outside the file"},
};

class ContentRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ContentRefusal, ExitsWithOne)
{
    const RefusalCase& c = GetParam();
    test::ScratchDir dir;
    dir.Write("bad.rsc", c.bytes);
    const ToolRun run = RunTool(dir, "check " + Quoted(dir.File("bad.rsc")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bad.rsc"), std::string::npos) << "the message names the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentCheck, OneBadFileAmongGoodOnesFailsTheRun)
{
    test::ScratchDir dir;
    PackWriterClass writer;
    ASSERT_TRUE(writer.WriteFile(dir.File("good.rsc")));
    const ToolRun run =
        RunTool(dir, "check " + Quoted(dir.File("good.rsc")) + " " + Quoted(dir.File("absent.rsc")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("good.rsc: resource pack, 0 entries"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("absent.rsc"), std::string::npos) << run.err;
}

TEST(ContentCheck, TheDefaultContentsPacksPass)
{
    test::ScratchDir dir;
    const std::string content = test::ContentDir();
    ASSERT_FALSE(content.empty());
    const ToolRun run =
        RunTool(dir, "check " + Quoted(content + "Data4.rsc") + " " + Quoted(content + "Unit.rsc"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A run over several loose files: each summary and each message names its own file, so the
// lines of a wave do not read as the movie's before it.
TEST(ContentCheck, EveryLooseFileIsNamedInItsLines)
{
    test::ScratchDir dir;
    const std::string content = test::ContentDir();
    const std::string movie = content + "avi/EarthEnd.avi";
    const std::string music = content + "music/track02.wav";
    const ToolRun run = RunTool(dir, "check " + Quoted(movie) + " " + Quoted(music));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(movie + ": movie "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(music + ": wave: "), std::string::npos) << run.out;
}

struct KindCase {
    const char* name;
    const char* file;
    const char* from; // the default content's file whose bytes it gets, or none
    const char* text; // or these bytes
    const char* error;
};

// clang-format off
const KindCase kKindCases[] = {
    // A database file is a database whatever its bytes, as the game opens it.
    {"DatabaseOfText", "Data1.rsc", nullptr, "GARBAGE GARBAGE GARBAGE GARBAGE GARBAGE", "Data1.rsc: file is not a database"},
    // A pack's name with a database in it.
    {"DatabaseAsAPack", "Data4.rsc", "Data2.rsc", nullptr, "Data4.rsc: a database, not a resource pack"},
    // Any other name is told by its signature.
    {"OtherNameOfText", "Other.rsc", nullptr, "GARBAGE GARBAGE GARBAGE GARBAGE GARBAGE", "Other.rsc: directory of"},
};
// clang-format on

class ContentKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(ContentKind, DatabasesAndPacksAreToldApart)
{
    const KindCase& c = GetParam();
    test::ScratchDir dir;
    std::vector<uint8_t> bytes;
    if (c.from) {
        ASSERT_TRUE(platform::ReadWholeFile(test::ContentDir() + c.from, bytes));
    } else {
        bytes.assign(c.text, c.text + std::strlen(c.text));
    }
    dir.Write(c.file, bytes);
    const ToolRun run = RunTool(dir, "check " + Quoted(dir.File(c.file)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentKind, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A database under a name of its own is read as one: its signature says so.
TEST(ContentCheck, ADatabaseOfAnyNameIsADatabase)
{
    test::ScratchDir dir;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(test::ContentDir() + "Data2.rsc", bytes));
    dir.Write("Copy.rsc", bytes);
    const ToolRun run = RunTool(dir, "check " + Quoted(dir.File("Copy.rsc")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(dir.File("Copy.rsc") + ": database (the tables of Data2.rsc)"), std::string::npos)
        << run.out;
}

// A database the start-up would refuse is refused here too, and a message of several
// lines names the file on each.
TEST(ContentCheck, DatabaseMessagesNameTheFileOnEveryLine)
{
    test::ScratchDir dir;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(test::ContentDir() + "Data2.rsc", bytes));
    ASSERT_GT(bytes.size(), 2u * 4096);
    std::vector<uint8_t> damaged = bytes;
    damaged[4096] = 0x55;
    dir.Write("Data2.rsc", damaged);
    ToolRun run = RunTool(dir, "check " + Quoted(dir.File("Data2.rsc")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(dir.File("Data2.rsc") + ": database disk image is malformed"), std::string::npos)
        << run.err;

    // The tables of the second database in a file of the first's name: every table missing.
    dir.Write("Data1.rsc", bytes);
    run = RunTool(dir, "check " + Quoted(dir.File("Data1.rsc")));
    EXPECT_EQ(run.exitCode, 1);
    size_t lines = 0;
    for (size_t start = 0; start < run.err.size();) {
        const size_t end = run.err.find('\n', start);
        const std::string line = run.err.substr(start, end - start);
        EXPECT_EQ(line.rfind(dir.File("Data1.rsc") + ": [", 0), 0u) << line;
        ++lines;
        start = end == std::string::npos ? run.err.size() : end + 1;
    }
    EXPECT_GT(lines, 1u);
}

TEST(ContentTool, WrongUseShowsTheUsage)
{
    test::ScratchDir dir;
    const ToolRun run = RunTool(dir, "frobnicate");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage"), std::string::npos);
}

// Every file under the folder by its relative path.
std::map<std::string, std::vector<uint8_t>> FilesUnder(const std::string& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::vector<uint8_t> bytes;
            platform::ReadWholeFile(entry.path().string(), bytes);
            files[std::filesystem::relative(entry.path(), root).string()] = bytes;
        }
    }
    return files;
}

TEST(ContentBuild, TwoBuildsAreByteIdentical)
{
    test::ScratchDir dir;
    const ToolRun first = RunTool(dir, "build " + Quoted(dir.File("one")));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ToolRun second = RunTool(dir, "build " + Quoted(dir.File("two")));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto one = FilesUnder(dir.File("one"));
    const auto two = FilesUnder(dir.File("two"));
    EXPECT_TRUE(one.count("Data4.rsc") && one.count("Unit.rsc"));
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        auto other = two.find(name);
        ASSERT_NE(other, two.end()) << name << " is missing from the second build";
        EXPECT_TRUE(bytes == other->second) << name << " differs between the builds";
    }
}

} // namespace
