// What the play screen's tests share: the test content's sprite catalogue with its in-game
// sets over a guarded back buffer, the input with its key table set by hand, a message line,
// the world's managers with a player list of the game mode asked for, a frame clock, and a
// command sender that records what would reach the peers, and recording services under
// the network session.
#pragma once

#include "core/FrameClock.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/WindowDefine.h"
#include "media/FontManager.h"
#include "media/Input.h"
#include "play/PlayScreen.h"
#include "play/control/CommandSender.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "session/RecordingServices.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Every send as one line ("SendClick 12 36"), in call order; `onSend` runs first when set.
class RecordingSender : public CommandSenderClass {
public:
    RecordingSender() : set_(theCommandSender, this) {}
    std::vector<std::string> lines;
    std::function<void(const std::string&)> onSend;

    void Log(const std::string& line)
    {
        if (onSend) {
            onSend(line);
        }
        lines.push_back(line);
    }
    static std::string N(int64_t v) { return " " + std::to_string(v); }

    void SendBoxSelect(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        Log("SendBoxSelect" + N(a) + N(b) + N(c) + N(d));
    }
    void SendBoxSelectAdd(int32_t, int32_t, int32_t, int32_t) override { Log("SendBoxSelectAdd"); }
    void SendSelectInView(int32_t, int32_t, int32_t, int32_t) override { Log("SendSelectInView"); }
    void SendClick(int32_t x, int32_t y) override { Log("SendClick" + N(x) + N(y)); }
    void SendToggleSelect(int32_t, int32_t) override { Log("SendToggleSelect"); }
    void SendSelectAllUnits() override { Log("SendSelectAllUnits"); }
    void SendSelectAllInfantry() override { Log("SendSelectAllInfantry"); }
    void SendSelectAllVehicles() override { Log("SendSelectAllVehicles"); }
    void SendSelectAllAircraft() override { Log("SendSelectAllAircraft"); }
    void SendSelectAllShips() override { Log("SendSelectAllShips"); }
    void SendSelectSameKind() override { Log("SendSelectSameKind"); }
    void SendDeselectAll() override { Log("SendDeselectAll"); }
    void SendStoreGroup(int16_t) override { Log("SendStoreGroup"); }
    void SendRecallGroup(int16_t) override { Log("SendRecallGroup"); }
    void SendBuildItemClick(int16_t c, int16_t k) override { Log("SendBuildItemClick" + N(c) + N(k)); }
    void SendBuildItemCancel(int16_t c, int16_t k) override { Log("SendBuildItemCancel" + N(c) + N(k)); }
    void SendPlaceBuilding(int32_t, int32_t, int32_t, int32_t) override { Log("SendPlaceBuilding"); }
    void SendAirDrop(int32_t x, int32_t y) override { Log("SendAirDrop" + N(x) + N(y)); }
    void SendCancelTarget() override { Log("SendCancelTarget"); }
    void SendCancelPlacement() override { Log("SendCancelPlacement"); }
    void SendRepairModeOn() override { Log("SendRepairModeOn"); }
    void SendRepairModeOff() override { Log("SendRepairModeOff"); }
    void SendSellModeOn() override { Log("SendSellModeOn"); }
    void SendSellModeOff() override { Log("SendSellModeOff"); }
    void SendAttackPosition(int32_t, int32_t) override { Log("SendAttackPosition"); }
    void SendScatter() override { Log("SendScatter"); }
    void SendWaypoint(uint32_t, int32_t, int32_t) override { Log("SendWaypoint"); }
    void SendPatrol(int32_t, int32_t) override { Log("SendPatrol"); }
    void SendStop() override { Log("SendStop"); }
    void SendHold() override { Log("SendHold"); }
    void SendAttackMove(int32_t, int32_t) override { Log("SendAttackMove"); }
    void SendGameSpeed() override { Log("SendGameSpeed"); }
    void SendChat(const std::string&) override { Log("SendChat"); }
    void SendJoinTeam(uint32_t other, uint32_t state) override { Log("SendJoinTeam" + N(other) + N(state)); }
    void SendAllianceState(uint32_t, uint32_t, uint32_t) override { Log("SendAllianceState"); }
    void SendPlayerDefeated(const std::string&, int32_t, uint8_t) override { Log("SendPlayerDefeated"); }

private:
    ScopedGlobal<CommandSenderClass*> set_;
};

// The managers and pictures a play screen and its panels need, over a back buffer of 0.
class PlayScene {
public:
    explicit PlayScene(int32_t gameMode = GameMode::SinglePlayer) : target_(theTargetDir, ContentDir())
    {
        theInput = new InputClass;
        theSpriteCatalog = new SpriteCatalogClass;
        theSpriteCatalog->LoadGameSprites();
        thePlayerList->gameMode = gameMode;
    }
    ~PlayScene()
    {
        delete theSpriteCatalog;
        theSpriteCatalog = nullptr;
        delete theInput;
        theInput = nullptr;
    }
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    // The mouse and buttons as the controls read them at their next poll.
    static void Mouse(int32_t x, int32_t y, bool left = false, bool right = false)
    {
        theInput->cursorX = x;
        theInput->cursorY = y;
        theInput->leftButton = left ? 1 : 0;
        theInput->rightButton = right ? 1 : 0;
    }
    static void Key(int32_t vk, bool down) { theInput->keyTable[vk] = down ? static_cast<uint8_t>(vk) : 0; }

    // A player of the list: local or not, of the player code given.
    PlayerClass* AddPlayer(int32_t networkId, int32_t local, int32_t code = PlayerKind::EarthPlayer)
    {
        PlayerSetupRecord record;
        record.playerCode = code;
        record.networkId = networkId;
        record.name = "P" + std::to_string(networkId);
        record.sideCode = Side::Earth;
        record.localFlag = local;
        record.colour = static_cast<uint8_t>(networkId % 8);
        return thePlayerList->AddPlayer(record);
    }

    BackBuffer back{0};
    WorldManagers world;
    // What a network session's queued messages reach.
    RecordingServices services;
    MessageLineClass messageLine;
    FrameClockClass frameClock;

private:
    ScopedGlobal<std::string> target_;
    ScopedGlobal<MessageLineClass*> lineSet_{theMessageLine, &messageLine};
    ScopedGlobal<FrameClockClass*> clockSet_{theFrameClock, &frameClock};
    ScopedGlobal<ScreenClass*> play_{thePlayScreen, nullptr};
    ScopedGlobal<int32_t> paused_{theGamePaused, 0};
    ScopedGlobal<uint32_t> turn_{theTurnNumber, 0};
    ScopedGlobal<int32_t> countdown_{theGameEndCountdown, 0};
    ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    ScopedGlobal<int16_t> requested_{theRequestedGameSpeed, 0};
};

// A press in one frame and the release in the next over `control` (a menu, a page: anything
// that polls the input in Update), the cursor then moved out of the way.
template <class Control> void Click(Control& control, int32_t x, int32_t y)
{
    PlayScene::Mouse(x, y, true);
    control.Update();
    PlayScene::Mouse(x, y);
    control.Update();
    PlayScene::Mouse(600, 460);
}

// A click just inside a button's top left corner.
template <class Control, class Button> void ClickButton(Control& control, const Button& button)
{
    Click(control, button.x + 3, button.y + 3);
}

// The default content's fonts in theFontManager while it lives, the glyph tables put back
// afterwards.
class PlayFonts {
public:
    PlayFonts() : target_(theTargetDir, ContentDir()), shadow_(theTextShadowColour)
    {
        theFontManager = new FontManagerClass(kHangulFontName, kEnglishFontName, nullptr);
    }
    ~PlayFonts()
    {
        delete theFontManager;
        theFontManager = nullptr;
        saved_.Restore();
        theTextShadowColour = shadow_;
    }
    PlayFonts(const PlayFonts&) = delete;
    PlayFonts& operator=(const PlayFonts&) = delete;

private:
    ScopedGlobal<std::string> target_;
    GlyphTablesCopy saved_;
    uint8_t shadow_;
};

// The definition of the main map window over the map area.
inline WindowDefineClass MainMapDefinition()
{
    WindowDefineClass d;
    d.WindowName = "MapOneWindow";
    d.StartX = 0;
    d.StartY = 19;
    d.XSize = 513;
    d.YSize = 461;
    return d;
}

} // namespace test
