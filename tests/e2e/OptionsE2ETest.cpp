// The options on the real engine with the shipped menus, bindings and plug-ins, driven by keys
// through the fake keyboard as a player presses them: from the main menu into the options,
// player 2's thrust moved to another key, the bindings file written, and that key thrusting
// player 2's ship in the next match while the old one no longer does. Drawn by SDL's software
// renderer; the options screen's picture is left in the build's tests folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/EventDispatcher.h"
#include "engine/GameModeEntry.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "interfaces/ShipFlag.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

constexpr int kFrameMs = 20;
constexpr int kOldThrust = 17;  // W: player 2's thrust as shipped
constexpr int kNewThrust = 34;  // G: bound to nothing as shipped
const std::string kOptions = "./data/GUI/menus/options_menu.xml";

// How often player 2's thrust was pressed, as the ships hear it.
class ThrustPresses final : public EventListener {
public:
    ThrustPresses() { EventDispatcher::Instance().AddListener(this); }
    ~ThrustPresses() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == ActionEvent(P2_THRUST, 1)) ++count;
    }
    int count = 0;
};

class OptionsE2E : public ::testing::Test {
protected:
    GuiManager& gui() { return *game.engine.GetGuiManager(); }
    // Frames with the key held; answers whether player 2's ship thrust meanwhile.
    bool ThrustsWhileHeld(int key) {
        bool thrust = false;
        game.input.PressKey(key);
        for (int t = 0; t < 400; t += kFrameMs) {
            game.Step(kFrameMs);
            thrust = thrust || game.engine.GetShipFlag(SHIP_THRUST, 1);
        }
        game.input.ReleaseKey(key);
        for (int t = 0; t < 200; t += kFrameMs) game.Step(kFrameMs);
        return thrust;
    }

    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .intro = true}};
    GameEngine& engine = game.engine;
};

}  // namespace

TEST_F(OptionsE2E, PlayerTwosThrustReboundInTheOptionsIsSavedAndThrustsInTheNextMatch) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
#ifdef QUORVEL_DEVELOPER
    GTEST_SKIP() << "that build starts in the map editor, whose menus lead to no options";
#endif
    ASSERT_TRUE(game.StepUntil([&] { return gui().GetMenuFile() == GuiManager::kMainMenu; }, 4000));

    // Down to OPTIONS and in.
    while (game.FocusedAction() != BUTTON_OPTIONS && game.FocusedAction() != -1) game.Tap(KEY_DOWN);
    game.Tap(KEY_ENTER);
    ASSERT_EQ(gui().GetMenuFile(), kOptions);
    ASSERT_EQ(game.FocusedAction(), BUTTON_CONTROLS);

    // CONTROLS, one step right to player 2's thrust, Enter: the button waits with its mark.
    game.Tap(KEY_ENTER);
    game.Tap(KEY_RIGHT);
    ASSERT_EQ(game.FocusedAction(), BUTTON_BIND_P2_THRUST);
    const MenuButton* button = MenuButton::From(gui().GetFocus());
    EXPECT_EQ(button->GetText(), " W");
    game.Tap(KEY_ENTER);
    EXPECT_TRUE(gui().IsCapturePending());
    EXPECT_EQ(button->GetText(), "|");

    // G, pressed and let go: the new binding, shown and written.
    game.Tap(kNewThrust);
    EXPECT_FALSE(gui().IsCapturePending());
    EXPECT_EQ(button->GetText(), " G");
    EXPECT_EQ(game.FocusedAction(), BUTTON_BIND_P2_THRUST) << "the key never reached the menus";
    ControlBindings saved;
    engine.GetDataLoader()->LoadControls(saved, InputManager::kBindingsFile);
    ASSERT_EQ(saved.count(P2_THRUST), 1u);
    EXPECT_EQ(saved[P2_THRUST].button, static_cast<std::uint32_t>(kNewThrust));
    EXPECT_EQ(saved[P2_THRUST].device, INPUT_DEVICE_KEYBOARD);
    EXPECT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[P1_THRUST].button, 200u) << "the other controls are written as they were";

    // The sound section, one level down, for the picture.
    game.Tap(KEY_ESCAPE);
    EXPECT_EQ(game.FocusedAction(), BUTTON_CONTROLS);
    game.Tap(KEY_RIGHT);
    game.Tap(KEY_ENTER);
    game.Tap(KEY_LEFT);
    for (int t = 0; t < 500; t += kFrameMs) game.Step(kFrameMs);
    const std::string picture = std::string(QUORVEL_RUN_DIR) + "/../tests/options_screen.png";
    EXPECT_TRUE(platform::sdl::SavePng(picture, game.Picture())) << picture;

    // The reset's question, answered no: nothing is reset.
    game.Tap(KEY_ESCAPE);
    game.Tap(KEY_RIGHT);
    game.Tap(KEY_ENTER);
    EXPECT_TRUE(gui().IsResetConfirmShown());
    EXPECT_EQ(game.FocusedAction(), BUTTON_RESET_NO);
    for (int t = 0; t < 200; t += kFrameMs) game.Step(kFrameMs);
    const std::string question = std::string(QUORVEL_RUN_DIR) + "/../tests/options_reset_question.png";
    EXPECT_TRUE(platform::sdl::SavePng(question, game.Picture())) << question;
    const int firsttime = engine.GetSettings().firsttime;
    game.Tap(KEY_ENTER);
    EXPECT_FALSE(gui().IsResetConfirmShown());
    EXPECT_EQ(game.FocusedAction(), BUTTON_RESET_PROGRESS);
    EXPECT_EQ(engine.GetSettings().firsttime, firsttime);

    // Back to the main menu, and a match for two people on the keyboard.
    game.Tap(KEY_ESCAPE);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kMainMenu);
    gui().ClearScreen();
    gui().PostAnnouncerStrip(false);
    engine.SetCurrentMode(kQuickMatchModeKey);
    ASSERT_NE(engine.GetCurrentMode(), nullptr);
    engine.SetPlayerCount(2);
    for (int p = 0; p < 2; ++p) engine.GetPlayerStats()->SetComputer(p, false);
    engine.SetMapFile("./maps/hangar.png");
    engine.StartMatch();
    ASSERT_TRUE(game.StepUntil([&] { return gui().IsTipWaiting() && gui().GetContinuePrompt() &&
                                       gui().GetContinuePrompt()->IsVisible(); },
                          3000));
    game.Tap(KEY_SPACE);
    ASSERT_TRUE(game.StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }, 8000));

    ThrustPresses presses;
    EXPECT_TRUE(ThrustsWhileHeld(kNewThrust)) << "G thrusts player 2's ship";
    EXPECT_EQ(presses.count, 1);
    EXPECT_FALSE(ThrustsWhileHeld(kOldThrust)) << "W no longer does";
    EXPECT_EQ(presses.count, 1);
}
