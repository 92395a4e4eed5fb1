// The menu manager on the engine with the game's front end, on the fake screen and a manual
// clock: screens built from menu files and records, focus and neighbours, clearing and the
// purge, slides, drift and the timed screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/MenuScreen.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/ListSelector.h"
#include "frontend/MenuButton.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "interfaces/EventRecords.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The fixture path is built from the source folder, so it resolves wherever the tests run. kKit is
// a relative prefix, and tests compare widget picture names against kKit plus a file name, so
// records and expectations must use this exact string.
const std::string kFixture = std::string(QUORVEL_SOURCE_DIR) + "/tests/data/menus/fixture_screen.xml";
const std::string kKit = "./data/GUI/menus/kit/";

// The menu effects asked for, in order.
class SoundLog final : public EventListener {
public:
    // Registering in the constructor and unregistering in the destructor limits the log to this
    // object's scope. A test creates it just before the calls whose events it wants to count.
    SoundLog() { EventDispatcher::Instance().AddListener(this); }
    ~SoundLog() override { EventDispatcher::Instance().RemoveListener(this); }
    // Only two kinds of event are kept: each PLAY_SOUND appends the requested id in arrival order,
    // and each GAME_RESUMED bumps a counter; every other event is ignored.
    void OnEvent(const GameEvent& event) override {
        if (event.kind == PLAY_SOUND) ids.push_back(event.Record<SoundRequest>()->soundId);
        if (event.kind == GAME_RESUMED) ++resumes;
    }
    std::vector<int> ids;
    int resumes = 0;
};

// A 440 x 500 panel box with its corner at (x, y). Items add their own offsets to this corner, so
// Box(100, 50) with an item at (20, 30) places that item at (120, 80). The type defaults to 0, the
// plain box type the fixture's first box reports.
MenuBox Box(int x, int y, int type = 0) {
    MenuBox box;
    box.menu_box_type = type;
    box.image = kKit + "panel.png";
    box.coordX = x;
    box.coordY = y;
    box.width = 440;
    box.height = 500;
    box.alpha = 0xFF000000;
    return box;
}

// An item as the reader leaves it: its frame and text box default to its size.
BoxItem Item(int type, const std::string& image, int x, int y, int width, int height) {
    BoxItem item;
    item.box_item_type = type;
    // An empty name stays empty rather than becoming the kit folder path alone.
    item.image = image.empty() ? std::string() : kKit + image;
    item.coordX = x;
    item.coordY = y;
    item.width = width;
    item.height = height;
    item.framewidth = width;
    item.message_box_width = width;
    item.message_box_height = height;
    item.alpha = 0xFF000000;
    // Every link starts at -1 rather than 0, because the fixture test shows a link left out of a
    // file ending on the button whose action is 0.
    item.up = item.down = item.left = item.right = -1;
    return item;
}

// The size defaults to 280 x 52, and the focused picture is the kit's button_On.png. button_type
// is the action that Button() and the focus tests look buttons up by.
BoxItem ButtonItem(int action, int x, int y, int width = 280, int height = 52) {
    BoxItem item = Item(BOX_ITEM_BUTTON, "button.png", x, y, width, height);
    item.down_image = kKit + "button_On.png";
    item.button_type = action;
    return item;
}

// Wraps one box into a screen record. Escape defaults to 0; tests that stack one screen over
// another pass -1.
MenuScreen Screen(const MenuBox& box, int whatEscapeDoes = 0) {
    MenuScreen screen;
    screen.boxes.push_back(box);
    screen.what_escape_does = whatEscapeDoes;
    return screen;
}

// Whole-pixel places as pairs, which the test macros can compare and print.
using XY = std::pair<int, int>;
// GetPositionInt gives whole pixels. Pairing them lets EXPECT_EQ compare places directly and print
// both sides when they differ.
XY Pair(Vec2i v) { return {v.x, v.y}; }
XY At(const Sprite* sprite) { return Pair(sprite->GetPositionInt()); }

::testing::AssertionResult RectIs(const Sprite* sprite, int left, int top, int right, int bottom) {
    // Returning an AssertionResult rather than a bool makes EXPECT_TRUE print the actual rectangle
    // on a mismatch.
    const EdgeRect r = sprite->GetTextRect();
    if (r.left == left && r.top == top && r.right == right && r.bottom == bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text rectangle (" << r.left << ", " << r.top << ") to (" << r.right
                                         << ", " << r.bottom << ")";
}

// Each test gets a fresh harness, and so an empty object list and a new manager.
class Menus : public ::testing::Test {
protected:
    // The widgets of the object list that are not marked removed, in list order.
    std::vector<Widget*> LiveWidgets() {
        // Widgets that ClearScreen only marked removed are skipped, so this shows what is still on
        // screen before the purge.
        std::vector<Widget*> widgets;
        for (Sprite* sprite : rig.engine.GetObjectList()) {
            auto* widget = dynamic_cast<Widget*>(sprite);
            if (widget && !widget->IsRemoved()) widgets.push_back(widget);
        }
        return widgets;
    }
    int WidgetCount() {
        // Unlike LiveWidgets, this also counts widgets marked removed, so it measures what the
        // purge still has to free.
        int count = 0;
        for (Sprite* sprite : rig.engine.GetObjectList()) count += dynamic_cast<Widget*>(sprite) != nullptr;
        return count;
    }
    // The current screen's button of that action.
    MenuButton* Button(int action) {
        // Only the direct children of the current screen root are searched, and the first match
        // wins. With no screen, or no button of that action, the result is null, which tests use
        // to prove a button is absent.
        if (!gui.GetScreenRoot()) return nullptr;
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            MenuButton* button = MenuButton::From(child);
            if (button && button->GetAction() == action) return button;
        }
        return nullptr;
    }
    std::string GameLog() { return rig.folder.Read("logs/GameLog.txt"); }
    // Frees the objects marked removed, as the end of a frame does. Until this runs, pointers to
    // cleared widgets still point at live objects.
    void Purge() { rig.engine.PurgeRemovedObjects(); }

    // rig must stay declared before gui: members are initialised in declaration order, and gui is
    // bound to the manager inside rig.engine.
    fakes::EngineHarness rig;
    GuiManager& gui = *rig.engine.GetGuiManager();
};

// ---- the manager itself -------------------------------------------------------------------------

TEST_F(Menus, TheHostHandsOutTheFrontEndsMenuManager) {
    // Going through the host interface checks that it hands out the very manager the fixture
    // holds.
    HostInterface& host = rig.engine;
    ASSERT_NE(host.GetGuiManager(), nullptr);
    EXPECT_EQ(host.GetGuiManager(), &gui);
    // A new manager starts with no focus and in menu mode.
    EXPECT_EQ(gui.GetFocus(), nullptr);
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
}

// ---- building -----------------------------------------------------------------------------------

TEST_F(Menus, TheFixtureFileBuildsItsFirstBoxWithPlacesTextsLinksAndFocus) {
    // Loading records the file name and its escape setting. The bad-file test relies on that 25
    // surviving failed loads.
    gui.LoadScreen(kFixture);
    EXPECT_EQ(gui.GetMenuFile(), kFixture);
    EXPECT_EQ(gui.GetWhatEscapeDoes(), 25);

    Widget* box = gui.GetScreenRoot();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), nullptr);
    EXPECT_EQ(At(box), (XY{36, 6}));
    EXPECT_EQ(box->GetType(), 0);
    EXPECT_NE(box->GetTexture(), -1) << "the panel picture loads";
    EXPECT_EQ(box->GetFrameWidth(), 440);
    // The seven items of the first box become its children, so the live widgets are these plus the
    // box itself: 8.
    ASSERT_EQ(box->GetChildren().size(), 7u);
    EXPECT_EQ(LiveWidgets().size(), 8u) << "the second box and its button are not built";

    // The version button: placed inside the box, its caption from the file's offset alone.
    MenuButton* version = MenuButton::From(box->GetChildren()[0]);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(At(version), (XY{176, 438}));
    // This is the same " v1.4" that the version-button test shows for any message text.
    EXPECT_EQ(version->GetText(), " v1.4");
    EXPECT_TRUE(RectIs(version, 176, 449, 336, 490));

    // The title: a plain item in the small font, its text filling it.
    Widget* title = box->GetChildren()[1];
    EXPECT_EQ(title->GetType(), WIDGET_PLAIN);
    EXPECT_EQ(title->GetText(), "QUORVEL MENU KIT");
    EXPECT_TRUE(RectIs(title, 60, 22, 452, 56));
    EXPECT_EQ(title->GetTextColour(), 0xFFFFFFFFu);
    EXPECT_EQ(title->GetFont(), 18);
    EXPECT_EQ(title->GetTexture(), -1) << "no picture named";

    MenuButton* play = Button(BUTTON_SINGLE_PLAYER);
    MenuButton* options = Button(BUTTON_OPTIONS);
    MenuButton* credits = Button(BUTTON_CREDITS);
    MenuButton* quit = Button(BUTTON_QUIT);
    ASSERT_TRUE(play && options && credits && quit);
    EXPECT_EQ(At(play), (XY{116, 70}));
    EXPECT_EQ(At(quit), (XY{116, 262}));
    EXPECT_EQ(play->GetText(), "PLAY");
    EXPECT_TRUE(RectIs(play, 116, 81, 396, 122));
    EXPECT_EQ(play->GetTextColour(), 0xFFFFFFFFu);
    EXPECT_EQ(play->GetImage(), kKit + "button.png");
    EXPECT_NE(play->GetImageTexture(), -1);
    EXPECT_NE(play->GetDownTexture(), -1);

    // Links by action; 77 names nothing; a neighbour the file leaves out is action 0's button.
    EXPECT_EQ(play->GetUp(), quit);
    EXPECT_EQ(play->GetDown(), options);
    EXPECT_EQ(play->GetLeft(), nullptr);
    EXPECT_EQ(credits->GetRight(), nullptr);
    EXPECT_EQ(quit->GetDown(), play);
    EXPECT_EQ(quit->GetLeft(), version);

    // The first button with an action has the focus and shows its focused picture; the rest
    // lost the highlight they took as they were made.
    EXPECT_EQ(gui.GetFocus(), play);
    // The focused button draws its down picture and takes that picture's name; the other buttons
    // are back on their normal picture.
    EXPECT_EQ(play->GetTexture(), play->GetDownTexture());
    EXPECT_EQ(play->GetName(), kKit + "button_On.png");
    for (MenuButton* other : {options, credits, quit}) {
        EXPECT_EQ(other->GetTexture(), other->GetImageTexture());
        EXPECT_EQ(other->GetName(), kKit + "button.png");
    }

    // The map-name text box shows nothing without a map, in black.
    TextBox* field = TextBox::From(box->GetChildren()[6]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetBoxType(), TEXT_BOX_MAP_NAME);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(field->GetTextColour(), 0xFF000000u);
    EXPECT_EQ(At(field), (XY{60, 342}));
    // An empty parser log shows the fixture was read without complaints.
    EXPECT_EQ(rig.folder.Read("logs/XMLParserLog.txt"), "");
}

TEST_F(Menus, AButtonStandsInItsBoxAndItsCaptionUsesTheItemsOwnOffset) {
    MenuBox box = Box(100, 50);
    BoxItem plain = ButtonItem(BUTTON_SINGLE_PLAYER, 20, 30, 200, 40);
    plain.message_message = "Play";
    BoxItem offset = ButtonItem(BUTTON_MULTIPLAYER, 20, 30, 200, 40);
    offset.message_message = "Play";
    offset.message_rel_posX = 10;
    offset.message_rel_posY = 5;
    offset.message_box_width = 180;
    offset.message_box_height = 30;
    BoxItem bare = ButtonItem(BUTTON_OPTIONS, 20, 30, 200, 40);
    box.items = {plain, offset, bare};
    // BuildScreen takes a record instead of a file and reports whether it built a screen.
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));

    // A caption of the file is placed from the item's own offset, without the box's corner, with
    // or without offsets of its own; the menu files are laid out for that.
    MenuButton* filled = Button(BUTTON_SINGLE_PLAYER);
    // The button stands at the box corner plus its offset: (100 + 20, 50 + 30) = (120, 80).
    EXPECT_EQ(At(filled), (XY{120, 80}));
    EXPECT_EQ(filled->GetText(), "Play");
    // The caption uses only the item's offset and size: (20, 30) to (20 + 200, 30 + 40).
    EXPECT_TRUE(RectIs(filled, 20, 30, 220, 70));
    // With its own offset and box, the caption runs from (20 + 10, 30 + 5) to (30 + 180, 35 + 30),
    // that is (30, 35) to (210, 65).
    EXPECT_TRUE(RectIs(Button(BUTTON_MULTIPLAYER), 30, 35, 210, 65));
    // Without a message the text made with the button stays: empty, filling the button.
    EXPECT_EQ(Button(BUTTON_OPTIONS)->GetText(), "");
    // The text made with the button covers the placed button: (120, 80) to (120 + 200, 80 + 40).
    EXPECT_TRUE(RectIs(Button(BUTTON_OPTIONS), 120, 80, 320, 120));
}

TEST_F(Menus, TheFirstFocusIsTheFirstButtonThatDoesSomething) {
    struct Case {
        std::vector<int> actions;
        int focused;  // -1: none
    };
    // The first nonzero action by position wins, not the smallest, so {22, 21} focuses 22. An
    // all-zero screen leaves no focus.
    const Case cases[] = {{{0, 21, 22}, 21}, {{0, 0, 0}, -1}, {{22, 21}, 22}};
    for (const Case& c : cases) {
        // Clearing first gives each case its own screen; otherwise the previous case's focus would
        // be compared.
        gui.ClearScreen();
        MenuBox box = Box(0, 0);
        for (std::size_t k = 0; k < c.actions.size(); ++k)
            box.items.push_back(ButtonItem(c.actions[k], 0, 60 * static_cast<int>(k)));
        ASSERT_TRUE(gui.BuildScreen(Screen(box)));
        if (c.focused == -1) {
            EXPECT_EQ(gui.GetFocus(), nullptr);
            EXPECT_NE(gui.GetScreenRoot(), nullptr) << "a null focus keeps the screen";
        } else {
            ASSERT_NE(MenuButton::From(gui.GetFocus()), nullptr);
            EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), c.focused);
        }
    }

    // A screen without buttons leaves the focus where it was.
    MenuBox pictures = Box(0, 0);
    pictures.items = {Item(BOX_ITEM_ANIMATED, "button.png", 0, 0, 280, 52)};
    // No clear precedes this build, so the focus is still the 22 button from the last case.
    Sprite* before = gui.GetFocus();
    ASSERT_TRUE(gui.BuildScreen(Screen(pictures)));
    EXPECT_EQ(gui.GetFocus(), before);
}

TEST_F(Menus, VersionButtonsShowTheVersionOnlyWhereTheFileGivesAText) {
    MenuBox box = Box(0, 0);
    BoxItem silent = ButtonItem(BUTTON_NOP_30, 0, 0);
    silent.box_item_type = BOX_ITEM_VERSION_BUTTON;
    BoxItem labelled = ButtonItem(BUTTON_NOP_31, 0, 60);
    labelled.box_item_type = BOX_ITEM_VERSION_BUTTON;
    labelled.message_message = "anything";
    box.items = {silent, labelled};
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    // A version button without a message keeps its empty text.
    EXPECT_EQ(Button(BUTTON_NOP_30)->GetText(), "");
    // Any message, whatever its words, makes the button show the version text instead.
    EXPECT_EQ(Button(BUTTON_NOP_31)->GetText(), " v1.4");
}

TEST_F(Menus, ItemsWithAnEntranceStartBeyondTheirEdge) {
    struct Case {
        const char* entrance;
        Vec2i start;
    };
    // Box at (100, 50), item at (20, 30), 200 x 40 with frames 50 wide: home (120, 80).
    const Case cases[] = {{"LEFT", {-50, 80}}, {"RIGHT", {1024, 80}}, {"TOP", {120, -40}},
                          {"BOTTOM", {120, 768}}, {"SIDEWAYS", {120, 80}}};
    // The worked starts are as follows. LEFT puts x at minus the frame width, -50, not minus the
    // item width of 200. RIGHT puts x at 1024, TOP puts y at minus the height, -40, and BOTTOM
    // puts y at 768. SIDEWAYS names no edge, so the item starts at home. In every case the other
    // coordinate keeps its home value.
    for (const Case& c : cases) {
        gui.ClearScreen();
        MenuBox box = Box(100, 50);
        BoxItem item = Item(BOX_ITEM_ANIMATED, "button.png", 20, 30, 200, 40);
        item.framewidth = 50;
        item.entrance = c.entrance;
        box.items = {item};
        ASSERT_TRUE(gui.BuildScreen(Screen(box)));
        Widget* widget = gui.GetScreenRoot()->GetChildren().at(0);
        EXPECT_EQ(At(widget), Pair(c.start)) << c.entrance;
        // GetHome keeps the place where the slide will end, whatever the start.
        EXPECT_EQ(Pair(widget->GetHome()), (XY{120, 80})) << c.entrance;
        EXPECT_EQ(widget->GetEntrance(), c.entrance);
    }
}

TEST_F(Menus, AnimatedItemsCharacterPicturesAndThePromptAreMadeAsTheirTypeSays) {
    MenuBox box = Box(0, 0);
    BoxItem animated = Item(BOX_ITEM_ANIMATED, "list_up.png", 0, 0, 64, 44);
    animated.framewidth = 32;
    animated.fps = 5;
    animated.veloX = 30.0f;
    animated.behave = BEHAVE_WRAP;
    box.items.push_back(animated);
    // Side and character item types; each builds one child.
    const int sides[] = {7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 22};
    for (int type : sides) box.items.push_back(Item(type, "list_up.png", 0, 0, 64, 44));
    for (int nothing : {0, 1, 5, 6, 25}) box.items.push_back(Item(nothing, "list_up.png", 0, 0, 64, 44));
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    ASSERT_EQ(gui.GetScreenRoot()->GetChildren().size(), 15u) << "types 0, 1, 5, 6 and 25 make nothing";

    // Child 0 is the animated item. Its frame width, rate, speed and behaviour come straight from
    // the record, and the font defaults to 18, like the fixture's title.
    Widget* made = gui.GetScreenRoot()->GetChildren()[0];
    EXPECT_EQ(made->GetFrameWidth(), 32);
    EXPECT_EQ(made->GetFps(), 5);
    EXPECT_FLOAT_EQ(made->GetVelocity().x, 30.0f);
    EXPECT_EQ(made->GetBehaviour(), BEHAVE_WRAP);
    EXPECT_EQ(made->GetFont(), 18);

    // Types 7, 9, 10 and 12 are built visible; the other kept types start hidden.
    for (int type : {7, 9, 10, 12}) {
        ASSERT_NE(gui.GetCharacterItem(type), nullptr) << type;
        EXPECT_TRUE(gui.GetCharacterItem(type)->IsVisible()) << type;
    }
    for (int type : {8, 11, 13, 15, 16, 17, 18, 20, 22}) {
        ASSERT_NE(gui.GetCharacterItem(type), nullptr) << type;
        EXPECT_FALSE(gui.GetCharacterItem(type)->IsVisible()) << type;
    }
    EXPECT_EQ(gui.GetCharacterItem(BOX_ITEM_BUTTON), nullptr);
    ASSERT_NE(gui.GetContinuePrompt(), nullptr);
    EXPECT_FALSE(gui.GetContinuePrompt()->IsVisible());
    // Children follow item order, with skipped types leaving no gap. Child 0 is the animated item
    // and child k is the k-th side type, so child 12 is the item of type 19.
    EXPECT_EQ(gui.GetContinuePrompt(), gui.GetScreenRoot()->GetChildren()[12]);
}

TEST_F(Menus, AMapListBoxShowsTheMapsInItsEntryButtons) {
    // Three maps feed six entry buttons.
    rig.engine.GetMapList() = {"./maps/a.png", "./maps/b.png", "./maps/c.png"};
    MenuBox box = Box(0, 0, MENU_BOX_LIST);
    box.unique_menu_box_type = UNIQUE_BOX_MAP_FILES;
    box.items.push_back(ButtonItem(BUTTON_MAP_LIST_PREV, 0, 0));
    const int entries[] = {BUTTON_MAP_ENTRY_1, BUTTON_MAP_ENTRY_2, BUTTON_MAP_ENTRY_3,
                           BUTTON_MAP_ENTRY_4, BUTTON_MAP_ENTRY_5, BUTTON_MAP_ENTRY_6};
    for (int k = 0; k < 6; ++k) box.items.push_back(ButtonItem(entries[k], 0, 44 * (k + 1), 416, 40));
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));

    // A box of type MENU_BOX_LIST is built as a ListSelector, which this cast checks.
    auto* list = dynamic_cast<ListSelector*>(gui.GetScreenRoot());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), MENU_BOX_LIST);
    EXPECT_EQ(list->GetUniqueType(), UNIQUE_BOX_MAP_FILES);
    ASSERT_NE(list->GetSource(), nullptr);
    EXPECT_EQ(list->GetSource()->size(), 3u);
    // Maps without a file to name them go by their files' names.
    const char* const shown[] = {"a", "b", "c", "", "", ""};
    // "./maps/a.png" shows as "a", its file name without folder or extension. Entries past the
    // three maps show empty text.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Button(entries[k])->GetText(), shown[k]) << k;
    // The previous-page button is no entry and keeps its empty text.
    EXPECT_EQ(Button(BUTTON_MAP_LIST_PREV)->GetText(), "");

    // A list box with no list behind it scrolls through nothing.
    gui.ClearScreen();
    MenuBox unsourced = Box(0, 0, MENU_BOX_LIST);
    unsourced.items.push_back(ButtonItem(BUTTON_MAP_ENTRY_1, 0, 0));
    ASSERT_TRUE(gui.BuildScreen(Screen(unsourced)));
    auto* empty = dynamic_cast<ListSelector*>(gui.GetScreenRoot());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetSource(), nullptr);
    // With no source, Next leaves the entry's list index at 0.
    empty->Next();
    EXPECT_EQ(Button(BUTTON_MAP_ENTRY_1)->GetListIndex(), 0);
}

TEST_F(Menus, TheOptionsButtonsAndCharacterButtonsAreKeptByAction) {
    MenuBox box = Box(0, 0);
    const int kept[] = {BUTTON_CONTROLS,   BUTTON_SOUND,          BUTTON_RESET_PROGRESS, BUTTON_BIND_P1_THRUST,
                        BUTTON_SFX_VOLUME, BUTTON_RESET_QUESTION, BUTTON_RESET_YES,      BUTTON_RESET_NO};
    for (int action : kept) box.items.push_back(ButtonItem(action, 0, 0));
    box.items.push_back(ButtonItem(BUTTON_MUSIC_VOLUME, 0, 0));
    box.items.push_back(ButtonItem(BUTTON_PICK_RAID, 0, 0));
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    // Each of the eight kept actions maps to its own button on the screen.
    for (int action : kept) EXPECT_EQ(gui.GetSpecialButton(action), Button(action)) << action;
    // BUTTON_MUSIC_VOLUME has a button on the screen, yet the manager does not keep it.
    EXPECT_EQ(gui.GetSpecialButton(BUTTON_MUSIC_VOLUME), nullptr);
    // Character buttons are kept by id rather than by pointer. An action with no button on the
    // screen gives 0.
    EXPECT_EQ(gui.GetCharacterButton(BUTTON_PICK_RAID), Button(BUTTON_PICK_RAID)->GetId());
    EXPECT_EQ(gui.GetCharacterButton(BUTTON_PICK_SAMUI), 0);
}

// ---- bad files ----------------------------------------------------------------------------------

TEST_F(Menus, AFileThatGivesNoScreenKeepsWhatIsShownAndWhatEscDoes) {
    // The fixture is loaded first, so each bad load can be checked against its focus, its widget
    // count and its escape setting of 25.
    gui.LoadScreen(kFixture);
    Sprite* focus = gui.GetFocus();
    const std::size_t widgets = LiveWidgets().size();
    const struct {
        const char* what;
        const char* text;  // null: no file
    } cases[] = {{"missing", nullptr},
                 {"empty", ""},
                 {"cut short", "<menu_screen what_escape_does=\"-1\"><menu_box image=\"x\"><box_item"},
                 {"garbage", "%%%% not a menu"},
                 {"no box", "<menu_screen what_escape_does=\"-1\"/>"}};
    // Counts newlines in the game log; each failed load must add exactly one line.
    const auto countLines = [this] {
        const std::string log = GameLog();
        return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
    };
    int lines = countLines();
    for (const auto& bad : cases) {
        // The missing case writes an empty file and then deletes it, so the load finds no file at
        // all.
        rig.folder.Write("data/GUI/menus/bad.xml", bad.text ? bad.text : "");
        if (!bad.text) std::remove((rig.folder.Path() + "/data/GUI/menus/bad.xml").c_str());
        gui.LoadScreen("./data/GUI/menus/bad.xml");
        EXPECT_EQ(gui.GetWhatEscapeDoes(), 25) << bad.what;
        EXPECT_EQ(gui.GetFocus(), focus) << bad.what;
        EXPECT_EQ(LiveWidgets().size(), widgets) << bad.what;
        const int now = countLines();
        EXPECT_EQ(now, lines + 1) << bad.what << ": one line in the game log";
        lines = now;
    }
    // The last case's message names the file it failed on.
    EXPECT_NE(GameLog().find("Menu screen has nothing to show: ./data/GUI/menus/bad.xml"), std::string::npos);
}

TEST_F(Menus, MissingPicturesLeaveWidgetsWithoutAnImage) {
    MenuBox box = Box(0, 0);
    // The box's and the button's normal pictures are missing, but the button's focused picture is
    // the kit's and still loads.
    box.image = "./data/GUI/menus/kit/gone.png";
    BoxItem button = ButtonItem(BUTTON_OPTIONS, 0, 0);
    button.image = "./data/GUI/menus/kit/gone_too.png";
    button.message_message = "OPTIONS";
    box.items = {button};
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    EXPECT_EQ(gui.GetScreenRoot()->GetTexture(), -1);
    MenuButton* made = Button(BUTTON_OPTIONS);
    EXPECT_EQ(made->GetImageTexture(), -1);
    EXPECT_NE(made->GetDownTexture(), -1);
    EXPECT_EQ(made->GetText(), "OPTIONS");
    // A button without a normal picture still takes the first focus.
    EXPECT_EQ(gui.GetFocus(), made);
    // Unhighlighting returns the button to its missing normal picture, so it draws only its
    // caption.
    gui.UnhighlightFocused();
    EXPECT_FALSE(made->IsDrawImage()) << "drawn as its text alone";
    EXPECT_NE(GameLog().find("gone_too.png"), std::string::npos);
}

TEST_F(Menus, ABoxWhoseTypeWordNamesAnotherClassIsNeverTakenForIt) {
    // The box's type word is set to a button's or a text box's class number, yet it must still be
    // built as a plain box.
    for (int word : {WIDGET_BUTTON, WIDGET_TEXT_BOX}) {
        MenuBox box = Box(0, 0, word);
        box.items = {Item(BOX_ITEM_ANIMATED, "button.png", 0, 0, 280, 52)};
        ASSERT_TRUE(gui.BuildScreen(Screen(box)));
        Widget* impostor = gui.GetScreenRoot();
        EXPECT_EQ(impostor->GetType(), word);
        // Focus it the way the menus can: the first widget left after a clear.
        gui.ResetFocus();
        ASSERT_EQ(gui.GetFocus(), impostor);
        // Each call that handles buttons meets a focus that is no button. The picture name shows
        // that none of them treated it as one, and the two log lines show the checks ran.
        gui.PressFocused();
        gui.HighlightFocused();
        gui.Navigate(NAVIGATE_DOWN);
        EXPECT_EQ(impostor->GetName(), kKit + "panel.png") << "never given a button's picture";
        EXPECT_EQ(TextBox::From(impostor), nullptr);
        gui.ClearScreen();
        EXPECT_TRUE(impostor->IsRemoved());
        // Purging gives the next type word an empty object list.
        Purge();
    }
    EXPECT_NE(GameLog().find("is no button"), std::string::npos);
    EXPECT_NE(GameLog().find("is no text box"), std::string::npos);
}

// ---- focus --------------------------------------------------------------------------------------

TEST_F(Menus, TheFocusFollowsTheLinksAndNeverToAMissingOne) {
    gui.LoadScreen(kFixture);
    // The log starts after loading, so it counts only the sounds of the moves.
    SoundLog sounds;
    const struct {
        int direction;
        int action;  // where the focus is afterwards
    } moves[] = {
        {NAVIGATE_DOWN, BUTTON_OPTIONS}, {NAVIGATE_DOWN, BUTTON_CREDITS}, {NAVIGATE_RIGHT, BUTTON_CREDITS},
        {NAVIGATE_LEFT, BUTTON_CREDITS}, {NAVIGATE_DOWN, BUTTON_QUIT},    {NAVIGATE_DOWN, BUTTON_SINGLE_PLAYER},
        {NAVIGATE_UP, BUTTON_QUIT},      {NAVIGATE_LEFT, BUTTON_NONE},    {NAVIGATE_UP, BUTTON_NONE},
        {7, BUTTON_NONE},
    };
    // The trace runs from PLAY: DOWN to OPTIONS, then CREDITS. RIGHT and LEFT keep CREDITS, since
    // those links are null. DOWN goes to QUIT, DOWN wraps to PLAY and UP goes back to QUIT. LEFT
    // goes to the version button, whose action is BUTTON_NONE. UP and the unknown direction 7 both
    // keep that button.
    int step = 0;
    for (const auto& move : moves) {
        Sprite* before = gui.GetFocus();
        gui.Navigate(move.direction);
        MenuButton* focus = MenuButton::From(gui.GetFocus());
        ASSERT_NE(focus, nullptr) << step;
        EXPECT_EQ(focus->GetAction(), move.action) << step;
        EXPECT_EQ(focus->GetTexture(), focus->GetDownTexture()) << step;
        // The previous button loses its highlight only when the focus actually moved.
        if (auto* old = MenuButton::From(before); old && old != focus) {
            EXPECT_EQ(old->GetTexture(), old->GetImageTexture()) << step;
        }
        ++step;
    }
    // One change sound per move that moved: six of the ten.
    EXPECT_EQ(sounds.ids, std::vector<int>(6, SOUND_MENU_CHANGE));
}

TEST_F(Menus, TheArrowsMoveTheFocusOnlyWhileTheMenusAreUp) {
    gui.LoadScreen(kFixture);
    const struct {
        GameState state;
        bool moves;
    } cases[] = {{STATE_RUNNING, false}, {STATE_PAUSED, true}, {STATE_EDITING, true}, {STATE_IDLE, true}};
    for (const auto& c : cases) {
        // The focus is put back on PLAY each case, so every case starts from the same button.
        gui.SetFocus(Button(BUTTON_SINGLE_PLAYER));
        rig.engine.SetGameState(c.state);
        gui.Navigate(NAVIGATE_DOWN);
        EXPECT_EQ(gui.GetFocus(), c.moves ? Button(BUTTON_OPTIONS) : Button(BUTTON_SINGLE_PLAYER)) << c.state;
    }
}

TEST_F(Menus, BuildingIsSilentAndEnterHighlightsAgainWithASound) {
    SoundLog sounds;
    gui.LoadScreen(kFixture);
    EXPECT_TRUE(sounds.ids.empty()) << "every button took the focus while being made, silently";
    // Pressing the focused button highlights it again with a change sound, but only in menu mode.
    gui.PressFocused();
    EXPECT_EQ(sounds.ids, std::vector<int>{SOUND_MENU_CHANGE});
    gui.SetGuiMode(GUI_EDIT_HUD);
    gui.PressFocused();
    EXPECT_EQ(sounds.ids.size(), 1u) << "not while the display is being edited";
    gui.SetGuiMode(GUI_MENU);
    // PlaySound asks for an effect directly, once back in menu mode.
    gui.PlaySound(SOUND_MENU_BACK);
    EXPECT_EQ(sounds.ids.back(), SOUND_MENU_BACK);
}

TEST_F(Menus, AnEditorsPickHasTheFocusButIsNoScreen) {
    gui.LoadScreen(kFixture);
    Widget* screen = gui.GetScreenRoot();
    // A plain animation sprite, not a widget and not on any screen.
    Sprite* animation = rig.AddSprite(kKit + "list_up.png", 64, 44, LAYER_FG_ANIM, 10, 10);
    // Focusing a sprite that is no widget unhighlights PLAY but leaves the screen root in place.
    gui.SetFocus(animation);
    EXPECT_EQ(gui.GetScreenRoot(), screen);
    EXPECT_EQ(Button(BUTTON_SINGLE_PLAYER)->GetTexture(), Button(BUTTON_SINGLE_PLAYER)->GetImageTexture());
    // The sprite has no links, so navigation keeps it focused.
    gui.Navigate(NAVIGATE_DOWN);
    EXPECT_EQ(gui.GetFocus(), animation);
    gui.ClearScreen();
    EXPECT_FALSE(animation->IsRemoved());
    EXPECT_FALSE(screen->IsRemoved()) << "the focus belongs to no screen, so none is cleared";
}

// ---- clearing and the purge ---------------------------------------------------------------------

TEST_F(Menus, ClearingRemovesTheScreenAndThePurgeReleasesEveryPicture) {
    Renderer& renderer = rig.GetRenderer();
    gui.LoadScreen(kFixture);
    MenuButton* play = Button(BUTTON_SINGLE_PLAYER);
    // The texture ids are kept so the renderer can be checked after the purge, when the widgets
    // are gone.
    const int normal = play->GetImageTexture();
    const int focused = play->GetDownTexture();
    const int panel = gui.GetScreenRoot()->GetTexture();
    ASSERT_NE(renderer.GetTexture(normal), nullptr);
    EXPECT_EQ(renderer.GetTexture(normal)->referenceCount, 4) << "the four big buttons share their picture";

    gui.ClearScreen();
    for (Widget* widget : LiveWidgets()) ADD_FAILURE() << "widget " << widget->GetId() << " still live";
    EXPECT_EQ(gui.GetFocus(), nullptr);
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
    // The count is the box plus its seven items.
    EXPECT_EQ(WidgetCount(), 8) << "marked only: the frame still draws them";

    Purge();  // as the end of the frame does
    EXPECT_EQ(WidgetCount(), 0);
    // A texture's entry is gone once its last user is purged, shared or not.
    EXPECT_EQ(renderer.GetTexture(normal), nullptr);
    EXPECT_EQ(renderer.GetTexture(focused), nullptr) << "a button's focused picture goes with it";
    EXPECT_EQ(renderer.GetTexture(panel), nullptr);

    // Nothing left to clear: nothing happens.
    gui.ClearScreen();
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
}

TEST_F(Menus, ANullFocusKeepsTheScreenForTheNextClear) {
    gui.LoadScreen(kFixture);
    Widget* screen = gui.GetScreenRoot();
    // Setting a null focus unhighlights PLAY but keeps the root, so the next clear still removes
    // the whole screen.
    gui.SetFocus(nullptr);
    EXPECT_EQ(gui.GetScreenRoot(), screen);
    EXPECT_EQ(Button(BUTTON_SINGLE_PLAYER)->GetTexture(), Button(BUTTON_SINGLE_PLAYER)->GetImageTexture());
    gui.ClearScreen();
    EXPECT_TRUE(screen->IsRemoved());
    EXPECT_TRUE(LiveWidgets().empty());
}

TEST_F(Menus, AScreenBuiltOverAnotherIsClearedFirstAndThenTheOneBelow) {
    gui.LoadScreen(kFixture);
    Widget* below = gui.GetScreenRoot();
    MenuBox box = Box(600, 100);
    box.items = {ButtonItem(BUTTON_RESUME, 20, 20)};
    // The second screen stacks on the first; its escape setting is -1.
    ASSERT_TRUE(gui.BuildScreen(Screen(box, -1)));
    Widget* above = gui.GetScreenRoot();
    ASSERT_NE(above, below);

    // Only the top screen goes. The focus moves to the first widget left, the box below, and that
    // box becomes the root again.
    gui.ClearScreen();
    EXPECT_TRUE(above->IsRemoved());
    EXPECT_FALSE(below->IsRemoved());
    // The first widget left is the box below: it is the screen now, so the next clear finds it.
    EXPECT_EQ(gui.GetFocus(), below);
    EXPECT_EQ(gui.GetScreenRoot(), below);
    gui.ClearScreen();
    EXPECT_TRUE(below->IsRemoved());
    EXPECT_TRUE(LiveWidgets().empty());
    EXPECT_EQ(gui.GetFocus(), nullptr);
}

TEST_F(Menus, NoPointerIntoAScreenSurvivesItsClearingOrItsPurge) {
    // An options screen: its special buttons, a prompt and a character picture are kept.
    MenuBox box = Box(0, 0);
    box.items = {ButtonItem(BUTTON_CONTROLS, 0, 0), ButtonItem(BUTTON_SOUND, 0, 60),
                 Item(BOX_ITEM_CONTINUE_PROMPT, "list_up.png", 0, 120, 64, 44),
                 Item(BOX_ITEM_PORTRAIT_LEFT, "list_up.png", 0, 180, 64, 44)};
    // This links the controls button's down to the sound button by action.
    box.items[0].down = BUTTON_SOUND;
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    ASSERT_NE(gui.GetSpecialButton(BUTTON_SOUND), nullptr);
    ASSERT_NE(gui.GetContinuePrompt(), nullptr);
    // Clearing drops the manager's kept pointers at once, before any purge.
    gui.ClearScreen();
    EXPECT_EQ(gui.GetSpecialButton(BUTTON_CONTROLS), nullptr) << "the screen no longer has one";
    EXPECT_EQ(gui.GetSpecialButton(BUTTON_SOUND), nullptr);
    EXPECT_EQ(gui.GetContinuePrompt(), nullptr);
    EXPECT_EQ(gui.GetCharacterItem(BOX_ITEM_PORTRAIT_LEFT), nullptr);
    Purge();

    // Sprites purged some other way (removed by id, as a plug-in may) are forgotten too: the
    // manager's pointers, the box's list of items and the other buttons' links.
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    MenuButton* controls = Button(BUTTON_CONTROLS);
    MenuButton* sound = Button(BUTTON_SOUND);
    Widget* screen = gui.GetScreenRoot();
    ASSERT_EQ(controls->GetDown(), sound);
    gui.SetFocus(sound);
    // RemoveObject by id only marks the sprite; the purge then drops every reference to it.
    rig.engine.RemoveObject(sound->GetId());
    Sprite* prompt = gui.GetContinuePrompt();
    rig.engine.RemoveObject(prompt->GetId());
    Purge();
    EXPECT_EQ(gui.GetFocus(), nullptr);
    EXPECT_EQ(gui.GetSpecialButton(BUTTON_SOUND), nullptr);
    EXPECT_EQ(gui.GetSpecialButton(BUTTON_CONTROLS), controls);
    EXPECT_EQ(gui.GetContinuePrompt(), nullptr);
    EXPECT_EQ(controls->GetDown(), nullptr);
    // The box keeps the controls button and the portrait, and controls is still its first child.
    EXPECT_EQ(screen->GetChildren().size(), 2u);
    EXPECT_EQ(screen->FindChild(controls), 0);
    // And the box itself: its items are left without a parent, the screen without a root.
    rig.engine.RemoveObject(screen->GetId());
    Purge();
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
    EXPECT_EQ(controls->GetParent(), nullptr);
    // Items left without a box are each a screen of their own, so clearing still ends them.
    gui.SetFocus(controls);
    // The down link to sound is gone, so the focus stays on controls.
    gui.Navigate(NAVIGATE_DOWN);
    EXPECT_EQ(gui.GetFocus(), controls);
    // Clearing with a parentless focus removes that item alone. The focus then goes to the first
    // widget left, the portrait, which becomes the root.
    gui.ClearScreen();
    EXPECT_EQ(gui.GetFocus(), gui.GetScreenRoot());
    // The second clear removes the portrait, which leaves nothing.
    gui.ClearScreen();
    Purge();
    EXPECT_TRUE(LiveWidgets().empty());
    EXPECT_EQ(gui.GetFocus(), nullptr);
}

TEST_F(Menus, DeletingEveryObjectLeavesTheManagerHoldingNothing) {
    gui.LoadScreen(kFixture);
    // DeleteAllObjects frees every object with no purge step. The manager must drop its pointers,
    // so the clear and update that follow have nothing to act on.
    rig.engine.DeleteAllObjects();
    EXPECT_EQ(gui.GetFocus(), nullptr);
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
    gui.ClearScreen();
    gui.Update(0.0f);
}

// ---- slides, drift and timed screens ------------------------------------------------------------

TEST_F(Menus, AWidgetSlidesInFromTheRightAndStopsExactlyAtHome) {
    MenuBox box = Box(0, 0);
    // In a box at (0, 0), home is (300, 100), and the RIGHT entrance starts the button at x 1024.
    BoxItem item = ButtonItem(BUTTON_OPTIONS, 300, 100);
    item.entrance = "RIGHT";
    box.items = {item};
    ASSERT_TRUE(gui.BuildScreen(Screen(box)));
    MenuButton* button = Button(BUTTON_OPTIONS);
    ASSERT_EQ(At(button).first, 1024);

    // The first 16 ms frame only sets the speed, -800 pixels a second, without moving the button.
    rig.Step(16);
    EXPECT_FLOAT_EQ(button->GetPosition().x, 1024.0f) << "the first frame only chooses the speed";
    EXPECT_FLOAT_EQ(button->GetVelocity().x, -800.0f);
    std::vector<float> xs;
    // The loop ends once the entrance clears; 80 frames is only a cap.
    for (int frame = 0; frame < 80 && !button->GetEntrance().empty(); ++frame) {
        rig.Step(16);
        xs.push_back(button->GetPosition().x);
    }
    ASSERT_GE(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 1024.0f - 12.8f, 0.01f);
    // Each 16 ms frame moves 0.016 * 800 = 12.8 pixels. The last step is left out of this check
    // because it lands short.
    for (std::size_t k = 1; k + 1 < xs.size(); ++k) EXPECT_NEAR(xs[k - 1] - xs[k], 12.8f, 0.01f) << k;
    // The distance is 1024 - 300 = 724. After 56 steps the button is at 307.2; the 57th step would
    // pass 300, so it lands on 300 exactly and ends the entrance.
    EXPECT_EQ(xs.size(), 57u) << "724 pixels at 12.8 a frame";
    EXPECT_EQ(button->GetPosition().x, 300.0f);
    EXPECT_EQ(button->GetPosition().y, 100.0f);
    EXPECT_EQ(button->GetEntrance(), "");
    EXPECT_FLOAT_EQ(button->GetVelocity().x, 0.0f);
    // Once home, the button stays put.
    rig.Step(16);
    EXPECT_EQ(button->GetPosition().x, 300.0f);
}

TEST_F(Menus, EveryEdgeSlidesTowardHomeAndHiddenWidgetsWait) {
    struct Case {
        const char* entrance;
        Vec2 afterTwoFrames;
    };
    // Home (200, 300), frames 50 x 44; two 100 ms frames: the first chooses, the second moves 80.
    const Case cases[] = {{"LEFT", {-50.0f + 80.0f, 300.0f}}, {"TOP", {200.0f, -44.0f + 80.0f}},
                          {"BOTTOM", {200.0f, 768.0f - 80.0f}}, {"SIDEWAYS", {200.0f, 300.0f}}};
    // The second 100 ms frame moves 0.1 * 800 = 80. LEFT starts at -50, the frame width, and
    // reaches 30. TOP starts at -44 and reaches 36. BOTTOM goes from 768 to 688.
    for (const Case& c : cases) {
        gui.ClearScreen();
        MenuBox box = Box(0, 0);
        BoxItem item = Item(BOX_ITEM_ANIMATED, "list_up.png", 200, 300, 64, 44);
        item.framewidth = 50;
        item.entrance = c.entrance;
        // An item of this type is built hidden, and its LEFT entrance parks it at -64, its frame
        // width.
        BoxItem hidden = Item(BOX_ITEM_PORTRAIT_RIGHT, "list_up.png", 200, 300, 64, 44);
        hidden.entrance = "LEFT";
        box.items = {item, hidden};
        ASSERT_TRUE(gui.BuildScreen(Screen(box)));
        Widget* widget = gui.GetScreenRoot()->GetChildren()[0];
        rig.Step(100);
        rig.Step(100);
        EXPECT_FLOAT_EQ(widget->GetPosition().x, c.afterTwoFrames.x) << c.entrance;
        EXPECT_FLOAT_EQ(widget->GetPosition().y, c.afterTwoFrames.y) << c.entrance;
        EXPECT_EQ(At(gui.GetScreenRoot()->GetChildren()[1]).first, -64) << "an invisible widget does not slide";
    }
}

TEST_F(Menus, ACaptionRidesOnItsButtonFromTheEdgeToHome) {
    struct Case {
        const char* entrance;
        XY start;
    };
    // Home (300, 100), 280 x 52, the caption a strip across the button's middle as the menu
    // files have it.
    for (const Case& c : {Case{"RIGHT", {1024, 100}}, Case{"LEFT", {-280, 100}}, Case{"TOP", {300, -52}},
                          Case{"BOTTOM", {300, 768}}}) {
        // SCOPED_TRACE labels every failure in this pass with the entrance.
        SCOPED_TRACE(c.entrance);
        gui.ClearScreen();
        MenuBox box = Box(0, 0);
        BoxItem item = ButtonItem(BUTTON_OPTIONS, 300, 100);
        item.message_message = "OPTIONS";
        item.message_rel_posY = 11;
        item.message_box_height = 41;
        item.entrance = c.entrance;
        box.items = {item};
        ASSERT_TRUE(gui.BuildScreen(Screen(box)));
        MenuButton* button = Button(BUTTON_OPTIONS);
        ASSERT_EQ(At(button), c.start);
        // The caption's box on the button, wherever the button is.
        const auto onButton = [button]() {
            const Vec2i at = button->GetPositionInt();
            return RectIs(button, at.x, at.y + 11, at.x + 280, at.y + 52);
        };
        EXPECT_TRUE(onButton()) << "it waits beyond the edge with its button";
        int frames = 0;
        // The caption must sit on the button after every single frame, not only at the end.
        for (; frames < 80 && !button->GetEntrance().empty(); ++frames) {
            rig.Step(16);
            ASSERT_TRUE(onButton()) << "frame " << frames << " at (" << At(button).first << ", " << At(button).second
                                    << ")";
        }
        EXPECT_GT(frames, 10) << "it slid for a while";
        EXPECT_EQ(At(button), (XY{300, 100}));
        EXPECT_TRUE(RectIs(button, 300, 111, 580, 152)) << "and lands where the file put it";
    }
}

TEST_F(Menus, MapAnimationsDriftAndOnlyWrappingOnesComeBack) {
    struct Case {
        const char* what;
        Vec2 from;
        SpriteBehaviour behaviour;
        Vec2 to;
    };
    // 100 x 40 pictures standing still (the step moves nothing): only the exit test acts.
    const Case cases[] = {
        {"off the left, wrap", {-101.0f, 10.0f}, BEHAVE_WRAP, {1023.0f, 10.0f}},
        {"off the left, respawn", {-101.0f, 10.0f}, BEHAVE_RESPAWN, {1023.0f, 10.0f}},
        {"off the left, destroy", {-101.0f, 10.0f}, BEHAVE_DESTROY, {-101.0f, 10.0f}},
        {"touching the left edge", {-100.0f, 10.0f}, BEHAVE_WRAP, {-100.0f, 10.0f}},
        {"off the right", {1025.0f, 10.0f}, BEHAVE_WRAP, {-99.0f, 10.0f}},
        {"off the bottom", {10.0f, 770.0f}, BEHAVE_WRAP, {10.0f, -38.0f}},
        {"off the top", {10.0f, -41.0f}, BEHAVE_WRAP, {10.0f, 767.0f}},
    };
    // The sprite is 100 x 40, and wrapping crosses the screen plus the sprite's own size. On x:
    // -101 + 1024 + 100 = 1023 and 1025 - 1124 = -99. On y: 770 - 808 = -38 and -41 + 808 = 767.
    // At -100 the sprite only touches the edge and stays. Respawn lands where wrap does, and
    // destroy leaves the position unchanged.
    for (const Case& c : cases) {
        Sprite* sprite = rig.AddSprite(kKit + "list_up.png", 100, 40, LAYER_BG_ANIM, 0, 0);
        sprite->SetPosition(c.from);
        sprite->SetBehaviour(c.behaviour);
        // UpdateDrift is called directly, half a second at a time, outside any frame.
        gui.UpdateDrift(*sprite, 0.5f);
        EXPECT_FLOAT_EQ(sprite->GetPosition().x, c.to.x) << c.what;
        EXPECT_FLOAT_EQ(sprite->GetPosition().y, c.to.y) << c.what;
    }

    // Each frame on the menus' own clock: drifting layers move by their speed, the others not.
    Sprite* cloud = rig.AddSprite(kKit + "list_up.png", 64, 44, LAYER_FG_ANIM, 100, 100);
    cloud->SetVelocity(50.0f, -20.0f);
    cloud->SetText("cloud", EdgeRect{.top = 110, .bottom = 130, .left = 100, .right = 164}, 0xFFFFFFFF);
    Sprite* ship = rig.AddSprite(kKit + "list_up.png", 64, 44, LAYER_SHIP, 100, 100);
    ship->SetVelocity(50.0f, 0.0f);
    // The clock advances 16 + 200 = 216 ms. The cloud moves 50 * 0.216 = 10.8 right and 20 * 0.216
    // = 4.32 up, to (110.8, 95.68).
    rig.Step(16);
    rig.Step(200);
    EXPECT_NEAR(cloud->GetPosition().x, 100.0f + 50.0f * 0.216f, 1e-3f);
    EXPECT_NEAR(cloud->GetPosition().y, 100.0f - 20.0f * 0.216f, 1e-3f);
    // The rectangle moved by (10, -5), the same as the whole-pixel position going from (100, 100)
    // to (110, 95).
    EXPECT_TRUE(RectIs(cloud, 110, 105, 174, 125)) << "its words drift with it, whole pixel for whole pixel";
    EXPECT_FLOAT_EQ(ship->GetPosition().x, 100.0f);
}

TEST_F(Menus, TheIntroFadesItsLastPictureOverItsLastSecondAndThenEnds) {
    // The last child of the fixture's box is the map-name text box.
    gui.LoadScreen(kFixture);
    Widget* last = gui.GetScreenRoot()->GetChildren().back();
    SoundLog events;
    // A 3.0 s timed screen with the intro flag set.
    gui.StartTimedScreen(3.0f);
    gui.SetIntroRunning(true);
    rig.Step(2000);
    EXPECT_EQ(last->GetColour() >> 24, 0xFFu) << "at 2.0 s exactly nothing fades";
    rig.Step(500);
    // Over the last second, the alpha falls with the time left. At 2.5 s that is 255 * 0.5 =
    // 127.5, kept as 127.
    EXPECT_EQ(last->GetColour() >> 24, 127u);
    // Only the alpha changes; the colour bits stay white.
    EXPECT_EQ(last->GetColour() & 0xFFFFFFu, 0xFFFFFFu);
    rig.Step(500);
    EXPECT_TRUE(gui.IsIntroRunning()) << "the intro ends only once 3.0 s have passed";
    EXPECT_EQ(last->GetColour() >> 24, 0u);
    EXPECT_EQ(events.resumes, 0);
    // One more millisecond takes the clock past 3.0 s and ends the intro.
    rig.Step(1);
    EXPECT_FALSE(gui.IsIntroRunning());
    EXPECT_FALSE(gui.IsTimedScreen());
    // The intro's screen is cleared and purged with the frame; the main menu takes its place.
#ifdef QUORVEL_DEVELOPER
    // That build's main menu is the editor, entered as MAP EDITOR enters it, editing state and
    // all; MAP EDITOR's taking the main menu's strip away resumes the game once more.
    EXPECT_EQ(events.resumes, 2);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen) << "that build's main menu";
    EXPECT_EQ(rig.engine.GetGameState(), STATE_EDITING);
#else
    EXPECT_EQ(events.resumes, 1);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
    ASSERT_NE(gui.GetScreenRoot(), nullptr);
    EXPECT_NE(Button(BUTTON_QUICK_MATCH), nullptr);
#endif
    Purge();
    // After the purge, no sprite whose text is "version" remains.
    for (Sprite* sprite : rig.engine.GetObjectList()) EXPECT_NE(sprite->GetText(), "version");
}

TEST_F(Menus, TheGameTipsPromptShowsWhenItsSecondIsUp) {
    MenuBox box = Box(0, 0);
    // A prompt 128 pixels wide with 64-pixel frames at 1 frame a second.
    BoxItem prompt = Item(BOX_ITEM_CONTINUE_PROMPT, "list_down.png", 0, 0, 128, 44);
    prompt.framewidth = 64;
    prompt.fps = 1;
    box.items = {prompt};
    ASSERT_TRUE(gui.BuildScreen(Screen(box, -1)));
    // Setting a null focus means no button is highlighted on the tip screen.
    gui.SetFocus(nullptr);
    gui.StartTimedScreen(1.0f);
    gui.SetTipWaiting(true);
    Sprite* shown = gui.GetContinuePrompt();
    ASSERT_NE(shown, nullptr);
    // At exactly 1.0 s the prompt is still hidden and the screen still timed. The millisecond
    // after shows the prompt and ends the timer.
    rig.Step(1000);
    EXPECT_FALSE(shown->IsVisible());
    EXPECT_TRUE(gui.IsTimedScreen());
    rig.Step(1);
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_FALSE(gui.IsTimedScreen());
    EXPECT_TRUE(gui.IsTipWaiting()) << "a key ends the tip screen, not its timer";
    EXPECT_FALSE(shown->IsRemoved());
}

}  // namespace
