// The skirmish set-up page.
#include "frontend/SkirmishSetupPage.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/Vocabulary.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "net/slots/PlayerSlotList.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/ListBox.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <string>

namespace {

// Request fields of a skirmish start.
constexpr int32_t kStartSkirmish = 15;
// Serves as the mission number of every skirmish and as the map number when no scenario is chosen.
constexpr int32_t kSkirmishMission = 1000;

// Pictures (row 11 of the menu picture set) and where they stand.
constexpr int32_t kPictureRow = 11;
constexpr int32_t kButtonUnlit = 3;
constexpr int32_t kButtonLit = 4;
constexpr int32_t kSetUpBackground = 1;
constexpr int32_t kStartX = 513;
constexpr int32_t kStartY = 348;
constexpr int32_t kPreviousX = 500;
constexpr int32_t kPreviousY = 383;

// Together with IsEarthArmy this splits the eight armies into two groups of four; a code outside
// both lists gives 0 from each.
int IsViziduArmy(int32_t side)
{
    return side == 350 || side == 360 || side == 370 || side == 380 ? 1 : 0;
}

int IsEarthArmy(int32_t side)
{
    return side == 390 || side == 400 || side == 410 || side == 420 ? 1 : 0;
}

} // namespace

SkirmishSetupPageClass::SkirmishSetupPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", kPreviousX, kPreviousY, 81, 26, 1)),
      startButton(std::make_unique<TextButtonClass>(0, "START", kStartX, kStartY, 61, 28, 0)),
      playerRows(std::make_unique<PlayerSlotListClass>(52, 149, 240, 22)),
      levelSlider(std::make_unique<ScrollControlClass>(117, 20, 342, 381, nullptr, 1)),
      opponentsSlider(std::make_unique<ScrollControlClass>(120, 20, 210, 381, nullptr, 1)),
      startUnitsSlider(std::make_unique<ScrollControlClass>(118, 20, 65, 381, nullptr, 1)),
      scenarioList(std::make_unique<ScenarioListBoxClass>(390, 155, 180, 22, 576, 145, 20, 131, 5)),
      owner(owner)
{
    // Starting positions: level 50, one opponent (position 0) and 3 for the start units (position
    // 2). The last two are read as position + 1 everywhere.
    levelSlider->SetCount(100);
    levelSlider->Scroll(50);
    opponentsSlider->SetCount(5);
    opponentsSlider->Scroll(0);
    startUnitsSlider->SetCount(6);
    startUnitsSlider->Scroll(2);
    // The last argument is the row's player id, and id 0 marks the local player. The two rows
    // match the opponents slider's starting position; changing one means changing the other.
    playerRows->AddSlot("MY", kDefaultRowArmies[0], kDefaultRowArmies[0], 1, 0);
    playerRows->AddSlot("OPP1", kDefaultRowArmies[1], 0, 1, 1);
}

SkirmishSetupPageClass::~SkirmishSetupPageClass() = default;

void SkirmishSetupPageClass::Update()
{
    if (previousButton->IsClicked()) {
        frontend::RequestPaletteEffect(7);
        owner->currentPage = owner->GetPage(kMainMenuPage);
    } else if (startButton->IsClicked()) {
        // The request, the mission and map numbers and the players are all set in the same frame,
        // and the return leaves the controls untouched after that.
        theStateRequest.type = kStartSkirmish;
        theStateRequest.parameter = 2;
        theStateRequest.subType = 4;
        theStateRequest.value1 = 2;
        theStateRequest.value2 = startUnitsSlider->GetPosition() + 1;
        theMissionNumber = kSkirmishMission;
        // -1 stands for no scenario, either because no row is selected or because the list gave
        // that id; the map number then falls back to 1000.
        const int32_t scenario = scenarioList->GetSelectedRow() ? scenarioList->GetSelectedScenarioId() : -1;
        theMapNumber = scenario != -1 ? scenario : kSkirmishMission;
        theStateRequest.value3 = theMissionNumber;
        CreatePlayers();
        return;
    }
    scenarioList->Update();
    playerRows->Update();
    levelSlider->Update();
    // Copied on each frame except the one that starts the game, so a start uses the level set in
    // the frame before.
    theComputerLevel = levelSlider->GetPosition();
    startUnitsSlider->Update();
    // The rows are adjusted only when the slider reports a change.
    if (opponentsSlider->Update()) {
        FollowOpponentsSlider();
    }
}

void SkirmishSetupPageClass::FollowOpponentsSlider()
{
    // `wanted` counts opponents, while `count` also includes the local player's row, so the two
    // agree when count is wanted + 1 and nothing is done.
    const int32_t wanted = opponentsSlider->GetPosition() + 1;
    const int32_t count = playerRows->count;
    if (wanted >= count) {
        // Adds rows up to id `wanted`: at position 3, wanted is 4, and with two rows the ids 2, 3
        // and 4 are added, making five. The limit of 8 holds the table to eight rows.
        for (int32_t i = count; i <= wanted && i < 8; ++i) {
            const int32_t before = playerRows->count;
            // The number comes from the row count before adding, so the third row, with id 2, is
            // named "OPP2".
            const std::string name = before >= 2 ? "OPP" + std::to_string(before) : "OPP";
            playerRows->AddSlot(name, kDefaultRowArmies[i], kDefaultRowArmies[i], 1, i);
        }
    } else if (wanted < count - 1) {
        // Removes from the highest id down, which keeps the remaining ids unbroken from 0: five
        // rows with wanted 2 lose ids 4 and 3. The rows are laid out again once, after the last
        // removal.
        for (int32_t id = count - 1; id >= wanted + 1; --id) {
            playerRows->RemoveSlot(id);
        }
        playerRows->Relayout();
    }
}

int16_t SkirmishSetupPageClass::Result()
{
    // The rows take their input here, apart from their Update; the page itself has no result to
    // report, so it returns 0.
    playerRows->HandleInput();
    return 0;
}

// Turns each row into a setup record, in row order, from the values the rows hold at that moment.
// Without a player list it does nothing.
void SkirmishSetupPageClass::CreatePlayers()
{
    if (!thePlayerList) {
        return;
    }
    thePlayerList->gameMode = GameMode::Skirmish;
    for (ObjectBaseClass* item : *playerRows) {
        const auto* row = static_cast<const PlayerSlotClass*>(item);
        PlayerSetupRecord record;
        record.sideCode = row->GetArmyValue();
        record.colour = static_cast<uint8_t>(row->GetColourValue());
        record.networkId = row->playerId;
        record.name = row->nameBox->caption;
        // Row 0 is the one local player; the rest are computers, as the player codes below also
        // assume.
        record.localFlag = row->playerId == 0 ? 1 : 0;
        // The army decides alien or earth, and the id decides player or computer: side 380 in row
        // 2 is AlienComputer, side 400 in row 0 is EarthPlayer. A code in neither group becomes
        // EarthComputer, even in row 0.
        if (IsViziduArmy(record.sideCode)) {
            record.playerCode = row->playerId == 0 ? PlayerKind::AlienPlayer : PlayerKind::AlienComputer;
        } else {
            record.playerCode = IsEarthArmy(record.sideCode) && row->playerId == 0
                                    ? PlayerKind::EarthPlayer
                                    : PlayerKind::EarthComputer;
        }
        thePlayerList->AddPlayer(record);
    }
}

void SkirmishSetupPageClass::Draw()
{
    frontend::DrawMenuPicture(0, 0, kSetUpBackground, 0, 0);
    frontend::DrawMenuPicture(kPictureRow, frontend::IsHovered(*startButton) ? kButtonLit : kButtonUnlit, 0,
                              kStartX, kStartY);
    frontend::DrawMenuPicture(kPictureRow, frontend::IsHovered(*previousButton) ? kButtonLit : kButtonUnlit,
                              1, kPreviousX, kPreviousY);
    frontend::DrawMenuPicture(kPictureRow, 0, 0, 272, 52);
    frontend::DrawMenuPicture(kPictureRow, 1, 0, 39, 104);
    frontend::DrawMenuPicture(kPictureRow, 1, 1, 374, 101);
    frontend::DrawMenuPicture(kPictureRow, 2, 0, 61, 332);
    // The controls are drawn after the pictures they stand on; drawn earlier, they would be
    // covered.
    scenarioList->Draw();
    levelSlider->DrawWalkerScrollbar();
    opponentsSlider->DrawWalkerScrollbar();
    startUnitsSlider->DrawWalkerScrollbar();
    playerRows->Draw();
    if (theFontManager) {
        // Shows position + 1, the same number that START puts in the request.
        theFontManager->DrawInt(132, 350, startUnitsSlider->GetPosition() + 1, kNormalTextColour, kTextPlain);
        theFontManager->DrawInt(284, 350, opponentsSlider->GetPosition() + 1, kNormalTextColour, kTextPlain);
    }
}
