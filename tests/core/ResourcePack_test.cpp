// Resource packs: round trips through the content tool's writer, the lookup's rules, and
// hostile packs refused before any entry is read. The directory is validated through the
// bounds-checked stream and names are compared in the heap copy, which the sanitizer build
// watches byte by byte.
#include "core/ResourcePack.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// A pack built byte by byte: the writer refuses what these tests need to be hostile.
struct RawEntry {
    uint32_t offset;
    std::string name; // written into the 32-byte field; 32 characters leave no zero
};

std::vector<uint8_t> RawPack(uint32_t count, const std::vector<RawEntry>& entries, size_t dataBytes)
{
    std::vector<uint8_t> out;
    PutU32(out, count);
    for (const RawEntry& e : entries) {
        PutU32(out, e.offset);
        uint8_t field[32] = {};
        std::memcpy(field, e.name.data(), std::min<size_t>(e.name.size(), 32));
        out.insert(out.end(), field, field + 32);
    }
    out.resize(out.size() + dataBytes, 0xAB);
    return out;
}

class PackTest : public ::testing::Test {
protected:
    std::string WritePack(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        dir_.Write(name, bytes);
        return dir_.File(name);
    }
    test::ScratchDir dir_;
};

TEST_F(PackTest, RoundTripThroughTheWriter)
{
    PackWriterClass writer;
    ASSERT_TRUE(writer.AddEntry("Hangul.fnt", Bytes("glyphs")));
    ASSERT_TRUE(writer.AddEntry("green.trn", Bytes("")));
    ASSERT_TRUE(writer.AddEntry("map.pal", Bytes("palette!")));
    ASSERT_TRUE(writer.WriteFile(dir_.File("Data4.rsc")));

    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(dir_.File("Data4.rsc")), 1) << pack.LastError();
    EXPECT_EQ(pack.GetCount(), 3);
    EXPECT_EQ(pack.size, 4 + 3 * 36 + 14);
    EXPECT_STREQ(pack.GetEntryName(1), "green.trn");
    EXPECT_EQ(pack.GetEntryOffset(0), 4u + 3 * 36);

    struct Lookup {
        const char* name;
        std::string contents;
    };
    const Lookup lookups[] = {{"Hangul.fnt", "glyphs"}, {"green.trn", ""}, {"map.pal", "palette!"}};
    for (const Lookup& l : lookups) {
        const int32_t size = pack.Find(l.name);
        ASSERT_EQ(size, static_cast<int32_t>(l.contents.size())) << l.name;
        std::string got(static_cast<size_t>(size), '\0');
        EXPECT_EQ(pack.Read(got.data(), size), 1);
        EXPECT_EQ(got, l.contents);
    }
    // The last entry runs to the end of the file, and not a byte further.
    char extra = 0;
    EXPECT_EQ(pack.IsEof(), 1);
    EXPECT_EQ(pack.Read(&extra, 1), 0);
}

TEST_F(PackTest, WriterRefusesNamesTheLookupCouldNotFind)
{
    PackWriterClass writer;
    EXPECT_FALSE(writer.AddEntry("", Bytes("x")));
    EXPECT_FALSE(writer.AddEntry(std::string(32, 'a'), Bytes("x"))) << "no room for the zero";
    EXPECT_TRUE(writer.AddEntry(std::string(31, 'a'), Bytes("x")));
    EXPECT_FALSE(writer.AddEntry(std::string(30, 'A') + "b", Bytes("x"))) << "the same for the lookup";
    EXPECT_FALSE(writer.AddEntry(std::string("a\0b", 3), Bytes("x"))) << "a zero inside the name";
    EXPECT_EQ(writer.Count(), 1);
}

struct LookupCase {
    const char* name;
    std::string probe;
    int32_t expectedSize; // -1: not found
};

// The pack holds "Hangul.fnt" (3 bytes), then two 31-character names that agree in their
// first 30 characters ("...x" with 5 bytes, "...y" with 7).
const std::string kLong(30, 'L');
const LookupCase kLookupCases[] = {
    {"ExactName", "Hangul.fnt", 3},
    {"Capitals", "HANGUL.FNT", 3},
    {"MixedCase", "hAnGuL.FnT", 3},
    {"Prefix", "Hangul", -1},
    {"Longer", "Hangul.fnt2", -1},
    {"Missing", "English.fnt", -1},
    {"FirstOfTwoAlikeWins", kLong + "y", 5},
    {"ThirtyCharactersSuffice", kLong, 5},
    {"EverythingPastThirtyIgnored", kLong + "zzzz", 5},
    {"Empty", "", -1},
};

class PackLookup : public PackTest, public ::testing::WithParamInterface<LookupCase> {};

// The same lookups in the three-entry pack, which is walked, and with forty one-byte
// entries behind its three, which is looked up through the name index.
TEST_P(PackLookup, Find)
{
    const LookupCase& c = GetParam();
    for (uint32_t fillers : {0u, 40u}) {
        const uint32_t count = 3 + fillers;
        const uint32_t data = 4 + count * 36;
        std::vector<RawEntry> entries = {
            {data, "Hangul.fnt"}, {data + 3, kLong + "x"}, {data + 8, kLong + "y"}};
        for (uint32_t k = 0; k < fillers; ++k) {
            entries.push_back({data + 15 + k, "filler" + std::to_string(k) + ".dat"});
        }
        const std::string path = WritePack("look.rsc", RawPack(count, entries, 15 + fillers));
        ResourcePackClass pack;
        ASSERT_EQ(pack.Open(path), 1) << pack.LastError();
        pack.Seek(1);
        EXPECT_EQ(pack.Find(c.probe.c_str()), c.expectedSize) << fillers << " fillers";
        if (c.expectedSize < 0) {
            EXPECT_EQ(pack.position, 1) << "a failed lookup leaves the position alone";
        }
    }
}

// A large pack of names made to collide: cases, shared 30-character beginnings, bytes above
// 127, names repeated. Every probe finds the entry that a walk of the directory with
// strncasecmp over 30 characters finds first.
TEST_F(PackTest, TheIndexFindsWhatTheWalkFindsFirst)
{
    uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const char kLetters[] = "aAbBzZ09._-\xC1\xF6\xE9";
    auto randomName = [&] {
        std::string name = next() % 3 == 0 ? std::string(29, 'q') : "";
        const uint32_t n = 1 + next() % 5;
        for (uint32_t k = 0; k < n; ++k) {
            name += kLetters[next() % (sizeof kLetters - 1)];
        }
        return name.substr(0, 31);
    };
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back(i > 10 && next() % 4 == 0 ? names[next() % names.size()] : randomName());
    }
    const uint32_t data = 4 + static_cast<uint32_t>(names.size()) * 36;
    std::vector<RawEntry> entries;
    for (uint32_t i = 0; i < names.size(); ++i) {
        entries.push_back({data + i, names[i]});
    }
    ResourcePackClass pack;
    ASSERT_EQ(
        pack.Open(WritePack("many.rsc", RawPack(static_cast<uint32_t>(names.size()), entries, names.size()))),
        1)
        << pack.LastError();
    std::vector<std::string> probes = names;
    for (int i = 0; i < 300; ++i) {
        std::string p = next() % 2 ? names[next() % names.size()] : randomName();
        for (char& c : p) {
            if (next() % 2 && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        probes.push_back(next() % 5 == 0 ? p + "tail" : p);
    }
    int found = 0;
    for (const std::string& probe : probes) {
        int32_t first = -1;
        for (int32_t i = 0; i < pack.GetCount() && first < 0; ++i) {
            if (strncasecmp(pack.GetEntryName(i), probe.c_str(), kPackNameCompared) == 0) {
                first = i;
            }
        }
        pack.Seek(0);
        const int32_t size = pack.Find(probe.c_str());
        if (first < 0) {
            EXPECT_EQ(size, -1) << probe;
            EXPECT_EQ(pack.position, 0);
        } else {
            EXPECT_EQ(pack.position, static_cast<int32_t>(pack.GetEntryOffset(first))) << probe;
            EXPECT_EQ(size, pack.GetEntrySize(first)) << probe;
            ++found;
        }
    }
    EXPECT_GT(found, 300) << "most probes must find something";
}

INSTANTIATE_TEST_SUITE_P(Cases, PackLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HostileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason; // a part of the refusal's message
};

const uint32_t kOne = 4 + 36; // the data of a one-entry pack starts here
const uint32_t kTwo = 4 + 2 * 36;

const HostileCase kHostileCases[] = {
    {"TooShortForACount", {1, 0}, "too short"},
    {"CountPastTheFile", RawPack(1000, {{kOne, "a.pal"}}, 8), "does not fit"},
    {"CountOfFourBillion", RawPack(0xFFFFFFFFu, {}, 64), "does not fit"},
    {"DescendingOffsets", RawPack(2, {{kTwo + 4, "a.pal"}, {kTwo, "b.pal"}}, 8), "before the entry"},
    {"OffsetPastTheEnd", RawPack(1, {{kOne + 9, "a.pal"}}, 8), "outside the file"},
    {"OffsetFarPastTheEnd", RawPack(1, {{0xFFFFFFF0u, "a.pal"}}, 8), "outside the file"},
    {"OffsetInsideTheDirectory", RawPack(1, {{2, "a.pal"}}, 8), "outside the file"},
    {"NameWithoutAZero", RawPack(1, {{kOne, std::string(32, 'N')}}, 8), "unterminated"},
    {"SecondNameWithoutAZero", RawPack(2, {{kTwo, "a.pal"}, {kTwo, std::string(32, 'N')}}, 0),
     "unterminated"},
};

class HostilePack : public PackTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePack, IsRefused)
{
    const HostileCase& c = GetParam();
    const std::string path = WritePack("bad.rsc", c.bytes);
    ResourcePackClass pack;
    EXPECT_EQ(pack.Open(path), 0);
    EXPECT_NE(pack.LastError().find(c.reason), std::string::npos) << pack.LastError();
    EXPECT_NE(pack.LastError().find("bad.rsc"), std::string::npos) << "the message names the file";
    EXPECT_EQ(pack.View(), nullptr) << "the stream is closed again";
    EXPECT_EQ(pack.GetCount(), 0);
    EXPECT_EQ(pack.Find("a.pal"), -1);
    EXPECT_EQ(pack.GetEntrySize(0), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePack, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackTest, EdgesThatAreNotHostile)
{
    ResourcePackClass pack;
    EXPECT_EQ(pack.Open(WritePack("empty.rsc", RawPack(0, {}, 0))), 1) << "an empty directory";
    EXPECT_EQ(pack.GetCount(), 0);
    // Two entries at one offset: the first is empty.
    EXPECT_EQ(pack.Open(WritePack("same.rsc", RawPack(2, {{kTwo, "a"}, {kTwo, "b"}}, 3))), 1);
    EXPECT_EQ(pack.Find("a"), 0);
    EXPECT_EQ(pack.Find("b"), 3);
    // The last entry may start at the very end of the file.
    EXPECT_EQ(pack.Open(WritePack("end.rsc", RawPack(1, {{kOne, "z"}}, 0))), 1);
    EXPECT_EQ(pack.Find("z"), 0);
    EXPECT_EQ(pack.Open(dir_.File("absent.rsc")), 0);
    EXPECT_NE(pack.LastError().find("cannot open"), std::string::npos);
}

TEST_F(PackTest, CloseKeepsTheDirectory)
{
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(WritePack("p.rsc", RawPack(1, {{kOne, "a.pal"}}, 4))), 1);
    pack.Close();
    EXPECT_EQ(pack.GetCount(), 1);
    EXPECT_STREQ(pack.GetEntryName(0), "a.pal");
    EXPECT_EQ(pack.Find("a.pal"), -1) << "nothing to seek in once closed";
    EXPECT_STREQ(pack.GetEntryName(5), "");
    EXPECT_EQ(pack.Find(nullptr), -1);
}

int theStops = 0;
void CountStop()
{
    ++theStops;
}

TEST(ResourcePack, CreatingAReaderStopsTheMusic)
{
    theStops = 0;
    test::ScopedGlobal<void (*)()> stopper{theMusicStopper, CountStop};
    {
        ResourcePackClass pack;
        EXPECT_EQ(theStops, 1);
    }
    stopper.Set(nullptr);
    ResourcePackClass quiet;
    EXPECT_EQ(theStops, 1);
}

} // namespace
