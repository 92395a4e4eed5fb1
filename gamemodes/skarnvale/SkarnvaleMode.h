#pragma once
#include <string>

#include "gamemodes/DefaultMode.h"
#include "gamemodes/PuzzleRecords.h"

// Skarnvale: one to four players survive the deathballs as long as they can. A trapdoor at the
// top of the arena drops a ball every 3.5 seconds; small balls are fast and hurt little, large
// ones slow and hurt much, and they bounce off the field's edges until a ship touches one. A
// ship without health is out; the match ends when no ship has health left. Player 1's clock
// counts while any ship lives: the match's survival time, kept as a best time with awards.
// Listed among the one-player puzzles. Nobody is it in this mode.
class SkarnvaleMode : public DefaultMode {
public:
    // Reads the best time and the award thresholds from the mode's settings file.
    explicit SkarnvaleMode(HostInterface* host);
    // Takes the trapdoor away if it is still there.
    ~SkarnvaleMode() override;

    // --- GameMode ---
    // The ships at their own spawn points with 100 health and no specials, and the trapdoor,
    // closed; the first ball drops on the first update.
    void StartMatch() override;
    // The trapdoor's animation and drops, every player's clock, ships out of health out of
    // play; once no ship has health, the best time is saved and the end screen follows.
    void Update() override;
    // Takes the trapdoor away.
    void EndMatch() override;
    // Over when no player has health left; until then the winner is the last player in order
    // who still has some.
    bool IsMatchOver() override;
    // From the best time.
    const std::string& GetTrophyImage() override;
    // From this match's time: player 1's clock.
    const std::string& GetAwardImage() override;
    // The best time becomes 0, in the file at once.
    void ResetBestResult() override;

    // --- hooks ---
    // A ball touching a wall leaves it as if from the nearest edge of the field.
    void OnObjectHitWall(int objectId) override;
    // A ball hurts the ship that touches it by its class, and is gone.
    void OnDeathballBonus(int player, int objectId, int grade) override;

    void LoadSettings(const std::string& file);
    // The best into the records file; one that cannot be written is told by FILE_NOT_KEPT.
    void SaveSettings(const std::string& file);

    // The trapdoor's frame, s seconds after the last drop check: open while a ball falls out,
    // closing, shut, and opening again just before the next drop.
    static int TrapdoorFrame(float s);

protected:
    // One deathball out of the trapdoor in a random downward direction, of a random class.
    void DropBall();

    int trapdoor_ = -1;   // object id of the trapdoor sprite
    int lastDrop_ = 0;    // ms of game time of the last drop check
    bool firstDropDue_ = false;  // from the match start until its first drop check
    int ballsOut_ = 0;    // deathballs in play

private:
    void RemoveTrapdoor();

    PuzzleRecords records_;
};
