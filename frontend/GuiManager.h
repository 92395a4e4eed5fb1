#pragma once
// The front end's controller. It shows one menu screen at a time, built from a menu file into
// widgets that the engine's object list owns; keeps the keyboard focus on one of them and moves
// it along the buttons' neighbour links; runs the timed screens (the intro, the game tip); slides
// widgets in from the screen's edges and lets the map's animations drift; and holds what the
// menu flow, the special screens and the map editor share. One per process, made by the front
// end when the engine creates its managers; it hears every event.
//
// Its definition is split by concern, one source file each:
//   GuiManager.cpp        life, screens, focus, sound, the per-frame update, forgetting sprites
//   GuiManagerBuild.cpp   building a screen from a menu file
//   GuiManagerInput.cpp   the events: menu keys, pads and mouse
// and the files of the later concerns (button actions, the flow screens, options, mode and
// player-count lists, character and level selection, the map and AI-node editors, the
// announcer requests), each with its block below.
//
// The pointers it keeps refer to sprites of the engine's object list and own nothing. Every one
// of them is forgotten when its screen is cleared and when its sprite is purged (ForgetObject),
// so none outlives its sprite.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "interfaces/EventListener.h"

class GameEngine;
class ListSelector;
class MenuButton;
class Sprite;
class TextBox;
class Widget;
struct MenuScreen;

// What the keys, Enter and the mouse act on. Any value outside 2 to 9 is plain menu navigation
// (the developer build's Esc sets 0).
enum GuiMode : std::int32_t {
    GUI_MENU = 1,
    GUI_EDIT_OBJECTS = 2,   // editor: select, drag and delete map animations
    GUI_PLACE_OBJECT = 3,   // editor: a palette object follows the cursor
    GUI_EDIT_POWERUPS = 4,
    GUI_PLACE_POWERUP = 5,
    GUI_EDIT_SPAWNS = 6,
    GUI_PLACE_SPAWN = 7,
    GUI_EDIT_HUD = 8,       // developer build: widgets and display sprites can be dragged
    GUI_EDIT_AI_NODES = 9,
};

// The four directions of Navigate and of a button's neighbours.
enum NavigateDirection : int {
    NAVIGATE_UP = 0,
    NAVIGATE_DOWN = 1,
    NAVIGATE_LEFT = 2,
    NAVIGATE_RIGHT = 3,
};

class GuiManager : public EventListener {
public:
    // Listens from here on; the per-frame clock starts now.
    explicit GuiManager(GameEngine& engine);
    // Stops listening. Touches no sprite: the engine may have deleted them all.
    ~GuiManager() override;
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    // ===== Events: menu keys, pads and mouse (GuiManagerInput.cpp) =====
    void OnEvent(const GameEvent& event) override;

    // ===== Per frame (GuiManager.cpp) =====
    // Every frame in every game state. Runs the timed screen, then steps every sprite by the
    // real time since the previous update (its own clock, not dt): the map's animations drift,
    // widgets slide in.
    void Update(float dt);
    // One step of a widget's slide toward its home at 800 pixels per second. The speed chosen in
    // one step moves it in the next, so the first step of a slide does not move it; on reaching
    // or passing home it stands exactly there and its entrance is cleared.
    void UpdateEntrance(Widget& widget, float step);
    // One step of a map animation's drift; one that has wholly left the screen re-enters from
    // the other side when its behaviour is BEHAVE_WRAP or BEHAVE_RESPAWN.
    void UpdateDrift(Sprite& sprite, float step);

    // ===== Screens (GuiManager.cpp) =====
    // Removes the current screen: the focus's box (or, without a focus, the screen root) and all
    // its items, at the next purge; every pointer into it is forgotten at once and the focus
    // goes to the first widget left in the object list. Without a focus and a screen, nothing.
    void ClearScreen();
    // The focus to the first widget of the object list not marked removed, or to none.
    void ResetFocus();
    // The box of the current screen, null when none.
    Widget* GetScreenRoot() const { return screenRoot_; }
    // The last menu file loaded.
    const std::string& GetMenuFile() const { return menuFile_; }
    // The current screen's Esc rule: -1 resumes a paused match, any other value is the button
    // action Esc runs.
    std::int32_t GetWhatEscapeDoes() const { return whatEscapeDoes_; }
    void SetWhatEscapeDoes(std::int32_t action) { whatEscapeDoes_ = action; }

    // ===== Timed screens: the intro and the game tip (GuiManager.cpp; shown by the flow) =====
    // Starts the timer of a timed screen of that many seconds on a fresh reading of the clock.
    void StartTimedScreen(float seconds);
    bool IsTimedScreen() const { return timedScreen_; }
    void SetTimedScreen(bool on) { timedScreen_ = on; }
    // The timed screen is the intro: it fades out over its last second and ends in the main menu.
    bool IsIntroRunning() const { return introRunning_; }
    void SetIntroRunning(bool on) { introRunning_ = on; }
    // The game-tip screen waits for a key; its continue prompt shows when its time is up.
    bool IsTipWaiting() const { return tipWaiting_; }
    void SetTipWaiting(bool on) { tipWaiting_ = on; }
    Sprite* GetContinuePrompt() const { return continuePrompt_; }

    // ===== Focus (GuiManager.cpp) =====
    // The widget (or, in the editors, the sprite) that has the keyboard focus; null for none.
    Sprite* GetFocus() const { return focus_; }
    // Moves the focus: the old button loses its highlight, the new one gets it. A widget's box
    // becomes the screen root. Null keeps the screen root.
    void SetFocus(Sprite* sprite);
    // Follows the focused button's neighbour link in the direction (a NavigateDirection) while
    // the menus are up (idle, paused or editing); nothing without a link.
    void Navigate(int direction);
    // The focused button shows its focused picture and, unless a screen is being built, the
    // change sound plays.
    void HighlightFocused();
    // The focused button shows its normal picture.
    void UnhighlightFocused();
    // Enter pressed: the focused button is highlighted again (not while editing the display).
    void PressFocused();
    // Enter released (ActivateFocused) runs the focused button's action: with the actions.
    GuiMode GetGuiMode() const { return guiMode_; }
    void SetGuiMode(GuiMode mode) { guiMode_ = mode; }

    // ===== Sound (GuiManager.cpp) =====
    // Plays one menu effect (a SoundId) once.
    void PlaySound(std::int32_t soundId);

    // ===== Building a screen (GuiManagerBuild.cpp) =====
    // Reads the menu file and builds its screen over whatever is shown: callers clear first. A
    // file that gives no box (missing, empty, cut short, garbage) builds nothing, keeps the
    // screen's Esc rule and the focus as they were, and leaves one line in the game log.
    void LoadScreen(const std::string& path);
    // Builds the record's first box and its items as widgets, links the buttons to their
    // neighbours and gives the first button with an action the focus. A record without a box
    // changes nothing and answers false.
    bool BuildScreen(const MenuScreen& screen);
    // A button at (x, y) inside the parent, its text filling it in white; it takes the focus.
    MenuButton* CreateButton(Widget* parent, const std::string& image, const std::string& downImage, std::int32_t x,
                             std::int32_t y, std::int32_t width, std::int32_t height, const std::string& text,
                             std::int32_t action);
    // A plain picture at (x, y) inside the parent, with its text over it.
    Widget* CreateItemWidget(Widget* parent, const std::string& image, std::int32_t x, std::int32_t y,
                             std::int32_t width, std::int32_t height, std::uint32_t colourKey, const std::string& text,
                             std::uint32_t textColour);
    // A text box at (x, y) inside the parent, showing what its box type names, in black.
    TextBox* InitTextBox(Widget* parent, const std::string& image, std::int32_t x, std::int32_t y,
                         std::int32_t width, std::int32_t height, const std::string& text, std::int32_t boxType,
                         std::uint32_t colour);
    // The first button of the list with that action, or null.
    static MenuButton* FindButtonByType(const std::vector<MenuButton*>& buttons, std::int32_t action);
    // Keeps a button of one of the options screens' actions (controls, sound, reset progress,
    // the first binding, the effects volume, the reset question, yes, no) as that action's
    // button; anything else is ignored.
    void RememberSpecialButton(Sprite* sprite);
    // The current screen's button of one of those actions, or null.
    MenuButton* GetSpecialButton(std::int32_t action) const;
    // Keeps the object id of a character button (actions BUTTON_PICK_SAMUI to BUTTON_PICK_PROF).
    void RememberCharacterButton(std::int32_t action, std::int32_t objectId);
    // The object id of the last character button of that action, 0 before any.
    std::int32_t GetCharacterButton(std::int32_t action) const;
    // The character-selection picture the current screen made for that BoxItemType (portraits,
    // names, specials, player marks, ships, the extra picture), or null.
    Sprite* GetCharacterItem(std::int32_t boxItemType) const;

    // ===== The engine is about to delete a sprite (GuiManager.cpp) =====
    // Forgets every pointer to it: the manager's own, its box's list of items and its sibling
    // buttons' links. Called while every sprite of the list is still alive.
    void ForgetObject(Sprite& sprite);

    // ===== Announcer requests (GuiManagerAnnouncer.cpp) =====
    // The menus never call the announcer: they post their requests as events, which the
    // announcer copies.
    // The current mode's start screen, after the game tip. Esc then does nothing on the screen.
    void PostStartAnnouncer();
    // The current mode's end screen, once the mode has decided its match; a mode without one
    // posts nothing (Esc does nothing all the same).
    void PostEndAnnouncer();
    // The strip that rests beside the main menu (true), or its going away (false).
    void PostAnnouncerStrip(bool strip);

    // ===== Later concerns, each in its own file =====
    // Button actions (DoAction, ActivateFocused), the flow screens (intro, main menu, game tips,
    // post-match menus), options (rebinding, volume, reset), the mode and player-count lists,
    // character selection, level selection, the map editor and the AI-node editor.

private:
    // Nulls every pointer of the manager's that refers to the sprite.
    void ForgetPointersTo(const Sprite* sprite);
    // The slot of a special button's action, -1 for other actions.
    static int SpecialButtonSlot(std::int32_t action);
    // The slot of a character item's BoxItemType, -1 for other types.
    static int CharacterItemSlot(std::int32_t boxItemType);
    // Puts a widget made from an item with an entrance at its start beyond the screen's edge,
    // its home where it was built.
    static void StartEntrance(Widget& widget, const std::string& entrance);

    GameEngine& engine_;

    // --- Screens and focus ---
    Sprite* focus_ = nullptr;
    GuiMode guiMode_ = GUI_MENU;
    std::string menuFile_;
    Widget* screenRoot_ = nullptr;
    std::int32_t whatEscapeDoes_ = 0;
    // A screen is being built: highlighting makes no sound.
    bool building_ = false;

    // --- Timed screens ---
    bool timedScreen_ = false;
    float timedDuration_ = 0.0f;   // seconds
    std::int64_t timedStart_ = 0;  // ms of the raw clock
    bool tipWaiting_ = false;
    bool introRunning_ = false;
    Sprite* continuePrompt_ = nullptr;

    // --- Kept by the build for the special screens ---
    static constexpr int kSpecialButtonCount = 8;
    static constexpr int kCharacterItemCount = 11;
    static constexpr int kCharacterButtonCount = 8;
    std::array<MenuButton*, kSpecialButtonCount> specialButtons_{};
    std::array<Sprite*, kCharacterItemCount> characterItems_{};
    std::array<std::int32_t, kCharacterButtonCount> characterButtons_{};  // object ids

    // --- Per frame ---
    std::int64_t lastUpdate_ = 0;  // ms of the raw clock at the previous update

    // --- Fields of the later concerns join here, each block with its concern: the editor's
    // palette and markers, the mode keys and paths, the character and level selection, the
    // options' modes and slider pieces, the game tips.
};
