// The movie player and its sound, on movies written by the content tool and by the
// ffmpeg command line, shown on a recording movie output.
#include "media/AviAudio.h"
#include "media/AviPlayer.h"
#include "media/Display.h"
#include "media/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Movie.h"
#include "platform/Video.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/Window.h"
#include "tools/content/MediaChecks.h"
#include "tools/content/MovieWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The display's movie mode, recorded.
class RecordingOutput : public MovieOutputClass {
public:
    int BeginMovieMode(int32_t w, int32_t h) override
    {
        // Counting instead of setting a flag lets a test match ends against begins, whether or not
        // Open got as far as starting the mode.
        ++begins;
        width = w;
        height = h;
        return 1;
    }
    // Rgb565 takes two bytes per pixel. That is why the tests on this output read pixels as 16-bit
    // values and why a 640 wide screen has a pitch of 1,280.
    platform::RgbLayout GetMovieLayout() const override { return platform::RgbLayout::Rgb565; }
    void PresentMovieFrame(const uint8_t* pixels, int32_t pitch) override
    {
        ++frames;
        // Copies pitch x height bytes, so the pixels outlive the caller's buffer. The height comes
        // from BeginMovieMode; before that call it is 0 and nothing would be copied.
        last.assign(pixels, pixels + static_cast<size_t>(pitch) * static_cast<size_t>(height));
    }
    void EndMovieMode() override { ++ends; }

    int begins = 0;
    int frames = 0;
    int ends = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> last;
};

class MovieTest : public ::testing::Test {
protected:
    // Runs after the test body, so a player local to the body has already gone and put its manager
    // into the global, and before the fixture's members are destroyed. Deleting a null pointer
    // does nothing.
    void TearDown() override { delete theSoundManager; }

    // Writes a movie of the content tool's kind into the scratch folder.
    std::string Write(const char* name, const MovieRecipe& recipe)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function returns a string.
        EXPECT_TRUE(EncodeMovie(recipe, bytes, error)) << error;
        dir.Write(name, bytes);
        return dir.File(name);
    }

    test::ScratchDir dir;
    RecordingOutput output;
    // Declared after output, so the recording object exists before the global points at it and is
    // destroyed after this member.
    test::ScopedGlobal<MovieOutputClass*> movieOutput_{theMovieOutput, &output};
    // A player makes the sound manager again when it goes; TearDown deletes it.
    test::ScopedGlobal<SoundManagerClass*> soundManager_{theSoundManager};
};

// The 320 x 180 movie at 15 frames per second of the default content, 8 frames long.
MovieRecipe SmallMovie()
{
    MovieRecipe recipe;
    recipe.frames = 8;
    return recipe;
}

uint16_t Pixel(const std::vector<uint8_t>& bytes, int32_t pitch, int32_t x, int32_t y)
{
    // Copied through memcpy because the bytes carry no promise of 16-bit alignment. Nothing checks
    // x and y, so they must lie inside the buffer.
    uint16_t v;
    std::memcpy(&v, bytes.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 2, 2);
    return v;
}

// Sets a 32-bit field of the stream header ("strh") of the first stream of that type.
void PatchStreamHeader(std::vector<uint8_t>& bytes, const char* type, size_t offset, uint32_t value)
{
    // A chunk is a 4-byte name, a 4-byte size and then its data, here 56 bytes that begin with the
    // stream type. The bound keeps all 64 bytes readable, and offset counts from the start of the
    // data, so it may be at most 52.
    for (size_t i = 0; i + 8 + 56 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], "strh", 4) == 0 && std::memcmp(&bytes[i + 8], type, 4) == 0) {
            std::memcpy(&bytes[i + 8 + offset], &value, 4);
            return;
        }
    }
    // Marks the test as failed without leaving it; the caller goes on with unchanged bytes.
    ADD_FAILURE() << "no " << type << " stream header";
}

// Shows frames until the player says the movie is over; at most 10 seconds' worth.
int PlayToTheEnd(AviPlayerClass& player)
{
    int shown = 0;
    // The cap turns a player that never finishes into a failed check instead of a hang. The call
    // that reports the end is not counted.
    while (shown < 300 && player.ShowNextFrame()) {
        ++shown;
    }
    return shown;
}

} // namespace

struct PeriodCase {
    uint32_t scale;
    uint32_t rate;
    int32_t period;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const PeriodCase& c, std::ostream* os)
{
    *os << c.scale << "/" << c.rate;
}

class FramePeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(FramePeriod, RoundedMilliseconds)
{
    // Traced: 1/15 gives (1000 + 7) / 15 = 67, and 1001/30000 gives (1001000 + 15000) / 30000 =
    // 33, the fraction dropped. A scale of 4,000,000,000 at rate 1 passes the 32-bit range and is
    // held at its top, 0x7FFFFFFF.
    EXPECT_EQ(AviPlayerClass::FramePeriod(GetParam().scale, GetParam().rate), GetParam().period);
}

// (scale x 1000 + rate / 2) / rate; rate 0 has no period at all.
const PeriodCase kPeriodCases[] = {
    {1, 15, 67},  {1, 30, 33}, {100, 1500, 67}, {1001, 30000, 33},
    {1, 1, 1000}, {0, 15, 0},  {1, 0, 0},       {4000000000u, 1, 0x7FFFFFFF},
};
INSTANTIATE_TEST_SUITE_P(Movie, FramePeriod, ::testing::ValuesIn(kPeriodCases), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, hence "over" for the slash. Each
    // pair of scale and rate must stay unique in the table, or two tests would share a name.
    return std::to_string(info.param.scale) + "over" + std::to_string(info.param.rate);
});

TEST_F(MovieTest, GeneratedMovieOpensWithA67MillisecondPeriod)
{
    const std::string path = Write("m.avi", SmallMovie());
    // Made before the player so that the test can see the player's constructor take it away.
    theSoundManager = new SoundManagerClass;
    AviPlayerClass player;
    // The movie's sound needs the device: the manager goes while the player lives.
    EXPECT_EQ(theSoundManager, nullptr);
    ASSERT_EQ(player.Open(640, 480, path, 1), 1);
    EXPECT_EQ(output.begins, 1);
    // The mode is asked for in screen size; the frame size below stays that of the file, as
    // doubling happens only in the copy to the screen.
    EXPECT_EQ(output.width, 640);
    EXPECT_EQ(output.height, 480);
    EXPECT_EQ(player.timerPeriod, 67);
    EXPECT_EQ(player.frameCount, 8);
    EXPECT_EQ(player.frameWidth, 320);
    EXPECT_EQ(player.frameHeight, 180);
    EXPECT_EQ(player.withSound, 1);
}

TEST_F(MovieTest, RowsAreDoubledFromRow60)
{
    const std::string path = Write("m.avi", SmallMovie());
    AviPlayerClass player;
    ASSERT_EQ(player.Open(640, 480, path, 0), 1);
    player.DecodeFrame(3);
    player.CopyFrameToScreen();
    const std::vector<uint8_t>& s = player.screen;
    const int32_t pitch = player.screenPitch;
    int lit = 0;
    for (int32_t y = 0; y < 480; ++y) {
        // 180 rows doubled take 360 of the 480, which leaves 60 above and 60 below. Only every
        // second row carries picture: row 60 shows frame row 0, row 61 is black, row 62 shows
        // frame row 1. Across, each pixel is written twice, so x 0 and 1 both come from column 0.
        const bool pictureRow = y >= 60 && y < 420 && (y - 60) % 2 == 0;
        for (int32_t x = 0; x < 640; ++x) {
            const uint16_t got = Pixel(s, pitch, x, y);
            if (!pictureRow) {
                ASSERT_EQ(got, 0) << "x " << x << " y " << y << " should stay black";
                continue;
            }
            const uint16_t want = Pixel(player.frameBuffer, player.rowBytes, x / 2, (y - 60) / 2);
            ASSERT_EQ(got, want) << "x " << x << " y " << y;
            lit += got != 0;
        }
    }
    // A picture was decoded, not only black.
    EXPECT_GT(lit, 640 * 100);
}

TEST_F(MovieTest, DecodeOutsideTheStreamDoesNothing)
{
    const std::string path = Write("m.avi", SmallMovie());
    AviPlayerClass player;
    ASSERT_EQ(player.Open(640, 480, path, 0), 1);
    // A marker value in every byte, so that any write by the two calls outside the stream shows.
    // The calls take the first number past the end and the last one before the start.
    std::fill(player.frameBuffer.begin(), player.frameBuffer.end(), 0xAB);
    player.DecodeFrame(player.frameCount);
    player.DecodeFrame(-1);
    for (uint8_t b : player.frameBuffer) {
        ASSERT_EQ(b, 0xAB);
    }
    // The counterpart: the last valid frame does overwrite the marker, which proves that the
    // buffer checked above is the one DecodeFrame writes to.
    player.DecodeFrame(player.frameCount - 1);
    EXPECT_NE(player.frameBuffer[0], 0xAB);
}

TEST_F(MovieTest, PlaysToTheEndWithItsSoundAndHandsBack)
{
    const std::string path = Write("m.avi", SmallMovie());
    {
        // The inner block ends the player's life before the last checks: after Stop the sound
        // manager is still absent, and it is back only once the player has been destroyed.
        AviPlayerClass player;
        ASSERT_EQ(player.Open(640, 480, path, 1), 1);
        ASSERT_EQ(player.Start(), 1);
        EXPECT_EQ(player.timerRunning, 1);
        // 8 frames of 1,470 samples: two buffers hold all of it at once.
        EXPECT_EQ(GetAviAudioState().playing, 1);
        // 11,760 samples of 2 bytes are 23,520 bytes, read straight after Start while the whole
        // sound is still queued.
        EXPECT_EQ(platform::GetPcmBytesQueued(), 8u * 1470u * 2u);
        EXPECT_GT(PlayToTheEnd(player), 0);
        EXPECT_EQ(player.IsFinished(), 1);
        EXPECT_GE(output.frames, 1);
        player.Stop();
        EXPECT_EQ(player.timerRunning, 0);
        EXPECT_EQ(GetAviAudioState().open, 0);
        EXPECT_EQ(theSoundManager, nullptr);
    }
    EXPECT_EQ(output.ends, 1);
    EXPECT_NE(theSoundManager, nullptr);
}

TEST_F(MovieTest, AnIndependentlyEncodedCinepakMoviePlays)
{
    const std::string path = dir.File("ffmpeg.avi");
    // One second at 15 frames and 22,050 mono 16-bit samples, which gives the counts checked
    // below. The single quotes keep a path with spaces in one piece for the shell.
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x180:rate=15 "
                                "-f lavfi -i sine=frequency=440:sample_rate=22050 -t 1 "
                                "-c:v cinepak -c:a pcm_s16le -threads 1 '" +
                                path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the ffmpeg command line is needed (scripts/deps.sh)";
    AviPlayerClass player;
    ASSERT_EQ(player.Open(640, 480, path, 1), 1);
    // The code is four characters with no terminator to rely on, so the length is passed.
    EXPECT_EQ(std::string(player.videoStreamInfo.fccHandler, 4), "cvid");
    EXPECT_EQ(player.timerPeriod, 67);
    EXPECT_EQ(player.frameCount, 15);
    EXPECT_EQ(player.withSound, 1);
    for (int32_t n = 0; n < player.frameCount; ++n) {
        // Cleared before each frame, so the count below sees only what this decode wrote and not
        // what an earlier frame left behind.
        std::fill(player.frameBuffer.begin(), player.frameBuffer.end(), 0);
        player.DecodeFrame(n);
        size_t lit = 0;
        for (uint8_t b : player.frameBuffer) {
            lit += b != 0;
        }
        EXPECT_GT(lit, player.frameBuffer.size() / 4) << "frame " << n;
    }
    ASSERT_EQ(player.Start(), 1);
    EXPECT_EQ(platform::GetPcmBytesQueued(), 22050u * 2u);
    EXPECT_GT(PlayToTheEnd(player), 0);
    player.Stop();
}

TEST_F(MovieTest, FramesLargerThanTheScreenAreCut)
{
    MovieRecipe recipe;
    // Doubled, 400 x 240 would need 800 x 480. The picture still starts at row 60 and column 0, so
    // the right and the bottom are what is lost: frame row 209 lands on 60 + 2 x 209 = 478, and
    // row 210 would land on 480, past the screen.
    recipe.width = 400;
    recipe.height = 240;
    recipe.frames = 2;
    recipe.withSound = 0;
    const std::string path = Write("big.avi", recipe);
    AviPlayerClass player;
    ASSERT_EQ(player.Open(640, 480, path, 1), 1);
    EXPECT_EQ(player.withSound, 0);
    player.DecodeFrame(1);
    player.CopyFrameToScreen();
    // An ASSERT, because the pixel reads below index into this buffer without a check of their
    // own.
    ASSERT_EQ(player.screen.size(), 640u * 480u * 2u);
    // The last screen row of the picture is 478, from frame row 209; column 639 from 319.
    EXPECT_EQ(Pixel(player.screen, 1280, 639, 478), Pixel(player.frameBuffer, player.rowBytes, 319, 209));
    EXPECT_EQ(Pixel(player.screen, 1280, 0, 479), 0);
}

TEST_F(MovieTest, RateZeroIsRefused)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeMovie(SmallMovie(), bytes, error)) << error;
    // 0x18 is the place of the rate in the stream header. The frame period divides by it, so a
    // movie with rate 0 has no timing to play by.
    PatchStreamHeader(bytes, "vids", 0x18, 0);
    dir.Write("rate0.avi", bytes);
    AviPlayerClass player;
    EXPECT_EQ(player.Open(640, 480, dir.File("rate0.avi"), 1), 0);
    std::string out;
    EXPECT_FALSE(CheckMovie(dir.File("rate0.avi"), bytes.data(), bytes.size(), out, error));
    EXPECT_EQ(error, "the video stream's rate is 0");
}

// A height of -2,147,483,648 has no positive counterpart: it is refused as a size, in the
// player and in the checker, without the negation that would overflow.
TEST_F(MovieTest, TheLargestNegativeHeightIsRefused)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeMovie(SmallMovie(), bytes, error)) << error;
    size_t at = 0;
    for (size_t i = 0; i + 8 + 56 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], "strh", 4) == 0 && std::memcmp(&bytes[i + 8], "vids", 4) == 0) {
            at = i;
            break;
        }
    }
    // Starts at the video stream's header, so the format found is the one that follows it and not
    // that of another stream. The 20 bytes are the chunk's name and size plus the first 12 of its
    // data, up to the end of the height.
    while (at + 20 <= bytes.size() && std::memcmp(&bytes[at], "strf", 4) != 0) {
        ++at;
    }
    // The search stops past this bound when it finds nothing, so the test ends here before the
    // write below.
    ASSERT_LE(at + 20, bytes.size()) << "no bitmap format";
    const int32_t lowest = INT32_MIN;
    std::memcpy(&bytes[at + 8 + 8], &lowest, 4); // the bitmap header's height
    dir.Write("tall.avi", bytes);
    AviPlayerClass player;
    EXPECT_EQ(player.Open(640, 480, dir.File("tall.avi"), 1), 0);
    std::string out;
    EXPECT_FALSE(CheckMovie("tall.avi", bytes.data(), bytes.size(), out, error));
    EXPECT_EQ(error, "the video's size is out of range");
}

struct BadMovieCase {
    const char* name;
    // Bytes kept of a good movie (0: none written at all), then what replaces its start.
    size_t keep;
    const char* head;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const BadMovieCase& c, std::ostream* os)
{
    *os << c.name;
}

// MovieTest already derives from ::testing::Test, so the parameter comes through the interface
// class; TestWithParam would bring in a second Test base.
class BadMovie : public MovieTest, public ::testing::WithParamInterface<BadMovieCase> {};

TEST_P(BadMovie, OpenFailsAndThePlayerHandsBack)
{
    const BadMovieCase& c = GetParam();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeMovie(SmallMovie(), bytes, error)) << error;
    // With 0 no file is written, so Open meets a path that does not exist.
    if (c.keep > 0) {
        // The minimum only ever cuts: a keep larger than the movie leaves its length alone instead
        // of padding it with zeros.
        bytes.resize(std::min(bytes.size(), c.keep));
        std::memcpy(bytes.data(), c.head, std::min(bytes.size(), std::strlen(c.head)));
        dir.Write("bad.avi", bytes);
    }
    {
        AviPlayerClass player;
        EXPECT_EQ(player.Open(640, 480, dir.File("bad.avi"), 1), 0);
        // Start after a failed Open must refuse too, not run on a half-opened movie.
        EXPECT_EQ(player.Start(), 0);
    }
    // The fallback path finds the display released and the sound manager back.
    EXPECT_EQ(output.ends, output.begins);
    // This test never makes a manager, so the one found here was made by the player on its way
    // out.
    EXPECT_NE(theSoundManager, nullptr);
}

const BadMovieCase kBadMovies[] = {
    {"missing", 0, ""},
    {"empty", 1, ""},
    {"notRiff", 100000, "JUNK"},
    {"truncatedHeader", 60, "RIFF"},
    {"noStreams", 24, "RIFF\x10\0\0\0AVI LIST\x04\0\0\0hdrl"},
    {"headersOnly", 2000, "RIFF"},
};
INSTANTIATE_TEST_SUITE_P(Movie, BadMovie, ::testing::ValuesIn(kBadMovies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieTest, WithoutAMovieOutputNothingOpens)
{
    const std::string path = Write("m.avi", SmallMovie());
    // The movie itself is good, so the refusal below can come only from the missing output.
    theMovieOutput = nullptr;
    AviPlayerClass player;
    EXPECT_EQ(player.Open(640, 480, path, 1), 0);
}

TEST_F(MovieTest, FramesReachTheDisplaysVideo)
{
    const std::string path = Write("m.avi", SmallMovie());
    test::MainWindow window;
    ASSERT_TRUE(window.Ok());
    auto display = std::make_unique<DisplayClass>();
    // The display is declared before this guard and before the player's block, so it outlives
    // both.
    test::ScopedGlobal<DisplayClass*> displayGlobal{theDisplay, display.get()};
    theMovieOutput = &theDisplayMovieOutput;
    {
        AviPlayerClass player;
        ASSERT_EQ(player.Open(640, 480, path, 0), 1);
        EXPECT_EQ(theDisplay->device, 1);
        EXPECT_TRUE(platform::IsVideoOpen());
        EXPECT_EQ(player.outputLayout, platform::RgbLayout::Xrgb8888);
        const uint64_t before = platform::PresentCount();
        // Called without Start: a single call presents exactly one frame.
        player.ShowNextFrame();
        EXPECT_EQ(platform::PresentCount(), before + 1);
        std::vector<uint32_t> shown;
        int32_t w = 0;
        int32_t h = 0;
        ASSERT_TRUE(platform::ReadShownPixels(shown, w, h));
        ASSERT_EQ(w, 640);
        ASSERT_EQ(h, 480);
        // This output asks for Xrgb8888, four bytes per pixel, so the screen is read as 32-bit
        // values here and not through Pixel.
        const uint32_t* screen = reinterpret_cast<const uint32_t*>(player.screen.data());
        // These rows straddle the top of the picture: 58 and 59 are border, 60 and 62 are picture,
        // 61 and 63 are the black rows between.
        for (int32_t y = 58; y < 64; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                // The top byte of a shown pixel carries no colour and is masked off. The player's
                // own pixel is not masked, so its top byte has to be 0.
                ASSERT_EQ(shown[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF,
                          screen[static_cast<size_t>(y) * 640 + x])
                    << "x " << x << " y " << y;
            }
        }
        EXPECT_NE(shown[60 * 640 + 100], 0u);
        EXPECT_EQ(shown[61 * 640 + 100], 0u);
    }
    // The display is released for the game to start again in its own mode.
    EXPECT_EQ(theDisplay->device, 0);
    EXPECT_FALSE(platform::IsVideoOpen());
}

// --- The movie's sound ---

TEST_F(MovieTest, EmptyRangePlaysNothing)
{
    const std::string path = Write("m.avi", SmallMovie());
    platform::MovieFile movie;
    ASSERT_TRUE(movie.Open(path));
    // Start and end are equal, which counts as success although no buffer is queued.
    EXPECT_EQ(PlayAviAudio(&movie, 100, 100, 0), 1);
    EXPECT_EQ(GetAviAudioState().playing, 0);
    EXPECT_EQ(platform::GetPcmBytesQueued(), 0u);
    // Closed while the movie still exists, since the sound was handed its address.
    CloseAviAudio();
}

struct SampleSizeCase {
    uint32_t sampleSize;
    int opens;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const SampleSizeCase& c, std::ostream* os)
{
    *os << "size" << c.sampleSize;
}

class AudioSampleSize : public MovieTest, public ::testing::WithParamInterface<SampleSizeCase> {};

TEST_P(AudioSampleSize, OnlyOneTo16384Plays)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeMovie(SmallMovie(), bytes, error)) << error;
    // 0x2C is the place of the sample size in the stream header. The movie still opens with each
    // value; only the sound is refused.
    PatchStreamHeader(bytes, "auds", 0x2C, GetParam().sampleSize);
    dir.Write("s.avi", bytes);
    platform::MovieFile movie;
    ASSERT_TRUE(movie.Open(dir.File("s.avi")));
    EXPECT_EQ(OpenAviAudio(&movie), GetParam().opens);
    CloseAviAudio();
}

// Both ends of the range and the first value outside each. 16,384 bytes is also what one sound
// buffer carries in the stereo test, so a sample of 16,385 would not fit in one.
const SampleSizeCase kSampleSizes[] = {{0, 0}, {1, 1}, {2, 1}, {16384, 1}, {16385, 0}};
INSTANTIATE_TEST_SUITE_P(Movie, AudioSampleSize, ::testing::ValuesIn(kSampleSizes),
                         [](const auto& info) { return "size" + std::to_string(info.param.sampleSize); });

TEST_F(MovieTest, StereoBuffersCarry4096SamplesEach)
{
    MovieRecipe recipe;
    // 45 x 1,470 = 66,150 samples, just more than the 65,536 that 16 full buffers hold; 44 frames
    // would give 64,680 and leave the last buffer short.
    recipe.frames = 45;
    recipe.audioChannels = 2;
    const std::string path = Write("stereo.avi", recipe);
    platform::MovieFile movie;
    ASSERT_TRUE(movie.Open(path));
    ASSERT_EQ(movie.AudioLength(), 45 * 1470);
    // With -1 for both ends the sound starts at sample 0, as nextSample shows below.
    ASSERT_EQ(PlayAviAudio(&movie, -1, -1, 0), 1);
    // The done notices wait for the main thread, so all 16 buffers count as queued.
    const AviAudioState s = GetAviAudioState();
    // Two channels of 2 bytes; 4,096 such samples make the 16,384 bytes of a buffer.
    EXPECT_EQ(s.sampleSize, 4);
    EXPECT_EQ(s.queued, 16);
    EXPECT_EQ(s.nextSample, 16 * 4096);
    // The index has gone once round the 16 buffers and is back at the first.
    EXPECT_EQ(s.nextBuffer, 0);
    EXPECT_EQ(platform::GetPcmBytesQueued(), 16u * 16384u);
    StopAviAudio();
    EXPECT_EQ(GetAviAudioState().open, 0);
}

TEST(Movie, MulDiv)
{
    // -7000 / 3 is -2333.3, and the result is not rounded down to -2334. In the next two lines the
    // products, 4,000,000,000 and 12,000,000,000, do not fit the 32-bit types of their arguments,
    // so they must be formed in a wider one.
    EXPECT_EQ(MulDivSigned(-7, 1000, 3), -2333);
    EXPECT_EQ(MulDivSigned(2000000000, 2, 4), 1000000000);
    EXPECT_EQ(MulDivDown(4000000000u, 3, 4), 3000000000u);
    EXPECT_EQ(MulDivDown(10, 1, 3), 3u);
    EXPECT_EQ(MulDivUp(10, 1, 3), 4u);
    // An exact division must not be raised: 9 / 3 stays 3, while 10 / 3 above becomes 4.
    EXPECT_EQ(MulDivUp(9, 1, 3), 3u);
}
