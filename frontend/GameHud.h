#pragma once
// The in-game display: each player's portrait, health, fuel, specials and lives bars, a seconds
// timer and a counter, placed by the layout file the current game mode names. Built right after
// the mode has made its ships, refreshed in every running frame right after the mode's update,
// cleared at the end of the match before the map goes. One per process, made with the engine's
// managers.
//
// Its pictures are ordinary sprites of the engine's object list on the display layer, which the
// engine owns and draws. The display keeps them by object id and looks each up when it needs
// it, so a sprite that went away some other way is simply skipped, never touched.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HudImage.h"

class GameEngine;
class Sprite;

class GameHud {
public:
    // The per-player element lists; entry i of each belongs to the player whose ship index is i.
    enum PlayerList : int {
        HEALTH_BARS,
        FUEL_BARS,
        TIMERS,
        SCORE_COUNTERS,
        SPECIAL_BARS,
        HEART_BARS,
        PLAYER_LIST_COUNT,
    };

    // Width of one special and of one life on their bars, in pixels.
    static constexpr std::int32_t kSpecialUnit = 17;
    static constexpr std::int32_t kHeartUnit = 14;

    explicit GameHud(GameEngine& engine);
    // Touches no sprite: the engine may have deleted them all by then.
    ~GameHud();
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    // Reads the layout and makes one sprite per entry for the current players: the n-th entry of
    // a per-player kind goes to player n and the entries beyond the player count are removed (at
    // the end of the frame); portraits replace the file's pictures while there are players for
    // them. Then one Update. A layout that does not load (the loader shows why) gives no display.
    void Build(const std::string& layoutFile);
    // Bars and texts from the player records: each bar is cut from its right end to its value
    // (and never drawn past its picture), the timer shows m:ss, the counter the lives word.
    void Update();
    // Marks every sprite of the display removed (deleted at the end of the frame) and forgets
    // the layout.
    void Clear();
    // "Player N Wins" in white over the top of the screen, until the display is cleared. An
    // index that is no player shows nothing.
    void ShowWinner(int player);
#ifdef QUORVEL_DEVELOPER
    // Layout editing: each entry takes the place its sprite has been dragged to, and the layout
    // file is written back.
    void SaveLayout();
#endif

    // The portrait of a character: "./data/hud/newhud/left/<name>_L.png" on the left,
    // "./data/hud/newhud/right/<name>_R.png" on the right, and the robot's
    // "./data/hud/hud_profiles/racerX_hud.png" for any value outside the eight characters.
    static std::string PortraitForCharacter(int character, bool left);
    // A seconds count as the timer shows it: minutes, ":", two-digit seconds ("1:15"); below
    // 0 shows as 0.
    static std::string TimerText(std::int32_t seconds);

    // What is shown, for the editor and the tests.
    const std::string& GetLayoutFile() const { return layoutFile_; }
    const std::vector<HudImage>& GetLayout() const { return layout_; }
    // Every sprite the display keeps, in the order they were made (removed surplus excluded).
    std::vector<Sprite*> GetSprites() const;
    // The list's entry of a ship index, or null.
    Sprite* GetPlayerSprite(PlayerList list, int shipIndex) const;
    std::size_t GetPlayerListSize(PlayerList list) const { return lists_[list].size(); }
    int GetOverlayCount() const { return overlayCount_; }
    int GetPlayerNumCount() const { return playerNumCount_; }
    int GetLabelCount() const { return labelCount_; }

private:
    // The list of a per-player bar, timer or counter kind; PLAYER_LIST_COUNT for the others.
    static PlayerList ListOf(HudElementType type);
    // The per-player static kinds' counts; null for the others.
    int* CountOf(HudElementType type);
    Sprite* Find(std::int32_t objectId) const;
    // Cuts a bar to width pixels, held to 0..its picture's width, on its first frame.
    static void SetBarWidth(Sprite& bar, std::int64_t width);

    GameEngine& engine_;
    std::string layoutFile_;
    std::vector<HudImage> layout_;
    std::vector<std::int32_t> sprites_;  // object ids of every kept sprite, the winner text too
    std::vector<std::int32_t> lists_[PLAYER_LIST_COUNT];
    int overlayCount_ = 0;
    int playerNumCount_ = 0;
    int labelCount_ = 0;
};
