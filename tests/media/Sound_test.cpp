// Wave entries, effects and the sound manager on the dummy audio device.
#include "core/Globals.h"
#include "core/PtrList.h"
#include "core/ResourcePack.h"
#include "media/SoundEffect.h"
#include "media/SoundManager.h"
#include "media/WaveFile.h"
#include "platform/Audio.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"
#include "tools/content/Sounds.h"
#include "tools/content/WaveWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Silence of `bytes` bytes, 8-bit mono at 8,000 Hz: 20,000 bytes last 2.5 seconds, far
// longer than a test takes from a play to its look, so a started wave still plays.
std::vector<uint8_t> LongWave(uint32_t bytes)
{
    // 128 is the zero level of unsigned 8-bit PCM, so this is real silence; a fill of 0 would be
    // the lowest sample value instead. At one byte a sample, 8,000 bytes make one second.
    return MakeWave(1, 8000, 8, std::vector<uint8_t>(bytes, 128));
}

// A scratch installation folder holding a "Data4.rsc" of the given entries, with
// theTargetDir pointing at it while the fixture lives.
class PackFolder {
public:
    // Writes the pack before pointing theTargetDir at the folder. The slash is added because users
    // of the global append the file name directly, as in theTargetDir + "Data4.rsc".
    explicit PackFolder(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries)
    {
        PackWriterClass pack;
        for (const auto& e : entries) {
            pack.AddEntry(e.first, e.second);
        }
        dir_.Write("Data4.rsc", pack.Bytes());
        target_.Set(dir_.Path() + "/");
    }
    const test::ScratchDir& Dir() const { return dir_; }

private:
    // Members are destroyed in reverse order, so theTargetDir gets its old value back before the
    // scratch folder goes. Keep dir_ declared first.
    test::ScratchDir dir_;
    test::ScopedGlobal<std::string> target_{theTargetDir};
};

// The waves the manager preloads, in their order, written out here.
const char* const kExpectedWaves[] = {
    "SetLocation.wav",
    "OpenD.wav",
    "BigExplode.wav",
    "BigFire.wav",
    "MisExplode.wav",
    "Ring.wav",
    "EarthDie.wav",
    "AlienDie.wav",
    "MachineGun.wav",
    "Apc.wav",
    "Artillery.wav",
    "PatriotM.wav",
    "Plasma.wav",
    "Quirk.wav",
    "Ruby.wav",
    "RobotW.wav",
    "PowerUp.wav",
    "PowerDown.wav",
    "CRobotW.wav",
    "MakeUnit.wav",
    "Built.wav",
    "RadarOff.wav",
    "RadarOn.wav",
    "Constructor.wav",
    "AlienBuild.wav",
    "MissionEndStatus.wav",
    "Aqua.wav",
    "JetShoot.wav",
    "ViziduShoot.wav",
    "Phenix.wav",
    "Ore.wav",
    "Infantry.wav",
    "MiddleExplode.wav",
    "SmallExplode.wav",
    "BigBowl.wav",
    "Crunch.wav",
    "BridgeDown.wav",
    "PanelClick.wav",
    "SystemLoop.wav",
    "LoadGame.wav",
    "Button.wav",
    "TriButton.wav",
    "MoveMouse.wav",
    "AttackMouse.wav",
    "SfMouse.wav",
    "BattleWarning.wav",
    "AttackTarget.wav",
    "WhichOne.wav",
    "KillHuman.wav",
    "ChargeLaser.wav",
    "IAmThirsty.wav",
    "ary2.wav",
    "bb2.wav",
    "ff2.wav",
    "fi2.wav",
    "co2.wav",
    "let2.wav",
    "like2.wav",
    "mf2.wav",
    "mi2.wav",
    "sir2.wav",
    "Cool.wav",
    "FigureOut.wav",
    "BiteBug.wav",
    "LikeHawk.wav",
    "MoveFight.wav",
    "LetsGo.wav",
    "e-at.wav",
    "e-ay.wav",
    "e-cl.wav",
    "e-it.wav",
    "e-wo.wav",
    "MissionAccomplished.wav",
    "MissionFailed.wav",
    "EarthSelect.wav",
    "ViziduSelect.wav",
    "Alarm.wav",
    "AlarmVoice.wav",
};

// Every preloaded name, except the names left out: the waves the tests play last
// 2.5 seconds (SystemLoop.wav 25), the others are short.
std::vector<std::pair<std::string, std::vector<uint8_t>>> AllWaves(const std::set<std::string>& without = {})
{
    // A test that expects a sound to be still playing a few calls later needs its name in this
    // set. The waves outside it have 200 bytes, which is 25 ms at 8,000 Hz and could end before
    // the test looks.
    static const std::set<std::string> kPlayed = {"Button.wav", "Built.wav", "LetsGo.wav", "BiteBug.wav",
                                                  "Cool.wav",   "e-cl.wav",  "Alarm.wav",  "SetLocation.wav"};
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (const char* name : kExpectedWaves) {
        // A name left out is missing from the pack altogether, which is how a test gets an effect
        // without a wave.
        if (without.count(name)) {
            continue;
        }
        // 200,000 bytes do not fit in 16 bits, which the test of large waves depends on.
        const uint32_t bytes = std::string(name) == "SystemLoop.wav" ? 200000
                               : kPlayed.count(name)                 ? 20000
                                                                     : 200;
        entries.emplace_back(name, LongWave(bytes));
    }
    return entries;
}

// Fixes the volume setting at 70 and the turn at 0 before each test body. The manager takes its
// volume from the first when it is built and changes both later, so without this the results would
// depend on which tests ran before.
class SoundManagerTest : public ::testing::Test {
private:
    test::ScopedGlobal<int32_t> waveVolume_{theWaveVolume, 70};
    test::ScopedGlobal<int32_t> acknowledgementTurn_{theAcknowledgementTurn, 0};
};

// The count goes up by one for each start of the wave, so it tells a sound that was restarted from
// one that simply went on. The name must be in the manager's list, as the result of Find is used
// without a null check.
int32_t Plays(SoundManagerClass& m, const char* name)
{
    return platform::GetWavePlayCount(m.Find(name)->buffer);
}

// Answers in hundredths of a decibel, not on the 0 to 100 scale of the setting: 70 reads back as
// -180. The name must be in the list here too.
int32_t Volume(SoundManagerClass& m, const char* name)
{
    return platform::GetWaveVolume(m.Find(name)->buffer);
}

} // namespace

// --- The decibel rule ---

struct DecibelCase {
    // The setting's scale, 0 for silent to 100 for full.
    int32_t volume;
    // The expected attenuation, in hundredths of a decibel: 0 is full volume and -8000 the lowest
    // value.
    int32_t hundredths;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const DecibelCase& c, std::ostream* os)
{
    *os << "v" << c.volume;
}

// The expected values follow -(100 - volume) x factor, with factor 3 above 80, then 6, 15, 30, and
// 80 from 25 down. So 81 gives 19 x 3 = 57 and 80 gives 20 x 6 = 120, while 60 gives 40 x 15 =
// 600.
class DecibelTable : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(DecibelTable, VolumeToDecibels)
{
    EXPECT_EQ(SoundEffectClass::VolumeToDecibels(GetParam().volume), GetParam().hundredths);
}

// The factor steps at 80, 60, 40 and 25: each boundary belongs to the lower band.
const DecibelCase kDecibelCases[] = {
    {100, 0},   {81, -57},   {80, -120},  {70, -180},  {61, -234}, {60, -600}, {46, -810},
    {41, -885}, {40, -1800}, {26, -2220}, {25, -6000}, {1, -7920}, {0, -8000},
};
// The volume makes the test's name, and names within a suite must be unique, so a volume can stand
// in the table only once.
INSTANTIATE_TEST_SUITE_P(Sound, DecibelTable, ::testing::ValuesIn(kDecibelCases),
                         [](const auto& info) { return "v" + std::to_string(info.param.volume); });

// --- Wave entries ---

struct HostileCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // Changes to a good header of 1,000 sample bytes (8-bit mono) in an entry of `entry` bytes.
    uint32_t dataSize;
    uint16_t formatTag;
    uint16_t channels;
    uint16_t bits;
    uint16_t blockAlign;
    uint32_t rate;
    // Size of the whole entry, the 44 header bytes included: 1044 holds exactly the 1,000 samples,
    // and 43 cannot even hold the header.
    size_t entry;
    int loaded;
    // Sample bytes expected after clamping to what the entry holds and cutting to whole frames; 0
    // when the wave is refused.
    uint32_t size;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileWave : public ::testing::TestWithParam<HostileCase> {};

// Starts from a well-formed wave and overwrites header fields, so each case differs from a good
// entry only in what its row says. The file is then read through a real pack, the way the game's
// waves are.
TEST_P(HostileWave, ClampedOrRefused)
{
    const HostileCase& c = GetParam();
    std::vector<uint8_t> bytes = MakeWave(1, 11025, 8, std::vector<uint8_t>(1000, 128));
    WaveHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    h.dataSize = c.dataSize;
    h.formatTag = c.formatTag;
    h.channels = c.channels;
    h.bitsPerSample = c.bits;
    h.blockAlign = c.blockAlign;
    h.samplesPerSec = c.rate;
    // The header goes back before the resize, while the vector is sure to hold all of its bytes;
    // the 43-byte case would otherwise be written past its end.
    std::memcpy(bytes.data(), &h, sizeof h);
    // Cuts the entry, or lengthens it with zero bytes: 1045 adds one byte, so that an odd count of
    // 1001 is really there to be cut to whole frames.
    bytes.resize(c.entry);
    // The entry is followed by another, so reading past it would read that one's bytes
    // and not only trip the sanitizer.
    PackFolder folder({{"X.wav", bytes}, {"Next.wav", std::vector<uint8_t>(5000, 7)}});
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(theTargetDir + "Data4.rsc"), 1);
    // Declared after the pack, so the global is restored before the pack it points to is
    // destroyed.
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, &pack};
    WaveFileClass wave("X.wav");
    EXPECT_EQ(wave.IsLoaded(), c.loaded);
    EXPECT_EQ(wave.GetSize(), c.size);
    // The stored samples must agree with the reported size, or a caller that trusts GetSize would
    // run past the vector.
    EXPECT_EQ(wave.samples.size(), c.size);
}

// Two rules give the sizes. The count is limited to the entry: 600 - 44 = 556. Then it is cut to
// whole frames: with 4-byte frames 1001 becomes 1000 and 999 becomes 996. The huge count also
// catches 32-bit wrapping, since 0xFFFFFFFF + 44 comes out as 43. A bare header loads with no
// samples, which is not the same as being refused.
const HostileCase kHostileCases[] = {
    {"plain", 1000, 1, 1, 8, 1, 11025, 1044, 1, 1000},
    {"countPastEntry", 5000, 1, 1, 8, 1, 11025, 1044, 1, 1000},
    {"countHuge", 0xFFFFFFFFu, 1, 1, 8, 1, 11025, 1044, 1, 1000},
    {"entryCutShort", 1000, 1, 1, 8, 1, 11025, 600, 1, 556},
    {"stereo16OddCount", 1001, 1, 2, 16, 4, 11025, 1045, 1, 1000},
    {"stereo16CutToFrames", 999, 1, 2, 16, 4, 11025, 1044, 1, 996},
    {"headerOnly", 1000, 1, 1, 8, 1, 11025, 44, 1, 0},
    {"shorterThanHeader", 1000, 1, 1, 8, 1, 11025, 43, 0, 0},
    {"adpcm", 1000, 2, 1, 4, 1, 11025, 1044, 0, 0},
    {"float", 1000, 3, 1, 32, 4, 11025, 1044, 0, 0},
    {"bits24", 1000, 1, 1, 24, 3, 11025, 1044, 0, 0},
    {"noChannels", 1000, 1, 0, 8, 0, 11025, 1044, 0, 0},
    {"sixChannels", 1000, 1, 6, 8, 6, 11025, 1044, 0, 0},
    {"rateZero", 1000, 1, 1, 8, 1, 0, 1044, 0, 0},
    {"alignMismatch", 1000, 1, 1, 16, 1, 11025, 1044, 0, 0},
    // A rate of a few samples a second would make the device's copy thousands of times the
    // entry; below 4,000 Hz nothing is loaded.
    {"rateOne", 1000, 1, 1, 8, 1, 1, 1044, 0, 0},
    {"rateJustTooLow", 1000, 1, 1, 8, 1, 3999, 1044, 0, 0},
    {"rateLowest", 1000, 1, 1, 8, 1, 4000, 1044, 1, 1000},
    {"rateHighest", 1000, 1, 1, 8, 1, 192000, 1044, 1, 1000},
    {"rateTooHigh", 1000, 1, 1, 8, 1, 192001, 1044, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Sound, HostileWave, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten minutes at the lowest rate load; a moment more is refused, whatever the header says.
TEST(Sound, WavesLongerThanTenMinutesAreRefused)
{
    // At 4,000 Hz, 8-bit mono, 600 seconds are 2,400,000 bytes. The second case has a single
    // sample more, so the two sit on either side of the limit.
    for (const auto& [seconds, extra, loaded] : {std::tuple{600, 0, 1}, std::tuple{600, 1, 0}}) {
        const std::vector<uint8_t> bytes =
            MakeWave(1, 4000, 8, std::vector<uint8_t>(static_cast<size_t>(seconds) * 4000 + extra, 128));
        WaveHeader h;
        uint32_t n = 0;
        // The result is null for a usable entry and otherwise the reason for refusing it. The
        // header and the byte count come back through the last two arguments.
        const char* why = ParseWaveEntry(bytes.data(), bytes.size(), h, n);
        EXPECT_EQ(why == nullptr, loaded == 1) << (why ? why : "");
        EXPECT_EQ(n, loaded ? 2400000u : 0u);
    }
}

// The device's copy of a wave is bounded whatever the caller asks: 4 MB at 4,000 Hz would
// be 176 MB at the device's rate and layout.
TEST(Sound, TheDevicesCopyIsBounded)
{
    // Waves are created on an open device, so opening comes first. The test closes it itself, as
    // no manager is involved.
    ASSERT_TRUE(platform::OpenAudio());
    const platform::PcmFormat low{1, 4000, 8};
    std::vector<uint8_t> samples(4u << 20, 128);
    // 0 means no wave was made. The samples grow about 44 times on the way to the device's layout,
    // so the limit has to apply to the converted size and not to the 4 MB passed in.
    EXPECT_EQ(platform::CreateWave(low, samples.data(), static_cast<uint32_t>(samples.size())), 0);
    // The same format with 1,000 bytes is accepted, which shows that the refusal above came from
    // the length and not from the low rate.
    samples.resize(1000);
    const int wave = platform::CreateWave(low, samples.data(), static_cast<uint32_t>(samples.size()));
    EXPECT_NE(wave, 0);
    platform::DestroyWave(wave);
    platform::CloseAudio();
}

TEST(Sound, MissingEntryIsNotLoaded)
{
    // The pack opens and has an entry, so what fails is the search for the name and not the pack
    // itself.
    PackFolder folder({{"A.wav", LongWave(100)}});
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(theTargetDir + "Data4.rsc"), 1);
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, &pack};
    WaveFileClass wave("B.wav");
    EXPECT_EQ(wave.IsLoaded(), 0);
}

// --- Effects ---

TEST(Sound, PositionTestKeepsWholeSizes)
{
    // 70,000 bytes cut to 16 bits are 4,464: a position of 10,000 would look finished.
    EXPECT_EQ(SoundEffectClass::PositionIsPlaying(10000, 70000), 1);
    // Both ends count as not playing: only a position above 0 and below the size answers 1.
    EXPECT_EQ(SoundEffectClass::PositionIsPlaying(0, 70000), 0);
    EXPECT_EQ(SoundEffectClass::PositionIsPlaying(70000, 70000), 0);
    EXPECT_EQ(SoundEffectClass::PositionIsPlaying(69999, 70000), 1);
}

TEST_F(SoundManagerTest, PreloadsInOrderAtTheSettingsVolume)
{
    // Has to be set before the manager is built, because the constructor takes its volume from
    // here. 55 differs from the fixture's 70, so a fixed default would show.
    theWaveVolume = 55;
    PackFolder folder(AllWaves({"Ring.wav"}));
    SoundManagerClass manager;
    ASSERT_NE(manager.effects, nullptr);
    // Still 78 although the pack lacks one wave: each name gets its effect whether or not its
    // entry was found, which keeps the indexes in step with the expected list.
    ASSERT_EQ(manager.effects->GetCount(), 78);
    ASSERT_EQ(std::size(kExpectedWaves), 78u);
    for (int i = 0; i < 78; ++i) {
        EXPECT_EQ(ItemAs<SoundEffectClass>(manager.effects->GetAt(i))->name, kExpectedWaves[i]) << i;
    }
    EXPECT_EQ(manager.volume, 55);
    EXPECT_EQ(Volume(manager, "Button.wav"), SoundEffectClass::VolumeToDecibels(55));
    // A name the pack lacks keeps its place but stays silent.
    SoundEffectClass* ring = manager.Find("Ring.wav");
    ASSERT_NE(ring, nullptr);
    // 0 is the handle of no wave. Playing such an effect must do nothing.
    EXPECT_EQ(ring->buffer, 0);
    manager.Play("Ring.wav", 1);
    EXPECT_EQ(manager.IsPlaying("Ring.wav"), 0);
    // Names are compared exactly.
    EXPECT_EQ(manager.Find("button.wav"), nullptr);
}

TEST_F(SoundManagerTest, PlayNeitherRestartsNorRevolumesASoundThatPlays)
{
    PackFolder folder(AllWaves());
    SoundManagerClass manager;
    // The second argument chooses the loudness: 1 plays at the full setting, 0 at two thirds of
    // it.
    manager.Play("Button.wav", 1);
    EXPECT_EQ(Plays(manager, "Button.wav"), 1);
    EXPECT_EQ(Volume(manager, "Button.wav"), -180);
    manager.Play("Button.wav", 0);
    // The second call asked for the quieter level. An unchanged count and -180 instead of -810
    // show that it was ignored as a whole.
    EXPECT_EQ(Plays(manager, "Button.wav"), 1);
    EXPECT_EQ(Volume(manager, "Button.wav"), -180);
    EXPECT_EQ(manager.IsPlaying("Button.wav"), 1);

    // Stopped, it plays again, at two thirds of 70: 46, that is -(100 - 46) x 15.
    manager.Stop("Button.wav");
    manager.Play("Button.wav", 0);
    EXPECT_EQ(Plays(manager, "Button.wav"), 2);
    EXPECT_EQ(Volume(manager, "Button.wav"), -810);
}

TEST_F(SoundManagerTest, StopFlagAnswersOnceWithoutTheDevice)
{
    PackFolder folder(AllWaves());
    SoundManagerClass manager;
    SoundEffectClass* effect = manager.Find("Built.wav");
    // The flag is already 1 on a new effect, and Play leaves it set. The checks below depend on
    // that starting state.
    ASSERT_EQ(effect->stopFlag, 1);
    ASSERT_EQ(effect->Play(), 1);
    // The wave plays, but the flag from construction answers first.
    EXPECT_EQ(effect->IsPlaying(), 0);
    // The first question used up the flag, so this one reaches the device. Asking changes the
    // state: adding, removing or merging calls to IsPlaying here changes the answers.
    EXPECT_EQ(effect->IsPlaying(), 1);
    effect->Stop();
    EXPECT_EQ(effect->IsPlaying(), 0);
    // The flag can no longer be what answers here; the device itself has stopped.
    EXPECT_EQ(effect->IsPlaying(), 0);
}

TEST_F(SoundManagerTest, WavesOver64KiloBytesStillPlay)
{
    PackFolder folder(AllWaves());
    SoundManagerClass manager;
    SoundEffectClass* effect = manager.Find("SystemLoop.wav");
    EXPECT_EQ(effect->bufferSize, 200000u);
    manager.Play("SystemLoop.wav", 1);
    // Far past 200,000 mod 65,536 = 3,392, where a 16-bit size would call it finished.
    ASSERT_TRUE(platform::SetWavePosition(effect->buffer, 70000));
    uint32_t position = 0;
    ASSERT_TRUE(platform::GetWavePosition(effect->buffer, &position));
    // Compared with at least, not equal, because the device may play on between the two calls.
    EXPECT_GE(position, 70000u);
    EXPECT_EQ(manager.IsPlaying("SystemLoop.wav"), 1);
    manager.Play("SystemLoop.wav", 1);
    EXPECT_EQ(Plays(manager, "SystemLoop.wav"), 1);
}

TEST_F(SoundManagerTest, PlayLoopedKeepsTheLoopFlag)
{
    PackFolder folder(AllWaves());
    SoundManagerClass manager;
    manager.PlayLooped("SystemLoop.wav", 1);
    EXPECT_EQ(manager.Find("SystemLoop.wav")->loopFlag, 1);
    // Without the stop the next Play would be ignored, since the looped wave is still going, and
    // the count would stay at 1.
    manager.StopAll();
    manager.Play("SystemLoop.wav", 1);
    // A plain Play does not clear the flag, so an effect once looped goes on looping.
    EXPECT_EQ(manager.Find("SystemLoop.wav")->loopFlag, 1);
    EXPECT_EQ(Plays(manager, "SystemLoop.wav"), 2);
}

TEST_F(SoundManagerTest, SetVolumeReachesEveryEffectAndTheSetting)
{
    PackFolder folder(AllWaves());
    SoundManagerClass manager;
    // Writes through to the global setting as well as the manager; the fixture puts the old value
    // back. 40 gives 60 x 30 = 1800 hundredths.
    manager.SetVolume(40);
    EXPECT_EQ(theWaveVolume, 40);
    EXPECT_EQ(manager.volume, 40);
    EXPECT_EQ(Volume(manager, "Alarm.wav"), -1800);
    EXPECT_EQ(Volume(manager, "SetLocation.wav"), -1800);
}

TEST_F(SoundManagerTest, RemoveDeletesTheEffectAndItsWave)
{
    PackFolder folder(AllWaves());
    // Counted relative to this value, so waves that exist already do not disturb the test.
    const int32_t before = platform::GetWaveCount();
    {
        SoundManagerClass manager;
        EXPECT_EQ(platform::GetWaveCount(), before + 78);
        // Takes the effect out of the list and deletes it, so a pointer got from Find earlier must
        // not be used afterwards.
        manager.Remove(manager.Find("Ore.wav"));
        EXPECT_EQ(manager.Find("Ore.wav"), nullptr);
        EXPECT_EQ(platform::GetWaveCount(), before + 77);
        // Playing a name that is no longer listed must be harmless.
        manager.Play("Ore.wav", 1);
    }
    // The block has ended, so the manager's destructor has run and must have released the other 77
    // waves.
    EXPECT_EQ(platform::GetWaveCount(), before);
}

TEST_F(SoundManagerTest, WithoutADeviceEverythingIsSilent)
{
    PackFolder folder(AllWaves());
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the string getenv returned. After this, old
    // only tells whether the variable was set.
    const std::string saved = old ? old : "";
    // Must come before the manager is built, as that is when the device is opened; a driver name
    // that does not exist makes the opening fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SoundManagerClass manager;
        EXPECT_EQ(manager.effects, nullptr);
        EXPECT_EQ(manager.device, 0);
        manager.Play("Button.wav", 1);
        manager.SetVolume(10);
        EXPECT_EQ(manager.IsPlaying("Button.wav"), 0);
        // With no device SetVolume returns without touching the setting, so the user's 70 is not
        // replaced by 10.
        EXPECT_EQ(theWaveVolume, 70);
    }
    // A variable that was unset is removed again, not left empty, so later tests open the same
    // driver as before.
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// --- Acknowledgements ---

struct AckCase {
    const char* name;
    int32_t earth;
    std::vector<AcknowledgedObject> objects;
    const char* first;
    // Null when the selection has a single sound and not an alternating pair.
    const char* second;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const AckCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcknowledgementTable : public ::testing::TestWithParam<AckCase> {};

// The choice is a static function of the selection alone, so it is tested without a pack or a
// device. The mixed rows fix the precedence: infantry before tank, vehicle before carrier, walker
// before bowl, whatever the order of the objects. One armed object beside a harvester is enough to
// lose the harvester's own sound.
TEST_P(AcknowledgementTable, Choice)
{
    const AckCase& c = GetParam();
    AcknowledgedSelection s;
    s.isEarthSide = c.earth;
    s.objects = c.objects;
    const AcknowledgementChoice choice = SoundManagerClass::ChooseAcknowledgement(s);
    EXPECT_STREQ(choice.first, c.first);
    if (c.second) {
        EXPECT_STREQ(choice.second, c.second);
    } else {
        EXPECT_EQ(choice.second, nullptr);
    }
}

// {category, kind, can auto-attack}
const AckCase kAckCases[] = {
    {"earthSoldier", 1, {{2, 430, 1}}, "LetsGo.wav", "BiteBug.wav"},
    {"alienSoldier", 0, {{2, 450, 1}}, "KillHuman.wav", "WhichOne.wav"},
    {"earthVehicle", 1, {{5, 500, 1}}, "MoveFight.wav", "LikeHawk.wav"},
    {"alienVehicle", 0, {{5, 500, 1}}, "mf2.wav", "ChargeLaser.wav"},
    {"alienWalker", 0, {{5, 690, 1}}, "mi2.wav", "IAmThirsty.wav"},
    {"alienBowlUnarmedStillArmed", 0, {{5, 724, 0}}, "sir2.wav", "co2.wav"},
    {"walkerBeforeBowl", 0, {{5, 724, 0}, {5, 690, 1}}, "mi2.wav", "IAmThirsty.wav"},
    {"earthCarrier", 1, {{5, 680, 1}}, "e-ay.wav", "e-at.wav"},
    {"alienShipIsCarrier", 0, {{8, 800, 1}}, "bb2.wav", "ary2.wav"},
    {"earthTankKind", 1, {{5, 670, 1}}, "e-wo.wav", "e-it.wav"},
    {"alienAircraftIsTank", 0, {{3, 30, 1}}, "fi2.wav", "ff2.wav"},
    {"infantryBeatsTank", 1, {{5, 670, 1}, {2, 430, 1}}, "LetsGo.wav", "BiteBug.wav"},
    {"vehicleBeatsCarrier", 1, {{5, 680, 1}, {5, 500, 1}}, "MoveFight.wav", "LikeHawk.wav"},
    {"earthHarvester", 1, {{5, 710, 0}}, "Cool.wav", nullptr},
    {"alienHarvester", 0, {{5, 610, 0}}, "AttackTarget.wav", nullptr},
    {"earthBuilder", 1, {{5, 720, 0}}, "FigureOut.wav", nullptr},
    {"alienBuilder", 0, {{5, 530, 0}}, "AttackTarget.wav", nullptr},
    {"armedHarvesterMixIsOtherwise", 1, {{4, 120, 1}, {5, 710, 0}}, "e-cl.wav", nullptr},
    {"earthUnarmed", 1, {{5, 500, 0}}, "e-cl.wav", nullptr},
    {"alienUnarmed", 0, {{5, 500, 0}}, "like2.wav", "let2.wav"},
    {"empty", 1, {}, "e-cl.wav", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Sound, AcknowledgementTable, ::testing::ValuesIn(kAckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, PairsAlternateAndWaitForTheOtherHalf)
{
    PackFolder folder(AllWaves());
    SoundManagerClass manager;
    AcknowledgedSelection soldier;
    soldier.isEarthSide = 1;
    soldier.objects = {{2, 430, 1}};

    // Turn 0 picks the first of the pair, and a successful start moves the turn to 1.
    manager.PlayAcknowledgement(soldier);
    EXPECT_EQ(Plays(manager, "LetsGo.wav"), 1);
    EXPECT_EQ(theAcknowledgementTurn, 1);
    // "LetsGo.wav" still plays: nothing, and the turn stays.
    manager.PlayAcknowledgement(soldier);
    EXPECT_EQ(Plays(manager, "BiteBug.wav"), 0);
    EXPECT_EQ(theAcknowledgementTurn, 1);
    // Stopping the first half frees the pair, so the next call plays the second and brings the
    // turn back to 0.
    manager.Stop("LetsGo.wav");
    manager.PlayAcknowledgement(soldier);
    EXPECT_EQ(Plays(manager, "BiteBug.wav"), 1);
    EXPECT_EQ(Volume(manager, "BiteBug.wav"), -180);
    EXPECT_EQ(theAcknowledgementTurn, 0);

    // A single sound plays and resets the turn.
    AcknowledgedSelection harvester;
    harvester.isEarthSide = 1;
    harvester.objects = {{5, 710, 0}};
    manager.PlayAcknowledgement(soldier);
    EXPECT_EQ(theAcknowledgementTurn, 0); // "BiteBug.wav" plays, so "LetsGo.wav" waits
    manager.Stop("BiteBug.wav");
    manager.PlayAcknowledgement(soldier);
    // "LetsGo.wav" was stopped earlier, so it can start now. The turn has to be 1 here, or the
    // reset by the harvester's sound below would not show.
    EXPECT_EQ(theAcknowledgementTurn, 1);
    manager.PlayAcknowledgement(harvester);
    EXPECT_EQ(Plays(manager, "Cool.wav"), 1);
    EXPECT_EQ(theAcknowledgementTurn, 0);
}

// --- The default content ---

TEST(Sound, DefaultContentHoldsADistinctWaveForEveryName)
{
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(test::ContentDir() + "Data4.rsc"), 1) << pack.LastError();
    // Uses the game's own lists and not the copy in this file, so a name added there needs a wave
    // in the content as well.
    std::vector<std::string> names(std::begin(kPreloadedWaves), std::end(kPreloadedWaves));
    names.insert(names.end(), std::begin(kMoreWaves), std::end(kMoreWaves));
    // Holds whole entries, header included: two waves count as repeats only if every byte is the
    // same.
    std::set<std::vector<uint8_t>> seen;
    for (const std::string& name : names) {
        const int32_t size = pack.Find(name.c_str());
        // Must stop the test here, because a negative size would turn into a huge one in the casts
        // below.
        ASSERT_GT(size, 0) << name;
        // Find leaves the entry's offset in pack.position, so this is read after it and before the
        // next Find moves it.
        const uint8_t* data = pack.View() + pack.position;
        WaveHeader h;
        uint32_t bytes = 0;
        EXPECT_EQ(ParseWaveEntry(data, static_cast<size_t>(size), h, bytes), nullptr) << name;
        EXPECT_GT(bytes, 0u) << name;
        // insert reports false when an equal entry is already in the set.
        EXPECT_TRUE(seen.insert(std::vector<uint8_t>(data, data + size)).second)
            << name << " repeats another";
    }
}
