// The road from the main menu to a match on the engine with the game's front end, on the fake
// screen and a manual clock: the mode list and its pages, the player counts a mode allows, the
// characters chosen in turn with only the chooser's pad acting, and the level selection, with the
// shipped menu files and modes made in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "frontend/ButtonAction.h"
#include "frontend/CharacterPictures.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/Widget.h"
#include "gamemodes/DefaultMode.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The screen the mode list is built on; the page tests check that every paging step leaves the
// menu on this file.
const std::string kModeScreen = "./data/GUI/menus/mode_select_menu.xml";
const std::string kCountScreen = "./data/GUI/menus/select_num_players.xml";
// Written with no leading "./" because it goes through the run folder's Write; OpenLevels replaces
// it with each test's own level list.
const std::string kLevelListFile = "data/GUI/menus/LevelSelect/LevelList.xml";
// The trophy picture every TestMode carries; the one-player list test finds it as the name of each
// trophy beside a place.
const std::string kTrophy = "./data/Trophies/goldsmall.png";

// A mode of the test's own, standing in for a plug-in: its icon names it.
class TestMode final : public DefaultMode {
public:
    // The tag ends up in both pictures, "icon-12" and "focused-12" for tag "12". Shown reads a
    // place's mode back by dropping the five characters of "icon-", so any mode it reads needs a
    // numeric tag.
    TestMode(GameEngine& engine, const std::string& tag) : DefaultMode(&engine) {
        icon_ = "icon-" + tag;
        iconFocused_ = "focused-" + tag;
        trophyImage_ = kTrophy;
    }
    // The first flag puts the mode on the one-player list and the second on the versus list: mode
    // 2 in the trophy test, set (true, false), appears only on the first. Each setter returns the
    // mode so calls chain.
    TestMode& Lists(bool single, bool versus) {
        singleList_ = single;
        versusList_ = versus;
        return *this;
    }
    // The limits the player-count screen offers from and clamps a chosen count to.
    TestMode& Players(int min, int max) {
        minPlayers_ = min;
        maxPlayers_ = max;
        return *this;
    }
    // On, the character selection leads to the level selection; off, the match starts as soon as
    // the last player has chosen.
    TestMode& LevelSelect(bool on) {
        usesLevelSelect_ = on;
        return *this;
    }
    // Clears both pictures so the list has to cope with a mode that has nothing to show.
    TestMode& NoIcon() {
        icon_.clear();
        iconFocused_.clear();
        return *this;
    }
};

// Pads the number to two digits: 7 gives "./data/gamemodes/m07.gmd" and 12 gives "m12.gmd", so as
// strings the keys of modes 1 to 99 sort in the order of their numbers ("m7" would sort after
// "m12").
std::string ModeKey(int n) {
    const std::string number = std::to_string(n);
    return "./data/gamemodes/m" + std::string(2 - std::min<std::size_t>(2, number.size()), '0') + number + ".gmd";
}

class Selection : public ::testing::Test {
protected:
    // The tests expect the lists to hold just the modes they add, so the plug-ins are unloaded
    // before anything is added; the looping tests do the same before each case.
    Selection() { rig.engine.UnloadPlugins(); }

    // Registers the mode under its padded key with no second entry and hands back the mode for
    // chaining.
    TestMode& AddMode(int n) {
        auto* mode = new TestMode(rig.engine, std::to_string(n));
        rig.engine.GetModeMap()[ModeKey(n)] = GameModeEntry{mode, nullptr};
        return *mode;
    }
    // Modes 1 to count, each listed on both paths unless named in unlisted.
    void AddModes(int count, const std::vector<int>& unlisted = {}) {
        // Numbers from 1, matching the numbers Shown reads back from the icons.
        for (int n = 1; n <= count; ++n) {
            const bool listed = std::find(unlisted.begin(), unlisted.end(), n) == unlisted.end();
            AddMode(n).Lists(listed, listed);
        }
    }
    // Number 99 stays clear of the 1 to 13 the list tests use. The mode becomes the current one,
    // which the player-count, character and level screens read.
    TestMode& CurrentMode(int min, int max, bool levels) {
        TestMode& mode = AddMode(99).Players(min, max).LevelSelect(levels);
        rig.engine.SetCurrentMode(ModeKey(99));
        return mode;
    }

    // The children of the current screen's root in file order; with no screen loaded there are
    // none.
    std::vector<Widget*> Items() {
        return gui.GetScreenRoot() ? gui.GetScreenRoot()->GetChildren() : std::vector<Widget*>{};
    }
    // Gives the first button carrying the action, or nullptr, which the tests take as "not offered
    // on this screen".
    MenuButton* Button(int action) {
        for (Widget* item : Items()) {
            MenuButton* button = MenuButton::From(item);
            if (button && button->GetAction() == action) return button;
        }
        return nullptr;
    }
    // The numbers of the modes in the list's places, in place order; blank places left out.
    std::vector<int> Shown() {
        // Blank places carry BUTTON_NONE, so asking for BUTTON_MODE_1 to BUTTON_MODE_6 by action
        // skips them and keeps the filled places in order.
        std::vector<int> shown;
        for (int action = BUTTON_MODE_1; action <= BUTTON_MODE_6; ++action) {
            if (const MenuButton* button = Button(action)) shown.push_back(std::stoi(button->GetImage().substr(5)));
        }
        return shown;
    }
    // Counts buttons with no action and no picture, the form a place takes when no mode is left to
    // fill it; the bool adds as 0 or 1.
    int BlankButtons() {
        int blank = 0;
        for (Widget* item : Items()) {
            const MenuButton* button = MenuButton::From(item);
            blank += button && button->GetAction() == BUTTON_NONE && button->GetImage().empty();
        }
        return blank;
    }
    // A trophy is told apart as a widget that is no button and is 100 wide in frame and 100 high
    // in texture; on the versus list such widgets remain but with empty names.
    std::vector<Widget*> Trophies() {
        std::vector<Widget*> trophies;
        for (Widget* item : Items()) {
            if (!MenuButton::From(item) && item->GetFrameWidth() == 100 && item->GetTextureSize().y == 100) {
                trophies.push_back(item);
            }
        }
        return trophies;
    }
    std::string GameLog() { return rig.folder.Read("logs/GameLog.txt"); }
    // Starts each new search one character past the last find, so overlapping matches count: "aa"
    // occurs twice in "aaa". The tests use it to require a log line exactly once.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // Sends a press and then a release, as a real keystroke arrives; the level selection's Enter
    // acts only on the release.
    void Press(std::uint32_t key) {
        for (const int state : {INPUT_PRESSED, INPUT_RELEASED}) {
            const InputEvent input{.button = key, .state = state};
            gui.OnEvent(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
        }
    }
    // A stick pushed right and let go on a pad.
    void PadRight(int pad) {
        for (const int state : {INPUT_PRESSED, INPUT_RELEASED}) {
            const InputEvent input{.button = PAD_AXIS_X, .state = state, .deviceNumber = pad, .value = 1};
            gui.OnEvent(GameEvent(PLAYER_GAMEPAD_INPUT, &input));
        }
    }
    // Gives -1 when the focus is not on a menu button.
    std::int32_t Focused() {
        const MenuButton* button = MenuButton::From(gui.GetFocus());
        return button ? button->GetAction() : -1;
    }
    // Gives nullptr once the character selection has been torn down, which the match-start checks
    // depend on.
    Sprite* Item(std::int32_t type) { return gui.GetCharacterItem(type); }

    fakes::EngineHarness rig;
    // Bound from rig's engine, so it must stay declared after rig: members are built in
    // declaration order.
    GuiManager& gui = *rig.engine.GetGuiManager();
};

// ---- the mode list ------------------------------------------------------------------------------

struct PageCase {
    // Shown in the trace so a failure names its case.
    const char* name;
    int modes;
    // Modes kept off both lists though still loaded.
    std::vector<int> unlisted;
    // Switches to the versus list after the one-player button, keeping whatever page was in force.
    bool versus;
    std::vector<int> pages;  // +1 the next page, -1 the previous one, in order
    int offset;              // the page in force afterwards
    std::vector<int> shown;  // the modes in the places
};

TEST_F(Selection, TheModeListPagesOverEveryLoadedModeAndHoldsThePageWithinTheList) {
    // Pages run over all loaded modes, six to a page, not over listed ones: with eight loaded and
    // mode 3 unlisted, page 0 fills its six places with 1, 2, 4, 5, 6 and 7, while page 1 starts
    // at the seventh loaded mode and shows 7 and 8. Next from the last page stays put: twelve
    // modes make exactly two pages, so a second next keeps offset 1.
    const PageCase cases[] = {
        {"four, one unlisted, next falls back", 4, {2}, false, {+1}, 0, {1, 3, 4}},
        {"six, next falls back", 6, {}, true, {+1}, 0, {1, 2, 3, 4, 5, 6}},
        {"seven, the second page", 7, {}, true, {+1}, 1, {7}},
        {"seven, past the end", 7, {}, true, {+1, +1, +1}, 1, {7}},
        {"twelve, page two falls back", 12, {}, false, {+1, +1}, 1, {7, 8, 9, 10, 11, 12}},
        {"thirteen, the last page", 13, {}, false, {+1, +1, +1}, 2, {13}},
        {"thirteen, back a page", 13, {}, true, {+1, +1, -1}, 1, {7, 8, 9, 10, 11, 12}},
        {"thirteen, never below the first", 13, {}, true, {-1, -1}, 0, {1, 2, 3, 4, 5, 6}},
        {"an unlisted mode among the first six", 8, {3}, true, {}, 0, {1, 2, 4, 5, 6, 7}},
        {"the seventh shows again on page two", 8, {3}, true, {+1}, 1, {7, 8}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's modes go, so each case's list holds only its own.
        rig.engine.UnloadPlugins();
        AddModes(c.modes, c.unlisted);
        // The single path's own button starts at the first page; the versus button keeps the page.
        gui.DoAction(BUTTON_SINGLE_MODE_SELECT);
        if (c.versus) gui.DoAction(BUTTON_MULTIPLAYER);
        // A positive entry is a next and a negative one a previous; previous on the first page
        // keeps offset 0.
        for (const int page : c.pages) gui.DoAction(page > 0 ? BUTTON_MODE_LIST_NEXT : BUTTON_MODE_LIST_PREV);
        EXPECT_EQ(gui.GetMenuFile(), kModeScreen);
        EXPECT_EQ(gui.GetModeListOffset(), c.offset);
        EXPECT_EQ(Shown(), c.shown);
        // Every place not filled stays as a blank button: one mode on the page leaves five.
        EXPECT_EQ(BlankButtons(), 6 - static_cast<int>(c.shown.size())) << "the places left over";
        for (std::size_t place = 0; place < c.shown.size(); ++place) {
            // The keys the screen keeps are in place order, the order the place buttons later look
            // them up by.
            EXPECT_EQ(gui.GetModeKeys()[place], ModeKey(c.shown[place]));
        }
        // Clears the widgets this case's screens removed before the next case builds its own.
        rig.engine.PurgeRemovedObjects();
    }
}

TEST_F(Selection, TheOnePlayerListStandsTrophiesBesideTheModesAndTheVersusListLeavesThemEmpty) {
    AddMode(1).Lists(true, true);
    AddMode(2).Lists(true, false).Players(1, 1);
    gui.DoAction(BUTTON_SINGLE_MODE_SELECT);
    ASSERT_EQ(Shown(), (std::vector<int>{1, 2}));
    std::vector<Widget*> trophies = Trophies();
    ASSERT_EQ(trophies.size(), 2u);
    for (int place = 0; place < 2; ++place) {
        // Each trophy sits 74 to the left of and 18 below its place: a place at (500, 200) puts
        // its trophy at (426, 218).
        const Vec2i slot = Button(BUTTON_MODE_1 + place)->GetPositionInt();
        EXPECT_EQ(trophies[place]->GetName(), kTrophy);
        EXPECT_EQ(trophies[place]->GetPositionInt().x, slot.x - 74);
        EXPECT_EQ(trophies[place]->GetPositionInt().y, slot.y + 18);
    }
    // The one-player path's own pieces are the file's first three items.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Items()[i]->GetName().empty());
    // Its place takes its mode: one player, straight to the character selection.
    gui.DoAction(BUTTON_MODE_2);
    EXPECT_EQ(rig.engine.GetCurrentMode(), rig.engine.FindMode(ModeKey(2)));
    // A one-player-only mode sets the count to one itself instead of going through the count
    // screen.
    EXPECT_EQ(rig.engine.GetPlayerCount(), 1.0);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kCharacterSelectScreen);

    // Back from the character selection, then the versus button, rebuilds the list where the
    // one-player-only mode 2 is left out.
    gui.DoAction(BUTTON_CHAR_SELECT_BACK);
    gui.DoAction(BUTTON_MULTIPLAYER);
    ASSERT_EQ(Shown(), std::vector<int>{1});
    trophies = Trophies();
    ASSERT_EQ(trophies.size(), 1u);
    // The trophy widget is still laid out but carries no picture.
    EXPECT_TRUE(trophies[0]->GetName().empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Items()[i]->GetName().empty()) << "item " << i;
    // Its place leads to the player count.
    gui.DoAction(BUTTON_MODE_1);
    EXPECT_EQ(gui.GetMenuFile(), kCountScreen);
}

TEST_F(Selection, AModeWithoutPicturesOrAListFileWithTooFewPlacesStillGivesAUsableScreen) {
    // A mode with no pictures is still given its place; the log notes it exactly once.
    AddMode(1).Lists(true, true).NoIcon();
    AddMode(2).Lists(true, true);
    AddMode(3).Lists(true, true);
    gui.DoAction(BUTTON_SINGLE_MODE_SELECT);
    EXPECT_EQ(Count(GameLog(), "Game mode has no list picture: " + ModeKey(1)), 1);
    ASSERT_NE(Button(BUTTON_MODE_1), nullptr) << "shown without a picture, and still chosen";
    // The first place takes the focus even though its button has no picture.
    EXPECT_EQ(Focused(), BUTTON_MODE_1);

    // A list file with two places: two modes are shown, the third is not, and nothing breaks.
    rig.folder.Write("data/GUI/menus/short_modes.xml", R"(<menu_screen what_escape_does="25">
  <menu_box image="" coordX="0" coordY="0" width="1024" height="768">
    <box_item box_item_type="4" coordX="100" coordY="100" width="300" height="100" button_type="44" up="-1" down="-1" left="-1" right="-1"/>
    <box_item box_item_type="2" coordX="0" coordY="0" width="10" height="10"/>
    <box_item box_item_type="4" coordX="100" coordY="300" width="300" height="100" button_type="45" up="-1" down="-1" left="-1" right="-1"/>
  </menu_box>
</menu_screen>)");
    // The file carries two button items with a non-button item between them, and its own escape
    // value, which the screen must take over.
    gui.ClearScreen();
    gui.LoadModeScreen("./data/GUI/menus/short_modes.xml");
    EXPECT_NE(Button(BUTTON_MODE_2), nullptr);
    // The second button in the file is still the second place, holding mode 2, though a plain item
    // stands before it.
    EXPECT_EQ(Button(BUTTON_MODE_2)->GetImage(), "icon-2");
    EXPECT_EQ(Button(BUTTON_MODE_3), nullptr);
    EXPECT_EQ(gui.GetModeKeys()[1], ModeKey(2));
    // A file with too few places is noted once and the modes beyond its places are left off.
    EXPECT_EQ(Count(GameLog(), "Mode list has fewer than six places: ./data/GUI/menus/short_modes.xml"), 1);
    EXPECT_EQ(gui.GetWhatEscapeDoes(), 25);
}

// ---- the player count ---------------------------------------------------------------------------

TEST_F(Selection, ThePlayerCountOffersOnlyTheCountsTheModeAllowsAndNeverOne) {
    struct Limits {
        int min, max;
        std::vector<int> offered;
    };
    // One player is never offered on this screen: limits 1 to 3 give 2 and 3, and limits 1 to 1
    // give no count at all, though the way back remains.
    const Limits cases[] = {
        {2, 4, {2, 3, 4}}, {1, 4, {2, 3, 4}}, {3, 4, {3, 4}}, {2, 2, {2}}, {1, 3, {2, 3}}, {1, 1, {}}, {4, 4, {4}},
    };
    for (const Limits& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        rig.engine.UnloadPlugins();
        CurrentMode(c.min, c.max, true);
        // Loaded directly so each case's limits are read from the current mode without going
        // through the mode list.
        gui.LoadPlayerCountScreen(kCountScreen);
        std::vector<int> offered;
        for (int players = 1; players <= 4; ++players) {
            // Takes the count buttons' actions to run on from BUTTON_PLAYERS_1, one per count.
            if (Button(BUTTON_PLAYERS_1 + players - 1)) offered.push_back(players);
        }
        EXPECT_EQ(offered, c.offered);
        EXPECT_NE(Button(BUTTON_MAIN_MENU), nullptr) << "the way back stays";
        gui.ClearScreen();
        rig.engine.PurgeRemovedObjects();
    }
    // A count is held within the mode's limits on its way to the character selection.
    rig.engine.UnloadPlugins();
    CurrentMode(3, 4, false);
    // Asking for two where the mode needs at least three sets three: the count is raised to the
    // mode's minimum.
    gui.DoAction(BUTTON_PLAYERS_2);
    EXPECT_EQ(rig.engine.GetPlayerCount(), 3.0);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kCharacterSelectScreen);
}

// ---- the character selection --------------------------------------------------------------------

TEST_F(Selection, ThePlayersChooseInTurnOnTheirSidesAndTheMatchStartsWithTheirCharacters) {
    // No level selection, so the third pick must start the match.
    CurrentMode(2, 4, false);
    rig.engine.SetPlayerCount(3);
    gui.ShowCharacterSelect();
    Sprite* leftMark = Item(BOX_ITEM_PLAYER_MARK_LEFT);
    Sprite* rightMark = Item(BOX_ITEM_PLAYER_MARK_RIGHT);
    ASSERT_NE(leftMark, nullptr);
    ASSERT_NE(rightMark, nullptr);
    ASSERT_TRUE(gui.IsCharacterSelectActive());
    // The first focus lands on one of the character buttons, whose actions the test takes to lie
    // between these two.
    EXPECT_GE(Focused(), BUTTON_PICK_SAMUI);
    EXPECT_LE(Focused(), BUTTON_PICK_PROF);

    // Each turn: (the button focused, the side whose pictures it shows, the mark's frame).
    struct Turn {
        std::int32_t button;
        std::int32_t portrait, name, ship, mark, otherMark;
        const char* picture;
    };
    // Player 1 uses the left side, player 2 the right and player 3 the left again; each turn's
    // mark shows frame player - 1 and the other side's mark is hidden.
    const Turn turns[] = {
        {BUTTON_PICK_PROF, BOX_ITEM_PORTRAIT_LEFT, BOX_ITEM_NAME_LEFT, BOX_ITEM_SHIP_LEFT, BOX_ITEM_PLAYER_MARK_LEFT,
         BOX_ITEM_PLAYER_MARK_RIGHT, "./data/GUI/menus/CharSelect/Left/Esteban_L.png"},
        {BUTTON_PICK_SAMUI, BOX_ITEM_PORTRAIT_RIGHT, BOX_ITEM_NAME_RIGHT, BOX_ITEM_SHIP_RIGHT,
         BOX_ITEM_PLAYER_MARK_RIGHT, BOX_ITEM_PLAYER_MARK_LEFT, "./data/GUI/menus/CharSelect/Right/Samui_R.png"},
        {BUTTON_PICK_KITTY, BOX_ITEM_PORTRAIT_LEFT, BOX_ITEM_NAME_LEFT, BOX_ITEM_SHIP_LEFT, BOX_ITEM_PLAYER_MARK_LEFT,
         BOX_ITEM_PLAYER_MARK_RIGHT, "./data/GUI/menus/CharSelect/Left/Kitty_L.png"},
    };
    for (int player = 1; player <= 3; ++player) {
        SCOPED_TRACE("player " + std::to_string(player));
        const Turn& turn = turns[player - 1];
        EXPECT_EQ(gui.GetChoosingPlayer(), player);
        EXPECT_TRUE(Item(turn.mark)->IsVisible());
        EXPECT_EQ(Item(turn.mark)->GetFrame(), player - 1);
        EXPECT_FALSE(Item(turn.otherMark)->IsVisible());
        // Focusing alone updates the side's portrait, name and ship before the pick is made.
        gui.SetFocus(Button(turn.button));
        EXPECT_EQ(Item(turn.portrait)->GetName(), turn.picture);
        EXPECT_TRUE(Item(turn.portrait)->IsVisible());
        EXPECT_EQ(Item(turn.name)->GetName(), CharacterNameImage(turn.button));
        EXPECT_EQ(Item(turn.ship)->GetName(), GameEngine::ImagesForCharacter(CharacterForButton(turn.button)));
        // A texture of -1 is one that did not load.
        EXPECT_NE(Item(turn.portrait)->GetTexture(), -1) << "the shipped picture loads";
        gui.DoAction(turn.button);
    }
    // Player 2's pictures stay on the right while player 3 takes the left over player 1's.
    PlayerStats& stats = *rig.engine.GetPlayerStats();
    // Characters are stored by player from zero, in the order the players chose.
    EXPECT_EQ(stats.GetCharacter(0), PROF);
    EXPECT_EQ(stats.GetCharacter(1), SAMUI);
    EXPECT_EQ(stats.GetCharacter(2), KITTY);
    // No level selection for this mode: the match starts at once with those ships.
    EXPECT_FALSE(gui.IsCharacterSelectActive());
    EXPECT_EQ(gui.GetChoosingPlayer(), 0);
    EXPECT_EQ(gui.GetCharacterItem(BOX_ITEM_PORTRAIT_LEFT), nullptr);
    ASSERT_NE(rig.engine.GetMap(), nullptr);
    std::vector<int> ships;
    // The ships come in player order and fly the characters chosen.
    for (int ship = 0; ship < rig.engine.GetShipCount(); ++ship) ships.push_back(rig.engine.GetShip(ship)->GetCharacter());
    EXPECT_EQ(ships, (std::vector<int>{PROF, SAMUI, KITTY}));
}

TEST_F(Selection, TheSecondSidesFrameAndTheFirstSidesHeadingStandOnlyWhenASecondPlayerChooses) {
    // The first round checks one player, the second two; back ends each round's selection before
    // the next opens.
    for (const int players : {1, 2}) {
        CurrentMode(1, 4, false);
        rig.engine.SetPlayerCount(players);
        gui.ShowCharacterSelect();
        for (const std::int32_t type : {BOX_ITEM_SIDE_RIGHT, BOX_ITEM_SIDE_LEFT_HEADING}) {
            ASSERT_NE(Item(type), nullptr) << type;
            // The right side's frame and the left side's heading show only when a second player
            // will choose.
            EXPECT_EQ(Item(type)->IsVisible(), players > 1) << type << ", " << players << " player(s)";
        }
        gui.DoAction(BUTTON_CHAR_SELECT_BACK);
    }
}

TEST_F(Selection, EveryPickButtonShowsItsOwnCharacterAndAnyOtherButtonShowsNothingButTheFirstShip) {
    CurrentMode(1, 4, false);
    rig.engine.SetPlayerCount(2);
    gui.ShowCharacterSelect();
    // The buttons stand in the screen's order, not the characters'.
    const struct {
        std::int32_t button;
        int character;
        const char* word;
    } picks[] = {{BUTTON_PICK_SAMUI, SAMUI, "Samui"},   {BUTTON_PICK_RAID, RAID, "Raid"},
                 {BUTTON_PICK_KITTY, KITTY, "Kitty"},   {BUTTON_PICK_STRIKE, STRIKE, "Strike"},
                 {BUTTON_PICK_BLARF, BLARF, "Blarf"},   {BUTTON_PICK_GASTRO, GASTRO, "Gastro"},
                 {BUTTON_PICK_PETE, PETE, "Pete"},      {BUTTON_PICK_PROF, PROF, "Esteban"}};
    const std::string dir = "./data/GUI/menus/CharSelect/";
    // Each pick's portrait, name and special pictures follow the character's word, and PROF's word
    // is "Esteban".
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.word);
        EXPECT_EQ(CharacterForButton(pick.button), pick.character);
        ASSERT_NE(Button(pick.button), nullptr) << "the screen has every character's button";
        gui.SetFocus(Button(pick.button));
        EXPECT_EQ(Item(BOX_ITEM_PORTRAIT_LEFT)->GetName(), dir + "Left/" + pick.word + "_L.png");
        EXPECT_EQ(Item(BOX_ITEM_NAME_LEFT)->GetName(), dir + "Names/" + pick.word + ".png");
        EXPECT_EQ(Item(BOX_ITEM_SPECIAL_LEFT)->GetName(), dir + "Special/S_" + pick.word + ".png");
        EXPECT_EQ(Item(BOX_ITEM_SHIP_LEFT)->GetName(), GameEngine::ImagesForCharacter(pick.character));
        for (const std::int32_t type : {BOX_ITEM_PORTRAIT_LEFT, BOX_ITEM_NAME_LEFT, BOX_ITEM_SPECIAL_LEFT}) {
            EXPECT_NE(Item(type)->GetTexture(), -1);
        }
    }
    // Asked for player 4 the portrait comes from the right-side folder.
    EXPECT_EQ(CharacterPortraitImage(BUTTON_PICK_RAID, 4), dir + "Right/Raid_R.png");
    // A button that picks no one maps to KITTY; that is the ship the left side shows when such a
    // button has the focus.
    EXPECT_EQ(CharacterForButton(BUTTON_PLAYERS_1), KITTY);

    // Focusing the back button clears the left portrait, name and special pictures but leaves
    // KITTY's ship.
    gui.SetFocus(Button(BUTTON_CHAR_SELECT_BACK));
    EXPECT_TRUE(Item(BOX_ITEM_PORTRAIT_LEFT)->GetName().empty());
    EXPECT_EQ(Item(BOX_ITEM_PORTRAIT_LEFT)->GetTexture(), -1);
    EXPECT_TRUE(Item(BOX_ITEM_NAME_LEFT)->GetName().empty());
    EXPECT_TRUE(Item(BOX_ITEM_SPECIAL_LEFT)->GetName().empty());
    EXPECT_EQ(Item(BOX_ITEM_SHIP_LEFT)->GetName(), GameEngine::ImagesForCharacter(KITTY));
    EXPECT_FALSE(Item(BOX_ITEM_PORTRAIT_RIGHT)->IsVisible()) << "the other side waits for its player";
}

TEST_F(Selection, OnlyTheChoosingPlayersPadMovesThroughTheCharactersWhileTheKeyboardAlwaysDoes) {
    CurrentMode(2, 4, false);
    rig.engine.SetPlayerCount(4);
    gui.ShowCharacterSelect();
    // The shipped bindings give pad 0 to player 3 and pad 1 to player 4.
    gui.SetFocus(Button(BUTTON_PICK_KITTY));
    // Pads 0 and 1 are bound to players 3 and 4, so neither moves the focus on player 1's turn.
    PadRight(0);
    PadRight(1);
    EXPECT_EQ(Focused(), BUTTON_PICK_KITTY) << "player 1 chooses: no pad acts";
    // The keyboard moves the focus whoever is choosing.
    Press(KEY_RIGHT);
    EXPECT_EQ(Focused(), BUTTON_PICK_STRIKE);
    gui.DoAction(BUTTON_PICK_STRIKE);
    // Player 2 takes whatever is focused, which hands the turn to player 3.
    gui.DoAction(Focused());
    ASSERT_EQ(gui.GetChoosingPlayer(), 3);
    gui.SetFocus(Button(BUTTON_PICK_KITTY));
    // Player 4's pad is still ignored; player 3's pad 0 now moves the focus.
    PadRight(1);
    EXPECT_EQ(Focused(), BUTTON_PICK_KITTY) << "player 4's pad during player 3's turn";
    PadRight(0);
    EXPECT_EQ(Focused(), BUTTON_PICK_STRIKE);
    EXPECT_EQ(rig.engine.GetPlayerStats()->GetCharacter(0), STRIKE);
}

// ---- the level selection --------------------------------------------------------------------------

class Levels : public Selection {
protected:
    // The characters are chosen for a two-player match of a mode with the level selection; the
    // level list is the run folder's, rewritten by the test.
    void OpenLevels(const std::string& levels) {
        // Written before the mode opens so the level selection reads this list.
        rig.folder.Write(kLevelListFile, "<levels>" + levels + "</levels>");
        CurrentMode(2, 4, true);
        rig.engine.SetPlayerCount(2);
        gui.ShowCharacterSelect();
        // Two picks for two players; the second one opens the level selection because the mode
        // asks for it.
        gui.DoAction(BUTTON_PICK_RAID);
        gui.DoAction(BUTTON_PICK_GASTRO);
    }
    static std::string Level(const std::string& map, const std::string& picture = "") {
        // Without a picture the map path loses its last four characters, ".png", and gains
        // "/level.png": "./maps/cavern.png" gives "./maps/cavern/level.png".
        const std::string select = picture.empty() ? map.substr(0, map.size() - 4) + "/level.png" : picture;
        return "<level map=\"" + map + "\" select=\"" + select + "\"/>";
    }
    std::string MapPath() {
        const Sprite* map = rig.engine.GetMap();
        // Empty when no map is loaded.
        return map ? map->GetName() : std::string();
    }
    std::vector<std::string> Visible() {
        std::vector<std::string> shown;
        for (const auto& [map, picture] : gui.GetLevelPictures()) {
            // Levels whose picture could not be loaded have no sprite and are left out.
            if (picture && picture->IsVisible()) shown.push_back(map);
        }
        return shown;
    }
    // In name order, the order the arrows move through whatever order the list file gives.
    const std::string a = "./maps/cavern.png", b = "./maps/hangar.png", c = "./maps/station.png";
};

TEST_F(Levels, LeftAndRightGoRoundTheLevelsInTheOrderOfTheirMaps) {
    // Fixes std::rand's seed so each run starts alike, whichever level comes up first.
    std::srand(7);
    // Listed as c, a, b, yet the arrows go a, b, c.
    OpenLevels(Level(c) + Level(a) + Level(b));
    ASSERT_TRUE(gui.IsLevelSelectOpen());
    EXPECT_FALSE(gui.IsCharacterSelectActive());
    EXPECT_FALSE(Item(BOX_ITEM_SHIP_LEFT)->IsVisible());
    EXPECT_TRUE(Item(BOX_ITEM_PORTRAIT_RIGHT)->IsVisible()) << "the portraits and names stay";
    ASSERT_EQ(gui.GetLevelPictures().size(), 3u);
    // Only the current level's picture shows.
    EXPECT_EQ(Visible(), std::vector<std::string>{gui.GetCurrentLevel()});
    // The ship chosen last keeps the focus underneath, but not its highlight: the levels have the keys.
    const MenuButton* chosen = MenuButton::From(gui.GetFocus());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetTexture(), chosen->GetImageTexture());
    // Right three times comes round to the level shown first; then the wraps both ways.
    const std::string first = gui.GetCurrentLevel();
    // Three levels, so three steps right from any start come back round.
    for (int i = 0; i < 3; ++i) Press(KEY_RIGHT);
    EXPECT_EQ(gui.GetCurrentLevel(), first);
    while (gui.GetCurrentLevel() != a) Press(KEY_RIGHT);
    // Left from the first in map order goes to the last.
    Press(KEY_LEFT);
    EXPECT_EQ(gui.GetCurrentLevel(), c) << "before the first comes the last";
    Press(KEY_RIGHT);
    EXPECT_EQ(gui.GetCurrentLevel(), a) << "after the last comes the first";
    Press(KEY_RIGHT);
    // Up and down leave the level as it was.
    Press(KEY_UP);
    Press(KEY_DOWN);
    EXPECT_EQ(gui.GetCurrentLevel(), b);
    EXPECT_EQ(Visible(), std::vector<std::string>{b});

    // Every picture of the selection lies in one place over the menus.
    for (const Sprite* sprite : {gui.GetLevelBackdrop(), gui.GetLevelPictures().at(b)}) {
        EXPECT_EQ(sprite->GetLayer(), LAYER_MENU_OVERLAY);
        EXPECT_EQ(sprite->GetPositionInt().x, 374);
        EXPECT_EQ(sprite->GetPositionInt().y, 551);
        EXPECT_EQ(sprite->GetTextureSize().x, 281);
        EXPECT_EQ(sprite->GetTextureSize().y, 169);
        EXPECT_EQ(sprite->GetColourKey(), 0xFF811F11u);
    }
    EXPECT_TRUE(gui.GetLevelBackdrop()->IsVisible());

    // Enter: the match on that level with the characters chosen; the selection's screen goes.
    // Going down, as over any menu, it would light the focused button again: not the ship's.
    const int back = Button(BUTTON_CHAR_SELECT_BACK)->GetId();
    const InputEvent enterDown{.button = KEY_ENTER, .state = INPUT_PRESSED};
    gui.OnEvent(GameEvent(PLAYER_KEYBOARD_INPUT, &enterDown));
    EXPECT_EQ(chosen->GetTexture(), chosen->GetImageTexture());
    const InputEvent enterUp{.button = KEY_ENTER, .state = INPUT_RELEASED};
    gui.OnEvent(GameEvent(PLAYER_KEYBOARD_INPUT, &enterUp));
    EXPECT_FALSE(gui.IsLevelSelectOpen());
    EXPECT_TRUE(gui.GetLevelPictures().empty());
    EXPECT_EQ(gui.GetLevelBackdrop(), nullptr);
    EXPECT_EQ(gui.GetChoosingPlayer(), 0);
    // The chosen map becomes the selected one as well as the loaded one.
    EXPECT_EQ(rig.engine.GetSelectedMap(), b);
    ASSERT_NE(rig.engine.GetMap(), nullptr);
    EXPECT_EQ(MapPath(), b);
    EXPECT_EQ(rig.engine.GetShipCount(), 2);
    // The characters from OpenLevels survive the level selection.
    EXPECT_EQ(rig.engine.GetPlayerStats()->GetCharacter(0), RAID);
    EXPECT_EQ(rig.engine.GetPlayerStats()->GetCharacter(1), GASTRO);
    EXPECT_EQ(rig.engine.FindObject(back), nullptr);
    EXPECT_EQ(gui.GetCharacterItem(BOX_ITEM_PORTRAIT_LEFT), nullptr);
    EXPECT_FALSE(gui.IsCharacterSelectActive());
}

TEST_F(Levels, OneLevelStaysWhateverTheArrowsAndEscLeavesTheSelectedMapAlone) {
    OpenLevels(Level(b));
    Press(KEY_LEFT);
    EXPECT_EQ(gui.GetCurrentLevel(), b);
    Press(KEY_RIGHT);
    EXPECT_EQ(gui.GetCurrentLevel(), b);
    // Held so their removal can be checked after the selection closes.
    std::vector<Sprite*> made{gui.GetLevelBackdrop(), gui.GetLevelPictures().at(b)};

    // A selected map other than the only level, so the test can see that escape leaves it alone.
    rig.engine.SelectMap(0);
    const std::string before = rig.engine.GetSelectedMap();
    ASSERT_NE(before, b);
    // Escape closes the selection without choosing a level or starting a match.
    Press(KEY_ESCAPE);
    EXPECT_FALSE(gui.IsLevelSelectOpen());
    EXPECT_EQ(rig.engine.GetSelectedMap(), before);
    for (const Sprite* sprite : made) EXPECT_TRUE(sprite->IsRemoved());
#ifdef QUORVEL_DEVELOPER
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen) << "that build's every way back";
#else
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu) << "the selection's own way back";
#endif
    EXPECT_EQ(rig.engine.GetMap(), nullptr);
    // Runs one frame after the selection's sprites are removed.
    rig.Step(16);
}

TEST_F(Levels, BadLevelListsLeaveAScreenThatStillWorks) {
    // A map the game does not have is left out; a missing picture shows nothing but can be chosen.
    OpenLevels(Level(a, "./maps/nowhere.png") + Level("./maps/missing.png") + Level(c));
    ASSERT_TRUE(gui.IsLevelSelectOpen());
    // The unknown map is dropped, leaving two; level a stays, only its picture is missing.
    EXPECT_EQ(gui.GetLevelPictures().size(), 2u);
    EXPECT_EQ(Count(GameLog(), "Level list names a map the game does not have: \"./maps/missing.png\""), 1);
    EXPECT_EQ(Count(GameLog(), "Level picture could not be loaded: \"./maps/nowhere.png\""), 1);
    while (gui.GetCurrentLevel() != a) Press(KEY_RIGHT);
    // Enter on level a starts the match there, though its picture never showed.
    Press(KEY_ENTER);
    ASSERT_NE(rig.engine.GetMap(), nullptr);
    EXPECT_EQ(MapPath(), a);
    // Ends the match so the next OpenLevels begins from the menus.
    rig.engine.EndMatch();

    // No level at all: the match starts on the map selected before.
    rig.engine.SelectMap(1);
    const std::string selected = rig.engine.GetSelectedMap();
    // The only level names an unknown map, so no selection opens and the match starts on the map
    // selected before, with both players' ships.
    OpenLevels(Level("./maps/missing.png"));
    EXPECT_FALSE(gui.IsLevelSelectOpen());
    EXPECT_EQ(Count(GameLog(), "Level list gives no level to choose"), 1);
    ASSERT_NE(rig.engine.GetMap(), nullptr);
    EXPECT_EQ(MapPath(), selected);
    EXPECT_EQ(rig.engine.GetShipCount(), 2);
}

}  // namespace
