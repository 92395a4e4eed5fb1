#pragma once
// The tutorial: a course of five levels for one player, each a small match on its own map with
// its own start screen, display layout and goal.
//
//   level 0  hovering: thrust only, hold the ship inside three bands in turn, ten seconds each
//   level 1  collecting stars: fifteen of them, with Blarf's bouncy shield always on
//   level 2  reaching a star through a cave without wrecking the ship on its walls
//   level 3  the same from a standing start upside down
//   level 4  passing the tag to a ship held in place, then keeping clear of it for 3 seconds
//
// A won level shows its end screen; dismissing it starts the next level, and after the last the
// course goes back to level 0 and the post-match menu is shown. The level to start at is read
// once from a small settings file and never written: the level reached lives in memory until the
// program ends.
//
// Listed in neither mode list; the front end starts it by its plug-in path, and its name selects
// the tutorial's own pause menu. Everything else it keeps of the tag match (DefaultMode).
#include <array>
#include <string>

#include "gamemodes/DefaultMode.h"

class TutorialMode : public DefaultMode {
public:
    static constexpr int kLevels = 5;
    static constexpr int kBands = 3;
    // The progress file the constructor reads.
    static constexpr const char* kProgressFile = "./data/gamemodes/tut_maps/tut_settings.xml";

    // The level files of the level the progress file names.
    explicit TutorialMode(HostInterface* host);
    // Takes away what a level left (indicators and players), then leaves the host's listeners.
    ~TutorialMode() override;

    // --- GameMode ---
    // Ignored while inactive; a pause lets go of the ship's controls. While a level runs: level 0
    // knows only player 1's thrust (and only with fuel in the tank); the other levels fly by the
    // tag match's rules.
    void OnEvent(const GameEvent& event) override;
    void Update() override;
    // Adds the level's players and makes their ships, then sets the level up: the hover bands
    // and their indicators on level 0, the first star on levels 1 to 3, the tag on level 4.
    void StartMatch() override;
    // The indicators go and the players are removed.
    void EndMatch() override;
    // The level's goal: three hover bands done, fifteen stars taken, the one star reached, or
    // three seconds clear of the tag. On level 0 it also moves on to the next band.
    bool IsMatchOver() override;
    // On to the next level (true); after the last, back to level 0 and false (the post-match
    // menu follows).
    bool NextLevel() override;
    // From the last level back to the first; the level's files again.
    void ReloadLevel() override;

    // --- DefaultMode hooks ---
    // From level 2 on a wall costs health by the speed of the hit, every hit: no cool-down.
    void ApplyWallDamage(int shipId) override;
    // A star counts down player 1's lives, whichever ship took it; it counts toward the goal of
    // levels 2 and 3, and on level 1 another takes its place.
    void OnStarBonus(int player, int objectId) override;
    // The tag match's pick-up, and then on level 1 the next star, once the taken one has freed
    // its place.
    void OnPowerUp(int shipId, int objectId) override;
    // A power-up spawn point chosen at random among the free ones; id -1 when all are taken.
    void PickPowerUpSpawn(PowerUpSpawn& spawn) override;

    // --- the tutorial's own steps ---
    // The map, display layout, start and end screens and post-match menu of the current level.
    void SetLevelFiles();
    // The level to start at, from the progress file: root `mode`, child `level` with
    // `completed` 0 to 4. A file that cannot be read, or a value that is no level, starts at 0.
    void LoadProgress(const std::string& fileName);
    // The three bands' On and Off pictures, all hidden but band 1's Off.
    void CreateHoverIndicators();
    // Level 0, each frame: inside the band the On picture shows and player 1's clock counts
    // seconds; outside the Off picture shows and the clock starts again from 0.
    void UpdateHoverBand(int now);
    // Whether player 1's ship lies wholly inside the band, top to bottom (its height is 31);
    // where it is across the screen does not count.
    bool IsInHoverBand();

    // What the tests and the end-to-end runs look at.
    int GetLevel() const { return level_; }
    int GetBandsDone() const { return bandsDone_; }
    int GetHoverBandY() const { return hoverBandY_; }
    int GetHoverBandHeight() const { return hoverBandHeight_; }
    int GetStarCounter() const { return starCounter_; }
    int GetCurrentOnIndicator() const { return currentOn_; }
    int GetCurrentOffIndicator() const { return currentOff_; }
    const std::array<int, kBands>& GetOnIndicators() const { return onIndicators_; }
    const std::array<int, kBands>& GetOffIndicators() const { return offIndicators_; }

private:
    // Removes every indicator sprite that exists and forgets the ids.
    void RemoveHoverIndicators();
    // One star at a free power-up spawn point of the map; nothing when every point is taken.
    void SpawnStar();
    // Where player i's ship starts on this level.
    Vec2i StartPoint(int player);
    // Specials a ship starts and respawns with on this level.
    float Specials() const;

    int hoverBandX_ = 404;          // left edge of the indicators
    int hoverBandY_ = 228;          // top of the current indicator
    int hoverBandHeight_ = 175;     // height of the band the ship must stay in
    int hoverBandMargin_ = 17;      // from the indicator's top to the band's top
    int bandsDone_ = 0;
    float goal_ = 10.0f;            // seconds of player 1's clock that win levels 0 and 4
    int currentOff_ = -1;           // the indicator pair in use; -1 none
    int currentOn_ = -1;
    std::array<int, kBands> onIndicators_{-1, -1, -1};
    std::array<int, kBands> offIndicators_{-1, -1, -1};
    int level_ = 0;
    int starCounter_ = 0;           // stars taken on levels 2 and 3
    bool starDue_ = false;          // level 1: a star was taken during the pick-up now running
};
