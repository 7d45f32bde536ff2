// The mission unit parsers and the mission end check's construction from the default
// databases.
#include "core/TickCounter.h"
#include "data/MissionTable.h"
#include "map/MapObjectList.h"
#include "missions/EndCondition.h"
#include "missions/MissionEndCheck.h"
#include "missions/PlayerSetUp.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs owner and mission words through the two record parsers, then builds mission end checks from
// the default tables and compares the condition, visual type and phase they start with. Each word
// goes into both text fields of one record, so a row also shows that a word of one kind means
// nothing to the other parser. The end check tests share a fixture whose own player list stands in
// for the global one, because the game mode set there takes part in choosing the condition.
struct WordCase {
    const char* word;
    int32_t ownerCode;   // from a fresh record (0)
    int32_t missionCode; // from a record whose mission code was 99
};

// Whole words, case-sensitive, no trimming.
const WordCase kWordCases[] = {
    {"EarthPlayer", 1, 0},
    {"AlienPlayer", 2, 0},
    {"EarthComputer", 3, 0},
    {"AlienComputer", 4, 0},
    {"earthplayer", 0, 0},
    {"EarthPlayer ", 0, 0},
    {"FREE", 0, 0},
    {"SCOUT", 0, 5},
    {"ATTACK", 0, 10},
    {"attack", 0, 0},
    {"ONLYATTACK", 0, 11},
    {"ATTACKBUILDING", 0, 12},
    {"RADARPARASHUTTEATTACK", 0, 28},
    {"NOACT", 0, 30},
    {"UNDERGROUNDMOVE", 0, 32},
    {"", 0, 0},
};

TEST(MissionUnitRecords, WordsBecomeCodes)
{
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(c.word);
        MapObjectRecordClass r;
        r.ownerText = c.word;
        r.missionText = c.word;
        // No row expects 99, so a mission parser that left the field alone would fail: "attack"
        // has to turn 99 into 0.
        r.missionCode = 99;
        ParsePlayerKind(&r);
        ParseUnitMission(&r);
        EXPECT_EQ(r.ownerCode, c.ownerCode);
        EXPECT_EQ(r.missionCode, c.missionCode);
    }
    // An unknown owner word leaves the code as it was.
    MapObjectRecordClass r;
    // The loop's records start at owner code 0, where a reset and an untouched field look the
    // same; starting at 3 tells them apart.
    r.ownerCode = 3;
    r.ownerText = "Nobody";
    ParsePlayerKind(&r);
    EXPECT_EQ(r.ownerCode, 3);
    // There is nothing to compare here: the calls pass by returning from a null record.
    ParsePlayerKind(nullptr);
    ParseUnitMission(nullptr);
}

TEST(MissionUnitRecords, NoCodeHasTwoWords)
{
    for (int32_t i = 0; i < kUnitMissionWordCount; ++i) {
        for (int32_t j = i + 1; j < kUnitMissionWordCount; ++j) {
            EXPECT_NE(kUnitMissionWords[i].code, kUnitMissionWords[j].code) << kUnitMissionWords[i].word;
        }
        // The codes have gaps: 28, 30 and 32 have words, while 29 and 31 must have none.
        EXPECT_NE(kUnitMissionWords[i].code, 29);
        EXPECT_NE(kUnitMissionWords[i].code, 31);
    }
}

class EndCheck : public ::testing::Test {
protected:
    test::DefaultGameData data;
    PlayerListClass players;

private:
    // Declared after the list it points to, so it is destroyed first, while the list still exists.
    test::ScopedGlobal<PlayerListClass*> playerList_{thePlayerList, &players};
};

TEST_F(EndCheck, TakesTheRowOfItsMission)
{
    struct Case {
        int16_t mission;
        int32_t mode;
        int16_t condition;
        int16_t visualType;
    };
    // The default rows: 10 "every enemy", 20 "every base", 110 for skirmish; the last mission
    // of each campaign shows its movie (visual type 2).
    const Case kCases[] = {
        {1, GameMode::SinglePlayer, 10, 1},  {3, GameMode::SinglePlayer, 20, 1},
        {15, GameMode::SinglePlayer, 10, 2}, {115, GameMode::SinglePlayer, 10, 2},
        {1000, GameMode::Skirmish, 110, 1},  {1234, GameMode::Network, 110, 1},
        {1, GameMode::Skirmish, 110, 1},     {2000, GameMode::SinglePlayer, 110, 1},
        {99, GameMode::SinglePlayer, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mission);
        // Set before the check is built: mission 1 gets condition 10 in single-player mode but 110
        // in skirmish.
        players.gameMode = c.mode;
        MissionEndCheckClass check(c.mission);
        EXPECT_EQ(check.RequestedConditionId(), c.condition);
        EXPECT_EQ(check.visualType, c.visualType);
        EXPECT_EQ(check.missionPhase, 0);
        if (c.condition == 0) {
            EXPECT_EQ(check.condition, nullptr);
        } else {
            ASSERT_NE(check.condition, nullptr);
            EXPECT_EQ(check.condition->conditionId, c.condition);
            EXPECT_EQ(check.condition->state, 2);
        }
        // Mission 99 gets its counter too, although it has no condition.
        ASSERT_NE(check.waitCounter, nullptr);
        // Integer division: a half rate of 15 would give 7.
        EXPECT_EQ(check.waitCounter->rate, theHalfFrameRate / 2);
    }
}

TEST_F(EndCheck, TwoStageMissionsStartInTheirFirstStage)
{
    // The rows are changed before the checks are built from them. Ids 70 and 80 both start in
    // phase 80, while untouched mission 6 stays at 0.
    theMissionEndConditionTable->Find(4)->MissionEndConditionId = 70;
    theMissionEndConditionTable->Find(5)->MissionEndConditionId = 80;
    EXPECT_EQ(MissionEndCheckClass(4).missionPhase, 80);
    EXPECT_EQ(MissionEndCheckClass(5).missionPhase, 80);
    EXPECT_EQ(MissionEndCheckClass(6).missionPhase, 0);
}

} // namespace
