#pragma once
// The rules of a match, as the engine and the front end drive them. Each game-mode plug-in makes
// one object of this interface in CreatePlugin; the object lives from start-up to shutdown and
// plays any number of matches: StartMatch, then Update once per running frame, then EndMatch.
//
// The order of the operations is the table that the program and every plug-in share: the
// destructor, OnEvent, then the operations below as declared. Never reorder, insert or remove
// one. Text results are references to strings the mode owns; the engine copies them at once.
// Everything runs on the main thread.
#include <string>

#include "interfaces/EventListener.h"

class HostInterface;

class GameMode : public EventListener {
public:
    // 0: called once at shutdown, before the plug-in's library is closed; the mode leaves the
    // dispatcher here.
    ~GameMode() override = default;
    // 1: every broadcast event; an inactive mode ignores them.
    void OnEvent(const GameEvent& event) override = 0;

    virtual const std::string& GetName() = 0;            // 2: shown in the mode lists and compared by the front end
    virtual const std::string& GetDescription() = 0;     // 3
    virtual const std::string& GetIcon() = 0;            // 4: picture of the mode in the mode list
    virtual const std::string& GetIconFocused() = 0;     // 5: the same picture when focused
    virtual void Update() = 0;                           // 6: once per frame while the match runs
    virtual void StartMatch() = 0;                       // 7: after the map is loaded and the physics reset; makes the ships
    virtual void EndMatch() = 0;                         // 8: at match end, before the match's sprites go
    virtual bool IsSinglePlayerMode() = 0;               // 9: listed in the one-player mode list
    virtual bool IsVersusMode() = 0;                     // 10: listed in the versus mode list
    virtual bool IsMatchOver() = 0;                      // 11: asked by the mode's own Update only
    virtual const std::string& GetHudFile() = 0;         // 12: in-game display layout of the match
    virtual const std::string& GetMapFile() = 0;         // 13: the mode's own map; empty keeps the player's choice
    virtual bool NextLevel() = 0;                        // 14: after the end screen: true restarts on the next level
    virtual int GetMaxPlayers() = 0;                     // 15: upper bound of the player count
    virtual int GetMinPlayers() = 0;                     // 16: lower bound of the player count
    virtual void SetActive(bool active) = 0;             // 17: only the current mode is active
    virtual const std::string& GetTrophyImage() = 0;     // 18: small trophy picture in the one-player mode list
    virtual const std::string& GetAwardImage() = 0;      // 19: award picture on the score board
    virtual bool UsesLevelSelect() = 0;                  // 20: true shows the level selection after the characters
    virtual void ResetBestResult() = 0;                  // 21: the player reset the options; a records
                                                         // file it cannot write is told by FILE_NOT_KEPT
    virtual const std::string& GetStartScreen() = 0;     // 22: announcer screen file when a match starts
    virtual const std::string& GetEndScreen() = 0;       // 23: announcer screen file when it is decided; empty shows none
    virtual const std::string& GetPostMatchMenu() = 0;   // 24: menu screen file after the end screen
    virtual int GetBestResult() = 0;                     // 25: best time in seconds or best score
    virtual int GetGoldThreshold() = 0;                  // 26: award thresholds of the score board
    virtual int GetSilverThreshold() = 0;                // 27
    virtual int GetBronzeThreshold() = 0;                // 28
    virtual int GetWinner() = 0;                         // 29: winning player index, -1 for none
    virtual int GetAddInfo(int index) = 0;               // 30: extra score-board numbers, index 0 to 4
    virtual void ReloadLevel() = 0;                      // 31: the main menu is shown, or a restart comes
    virtual void SpareHook() = 0;                        // 32: nothing calls it
    virtual void SetMatchOver(bool over) = 0;            // 33: nothing calls it
};

// The export every plug-in provides. It builds the plug-in's mode around the host and answers
// it, or null when the object cannot be made; the plug-in's own allocator owns the memory and
// the engine frees it only through the virtual destructor.
#define QUORVEL_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
using CreatePluginFunc = GameMode* (*)(HostInterface* host);
QUORVEL_PLUGIN_EXPORT GameMode* CreatePlugin(HostInterface* host);
}
