// What the map editor shows of the words it is given, drawn with the game's real font by the SDL
// renderer under the dummy video driver (the fake screen's letters are all one width, so a wide
// letter would prove nothing there): a typed text keeps the line it is typed on in its box, a
// map's name, wherever a screen shows it, is shown whole or shortened with an ellipsis, never cut
// through its letters or left below its box, and what a save not kept says stands whole in its box
// however long the system's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "engine/media/SoundManager.h"
#include "common/PlayerFile.h"
#include "frontend/Announcer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
// As long as a name may be, in the widest letter.
const std::string kWideName(32, 'W');
// A text box's picture marks its field by a bar at its left end, up to this far in.
constexpr int kFieldBarEnd = 16;

// 96 letters, as long as a description may be: wide ones run together, and words.
std::string WideRun() { return std::string(96, 'W'); }
std::string Words() {
    std::string words;
    while (words.size() < 96) words += "Wavy ";
    words.resize(96);
    if (words.back() == ' ') words.back() = 'W';
    return words;
}

std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != ' ') out += c;
    return out;
}

class WordsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rig.Ready()) GTEST_SKIP() << "no SDL video driver";
        // Two maps of a player's beside the shipped ones: one named as long as a name may be, in
        // the widest letter, and one whose file gives it no name.
        rig.folder.Write("maps/zwide.xml", "<map><name name=\"" + kWideName +
                                               "\" description=\"\" alpha=\"0\"/><image fg=\"zwide.png\" bg=\"\" "
                                               "alpha=\"0\"/><map_elements/></map>");
        rig.folder.Write("maps/znameless.xml",
                         "<map><image fg=\"znameless.png\" bg=\"\" alpha=\"0\"/><map_elements/></map>");
        ASSERT_TRUE(rig.Start());
        gui().DoAction(BUTTON_MAP_EDITOR);
    }

    Renderer& renderer() { return rig.GetRenderer(); }

    // How far below a line's top the font's letters reach, descenders and all, as it draws them:
    // the letters that reach lowest drawn white on black and read back. A font's line height may
    // stop short of its descenders.
    int DrawnLineHeight(platform::FontSlot font) {
        platform::sdl::SdlRenderDevice& render = *rig.sdlRender;
        render.Clear(0xFF000000);
        render.DrawTextLine(font, "gjpqy", 0, 0, platform::Rect{0, 0, 200, 200}, 0xFFFFFFFF);
        platform::Image canvas;
        EXPECT_TRUE(rig.ReadCanvas(canvas));
        int reached = 0;
        for (int y = 0; y < std::min(canvas.height, 200); ++y) {
            for (int x = 0; x < std::min(canvas.width, 200); ++x) {
                if (canvas.argb[static_cast<std::size_t>(y) * canvas.width + x] & 0xFFFFFF) reached = y + 1;
            }
        }
        return reached;
    }

    // Every line the renderer lays for the sprite's text stands whole in the text's area: none
    // starts above it, is wider than it, or reaches below it with its descenders, which keep a
    // row to spare: the picture scaled to the desktop's own mode rounds the edges of the text's
    // clip by up to a pixel.
    ::testing::AssertionResult LinesInside(const Sprite& sprite) {
        const EdgeRect area = Renderer::TextArea(sprite);
        // Measured by the font itself, not by the layout under test.
        const platform::FontSlot font =
            sprite.GetFont() == kSmallFontSelector ? platform::FontSlot::Small : platform::FontSlot::Normal;
        const int lineHeight = std::max(rig.sdlRender->LineHeight(font), DrawnLineHeight(font)) + 1;
        for (const TextLine& line : renderer().TextLines(sprite)) {
            if (line.y < area.top || line.y + lineHeight > area.bottom)
                return ::testing::AssertionFailure() << "\"" << line.text << "\" at y " << line.y << " leaves "
                                                     << area.top << ".." << area.bottom;
            if (line.x < area.left || line.x + rig.sdlRender->TextWidth(font, line.text) > area.right)
                return ::testing::AssertionFailure() << "\"" << line.text << "\" at x " << line.x << " leaves "
                                                     << area.left << ".." << area.right;
        }
        return ::testing::AssertionSuccess();
    }
    // The lines laid hold every letter of the text: nothing is left below the box.
    ::testing::AssertionResult NothingLeftOut(const Sprite& sprite) {
        std::string shown;
        for (const TextLine& line : renderer().TextLines(sprite)) shown += line.text;
        if (WithoutSpaces(shown) == WithoutSpaces(sprite.GetText())) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows \"" << shown << "\" of \"" << sprite.GetText() << "\"";
    }

    Widget* Item(const std::function<bool(Widget*)>& which) {
        for (Widget* child : gui().GetScreenRoot()->GetChildren())
            if (which(child)) return child;
        return nullptr;
    }
    MenuButton* Button(std::int32_t action) {
        return MenuButton::From(Item([action](Widget* w) {
            const MenuButton* b = MenuButton::From(w);
            return b && b->GetAction() == action;
        }));
    }
    TextBox* Box(std::int32_t type) {
        return TextBox::From(Item([type](Widget* w) {
            const TextBox* b = TextBox::From(w);
            return b && b->GetBoxType() == type;
        }));
    }
    // Typed into the box of that type on MAP DETAILS, as a player does: into the box by the
    // arrows, its old words erased, the new ones typed.
    TextBox* TypeInto(std::int32_t type, const std::string& text) {
        gui().DoAction(BUTTON_EDIT_MAP_DETAILS);
        TextBox* box = Box(type);
        if (!box) return nullptr;
        gui().SetFocus(box);
        rig.Tap(KEY_BACKSPACE, static_cast<int>(box->GetText().size()));
        rig.Type(text);
        return box;
    }
    // Enter on the button of that action.
    void Press(std::int32_t action) {
        gui().SetFocus(Button(action));
        rig.Tap(KEY_ENTER);
    }

    fakes::EngineHarness rig{{.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None, .start = false}};
    GameEngine& engine = rig.engine;
    // The front end, which the engine has once it has started.
    GuiManager& gui() { return *engine.GetGuiManager(); }
};

// The name shown whole, or as much of its start as fits and an ellipsis.
::testing::AssertionResult ShowsTheName(const std::string& shown, const std::string& name) {
    if (shown.find(name) != std::string::npos) return ::testing::AssertionSuccess();
    for (std::size_t kept = name.size(); kept-- > 1;) {
        if (shown.find(name.substr(0, kept) + kEllipsis) != std::string::npos) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << shown << "\" shows neither \"" << name << "\" nor its start";
}

TEST_F(WordsOnScreen, ATypedTextKeepsTheLineItIsTypedOnInItsBoxWhateverItsLetters) {
    engine.LoadMap("./maps/cavern.png");
    struct Case {
        const char* what;
        std::string text;
    };
    for (const Case& c : {Case{"32 wide letters", kWideName}, Case{"96 letters, no space", WideRun()},
                          Case{"96 letters in words", Words()}}) {
        for (const std::int32_t type : {TEXT_BOX_MAP_NAME, TEXT_BOX_MAP_DESCRIPTION}) {
            SCOPED_TRACE(std::string(c.what) + (type == TEXT_BOX_MAP_NAME ? " in the name" : " in the description"));
            TextBox* box = TypeInto(type, c.text);
            ASSERT_NE(box, nullptr);
            const std::string typed = box->GetText();
            ASSERT_EQ(typed, c.text.substr(0, box->GetMaxLength())) << "as much as the box takes";
            const std::vector<TextLine> lines = renderer().TextLines(*box);
            ASSERT_FALSE(lines.empty());
            // The caret stands after the last letter: its line is the last one shown.
            EXPECT_TRUE(typed.ends_with(lines.back().text)) << "\"" << lines.back().text << "\"";
            EXPECT_TRUE(LinesInside(*box));
            // Every line starts inside the field, right of the bar at its left end.
            for (const TextLine& line : lines) EXPECT_GE(line.x, box->GetPositionInt().x + kFieldBarEnd) << line.text;
            // The one-line name shows as much of its end as the box is wide: one letter more
            // would not fit.
            if (type == TEXT_BOX_MAP_NAME && lines.back().text != typed) {
                const std::string more = typed.substr(typed.size() - lines.back().text.size() - 1);
                const EdgeRect area = Renderer::TextArea(*box);
                EXPECT_GT(rig.sdlRender->TextWidth(platform::FontSlot::Normal, more), area.right - area.left)
                    << "\"" << lines.back().text << "\" leaves room";
            }
            gui().DoAction(BUTTON_MAP_EDITOR);
        }
    }
}

TEST_F(WordsOnScreen, AMapsNameShowsWholeOrShortenedAfterApplyAndInTheQuestion) {
    engine.LoadMap("./maps/cavern.png");
    // The first name differs from the map's, so that the map has changes to ask about.
    for (const std::string& name : {kWideName, std::string("Wide Wavy Walls Whirl Wild Wind"), std::string("Crystal Cavern")}) {
        SCOPED_TRACE(name);
        ASSERT_NE(TypeInto(TEXT_BOX_MAP_NAME, name), nullptr);
        Press(BUTTON_APPLY_MAP_DETAILS);
        ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
        const Widget* hint = gui().GetHintLine();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(ShowsTheName(hint->GetText(), name));
        EXPECT_TRUE(hint->GetText().ends_with("SAVE MAP writes the file.")) << "the hint's own words stay whole";
        EXPECT_TRUE(LinesInside(*hint));
        EXPECT_TRUE(NothingLeftOut(*hint));

        Press(BUTTON_SELECT_MAP);
        ASSERT_EQ(gui().GetMenuFile(), GuiManager::kSaveQuestionScreen);
        const Widget* question = Item([](Widget* w) { return w->GetText().starts_with("Save the changes to "); });
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(ShowsTheName(question->GetText(), name));
        EXPECT_TRUE(question->GetText().ends_with("?"));
        EXPECT_TRUE(LinesInside(*question));
        EXPECT_TRUE(NothingLeftOut(*question));
        rig.Tap(KEY_ESCAPE);
    }
    // The short name fits everywhere as it is.
    EXPECT_NE(gui().GetHintLine()->GetText().find("\"Crystal Cavern\""), std::string::npos);
}

TEST_F(WordsOnScreen, ChooseMapNamesEachMapByItsNameAndItsEntryLoadsItsFile) {
    struct Entry {
        std::int32_t action;
        std::string name;
        const char* file;
    };
    for (const Entry& e : {Entry{BUTTON_MAP_ENTRY_1, "Crystal Cavern", "./maps/cavern.png"},
                           Entry{BUTTON_MAP_ENTRY_2, "Hangar Nine", "./maps/hangar.png"},
                           Entry{BUTTON_MAP_ENTRY_3, "Frost Field", "./maps/icefield.png"},
                           Entry{BUTTON_MAP_ENTRY_4, "Orbital Ring", "./maps/station.png"},
                           Entry{BUTTON_MAP_ENTRY_5, "znameless", "./maps/znameless.png"},  // by its file
                           Entry{BUTTON_MAP_ENTRY_6, kWideName, "./maps/zwide.png"}}) {
        SCOPED_TRACE(e.file);
        Press(BUTTON_SELECT_MAP);
        ASSERT_EQ(gui().GetMenuFile(), "./data/GUI/menus/selectmap.xml");
        MenuButton* entry = Button(e.action);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(ShowsTheName(entry->GetText(), e.name));
        EXPECT_EQ(entry->GetText().find("./maps/"), std::string::npos);
        EXPECT_TRUE(LinesInside(*entry));
        EXPECT_TRUE(NothingLeftOut(*entry));
        Press(e.action);
        ASSERT_NE(engine.GetMap(), nullptr);
        EXPECT_EQ(engine.GetMap()->Sprite::GetName(), e.file);
        gui().DoAction(BUTTON_MAP_EDITOR);
    }
}

// The reason the system words widest in the font of the options' lines and the boards' notes:
// whatever a failed save gives, no reason says more than this one.
std::string WidestReason(platform::sdl::SdlRenderDevice& render) {
    std::string widest;
    for (int error = 1; error < 200; ++error) {
        const std::string reason = std::strerror(error);
        if (render.TextWidth(platform::FontSlot::Small, reason) > render.TextWidth(platform::FontSlot::Small, widest))
            widest = reason;
    }
    return widest;
}

// Every line that says a save was not kept, at its longest: every file the change writes named,
// the widest reason in place of the one the test's read-only files give, a key that another
// control had with the longest names a swap says. Each stands whole in its box, as the game lays
// and draws it.
TEST_F(WordsOnScreen, WhatASaveNotKeptSaysStandsWholeInItsBoxAtItsLongest) {
    const std::string reason = WidestReason(*rig.sdlRender);
    const std::string denied = std::strerror(EACCES);
    // The options' line said it with the read-only files' reason; the widest one in its place.
    const auto longest = [&](Widget& line) {
        std::string text = line.GetText();
        ASSERT_NE(text.find("Not kept"), std::string::npos) << text;
        for (std::size_t at = text.find(denied); at != std::string::npos; at = text.find(denied, at + reason.size()))
            text.replace(at, denied.size(), reason);
        line.SetText(text, line.GetTextRect(), line.GetTextColour());
    };
    const auto readOnly = [&](const std::vector<std::string>& files, bool only) {
        for (const std::string& file : files) {
            if (only) rig.folder.Write(file, rig.folder.Read(PlayerFile::ShippedPath(file)));
            using std::filesystem::perm_options;
            std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                         only ? perm_options::remove : perm_options::add);
        }
    };
    const std::vector<std::string> records = {"./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml",
                                              "./data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml",
                                              GuiManager::kSettingsFile};
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::function<Widget*()> change;  // answers the line that says so
    } changes[] = {
        {"a key", {InputManager::kBindingsFile},
         [&] {
             gui().SetFocus(Button(BUTTON_BIND_P2_THRUST));
             gui().BeginRebind();
             rig.Tap(34);  // G, which no control has
             return gui().GetHintLine();
         }},
        {"a pad's stick that another control had",
         {InputManager::kBindingsFile},
         [&] {
             // Pad 1's stick to the right is P4 TURN RIGHT's as shipped: the longest names a swap says.
             gui().SetFocus(Button(BUTTON_BIND_P3_ROTATE_RIGHT));
             gui().BeginRebind();
             const InputEvent stick{.button = PAD_AXIS_X, .state = INPUT_RELEASED, .deviceNumber = 1, .value = 1};
             gui().ConfigureControls(stick, PLAYER_GAMEPAD_INPUT);
             EXPECT_NE(gui().GetHintLine()->GetText().find("P4 TURN RIGHT now has"), std::string::npos);
             return gui().GetHintLine();
         }},
        {"a volume", {SoundManager::kVolumeFile},
         [&] {
             gui().SetFocus(Button(BUTTON_SFX_VOLUME));
             gui().ChangeVolume(false);
             return gui().GetSoundLine();
         }},
        {"the reset, every file", records,
         [&] {
             gui().SetFocus(Button(BUTTON_RESET_PROGRESS));
             gui().DoAction(BUTTON_RESET_PROGRESS);
             gui().DoAction(BUTTON_RESET_YES);
             return gui().GetProgressLine();
         }},
    };
    ControlBindings& bindings = engine.GetInputManager()->GetBindings();
    const ControlBindings shipped = bindings;
    for (const char* screen : {"./data/GUI/menus/options_menu.xml", "./data/GUI/menus/pause_options_menu.xml"}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(screen) + ", " + c.what);
            bindings = shipped;
            engine.SetGameState(STATE_IDLE);
            gui().ClearScreen();
            gui().LoadOptionsScreen(screen);
            readOnly(c.files, true);
            Widget* line = c.change();
            readOnly(c.files, false);
            ASSERT_NE(line, nullptr);
            longest(*line);
            EXPECT_TRUE(LinesInside(*line));
            EXPECT_TRUE(NothingLeftOut(*line));
        }
    }

    // The boards at a puzzle run's end: the note under the best, told while the run was played.
    Announcer& announcer = *static_cast<GameFrontEnd&>(engine.GetFrontEnd()).GetAnnouncer();
    for (const char* board : {"./data/announcer/TallyScreenTime.xml", "./data/announcer/TallyScreenScore.xml",
                              "./data/announcer/EndVsGame.xml", "./data/announcer/EndVsCoins.xml"}) {
        SCOPED_TRACE(board);
        engine.SetGameState(STATE_RUNNING);
        const NotKeptFile file{records.front().c_str(), reason.c_str()};
        engine.Broadcast(GameEvent(FILE_NOT_KEPT, &file));
        engine.SetGameState(STATE_PAUSED);
        announcer.BuildScreen(board);
        const Sprite* note = nullptr;
        for (std::size_t e = 0; e < announcer.GetScreen().elements.size(); ++e) {
            if (announcer.GetScreen().elements[e].type == "NOT_KEPT") note = announcer.GetElementSprites()[e].get();
        }
        ASSERT_NE(note, nullptr);
        EXPECT_NE(note->GetText().find(reason), std::string::npos) << note->GetText();
        EXPECT_TRUE(LinesInside(*note));
        EXPECT_TRUE(NothingLeftOut(*note));
    }
}

}  // namespace
