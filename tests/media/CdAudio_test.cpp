// Music tracks from music/trackNN files on the dummy audio device.
#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "media/CdAudio.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/WaveWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A track of `seconds` of silence, 8-bit mono at 8,000 Hz.
std::vector<uint8_t> Track(double seconds)
{
    return MakeWave(1, 8000, 8, std::vector<uint8_t>(static_cast<size_t>(seconds * 8000), 128));
}

// A source folder ("the disc") with music files, theSourceDir on it and theCdAudio made
// on it while the fixture lives.
class Disc {
public:
    explicit Disc(const std::map<int, double>& tracks, const char* extension = ".wav")
    {
        for (const auto& [number, seconds] : tracks) {
            char name[40];
            std::snprintf(name, sizeof name, "music/track%02d%s", number, extension);
            dir_.Write(name, Track(seconds));
        }
        theSourceDir = dir_.Path();
        theMusicEnable = 1;
        theCdAudio = new CdAudioClass;
        while (platform::TakeMusicEnded()) {
        }
    }
    ~Disc()
    {
        theMusicEnable = 1;
        delete theCdAudio;
    }
    CdAudioClass& Cd() { return *theCdAudio; }

private:
    test::ScratchDir dir_;
    test::ScopedGlobal<std::string> source_{theSourceDir};
    test::ScopedGlobal<int32_t> track_{theMusicTrack};
    test::ScopedGlobal<int32_t> enable_{theMusicEnable};
    test::ScopedGlobal<CdAudioClass*> cdAudio_{theCdAudio};
};

// Waits for an end notice; gives up after 10 seconds (the track lasts a fraction of one).
int WaitForEnd(CdAudioClass& cd)
{
    for (int i = 0; i < 1000; ++i) {
        if (cd.TakeTrackEnded()) {
            return 1;
        }
        platform::SleepMilliseconds(10);
    }
    return 0;
}

// The disc of the default content: tracks 2 to 6, track 1 is data.
const std::map<int, double> kGameDisc = {{2, 30}, {3, 30}, {4, 30}, {5, 30}, {6, 30}};

} // namespace

struct AuxCase {
    int32_t volume;
    uint16_t aux;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const AuxCase& c, std::ostream* os)
{
    *os << "v" << c.volume;
}

class MusicVolume : public ::testing::TestWithParam<AuxCase> {};

TEST_P(MusicVolume, AuxiliaryValue)
{
    EXPECT_EQ(CdAudioClass::VolumeToAux(GetParam().volume), GetParam().aux);
}

// v x 26214 / 100 + 273, except that 0 is silence and not 273.
const AuxCase kAuxCases[] = {{100, 26487}, {70, 18622}, {50, 13380}, {1, 535}, {0, 0}};
INSTANTIATE_TEST_SUITE_P(Music, MusicVolume, ::testing::ValuesIn(kAuxCases),
                         [](const auto& info) { return "v" + std::to_string(info.param.volume); });

TEST(Music, TheMusicVolumeSettingHoldsFromTheStart)
{
    const int32_t old = theMusicVolume;
    theMusicVolume = 40;
    {
        Disc disc(kGameDisc);
        // 40 x 26214 / 100 + 273.
        EXPECT_EQ(platform::GetMusicVolume(), 10758);
        disc.Cd().OpenAndPlayTrack(2);
        EXPECT_EQ(platform::GetMusicVolume(), 10758);
    }
    theMusicVolume = old;
}

TEST(Music, SetVolumeReachesTheDevice)
{
    Disc disc(kGameDisc);
    disc.Cd().SetVolume(50);
    EXPECT_EQ(platform::GetMusicVolume(), 13380);
    disc.Cd().SetVolume(0);
    EXPECT_EQ(platform::GetMusicVolume(), 0);
}

TEST(Music, TrackTableInWholeSeconds)
{
    Disc disc({{2, 3.9}, {4, 1.2}});
    CdAudioClass& cd = disc.Cd();
    EXPECT_EQ(cd.usable, 1);
    EXPECT_EQ(cd.trackCount, 4);
    EXPECT_EQ(cd.GetTrackLength(1), 0); // no file: the data track
    EXPECT_EQ(cd.GetTrackLength(2), 3);
    EXPECT_EQ(cd.GetTrackLength(3), 0);
    EXPECT_EQ(cd.GetTrackLength(4), 1);
    EXPECT_EQ(cd.GetTrackLength(0), 0);
    EXPECT_EQ(cd.GetTrackLength(5), 0);
    EXPECT_EQ(cd.GetTotalLength(), 4);
    cd.SetTrackLength(5, 9);
    EXPECT_EQ(cd.GetTrackLength(5), 0);
}

TEST(Music, AtMostAHundredTracks)
{
    Disc disc({{2, 0.2}, {120, 0.2}});
    EXPECT_EQ(disc.Cd().trackCount, 100);
    EXPECT_EQ(disc.Cd().GetTrackLength(100), 0);
}

TEST(Music, NoTracksMeansNoMusic)
{
    Disc disc({});
    EXPECT_EQ(disc.Cd().usable, 0);
    disc.Cd().OpenAndPlayTrack(2);
    EXPECT_EQ(disc.Cd().deviceOpen, 0);
    EXPECT_FALSE(platform::IsMusicLoaded());
}

TEST(Music, PlaysPausesResumesAndStops)
{
    Disc disc(kGameDisc, ".WAV");
    CdAudioClass& cd = disc.Cd();
    cd.OpenAndPlayTrack(3);
    EXPECT_EQ(cd.playing, 1);
    EXPECT_EQ(cd.IsPlaying(), 1);
    EXPECT_EQ(cd.GetPositionTrack(), 3);
    cd.Pause();
    EXPECT_EQ(cd.playing, 0);
    EXPECT_EQ(cd.IsPlaying(), 0);
    cd.Resume();
    EXPECT_EQ(cd.playing, 1);
    EXPECT_EQ(cd.IsPlaying(), 1);
    theMusicTrack = 0;
    cd.Poll();
    EXPECT_EQ(theMusicTrack, 3);
    cd.Stop();
    EXPECT_EQ(cd.deviceOpen, 0);
    EXPECT_FALSE(platform::IsMusicLoaded());
    // Resuming a closed device plays nothing.
    cd.Resume();
    EXPECT_EQ(cd.playing, 0);
}

TEST(Music, MusicEnableZeroMakesEveryCallDoNothing)
{
    Disc disc(kGameDisc);
    CdAudioClass& cd = disc.Cd();
    theMusicEnable = 0;
    cd.OpenAndPlayTrack(2);
    EXPECT_EQ(cd.deviceOpen, 0);
    EXPECT_FALSE(platform::IsMusicLoaded());

    theMusicEnable = 1;
    cd.OpenAndPlayTrack(2);
    theMusicEnable = 0;
    cd.Pause();
    EXPECT_TRUE(platform::IsMusicPlaying());
    cd.Stop();
    EXPECT_TRUE(platform::IsMusicPlaying());
    cd.PlayTrack(4);
    EXPECT_EQ(cd.GetPositionTrack(), 2);
    theMusicTrack = 5;
    cd.Poll();
    EXPECT_EQ(theMusicTrack, 5);
    cd.Resume();
    EXPECT_EQ(cd.deviceOpen, 1);
    theMusicEnable = 1;
    cd.Stop();
    EXPECT_FALSE(platform::IsMusicLoaded());
}

struct WrapCase {
    int32_t from;
    int32_t next;
    int32_t plays;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << "from" << c.from;
}

class MusicWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MusicWrap, NextTrack)
{
    Disc disc(kGameDisc);
    CdAudioClass& cd = disc.Cd();
    cd.OpenAndPlayTrack(GetParam().from);
    ASSERT_EQ(cd.deviceOpen, 1);
    theMusicTrack = GetParam().from;
    cd.PlayNextTrack();
    EXPECT_EQ(theMusicTrack, GetParam().next);
    EXPECT_EQ(cd.playing, GetParam().plays);
    EXPECT_EQ(cd.deviceOpen, GetParam().plays);
}

// After the last track comes track 1, the data track, which does not play: the music
// then rests until the game starts it again.
const WrapCase kWrapCases[] = {{2, 3, 1}, {5, 6, 1}, {6, 1, 0}};
INSTANTIATE_TEST_SUITE_P(Music, MusicWrap, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return "from" + std::to_string(info.param.from); });

TEST(Music, SyncWrapsPastTheLastTrack)
{
    Disc disc(kGameDisc);
    CdAudioClass& cd = disc.Cd();
    cd.OpenAndPlayTrack(6);
    cd.SyncCurrentTrack();
    EXPECT_EQ(theMusicTrack, 6);
    cd.trackCount = 5;
    cd.SyncCurrentTrack();
    EXPECT_EQ(theMusicTrack, 1);
}

TEST(Music, EndNoticeArrivesOncePerTrackEnd)
{
    Disc disc({{2, 0.15}, {3, 0.15}});
    CdAudioClass& cd = disc.Cd();
    cd.OpenAndPlayTrack(2);
    ASSERT_EQ(WaitForEnd(cd), 1);
    EXPECT_EQ(cd.playing, 0);
    platform::SleepMilliseconds(100);
    EXPECT_EQ(cd.TakeTrackEnded(), 0);
    // The next track on the open device ends once too.
    cd.PlayTrack(3);
    ASSERT_EQ(WaitForEnd(cd), 1);
    platform::SleepMilliseconds(100);
    EXPECT_EQ(cd.TakeTrackEnded(), 0);
}

TEST(Music, StoppingIsNoEndOfTrack)
{
    Disc disc(kGameDisc);
    CdAudioClass& cd = disc.Cd();
    cd.OpenAndPlayTrack(2);
    cd.Stop();
    cd.OpenAndPlayTrack(3);
    cd.OpenAndPlayTrack(4);
    platform::SleepMilliseconds(50);
    EXPECT_EQ(cd.TakeTrackEnded(), 0);
}

TEST(Music, CreatingAResourcePackStopsTheMusic)
{
    Disc disc(kGameDisc);
    disc.Cd().OpenAndPlayTrack(2);
    ASSERT_TRUE(platform::IsMusicPlaying());
    {
        ResourcePackClass pack;
        EXPECT_EQ(disc.Cd().deviceOpen, 0);
        EXPECT_FALSE(platform::IsMusicLoaded());
    }
}

TEST(Music, TheStopperLivesWithTheObject)
{
    {
        Disc disc(kGameDisc);
        EXPECT_NE(theMusicStopper, nullptr);
    }
    EXPECT_EQ(theMusicStopper, nullptr);
    ResourcePackClass pack; // no music object: nothing to stop, nothing breaks
}

TEST(Music, ClosingTheDeviceUnloadsATrackLeftPlaying)
{
    {
        Disc disc(kGameDisc);
        disc.Cd().OpenAndPlayTrack(2);
        // Stop does nothing now, so the track is still loaded when the object goes.
        theMusicEnable = 0;
        delete theCdAudio;
        theCdAudio = nullptr;
        EXPECT_FALSE(platform::IsAudioOpen());
        EXPECT_FALSE(platform::IsMusicLoaded());
    }
}
