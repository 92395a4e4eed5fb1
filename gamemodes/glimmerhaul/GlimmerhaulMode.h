#pragma once
#include <string>

#include "gamemodes/DefaultMode.h"
#include "gamemodes/PuzzleRecords.h"

// Glimmerhaul: one to four players collect the coins that fall from the top of the arena twice a
// second, for 60 seconds. Bronze coins are slow and worth 1, silver faster and worth 5, gold
// fastest and worth 20. Energy barriers run along the top and the bottom: a ship that hits a
// wall inside either band is wrecked and starts again, keeping its score. The score lives in the
// player's lives word and player 1's clock counts the minute down. The best score of any player
// is kept with awards. Listed among the one-player puzzles and the versus modes; nobody is it.
class GlimmerhaulMode : public DefaultMode {
public:
    // Reads the best score and the award thresholds from the mode's settings file.
    explicit GlimmerhaulMode(HostInterface* host);
    ~GlimmerhaulMode() override = default;

    // --- GameMode ---
    // The ships at their own spawn points with 60 seconds on every clock and no score, and the
    // two barriers; the first coin falls on the first update.
    void StartMatch() override;
    // Coins, the countdown, wrecked ships back at a start; once player 1's clock runs out, the
    // winner, the best score saved and the end screen.
    void Update() override;
    // Takes the barriers away.
    void EndMatch() override;
    // Over when player 1's clock has run out.
    bool IsMatchOver() override;
    // From the best score.
    const std::string& GetTrophyImage() override;
    // From this match's score: player 1's.
    const std::string& GetAwardImage() override;
    // The best score becomes 0, in the file at once.
    void ResetBestResult() override;

    // --- hooks ---
    // A wall hit inside a barrier band wrecks the ship; any damaging hit costs the tag match's
    // wall damage as well.
    void ApplyWallDamage(int shipId) override;
    // A coin adds its worth to the player's score until the match is decided.
    void OnCoinBonus(int player, int objectId, int grade) override;

    void LoadSettings(const std::string& file);
    // The best into the records file; one that cannot be written is told by FILE_NOT_KEPT.
    void SaveSettings(const std::string& file);

protected:
    // One coin at a random place along the top, of a random class, falling.
    void DropCoin();
    // The player with the highest score, the earlier one on a tie; -1 when nobody scored.
    int HighestScorer();

    Vec2i stripPosition_;     // where the barrier being made goes
    int topBarrier_ = -1;     // object ids of the barrier sprites
    int bottomBarrier_ = -1;
    int lastCoin_ = 0;        // ms of game time of the last coin
    bool firstCoinDue_ = false;  // from the match start until its first coin

private:
    PuzzleRecords records_;
};
