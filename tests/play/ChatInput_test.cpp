// The chat entry of network games: D opens it (Ctrl+D does not), a line goes to the peers as
// the name, ">" and the text, the sender's own message line stays quiet, the close button ends
// the mode.
#include "PlayTestEnv.h"

#include "core/Globals.h"
#include "media/Palette.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/ChatInput.h"
#include "play/PlayMode.h"
#include "support/ReviewShot.h"
#include "support/ScriptedRun.h"
#include "tools/content/BmpWriter.h"
#include "ui/Button.h"
#include "ui/EditBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test::PlayScene;
using test::ScopedGlobal;

class ChatEntry : public ::testing::Test {
protected:
    ChatEntry()
    {
        scene.AddPlayer(1, 1, PlayerKind::EarthNetwork);
        scene.AddPlayer(2, 0, PlayerKind::EarthNetwork);
        session.playerName = "Ann";
    }

    // One frame of the modes' first two phases.
    void Frame()
    {
        modes.Update();
        modes.ProcessInput();
    }

    // A press and a release at (x, y), a frame each.
    void Click(int32_t x, int32_t y)
    {
        PlayScene::Mouse(x, y, true);
        Frame();
        PlayScene::Mouse(x, y, false);
        Frame();
    }

    // One character a frame, as the main window hands them out.
    void Type(const std::string& keys)
    {
        for (const char c : keys) {
            theCharCode = static_cast<uint8_t>(c);
            Frame();
        }
        theCharCode = 0;
    }

    PlayScene scene{GameMode::Network};
    NetworkSessionClass session;
    ScopedGlobal<NetworkSessionClass*> sessionSet_{theNetworkSession, &session};
    ScopedGlobal<int32_t> charCode_{theCharCode, 0};
    test::PlayFonts fonts_;
    PlayModeClass modes;
};

TEST_F(ChatEntry, DOpensItAndCtrlDLeavesItShut)
{
    ASSERT_NE(modes.chatEntry, nullptr);
    PlayScene::Key('D', true);
    PlayScene::Key(platform::kVkControl, true);
    Frame();
    EXPECT_EQ(modes.mode, kPlayModeNormal) << "Ctrl+D selects the units in view";
    PlayScene::Key(platform::kVkControl, false);
    Frame();
    PlayScene::Key('D', false);
    EXPECT_EQ(modes.mode, kPlayModeChat);
    EXPECT_EQ(modes.chatEntry->editBox->focus, 0) << "opened empty, without the focus";
}

TEST(ChatEntryOffline, OnlyNetworkGamesHaveIt)
{
    PlayScene scene(GameMode::Skirmish);
    scene.AddPlayer(1, 1);
    PlayModeClass modes;
    EXPECT_EQ(modes.chatEntry, nullptr);
    PlayScene::Key('D', true);
    modes.Update();
    PlayScene::Key('D', false);
    EXPECT_EQ(modes.mode, kPlayModeNormal);
}

TEST_F(ChatEntry, ALineGoesToThePeersAsNameAndTextAndTheEntryStaysOpen)
{
    PlayScene::Key('D', true);
    Frame();
    PlayScene::Key('D', false);
    ASSERT_EQ(modes.mode, kPlayModeChat);
    Type("ab\r");
    EXPECT_TRUE(scene.services.game.queued.empty()) << "without the focus the keys go nowhere";

    Click(150 + 25 + 10, 150 + 40 + 10);
    ASSERT_EQ(modes.chatEntry->editBox->focus, 1);
    // The entry starts in Hangul: "gksrmf" is 한글.
    Type("gksrmf\r");
    ASSERT_EQ(scene.services.game.queued.size(), 1u);
    const std::string johab = platform::KscToJohab(platform::Utf8ToKsc("한글"));
    EXPECT_EQ(scene.services.game.queued[0], PackMessage(MsgChat, {}, "Ann>" + johab));
    EXPECT_EQ(scene.messageLine.visible, 0) << "the sender does not see his own line";
    EXPECT_EQ(modes.mode, kPlayModeChat);

    // An empty line still goes out: the name and ">" alone.
    Type("\r");
    ASSERT_EQ(scene.services.game.queued.size(), 2u);
    EXPECT_EQ(scene.services.game.queued[1], PackMessage(MsgChat, {}, "Ann>"));

    Click(150 + 156 + 10, 150 + 68 + 10);
    EXPECT_EQ(modes.mode, kPlayModeNormal);
    // Opening again starts with an empty line.
    PlayScene::Key('D', true);
    Frame();
    PlayScene::Key('D', false);
    ASSERT_EQ(modes.mode, kPlayModeChat);
    EXPECT_EQ(modes.chatEntry->editBox->GetText(), "");
}

// The entry drawn over the map with the default content, kept beside the build for review.
TEST_F(ChatEntry, ThePanelIsKeptForReview)
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    ASSERT_NE(tmp, nullptr);
    platform::MakeDirectories(tmp);
    PlayScene::Key('D', true);
    Frame();
    PlayScene::Key('D', false);
    Click(185, 200);
    Type("gksrmf");
    // The close button's glow, drawn only while the mouse is over it.
    PlayScene::Mouse(20, 20);
    scene.back.Fill(12);
    modes.chatEntry->Draw();
    EXPECT_NE(scene.back.At(150 + 155, 150 + 67), 102);
    PlayScene::Mouse(150 + 170, 150 + 75);
    scene.back.Fill(12);
    modes.chatEntry->Draw();
    EXPECT_EQ(scene.back.At(150 + 155, 150 + 67), 102);
    ASSERT_TRUE(test::KeepForReview(scene.back, "chat-entry", kMissionPaletteName));
}

} // namespace
