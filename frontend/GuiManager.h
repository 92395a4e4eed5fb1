#pragma once
// The front end's controller. It shows one menu screen at a time, built from a menu file into
// widgets that the engine's object list owns; keeps the keyboard focus on one of them and moves
// it along the buttons' neighbour links; runs the timed screens (the intro, the game tip); slides
// widgets in from the screen's edges and lets the map's animations drift; and holds what the
// menu flow, the special screens and the map editor share. One per process, made by the front
// end when the engine creates its managers; it hears every event.
//
// Its definition is split by concern, one source file each:
//   GuiManager.cpp          life, screens, focus, sound, the per-frame update, forgetting sprites
//   GuiManagerBuild.cpp     building a screen from a menu file
//   GuiManagerInput.cpp     the events: menu keys, pads and mouse
//   GuiManagerActions.cpp   what each button does
//   GuiManagerFlow.cpp      the intro, the main menu, the game tips, the post-match menu and the
//                           entries of the menu paths
//   GuiManagerAnnouncer.cpp the requests to the announcer
//   GuiManagerSelection.cpp the mode list, the player count and the character selection
//   GuiManagerLevels.cpp    the level selection laid over the character selection
//   GuiManagerOptions.cpp   the options: control rebinding, volume sliders, reset of progress
//   GuiManagerEditor.cpp    the map editor: palettes, markers, placing, deleting, saving
//   GuiManagerNodes.cpp     the AI-node editor (the computer players' build)
// The editing by keys in the editors' modes is a class of its own, KeyEditor, which it owns.
//
// The pointers it keeps refer to sprites of the engine's object list and own nothing. Every one
// of them is forgotten when its screen is cleared and when its sprite is purged (ForgetObject),
// so none outlives its sprite.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/MathUtils.h"
#include "engine/GameTip.h"
#include "frontend/KeyEditor.h"
#include "interfaces/EventListener.h"
#include "interfaces/EventRecords.h"
#include "interfaces/PowerUpSpawn.h"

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
    // The raw input events: a pending key capture takes any of them; keys go to OnKey; a pad's
    // stick and its bound thrust and special become arrow keys, Enter and Esc (not while a match
    // runs: then the pads fly ships); the mouse only in the developer build.
    void OnEvent(const GameEvent& event) override;
    // One key event, by the first rule that applies: a waiting game tip takes any key; a focused
    // text box takes every key; the volume sliders and the control list take their keys; then
    // the key table (Enter, Space and the pad's Enter highlight on press and act on release, the
    // arrows move on release, Esc by the game state, F5 the counters, the editors' keys).
    void OnKey(const GameEvent& event);
    // Esc released, after the tip, the text box, the sliders and the control list had their say:
    // by the game state, the screen's Esc rule (the editor's edit modes end by it too).
    void OnEscape();
    // Backspace erases the last character. The characters come as typed text (OnTextInput),
    // never as key names.
    void TypeIntoTextBox(std::uint32_t key);
    // Typed characters into the focused text box, control characters left out; nothing without
    // one.
    void OnTextInput(const std::string& text);
    // The focus out of a text box: up and down to the box's previous or next text box, past the
    // first or the last to the box's first button; any other direction to that button.
    void LeaveTextBox(int direction);
#ifdef QUORVEL_DEVELOPER
    // The developer build's mouse: the topmost sprite under (x, y) that the mode lets the
    // mouse pick gets the focus; dragging moves it.
    void OnMouseDown(std::int32_t x, std::int32_t y);
    void DragSelected(std::int32_t x, std::int32_t y);
#endif

    // ===== Button actions (GuiManagerActions.cpp) =====
    // Enter released: the level selection's choice, an editor placement, or the focused
    // button's action.
    void ActivateFocused();
    // Plays the action's sound (back for the four ways back, confirm for every other value),
    // then runs its steps; a value that names no action only sounds.
    void DoAction(std::int32_t action);
    // The action's steps alone, without its sound.
    void RunAction(std::int32_t action);
    // The map-file list of the editor: its arrows scroll, an entry loads its map for editing.
    void StepMapList(std::int32_t action);
    // The settings' web page in the system's browser: http and https addresses only.
    void OpenWebPage(const std::string& address);
    // Only an http or https address is ever handed to the browser.
    static bool IsWebAddress(const std::string& address);
    // The menu path the player took and where the mode list stands.
    bool IsSinglePath() const { return singlePath_; }
    bool IsVersusPath() const { return versusPath_; }
    std::int32_t GetModeListOffset() const { return modeListOffset_; }
    // The plug-in keys of the modes in places 1 to 6 of the mode list.
    std::array<std::string, 6>& GetModeKeys() { return modeKeys_; }

    // ===== The flow of screens (GuiManagerFlow.cpp) =====
    static constexpr const char* kIntroScreen = "./data/GUI/menus/intro_screen.xml";
    static constexpr const char* kMainMenu = "./data/GUI/menus/main_menu.xml";
    static constexpr const char* kGameTipScreen = "./data/GUI/menus/gametipscreen.xml";
    static constexpr const char* kGameTipsFile = "./data/GUI/menus/game_tips/gametips.xml";
    static constexpr const char* kPauseMenu = "./data/GUI/menus/pause_menu.xml";
    static constexpr const char* kTutorialPauseMenu = "./data/GUI/menus/tut_pause_menu.xml";
    static constexpr const char* kEditorMainScreen = "./data/GUI/menus/map_edit_main.xml";
    static constexpr const char* kCharacterSelectScreen = "./data/GUI/menus/char_select_menu.xml";
    // In the game-tip screen's file, the items that stand for the tip: the picture and the text.
    static constexpr const char* kTipImagePlaceholder = "image";
    static constexpr const char* kTipMessagePlaceholder = "message";
    // The tips, once at start-up (appended to those there are).
    void LoadGameTips();
    void ClearGameTips() { gameTips_.clear(); }
    const std::vector<GameTip>& GetGameTips() const { return gameTips_; }
    // The intro: three seconds, its last picture fading over the last one, then the main menu.
    void ShowIntro();
    // The main menu with the announcer's strip resting beside it and the menus' music; the
    // current mode is told first. The developer build opens the map editor instead.
    void ShowMainMenu();
    // The game tip over a match that stands paused: the first tip on the first run, else a
    // random one; its prompt shows after a second, and then a key starts the match.
    void ShowGameTip(const std::string& path);
    // After a decided match: the current mode's post-match menu over the paused match.
    void ShowPostMatchMenu();
    // The entries of the menu paths: the mode list, the player count, the character selection.
    void ShowModeSelect();
    void ShowPlayerCountSelect();
    void ShowCharacterSelect();
    // The tutorial's entry, its words naming the lesson that START begins with: the file's
    // "{lesson}" becomes the title of the start screen of the lesson the tutorial now stands at.
    void ShowTutorialMenu(const std::string& path);
    bool IsCharacterSelectActive() const { return characterSelectActive_; }
    std::int32_t GetChoosingPlayer() const { return choosingPlayer_; }

    // ===== The mode list, the player count and the character selection (GuiManagerSelection.cpp) =====
    // The mode list: the loaded modes of the path taken, six to a page from loaded mode number
    // 6 x the page (the page held within the list), each in its slot with its pictures and, on
    // the one-player path, its trophy beside it; slots left over show nothing and do nothing.
    // On the versus path the file's first three items lose their pictures.
    void LoadModeScreen(const std::string& path);
    // The player count: only the counts from two to four that the current mode allows are
    // offered (one never is).
    void LoadPlayerCountScreen(const std::string& path);
    // The choosing player's turn: a random character button takes the focus, and the player's
    // mark shows on the player's side (players 1 and 3 left, 2 and 4 right).
    void BeginCharacterChoice();
    // The choosing player takes the character of the pick button; the next player's turn, or
    // after the last the level selection (when the mode uses it) or the match.
    void ChooseCharacter(std::int32_t action);
    // The focused button's portrait, name, special and ship on the choosing player's side; a
    // side without one of these pictures shows none after it.
    void ShowCharacterPreview();

    // ===== The level selection (GuiManagerLevels.cpp) =====
    static constexpr const char* kLevelList = "./data/GUI/menus/LevelSelect/LevelList.xml";
    // Opens over the character selection: its backdrop and one picture per level of the list
    // whose map the game has, a random one shown. A list that gives no level opens nothing and
    // the match starts on the map selected before.
    void ShowLevelSelect(const std::string& path);
    // Left (previous) and Right, wrapping round in the order of the maps' paths.
    void NavigateLevels(bool previous);
    // The match on the level shown, with the characters chosen.
    void ChooseLevel();
    // Takes the level selection's pictures away; the choosing turn ends.
    void CloseLevelSelect();
    const std::string& GetCurrentLevel() const { return currentLevel_; }
    const std::map<std::string, Sprite*>& GetLevelPictures() const { return levelPictures_; }
    Sprite* GetLevelBackdrop() const { return levelBackdrop_; }

    // ===== Options: control rebinding, volume and reset (GuiManagerOptions.cpp) =====
    static constexpr const char* kVolumePieceImage = "./data/GUI/menus/Options/Op_SoundPiece.png";
    static constexpr const char* kSettingsFile = "./data/players/init.xml";
    // The pads are counted again, the file read, every rebind button of its first box labelled
    // with its control's binding, the screen built, the twenty volume pieces made and laid out,
    // and the reset's question hidden. Any control mode or capture of an earlier screen ends.
    void LoadOptionsScreen(const std::string& path);
    // The player control that a rebind button's action binds (control by control, then player
    // by player); CONTROL_NONE for any other action.
    static std::int32_t ControlForButton(std::int32_t action);
    // The text a rebind button shows for the control's binding (BindingLabel): a space and the
    // key's label for the keyboard, "Mouse " and the number for a mouse button, "Joy" and the
    // pad's number for a pad, then for an axis a space and its direction word, for a pad button
    // a space and its name. A control without a binding is given an empty keyboard one.
    std::string ControlLabel(std::int32_t action);
    // Enter released on a rebind button: the next input is its new binding; the button shows "|"
    // and the hint line says how to answer until then.
    void BeginRebind();
    // Every raw input while a binding waits for one. Presses are swallowed. The first release (or
    // a mouse button's repeat) of any device decides: Esc ends the wait with the control as it
    // was; a key the game answers itself in a match (F5) is refused and the wait goes on; any
    // other input becomes the focused button's binding, taking effect at once, shown on the
    // button and written to the bindings file. An input that another control has moves here and
    // that control takes this one's input in exchange, both buttons and the hint line saying so.
    // With the focus on no rebind button the wait is given up.
    void ConfigureControls(const InputEvent& input, int kind);
    // Left (false) or Right (true) on a volume slider: the sound manager is asked for one level
    // more or less, and the pieces show the level it keeps; the sound line says whether its file
    // kept it.
    void ChangeVolume(bool up);
    // Each slider row shows as many pieces from the left as its level.
    void LayoutVolumePieces();
    // Shows or hides the reset's question with its yes and no, captions included; while it is
    // asked, the progress line says the screen's own words again.
    void ShowResetConfirm(bool show);
    // Every loaded mode forgets its best result, in the order of their keys, and the next
    // match starts as on the first run. The progress line says it was done or, naming each file
    // that could not be written and the system's reason, that it lasts only until the game ends.
    void ResetProgress();
    bool IsResetConfirmShown() const { return resetConfirmShown_; }
    // The options' line by RESET PROGRESS (the item of type BOX_ITEM_PROGRESS_LINE), where the
    // reset says what it did; null on a screen without one.
    Widget* GetProgressLine() const { return progressLine_; }
    // The options' line under the volume sliders (the item of type BOX_ITEM_SOUND_LINE), where a
    // volume change says it was not kept, by the slider changed; null on a screen without one.
    Widget* GetSoundLine() const { return soundLine_; }
    const std::vector<Sprite*>& GetSfxPieces() const { return sfxPieces_; }
    const std::vector<Sprite*>& GetMusicPieces() const { return musicPieces_; }

    // ===== The map editor (GuiManagerEditor.cpp) =====
    // The loaded map is edited through markers and a palette that stand in the scene: changes to
    // the markers reach the map only when they are stored, and the map reaches its file only when
    // it is saved. Every sprite made here belongs to the engine's object list; the lists below
    // only point to them and forget each one at its purge.
    static constexpr const char* kSpawnMarkerImage = "./data/game_entities/spawn_point.PNG";
    // Ends the current edit mode: a palette goes, markers are stored back into the map and go;
    // the mode becomes GUI_MENU.
    void LeaveEditMode();
    // Leaves the edit mode that runs, whatever it is, and enters this one: markers and a palette
    // shown by an earlier mode are stored and removed before the new set-up, never orphaned.
    void EnterEditMode(GuiMode mode);
    // One marker per ship spawn point of the map, in order.
    void ShowSpawnMarkers();
    // The map's ship spawn points become the markers' places, in order; markers and palette go.
    void StoreSpawnMarkers();
    // The power-ups in play go; one marker per power-up spawn record of the map, in order. A
    // record whose bonus type has no definition gets no marker but is kept for the store.
    void ShowPowerUpMarkers();
    // The map's power-up spawn records become the markers (and the records that had none);
    // markers and palette go.
    void StorePowerUpMarkers();
    // The palettes: one entry shown at a time, at index 0 after every load.
    void LoadObjectPalette();
    void LoadPowerUpPalette();
    void CreateSpawnCursor();
    // The next palette entry is shown; both directions step forward. An empty palette: nothing.
    void CyclePalette(int direction);
    // The shown palette entry to (x, y) (the developer build's mouse).
    void MovePaletteObject(std::int32_t x, std::int32_t y);
    // A copy of the shown palette entry: a map animation at once, or a marker stored later.
    void PlaceMapObject();
    void PlacePowerUpSpawn();
    void PlaceShipSpawn();
    // The focused foreground animation, power-up marker or ship spawn marker goes.
    void DeleteSelected();
    // The details screen's text boxes into the map's name and description.
    void ApplyMapDetails();
    // A map's name and description, as the details screen's boxes hold them.
    struct MapDetails {
        std::string name;
        std::string description;
    };
    // The map as it stands into its file; without a map, nothing but a line in the game log.
    // Answers whether the file was written: then the map has no unsaved edits. The hint line
    // says which file was written, or that it could not be.
    bool SaveMap();
    // Whether the loaded map has edits that its files do not hold: a placed, moved or deleted
    // item, details applied or typed (not yet applied, on MAP DETAILS or kept from it) that differ
    // from the map's, or (computer players' build) an edit of its AI-node graph.
    bool HasUnsavedMapEdits() const;
    // The question before unsaved edits would be lost, on its own screen: leaving the editor
    // (MAIN MENU, or Esc on its main screen) or choosing another map asks "Save the changes to
    // <map name>?" and the way out (that button's action) waits for the answer: SAVE, DISCARD,
    // or BACK (and Esc). Any edit mode is left first, so that its markers are in the map, and
    // where the player was is kept for BACK. Answers whether it asked; with nothing unsaved, or
    // outside the editor, it does not.
    static constexpr const char* kSaveQuestionScreen = "./data/GUI/menus/map_edit_save.xml";
    bool AskToSaveFirst(std::int32_t action);
    // The answer, by its button's action. BUTTON_SAVE_CHANGES: what is unsaved is saved (details
    // typed and kept are applied first; the map, the graph or both, each as its own save writes it), then
    // the way out is taken; a file that could not be written keeps the edits and the question,
    // whose hint line says why. BUTTON_DISCARD_CHANGES: the map is read back from its file and
    // the graph from its own at the next use, then the way out is taken. BUTTON_KEEP_EDITING:
    // back where the player was when it asked: the screen with the same item focused and the
    // words typed, or the edit mode with the same entry, item, cursor and links. Without a
    // question asked, nothing.
    void AnswerSaveQuestion(std::int32_t answer);
    // The player asked the window to close. With unsaved edits in the editor the question shows
    // (any edit mode is left first, so that its markers are in the map) and the window stays open:
    // true. Its SAVE and DISCARD then end the game, BACK goes back where the player was. While
    // the question shows, a close is not held (false): a window can always be closed, and the
    // edits then go unsaved.
    bool AskBeforeClosing();
    bool IsSaveQuestionShown() const { return leavingBy_ != 0; }
    const std::vector<Sprite*>& GetPalette() const { return palette_; }
    std::int32_t GetPaletteIndex() const { return paletteIndex_; }
    const std::vector<Sprite*>& GetSpawnMarkers() const { return spawnMarkers_; }
    const std::vector<Sprite*>& GetPowerUpMarkers() const { return powerUpMarkers_; }

    // The ship spawn points a map keeps at the least: one per ship of the largest match.
    static constexpr std::size_t kSpawnPointsNeeded = 4;
    // The palette entry shown, or null for an empty palette.
    Sprite* ShownPaletteEntry() const;
    // An edit the map's file does not hold yet: the editor asks before it would be lost.
    void MarkMapEdited() { mapEdited_ = true; }
    // The editing by keys and pads of the edit modes: what the arrows move, the selection's frame,
    // the strip of the mode's keys and why an edit was refused.
    KeyEditor& GetKeyEditor() { return keyEditor_; }
    const KeyEditor& GetKeyEditor() const { return keyEditor_; }
    // ===== The AI-node editor (GuiManagerNodes.cpp; the computer players' build) =====
    // Without the AI manager (any other build) each of these does nothing.
    // Node markers with their ids and the help text, rebuilt from the AI manager's graph; the
    // first time for a loaded map the manager's per-map set-up runs first.
    void EditAINodeLinks();
    // Every node marker and the help text go.
    void ClearNodeMarkers();
    void ChangeLinkWidth(bool wider);
    void ChangeLinkDistance(bool longer);
    // The node whose id the marker shows goes, with its marker; a marker without a readable id
    // does nothing.
    void DeleteAINode(Sprite* marker);
    void FindAILinks();
    // The graph into the map's graph file; answers whether it was written. Where it was asked
    // for, the words say which file was written, or that it could not be: under the node
    // editor's help, or on the screen's hint line.
    bool SaveAINodes();
    // The help text says the keys and the link parameters, and under them what the last key did
    // (the key editor's message) until the next key, in white on a dark panel as tall as its lines,
    // in the top right corner or, while the cursor is under that, the top left one.
    static constexpr const char* kNodeHelpImage = "./data/GUI/menus/editor/node_help.png";
    void ShowNodeHelp();
    // A node without links at the mouse's cursor, or at (x, y).
    void AddAINode();
    void AddAINodeAt(std::int32_t x, std::int32_t y);
    // The marker's node to (x, y), the marker centred on it.
    void MoveAINode(Sprite* marker, std::int32_t x, std::int32_t y);
    // The AI manager's per-map set-up has run for the loaded map; choosing a map clears it.
    bool IsAIStartedForMap() const { return aiStartedForMap_; }
    void SetAIStartedForMap(bool started) { aiStartedForMap_ = started; }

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
    // The current screen's hint line (its file's item of type BOX_ITEM_HINT: the options' line
    // under the grid, the map editor's hints), where the game says what the last key did; null
    // on a screen without one.
    Widget* GetHintLine() const { return hintLine_; }
    // The hint line says the text, its controls' names in braces filled with their keys and the
    // mark, when given, replaced by the words as FitWords fits them; an empty text puts back what
    // the screen's file has it say. Nothing without a hint line.
    void ShowHint(const std::string& text, const std::string& mark = std::string(),
                  const std::string& words = std::string());
    // The text with the words in place of the mark, as the sprite can show it whole in its text
    // rectangle and font: the words themselves when that fits, else as much of their start as
    // fits followed by an ellipsis, cut between whole characters and never through a letter.
    // Every screen that shows a player's words (a map's name) puts them in so. Words that end in
    // their own stop (. ! ?) take the place of a full stop right after the mark. The text as it
    // is when the mark is not in it.
    std::string FitWords(const Sprite& where, const std::string& text, const std::string& mark,
                         const std::string& words) const;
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
    // What the key that ends the game tip does: the screen goes, the match goes on, and the
    // current mode's start screen is asked for.
    void EndGameTip();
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
    // The focused button shows its focused picture (not while the level selection is open) and,
    // unless a screen is being built, the change sound plays.
    void HighlightFocused();
    // The focused button shows its normal picture.
    void UnhighlightFocused();
    // Enter pressed: the focused button is highlighted again (not while editing the display).
    void PressFocused();
    GuiMode GetGuiMode() const { return guiMode_; }
    void SetGuiMode(GuiMode mode) { guiMode_ = mode; }

    // ===== Sound (GuiManager.cpp) =====
    // Plays one menu effect (a SoundId) once.
    void PlaySound(std::int32_t soundId);

    // ===== Building a screen (GuiManagerBuild.cpp) =====
    // Reads the menu file and builds its screen over whatever is shown: callers clear first. A
    // file that gives no box (missing, empty, cut short, garbage) builds nothing, keeps the
    // screen's Esc rule and the focus as they were, and leaves one line in the game log.
    // Answers whether a screen was built. A mark, when given, is replaced by the words in the
    // items' texts, fitted to each item (FitWords): the file says where the game's own words go
    // ("{map}").
    bool LoadScreen(const std::string& path, const std::string& mark = std::string(),
                    const std::string& words = std::string());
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

    // ===== The modes that the options and the level selection set =====
    bool IsLevelSelectOpen() const { return levelSelectOpen_; }
    bool IsControlsListMode() const { return controlsListMode_; }
    bool IsSoundSliderMode() const { return soundSliderMode_; }
    bool IsCapturePending() const { return capturePending_; }
    bool IsEditForeground() const { return editForeground_; }

private:
    // A row of the table of what the actions do (GuiManagerActions.cpp), and the table.
    struct ActionRow;
    static std::span<const ActionRow> Actions();
    // The edit mode an action enters, GUI_MENU for none; and the other way, the action that enters
    // an edit mode from its task's screen (for the object modes, that of the foreground's or the
    // backdrop's objects), BUTTON_NONE for none. Both read the table.
    static GuiMode ModeEnteredBy(std::int32_t action);
    static std::int32_t EntryActionOf(GuiMode mode, bool foreground);
    // Every screen's file is read here: into the record, with the buttons that could do nothing
    // here left out (the web page's without a web address, the AI nodes' without computer
    // players). False, with a line in the game log, when the file gives no box; the caller then
    // leaves the screen shown as it is.
    bool ReadScreen(const std::string& path, MenuScreen& screen) const;
    // A pad's input as the key it stands for; false when it stands for none.
    bool PadToKey(const InputEvent& pad, InputEvent& key) const;
#ifdef QUORVEL_DEVELOPER
    void OnMouse(const InputEvent& mouse);
#endif
    // The parts the actions share: the screen's map must be loaded (without one the hint line
    // says to choose one first); a random map of the list
    // becomes the selected one; the strip beside the main menu goes; a plug-in by its key
    // becomes the current mode, with a line in the game log when it is not loaded.
    bool HasMap();
    static constexpr const char* kChooseMapFirst = "Choose a map first: CHOOSE MAP, then Enter.";
    void PickRandomMap();
    void HideStrip() { PostAnnouncerStrip(false); }
    void SelectMode(const std::string& key);
    // The focus to a special button of the screen; with none there, the focus stays.
    bool FocusSpecialButton(std::int32_t action);
    // The character selection's pictures of the second side wait hidden for their player.
    void HideRightSideItems();
    // The last choice is made: the selection's screen goes and the match starts anew with the
    // players' characters on the selected map.
    void StartChosenMatch();
    // Leaving the options screen: the control list, the sliders and a waiting capture end, and
    // the volume pieces go with the screen.
    void LeaveOptions();
    // The rebind button of a control on the current screen, or null.
    MenuButton* ControlButton(std::int32_t control) const;
    // The control's rebind button shows its binding now.
    void ShowControlLabel(std::int32_t control);

    // The editor's main screen, with the focus on the button of that action (the first button for
    // none) and its hint naming the map chosen.
    void ShowEditorScreen(std::int32_t focusAction = 0);
    // A focused text box that is full says so on the hint line; otherwise the line says its own.
    void SayWhetherFull();
    // A file the game writes, as the player finds it in the game's folder ("maps/a.xml").
    static std::string ShownPath(const std::string& path);
    // What the hint says of a file the editor could not write.
    static std::string NotSavedHint(const std::string& path);
    // Neither the map nor its graph holds edits any more, nor are details typed for it: they were
    // saved, or thrown away with the map.
    void ForgetEdits() {
        mapEdited_ = nodesEdited_ = false;
        detailsTyped_.reset();
    }
    // The details screen's boxes, while it shows; nothing on any other screen.
    std::optional<MapDetails> TypedDetails() const;
    // The details screen goes: words typed there and not applied are kept, those that are the
    // map's own forgotten. On any other screen, nothing.
    void KeepTypedDetails();
    // The name and description into the map: an edit when they differ from its own.
    void ApplyDetails(const MapDetails& details);
    // Where the player is in the editor: the screen shown (for an edit mode, the one it was
    // entered from) with its focused item by its place in the box, and the edit mode with what it
    // has in hand.
    struct EditorPlace {
        std::string screen;
        std::int32_t focusItem = -1;
        GuiMode mode = GUI_MENU;
        KeyEditor::Selection selection;
    };
    EditorPlace WhereThePlayerIs() const;
    // The player back there: the screen and its focus (MAP DETAILS with the words typed), or the
    // edit mode entered again as from that screen, with what it had in hand.
    void ReturnTo(const EditorPlace& place);

    // The editor's sprites go (at the next purge) and the list is emptied; the focus forgets any
    // of them.
    void RemoveEditorSprites(std::vector<Sprite*>& sprites);
    // A ship spawn marker at (x, y), in the scene.
    Sprite* MakeSpawnMarker(std::int32_t x, std::int32_t y);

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
    // The post-match menu of a decided match is shown: its Esc takes the menu's own way out, as
    // there is nothing left to resume. Any screen cleared ends it.
    bool postMatchMenu_ = false;
    // A screen is being built: highlighting makes no sound.
    bool building_ = false;
    // The current screen's hint line, and what the file has it say.
    Widget* hintLine_ = nullptr;
    std::string hintText_;
    // The names of the maps of the engine's map list, entry for entry, as the map list's screen
    // shows them.
    std::vector<std::string> mapNames_;

    // --- Timed screens ---
    bool timedScreen_ = false;
    float timedDuration_ = 0.0f;   // seconds
    std::int64_t timedStart_ = 0;  // ms of the raw clock
    bool tipWaiting_ = false;
    bool introRunning_ = false;
    Sprite* continuePrompt_ = nullptr;

    // --- Kept by the build for the special screens ---
    static constexpr int kSpecialButtonCount = 8;
    static constexpr int kCharacterItemCount = 13;
    static constexpr int kCharacterButtonCount = 8;
    std::array<MenuButton*, kSpecialButtonCount> specialButtons_{};
    std::array<Sprite*, kCharacterItemCount> characterItems_{};
    std::array<std::int32_t, kCharacterButtonCount> characterButtons_{};  // object ids

    // --- Per frame ---
    std::int64_t lastUpdate_ = 0;  // ms of the raw clock at the previous update

    // --- The menu paths ---
    bool singlePath_ = false;
    bool versusPath_ = false;
    std::int32_t modeListOffset_ = 0;
    std::array<std::string, 6> modeKeys_;

    // --- The game tips ---
    std::vector<GameTip> gameTips_;

    // --- Character and level selection ---
    bool characterSelectActive_ = false;
    std::int32_t choosingPlayer_ = 0;
    bool levelSelectOpen_ = false;
    Sprite* levelBackdrop_ = nullptr;
    Sprite* levelArrowLeft_ = nullptr;   // made hidden, never shown
    Sprite* levelArrowRight_ = nullptr;
    std::string currentLevel_;           // the map path of the level shown
    std::map<std::string, Sprite*> levelPictures_;  // by map path, in byte order

    // --- Options: what the keys move while the focus is in the control list or on the volume
    // sliders, a control binding waiting for its input, the slider pieces ---
    bool controlsListMode_ = false;
    bool soundSliderMode_ = false;
    bool capturePending_ = false;
    bool resetConfirmShown_ = false;
    Widget* progressLine_ = nullptr;
    std::string progressText_;  // what the screen's file has the progress line say
    Widget* soundLine_ = nullptr;
    std::string soundText_;     // and the sound line
    // While the modes reset: where the files they tell (FILE_NOT_KEPT) they could not write go.
    std::vector<std::pair<std::string, std::string>>* notKeptByModes_ = nullptr;  // path, why
    std::vector<Sprite*> sfxPieces_;
    std::vector<Sprite*> musicPieces_;

    // --- The map editor: which animations its object screens edit, the palette and the shown
    // entry, the markers (ship spawns, or the AI-node editor's nodes and help text), the power-up
    // markers and the records that have none, the AI set-up of the loaded map ---
    bool editForeground_ = false;
    std::vector<Sprite*> palette_;
    std::int32_t paletteIndex_ = 0;
    std::vector<Sprite*> spawnMarkers_;
    std::vector<Sprite*> powerUpMarkers_;
    std::vector<PowerUpSpawn> unshownPowerUpSpawns_;
    bool aiStartedForMap_ = false;
    // The loaded map, or its AI-node graph, has edits its file does not hold; the way out of the
    // editor that waits for the answer to the question about them, while the question shows.
    bool mapEdited_ = false;
    bool nodesEdited_ = false;
    // A name and description typed in MAP DETAILS and not applied, kept once the screen went:
    // the screen shows them again, and they are an edit like any other until APPLY, or the
    // question's SAVE, puts them in the map (DISCARD drops them).
    std::optional<MapDetails> detailsTyped_;
    std::int32_t leavingBy_ = 0;
    // Where the player was when the question was asked.
    EditorPlace askedFrom_;

    // --- The editor by keys ---
    KeyEditor keyEditor_{*this, engine_};
    // Where the developer build's mouse last stood: the palette follows it only when it moves.
    Vec2i lastMouse_{};
};
