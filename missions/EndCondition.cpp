// The end conditions.
#include "missions/EndCondition.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "missions/MissionEndCheck.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "platform/Text.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <initializer_list>

namespace {

using Category::AirCraft;
using Category::Building;
using Category::Infantry;
using Category::SeaBuilding;
using Category::Ship;
using Category::Vehicle;

// Decides whether the running game is won or lost, mostly by counting the objects of the local
// player and of the others. MakeEndCondition turns an id into one condition through a table. Each
// Evaluate first asks LocalWhileRunning for the local player and leaves when it gets null, so a
// decided state is not judged again. Evaluate writes its verdict to `state`, which DrawOutcome
// reads to pick the picture. The two-stage conditions share missionPhase with theMissionEndCheck,
// and a few evaluations also change game objects, such as the monuments they lift.
constexpr int32_t kOutcomeX = 200;
constexpr int32_t kOutcomeY = 200;

// The mission phases of the two-stage conditions.
constexpr int32_t kFirstStage = 80;
// ReturnToBaseConditionClass tests for exactly these two phases, so with another value in
// missionPhase it decides nothing.
constexpr int32_t kSecondStage = 10;

// Q: the player's objects of the categories, summed in 16 bits; 0 without a player.
int16_t Q(const PlayerClass* player, std::initializer_list<int16_t> categories)
{
    int16_t sum = 0;
    if (!player) {
        return 0;
    }
    for (int16_t category : categories) {
        // The addition is done in int and cut back to 16 bits at each step, so a total past 32767
        // would wrap to a negative number.
        sum = static_cast<int16_t>(sum + player->CountObjectsOfCategory(category));
    }
    return sum;
}

// K: the player's objects of the kind, -1 when its tables lack the kind.
int16_t K(const PlayerClass* player, int16_t category, int16_t kind)
{
    // The -1 stays distinct from 0 so that a caller testing for 0, as the robot mission does,
    // reacts only to a kind the player has in its tables but owns no object of.
    return player ? player->CountObjects(category, kind) : int16_t{-1};
}

// K added only when 0 or more.
int16_t KPresent(const PlayerClass* player, int16_t category, int16_t kind)
{
    const int16_t k = K(player, category, kind);
    // Without this, a player lacking the kind (-1) and another owning one (1) would sum to 0 and
    // look like nobody has any; here the sum is 1.
    return k < 0 ? int16_t{0} : k;
}

PlayerClass* Local()
{
    // Null before there is a player list; LocalWhileRunning hands that null on and the conditions
    // then skip the evaluation.
    return thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
}

// Calls visit(player) for every player but the local one, in list order.
template <class Visit> void ForOthers(const PlayerClass* local, Visit visit)
{
    if (!thePlayerList) {
        return;
    }
    for (ObjectBaseClass* item : *thePlayerList) {
        // The cast is unchecked, so the list must hold nothing but players.
        auto* player = static_cast<PlayerClass*>(item);
        if (player != local) {
            visit(player);
        }
    }
}

// ΣQ over the others.
int16_t QOthers(const PlayerClass* local, std::initializer_list<int16_t> categories)
{
    int16_t sum = 0;
    // Allies are counted too: the only player left out is the local one.
    // LastAllianceConditionClass therefore does its own filtering instead of calling this.
    ForOthers(local, [&](const PlayerClass* p) { sum = static_cast<int16_t>(sum + Q(p, categories)); });
    return sum;
}

// 1 while a scenery object of one of the kinds remains.
int HasScenery(std::initializer_list<int16_t> kinds)
{
    if (!theSceneryKind) {
        return 0;
    }
    // Being in the list is the whole test: an object with no hit points left still counts as
    // remaining until it is taken out.
    for (const GameObjectClass* object : theSceneryKind->objects) {
        for (int16_t kind : kinds) {
            if (object->kind == kind) {
                return 1;
            }
        }
    }
    return 0;
}

// The local player while the condition runs; null once it is decided or without a local
// player, whose objects every condition counts.
PlayerClass* LocalWhileRunning(const EndConditionClass& condition)
{
    // This check makes a verdict final. The end check goes on calling Evaluate while the outcome
    // is shown, and without it a later count could turn a win into a loss.
    return condition.state == EndState::Running ? Local() : nullptr;
}

// The plain test of several conditions: lost when the local player has nothing of `own`,
// else won when the others have nothing of `theirs`.
void LoseOrWin(int16_t& state, const PlayerClass* local, std::initializer_list<int16_t> own,
               std::initializer_list<int16_t> theirs)
{
    // The loss is tested first, so when both sides run out on the same evaluation the local player
    // has lost.
    if (Q(local, own) == 0) {
        state = EndState::Lost;
    } else if (QOthers(local, theirs) == 0) {
        state = EndState::Won;
    }
}

void ShowMessage(const char* utf8)
{
    if (theMessageLine) {
        // The literals are UTF-8 while the message line is given KS C 5601, so the text is
        // converted on the way.
        theMessageLine->Show(platform::Utf8ToKsc(utf8));
    }
}

// One row per condition. The id here must equal the one the class passes to its base constructor,
// since the lookup uses this field and the object carries the other.
struct ConditionEntry {
    int16_t id;
    EndConditionClass* (*make)();
    const char* objective; // UTF-8; null for none
};

// Gives every condition class a plain function of the same type, which the table can store. The
// caller owns the new object; MissionEndCheckClass deletes it in its destructor.
template <class Condition> EndConditionClass* Make()
{
    return new Condition;
}

// The double spaces inside some texts belong to them.
const ConditionEntry kConditions[] = {
    {10, Make<EliminateAllConditionClass>, "모든 적을 제거하라"},
    {20, Make<DestroyBasesConditionClass>, "적기지를 모두  파괴하라"},
    {30, Make<EliminateAllButWarriorsConditionClass>, "워로이드 전사를 빼고 모두  제거하라"},
    {40, Make<EliminateAllButPowerPlantsConditionClass>, "발전소를 빼고 모두  제거하라"},
    {50, Make<DestroyCycloneConditionClass>, "사이클론을  파괴하라"},
    {60, Make<RescueRobotConditionClass>, "로봇을 구하고 하이테크센터를 파괴하라"},
    {70, Make<SeizeAircraftConditionClass>, "적 비행기를 탈취하라"},
    {80, Make<ReturnToBaseConditionClass>, "우리 기지로 귀환하라"},
    {90, Make<HoldBaseConditionClass>, "모든 적을 제거하라"},
    {100, Make<RecoverMonumentsConditionClass>, "4개의 기념비를 회수하라"},
    {110, Make<LastAllianceConditionClass>, nullptr},
    {120, Make<EliminateUnitsConditionClass>, "적 유닛을 제거하라"},
    {130, Make<DestroyBioLabConditionClass>, "생체연구기지를  파괴하라"},
};

// Searches from the top and stops at the first match, so a second row with the same id would never
// be reached.
const ConditionEntry* FindCondition(int16_t id)
{
    for (const ConditionEntry& entry : kConditions) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

EndConditionClass* MakeEndCondition(int16_t conditionId)
{
    const ConditionEntry* entry = FindCondition(conditionId);
    // An unknown id gives null, which the end check takes as a game without a condition: it then
    // neither evaluates nor ends by itself.
    return entry ? entry->make() : nullptr;
}

std::string EndConditionObjective(int16_t conditionId)
{
    const ConditionEntry* entry = FindCondition(conditionId);
    // The row for 110 has a null text, so the pointer is tested as well as the row before the
    // conversion.
    return entry && entry->objective ? platform::Utf8ToKsc(entry->objective) : std::string();
}

void EndConditionClass::DrawOutcome() const
{
    if (state != EndState::Won && state != EndState::Lost) {
        return;
    }
    SpriteObjectClass* picture = theSpriteCatalog ? theSpriteCatalog->missionEnd : nullptr;
    if (!picture) {
        return;
    }
    // A missing player list selects the same index as a game that is not a network game.
    const int32_t index = thePlayerList && thePlayerList->gameMode == GameMode::Network ? 1 : 0;
    DrawRleSpriteFrame(picture, 0, index, state == EndState::Won ? 0 : 1, kOutcomeX, kOutcomeY);
}

void EliminateAllConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    LoseOrWin(state, local, {Building, SeaBuilding, Vehicle, Infantry, AirCraft, Ship},
              {Building, SeaBuilding, Vehicle, Infantry, AirCraft, Ship});
}

void DestroyBasesConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // The two lists differ on purpose of the rule: a single vehicle keeps the local player in the
    // game, but enemy vehicles do not delay the win. Infantry, aircraft and ships count for
    // neither side.
    LoseOrWin(state, local, {Building, SeaBuilding, Vehicle}, {Building, SeaBuilding});
}

void EliminateAllButWarriorsConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // Ships are left out here and below, so a local player with nothing but ships has lost.
    if (Q(local, {Building, SeaBuilding, Vehicle, Infantry, AirCraft}) == 0) {
        state = EndState::Lost;
        return;
    }
    const int16_t others = QOthers(local, {Building, SeaBuilding, Vehicle, AirCraft});
    const int16_t warriors = QOthers(local, {Infantry});
    // With 0 others and 3 infantry the game is won; with 5 others and 3 infantry it goes on; with
    // no infantry left it is lost, even if everything else went at the same moment.
    if (others == 0 && warriors > 0) {
        state = EndState::Won;
    } else if (warriors == 0) {
        state = EndState::Lost;
    }
}

void EliminateAllButPowerPlantsConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // A kind that a player's tables lack counts 0 here, not -1: a missing kind must neither
    // keep the game going nor end it.
    if (static_cast<int16_t>(Q(local, {SeaBuilding, Ship}) + KPresent(local, Vehicle, 600)) == 0) {
        state = EndState::Lost;
        return;
    }
    // The three sums run over all other players together, so one power plant and one harvester
    // anywhere among them are enough to go on.
    int16_t targets = 0;
    int16_t powerPlants = 0;
    int16_t harvesters = 0;
    ForOthers(local, [&](const PlayerClass* p) {
        targets = static_cast<int16_t>(targets + Q(p, {SeaBuilding, Ship}) + KPresent(p, Building, 120));
        powerPlants = static_cast<int16_t>(powerPlants + KPresent(p, Building, 220));
        harvesters = static_cast<int16_t>(harvesters + KPresent(p, Vehicle, 710));
    });
    // The win is tested before the loss: if the last target and the last power plant vanish
    // between two evaluations, the game is won.
    if (targets == 0) {
        state = EndState::Won;
    } else if (powerPlants == 0 || harvesters == 0) {
        state = EndState::Lost;
    }
}

void DestroyCycloneConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // What the other players own plays no part here; only the local buildings and the scenery
    // decide.
    if (Q(local, {SeaBuilding, Building}) == 0) {
        state = EndState::Lost;
    } else if (!HasScenery({1168, 1169, 1170})) {
        state = EndState::Won;
    }
}

void RescueRobotConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // K is used here, not KPresent: a player whose tables lack vehicle 530 gives -1 and does not
    // lose by this test, while one that has the kind but no such object gives 0 and does.
    if (Q(local, {Infantry, Building, Vehicle}) == 0 || K(local, Vehicle, 530) == 0) {
        state = EndState::Lost;
        return;
    }
    int16_t targets = 0;
    ForOthers(local, [&](const PlayerClass* p) {
        targets = static_cast<int16_t>(targets + KPresent(p, Building, 250) + KPresent(p, Building, 100));
    });
    if (targets == 0) {
        state = EndState::Won;
    }
}

void SeizeAircraftConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    // The player list needs no test of its own, because the local player was just obtained from
    // it. The end check does, since its phase is read and written below.
    if (!local || !theMissionEndCheck) {
        return;
    }
    const int16_t crew = Q(local, {Infantry, AirCraft});
    // Without a remote player there is neither an aircraft to seize nor a base to leave:
    // the mission waits instead of reading a player that is not there.
    const PlayerClass* remote = thePlayerList->GetFirstRemotePlayer();
    if (!remote) {
        return;
    }
    // Only the first remote player is looked at; the aircraft and the base of further players do
    // not matter.
    const GameObjectClass* aircraft = thePlayerList->FindObjectOfCategory(remote->networkId, AirCraft);
    const ObjectKindClass* baseKind = thePlayerList->GetKindOfPlayer(remote->networkId, Building, 80);
    const GameObjectClass* base = baseKind ? baseKind->GetFirstObject() : nullptr;
    if (theMissionEndCheck->missionPhase == kFirstStage && !base) {
        // Leaving the first stage makes the test above fail from now on, so the message is shown
        // once. The checks below still run on this same evaluation.
        theMissionEndCheck->missionPhase = kSecondStage;
        ShowMessage("이제 적 전투기를 타고 속히 적진을 빠져나오라.");
    }
    constexpr uint8_t kSeizedAircraft = 30;
    if (aircraft) {
        // While the remote player has an aircraft the game cannot be won. It is lost once the
        // local infantry and aircraft are gone, unless that aircraft has behaviour 30.
        if (crew == 0 && aircraft->behaviour != kSeizedAircraft) {
            state = EndState::Lost;
        }
    } else if (!base) {
        // Both the aircraft and the base must be gone; with the base still standing, a missing
        // aircraft decides nothing.
        state = EndState::Won;
    }
}

void ReturnToBaseConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local || !theMissionEndCheck) {
        return;
    }
    if (theMissionEndCheck->missionPhase == kFirstStage) {
        // One vehicle of either kind is enough. This stage can only be lost: even with every enemy
        // gone, the win waits for the second stage.
        if (static_cast<int16_t>(KPresent(local, Vehicle, 710) + KPresent(local, Vehicle, 610)) == 0) {
            state = EndState::Lost;
        }
    } else if (theMissionEndCheck->missionPhase == kSecondStage) {
        LoseOrWin(state, local, {Building, SeaBuilding, Vehicle, Infantry, AirCraft},
                  {Building, SeaBuilding, Vehicle, Infantry, AirCraft});
    }
}

void HoldBaseConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // Any one of the three buildings holds the base; the loss needs all three lookups to come back
    // empty.
    if (!local->GetFirstCompletedObject(Building, 250) && !local->GetFirstCompletedObject(Building, 240) &&
        !local->GetFirstCompletedObject(Building, 220)) {
        state = EndState::Lost;
    }
    // Whatever the first test gave: the last enemy gone on the same evaluation wins.
    if (QOthers(local, {Building, SeaBuilding, Vehicle, Infantry, AirCraft}) == 0) {
        // This replaces only a loss set just above. A loss from an earlier evaluation stays,
        // because LocalWhileRunning has already ended the call.
        state = EndState::Won;
    }
}

void RecoverMonumentsConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    if (Q(local, {Building, SeaBuilding, Vehicle, Infantry, AirCraft}) == 0) {
        state = EndState::Lost;
        return;
    }
    constexpr int16_t kLiftSteps = 16;
    constexpr int16_t kLiftPixels = 2;
    int32_t monuments = 0;
    if (theSceneryKind) {
        for (GameObjectClass* monument : theSceneryKind->objects) {
            const int16_t k = monument->kind;
            if (k != 1110 && k != 1120 && k != 1130 && k != 1140) {
                continue;
            }
            // Counted before anything is done to it, so a monument marked for removal below still
            // holds back the win until it has left the scenery list.
            ++monuments;
            // Counter 0 means unclaimed. ClaimMonument sets it to 1, which moves the monument to
            // the lifting branch and keeps a second carrier from being called.
            if (monument->counter == 0) {
                ClaimMonument(monument);
            } else if (IsCarrierInPlace(monument) && monument->anim.IsStepStart()) {
                // Tied to the start of an animation step, so the lift follows the animation and
                // not the number of evaluations. Counting from 0, the 17th step is the first above
                // 16, after a rise of 34 pixels.
                ++monument->stepCounter;
                monument->centreY = static_cast<int16_t>(monument->centreY - kLiftPixels);
                GameRuleClass::SetPositionFromCentre(monument);
                if (monument->stepCounter > kLiftSteps) {
                    // The monument is only marked, which leaves the list unchanged while this loop
                    // is walking it.
                    monument->action = kActionRemove;
                }
            }
        }
    }
    if (monuments == 0) {
        state = EndState::Won;
    }
}

void RecoverMonumentsConditionClass::ClaimMonument(GameObjectClass* monument)
{
    constexpr int32_t kReach = 48;
    constexpr int16_t kCarrier = 60;
    constexpr int16_t kSaucerRun = 1057;
    // The cell sizes are divisors below, so zero or less must stop here.
    if (!monument || !theMapGrid || !thePlayerList || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const int32_t x = monument->centreX;
    const int32_t y = monument->centreY;
    // The reach is a square widened to whole cells. If cells were 32 pixels wide, a centre at 100
    // would give (100 - 48) / 32 = 1 to (100 + 48) / 32 = 4, and anything in columns 1 to 4 could
    // claim.
    PointClass topLeft{(x - kReach) / theCellSize.x, (y - kReach) / theCellSize.y};
    PointClass bottomRight{(x + kReach) / theCellSize.x, (y + kReach) / theCellSize.y};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    for (int32_t cy = topLeft.y; cy <= bottomRight.y; ++cy) {
        for (int32_t cx = topLeft.x; cx <= bottomRight.x; ++cx) {
            MapCellClass* cell = theMapGrid->GetCell(cx, cy);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                const auto* claimer = static_cast<const GameObjectClass*>(item);
                PlayerClass* owner = claimer->owner;
                // The kind test ignores the category and skips every object of kind 60, so a
                // carrier passing by on its way to one monument cannot claim another.
                if (!owner || owner->sideCode != Side::Vizidu || claimer->kind == kCarrier) {
                    continue;
                }
                // An owner without the carrier's kind cannot call one: its objects claim
                // nothing.
                ObjectKindClass* carrierKind =
                    thePlayerList->GetKindOfPlayer(owner->networkId, AirCraft, kCarrier);
                if (!carrierKind) {
                    continue;
                }
                // Played only after the carrier's kind is found, so a claim that comes to nothing
                // stays silent.
                if (theSoundManager) {
                    theSoundManager->Play("PowerUp.wav", 1);
                }
                const int32_t pointX = monument->posX;
                // The carrier is sent to a point 48 pixels above the monument's position: for posY
                // 300 that is 252.
                const int32_t pointY = monument->posY - kReach;
                const PointClass start = GameRuleClass::GetMapExitPoint(pointX, pointY);
                const uint32_t id =
                    theObjectIdCounter ? static_cast<uint32_t>(theObjectIdCounter->GetNextId()) : 0;
                auto* carrier = new GameObjectClass(
                    id, AirCraft, kCarrier, carrierKind, 0, start.x, start.y,
                    static_cast<uint32_t>(owner->localFlag), owner, kSaucerRun, LifeState::Arriving, 0,
                    static_cast<int16_t>(pointX), static_cast<int16_t>(pointY), owner->colour);
                carrierKind->AddToList(carrier);
                monument->counter = 1;
                // The old links go first so that the carrier is the only one, and IsCarrierInPlace
                // gets it when it asks for the linked object.
                monument->links->DeleteAll();
                monument->links->AddTail(NewReferenceTo(carrier));
                // Leaves all three loops, so the first claimer in row order, from the top left,
                // wins and one carrier comes.
                return;
            }
        }
    }
}

int RecoverMonumentsConditionClass::IsCarrierInPlace(const GameObjectClass* monument)
{
    constexpr int16_t kSaucerRunStep = 178;
    const GameObjectClass* carrier = GameRuleClass::GetLinkedObject(monument);
    if (!carrier || carrier->step != kSaucerRunStep || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    // The centre is in pixels and the target in cells, hence the division. With 32-pixel cells, a
    // centreX from 320 to 351 would match targetX 10.
    return carrier->centreX / theCellSize.x == carrier->targetX &&
                   carrier->centreY / theCellSize.y == carrier->targetY
               ? 1
               : 0;
}

void LastAllianceConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    // Losing needs an active remote player as well. Without one, a local player who owns nothing
    // goes on to the enemy count below.
    if (Q(local, {Building, SeaBuilding, Vehicle, Infantry, AirCraft, Ship}) == 0 &&
        thePlayerList->HasActiveRemotePlayer()) {
        state = EndState::Lost;
        return;
    }
    int16_t enemies = 0;
    ForOthers(local, [&](const PlayerClass* p) {
        // Allies and players no longer present do not hold up the win: an ally with 12 objects and
        // an enemy with none give 0 enemies.
        if (!local->IsAlly(p) && thePlayerList->IsPlayerPresent(p)) {
            enemies = static_cast<int16_t>(enemies +
                                           Q(p, {Building, SeaBuilding, Vehicle, Infantry, AirCraft, Ship}));
        }
    });
    if (enemies == 0) {
        state = EndState::Won;
    }
}

void EliminateUnitsConditionClass::Evaluate()
{
    PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    constexpr int32_t kSiegeMission = 8;
    constexpr int16_t kSiegeGun = 180;
    constexpr uint16_t kSilentTicks = 150;
    if (theMissionNumber == kSiegeMission) {
        // The gun that has stopped firing for a while falls by itself.
        if (const ObjectKindClass* gun = local->GetObjectKind(Building, kSiegeGun)) {
            GameObjectClass* first = gun->GetFirstObject();
            // The limit is exclusive: at 150 ticks the gun stands, at 151 it falls. Only the first
            // gun of the kind is looked at on each evaluation.
            if (first && first->ticksSinceVolley > kSilentTicks) {
                first->hitPoints = 0;
            }
        }
    }
    // Buildings are in neither list, so the fall of the gun above does not affect this verdict.
    LoseOrWin(state, local, {Vehicle, Infantry, AirCraft, Ship}, {Vehicle, Infantry, AirCraft, Ship});
}

void DestroyBioLabConditionClass::Evaluate()
{
    const PlayerClass* local = LocalWhileRunning(*this);
    if (!local) {
        return;
    }
    if (Q(local, {SeaBuilding, Building}) == 0) {
        state = EndState::Lost;
    } else if (!HasScenery({1171}) && QOthers(local, {Building, SeaBuilding}) == 0) {
        // Both must hold: with the scenery gone but one enemy building or sea building left, the
        // game goes on.
        state = EndState::Won;
    }
}
