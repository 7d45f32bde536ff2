// The LZARI codec: round trips of random and repetitive data, the empty stream, and damaged
// or cut streams that must fail without reading or writing outside their streams.
#include "data/Lzari.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// A mapped stream holding the bytes, its position at the end (as after writing them).
std::unique_ptr<MappedFileClass> StreamOf(const std::vector<uint8_t>& bytes, int32_t capacity = 0)
{
    auto stream = std::make_unique<MappedFileClass>();
    const int32_t size = std::max<int32_t>({static_cast<int32_t>(bytes.size()), capacity, 1});
    EXPECT_NE(stream->CreateVirtual(1, size), nullptr);
    if (!bytes.empty()) {
        EXPECT_EQ(stream->Write(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
    }
    return stream;
}

// The bytes of a stream up to its position.
std::vector<uint8_t> Written(const MappedFileClass& stream)
{
    return std::vector<uint8_t>(stream.View(), stream.View() + stream.position);
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw)
{
    auto in = StreamOf(raw);
    auto out = StreamOf({}, static_cast<int32_t>(raw.size() * 2 + 64));
    auto codec = std::make_unique<LzariClass>();
    const int32_t written = codec->Encode(in.get(), out.get());
    EXPECT_EQ(written, out->position);
    return Written(*out);
}

// Expands into an output of exactly `capacity` bytes; the result and the bytes produced.
int32_t Expand(const std::vector<uint8_t>& coded, int32_t capacity, std::vector<uint8_t>& raw)
{
    // An input of exactly the coded bytes, so a read past them shows under the sanitizer.
    auto in = std::make_unique<MappedFileClass>();
    if (!coded.empty()) {
        in->CreateVirtual(1, static_cast<int32_t>(coded.size()));
        in->Write(coded.data(), static_cast<int32_t>(coded.size()));
        in->Seek(0);
    }
    auto out = StreamOf({}, capacity);
    auto codec = std::make_unique<LzariClass>();
    const int32_t result = codec->Decode(in.get(), out.get());
    raw = Written(*out);
    return result;
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint8_t b : bytes) {
        h = (h ^ b) * 0x100000001B3ull;
    }
    return h;
}

// Text of 20,000 bytes: words of a small vocabulary picked by a linear congruential source.
std::vector<uint8_t> Words20000()
{
    const char* const kWords[] = {"tarn ", "vale ", "earth ", "vizidu ", "ore ",
                                  "tank ", "base ", "\n",     "radar ",  "walker "};
    std::vector<uint8_t> v;
    uint32_t s = 12345;
    while (v.size() < 20000) {
        s = s * 1103515245u + 12345u;
        for (const char* p = kWords[(s >> 16) % 10]; *p && v.size() < 20000; ++p) {
            v.push_back(static_cast<uint8_t>(*p));
        }
    }
    return v;
}

// 40,000 high bytes of the same source: nearly all literals, enough for the symbol counts to
// be halved several times.
std::vector<uint8_t> Noise40000()
{
    std::vector<uint8_t> v;
    uint32_t s = 7;
    for (int n = 0; n < 40000; ++n) {
        s = s * 1103515245u + 12345u;
        v.push_back(static_cast<uint8_t>((s >> 16) & 255));
    }
    return v;
}

// Fixed coded streams, made by a separate implementation of the published LZARI with the
// codec's parameters (ring 4096, look-ahead 60, threshold 2): a drift that the encoder and
// the decoder share passes every round trip but not these.
TEST(Lzari, CodedBytesAreThoseOfThePublishedMethod)
{
    const std::string text = "abracadabra abracadabra abracadabra\n";
    const std::vector<uint8_t> kCoded = {0x24, 0x00, 0x00, 0x00, 0xB0, 0xA8, 0xBA, 0x46, 0xB7,
                                         0xED, 0xF0, 0x1F, 0x10, 0xCA, 0x8D, 0x3F, 0x90};
    const std::vector<uint8_t> coded = Compress(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(coded, kCoded);
    struct Case {
        const char* name;
        std::vector<uint8_t> raw;
        size_t size;
        uint64_t hash;
    };
    const Case kCases[] = {{"words", Words20000(), 3314, 0x739bd028511a3c53ull},
                           {"noise", Noise40000(), 40156, 0x128d85df2e31229dull}};
    for (const Case& c : kCases) {
        const std::vector<uint8_t> out = Compress(c.raw);
        EXPECT_EQ(out.size(), c.size) << c.name;
        EXPECT_EQ(Fnv1a(out), c.hash) << c.name;
        std::vector<uint8_t> back;
        EXPECT_EQ(Expand(out, static_cast<int32_t>(c.raw.size()), back), static_cast<int32_t>(c.raw.size()));
        EXPECT_EQ(back, c.raw) << c.name;
    }
}

struct DataCase {
    const char* name;
    std::vector<uint8_t> (*make)();
};
void PrintTo(const DataCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v) {
        b = static_cast<uint8_t>(random());
    }
    return v;
}

const DataCase kDataCases[] = {
    {"OneByte", [] { return std::vector<uint8_t>{42}; }},
    {"Random20000", [] { return RandomBytes(20000, 7); }},
    {"AllZero70000", [] { return std::vector<uint8_t>(70000, 0); }},
    {"Spaces5000", [] { return std::vector<uint8_t>(5000, ' '); }},
    {"RepeatedPhrase",
     [] {
         std::vector<uint8_t> v;
         const std::string phrase = "Earth against the Vizidu, wave after wave. ";
         while (v.size() < 30000) {
             v.insert(v.end(), phrase.begin(), phrase.end());
         }
         return v;
     }},
    {"FewSymbolsRandom",
     [] {
         std::mt19937 random(99);
         std::vector<uint8_t> v(40000);
         for (uint8_t& b : v) {
             b = static_cast<uint8_t>('a' + random() % 4);
         }
         return v;
     }},
    {"RingWrapsManyTimes",
     [] {
         std::vector<uint8_t> v = RandomBytes(3000, 5);
         std::vector<uint8_t> out;
         for (int i = 0; i < 12; ++i) {
             out.insert(out.end(), v.begin(), v.end());
             out.push_back(static_cast<uint8_t>(i));
         }
         return out;
     }},
};

class LzariRoundTrip : public ::testing::TestWithParam<DataCase> {};

TEST_P(LzariRoundTrip, DecodeGivesBackEveryByte)
{
    const std::vector<uint8_t> raw = GetParam().make();
    const std::vector<uint8_t> coded = Compress(raw);
    ASSERT_GE(coded.size(), 5u);
    EXPECT_EQ(coded[0] | (coded[1] << 8) | (coded[2] << 16) | (coded[3] << 24), static_cast<int>(raw.size()));
    std::vector<uint8_t> back;
    EXPECT_EQ(Expand(coded, static_cast<int32_t>(raw.size()), back), static_cast<int32_t>(raw.size()));
    EXPECT_TRUE(back == raw);
}

TEST_P(LzariRoundTrip, CutStreamsFail)
{
    // A cut stream leaves the decoder more bits to invent (as zeros) than a whole stream
    // ever needs, and it fails; only where the bytes cut off were zeros anyway can the
    // stream still give back every byte. It never passes off other bytes as the data.
    const std::vector<uint8_t> raw = GetParam().make();
    const std::vector<uint8_t> coded = Compress(raw);
    const std::vector<size_t> cuts = {0, 1, 3, 4, 5, coded.size() / 2, coded.size() - 2, coded.size() - 1};
    int failures = 0;
    for (size_t cut : cuts) {
        if (cut >= coded.size()) {
            continue;
        }
        std::vector<uint8_t> back;
        const int32_t result =
            Expand(std::vector<uint8_t>(coded.begin(), coded.begin() + static_cast<ptrdiff_t>(cut)),
                   static_cast<int32_t>(raw.size()), back);
        if (result == -1) {
            ++failures;
            continue;
        }
        EXPECT_EQ(result, static_cast<int32_t>(raw.size())) << "cut to " << cut;
        EXPECT_TRUE(back == raw) << "cut to " << cut << " of " << coded.size() << " bytes";
        for (size_t k = cut; k < coded.size(); ++k) {
            EXPECT_EQ(coded[k], 0) << "cut to " << cut << ": a byte that mattered was cut off";
        }
    }
    EXPECT_GE(failures, static_cast<int>(cuts.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Data, LzariRoundTrip, ::testing::ValuesIn(kDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lzari, EmptyInputWritesFourZeroBytes)
{
    auto in = StreamOf({});
    in->Seek(0);
    auto out = StreamOf({}, 16);
    LzariClass codec;
    EXPECT_EQ(codec.Encode(in.get(), out.get()), 4);
    EXPECT_EQ(Written(*out), (std::vector<uint8_t>{0, 0, 0, 0}));
    std::vector<uint8_t> back;
    EXPECT_EQ(Expand({0, 0, 0, 0}, 1, back), 0);
    EXPECT_TRUE(back.empty());
}

TEST(Lzari, EncodesOnlyUpToTheInputPosition)
{
    // Ten bytes in a stream of 100: the position (10) is the size.
    std::vector<uint8_t> raw = RandomBytes(10, 3);
    auto in = StreamOf(raw, 100);
    auto out = StreamOf({}, 100);
    LzariClass codec;
    const int32_t written = codec.Encode(in.get(), out.get());
    ASSERT_GT(written, 4);
    std::vector<uint8_t> back;
    EXPECT_EQ(Expand(Written(*out), 10, back), 10);
    EXPECT_EQ(back, raw);
    // The codec is ready again for the next stream.
    auto in2 = StreamOf(raw);
    auto out2 = StreamOf({}, 100);
    EXPECT_EQ(codec.Encode(in2.get(), out2.get()), written);
    EXPECT_EQ(Written(*out2), Written(*out));
}

TEST(Lzari, FailsWhenTheOutputCannotTakeTheBytes)
{
    const std::vector<uint8_t> raw = RandomBytes(2000, 11);
    const std::vector<uint8_t> coded = Compress(raw);
    std::vector<uint8_t> back;
    EXPECT_EQ(Expand(coded, 1999, back), -1);
    auto in = StreamOf(raw);
    auto small = StreamOf({}, 100);
    LzariClass codec;
    EXPECT_EQ(codec.Encode(in.get(), small.get()), 0);
}

TEST(Lzari, ASizeThatTheStreamDoesNotHoldFails)
{
    // A claimed size of 2^31 - 1 over the coding of four bytes: the decoder runs out of
    // bits long before and stops.
    std::vector<uint8_t> coded = Compress({1, 2, 3, 4});
    coded[0] = coded[1] = coded[2] = 0xFF;
    coded[3] = 0x7F;
    std::vector<uint8_t> back;
    EXPECT_EQ(Expand(coded, 4096, back), -1);
    coded[3] = 0xFF;
    EXPECT_EQ(Expand(coded, 4096, back), -1);
}

TEST(Lzari, DamagedStreamsNeverCrash)
{
    // Flipped bytes decode to something or fail; either way within the streams.
    const std::vector<uint8_t> raw = RandomBytes(3000, 21);
    const std::vector<uint8_t> coded = Compress(raw);
    std::mt19937 random(4);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<uint8_t> damaged = coded;
        for (int k = 0; k < 3; ++k) {
            damaged[4 + random() % (damaged.size() - 4)] ^= static_cast<uint8_t>(1 + random() % 255);
        }
        std::vector<uint8_t> back;
        const int32_t result = Expand(damaged, 3000, back);
        EXPECT_TRUE(result == -1 || result == 3000);
    }
}

} // namespace
