#pragma once
// The basic game mode and the base of every other one. Each plug-in links its own copy. A derived
// mode changes a rule by overriding one hook; the hooks are called only by the mode's own code.
//
// The mode joins the host's listeners when it is made and leaves them when it is destroyed; in
// between it hears every event but acts only while it is the active (current) mode.
#include <string>

#include "common/MathUtils.h"
#include "interfaces/GameMode.h"
#include "interfaces/PowerUpSpawn.h"

class HostInterface;
struct SaveAnswer;

class DefaultMode : public GameMode {
public:
    // Every field at its default; registers with the host's listeners; starts inactive.
    explicit DefaultMode(HostInterface* host);
    // Leaves the host's listeners.
    ~DefaultMode() override;
    DefaultMode(const DefaultMode&) = delete;
    DefaultMode& operator=(const DefaultMode&) = delete;

    // --- GameMode ---
    // Ignored while inactive. Otherwise: a pause lets go of every ship's controls; while a match
    // runs, the players' controls steer their ships and the contact events go to the hooks below.
    void OnEvent(const GameEvent& event) override;
    const std::string& GetName() override { return name_; }
    const std::string& GetDescription() override { return description_; }
    const std::string& GetIcon() override { return icon_; }
    const std::string& GetIconFocused() override { return iconFocused_; }
    void Update() override;
    void StartMatch() override;
    void EndMatch() override {}
    bool IsSinglePlayerMode() override { return singleList_; }
    bool IsVersusMode() override { return versusList_; }
    bool IsMatchOver() override;
    // The layout for one or two players while fewer than three play, else the four-player one.
    const std::string& GetHudFile() override;
    const std::string& GetMapFile() override { return mapFile_; }
    bool NextLevel() override { return false; }
    int GetMaxPlayers() override { return maxPlayers_; }
    int GetMinPlayers() override { return minPlayers_; }
    void SetActive(bool active) override { active_ = active; }
    const std::string& GetTrophyImage() override { return trophyImage_; }
    const std::string& GetAwardImage() override { return awardImage_; }
    bool UsesLevelSelect() override { return usesLevelSelect_; }
    void ResetBestResult() override {}
    const std::string& GetStartScreen() override { return startScreen_; }
    const std::string& GetEndScreen() override { return endScreen_; }
    const std::string& GetPostMatchMenu() override { return postMatchMenu_; }
    int GetBestResult() override { return bestResult_; }
    int GetGoldThreshold() override { return goldThreshold_; }
    int GetSilverThreshold() override { return silverThreshold_; }
    int GetBronzeThreshold() override { return bronzeThreshold_; }
    int GetWinner() override { return winner_; }
    int GetAddInfo(int index) override { return 0; }
    void ReloadLevel() override {}
    void SpareHook() override {}
    void SetMatchOver(bool over) override { matchDecided_ = over; }

    // --- Hooks of the match rules, in their fixed order ---
    virtual void UpdateEndDelay();                                   // shows the end screen once the end delay has passed
    virtual void PickShipSpawn(Vec2i& position);                     // a start point for a ship
    virtual void PickPowerUpSpawn(PowerUpSpawn& spawn);              // a free power-up spawn point; id -1 for none
    virtual void SpareHookWithArg(int value) {}                      // nothing calls it
    virtual void OnShipsCollide(int firstShipId, int secondShipId);  // the tag
    virtual void OnPowerUp(int shipId, int objectId);                // a ship touched a power-up
    virtual void OnWallBounce(int shipId, int mapId);                // the bounce off the arena walls
    virtual void OnObjectHitWall(int objectId);                      // a flying object touched a wall
    virtual void OnKeyboardInput(const GameEvent& event) {}          // raw keys; the base ignores them
    virtual void ApplyWallDamage(int shipId);                        // health lost by hitting a wall
    virtual void RespawnPlayer(int player);                          // back at a start point, refilled
    virtual void OnHealthBonus(int player, int objectId);
    virtual void OnFuelBonus(int player, int objectId);
    virtual void OnFreezeBonus(int player, int objectId);
    virtual void OnBombBonus(int player, int objectId);
    virtual void OnSpecialBonus(int player, int objectId);
    virtual void OnCaltropBonus(int player, int objectId);
    virtual void OnStarBonus(int player, int objectId) {}                        // the base gives stars no meaning
    virtual void OnDeathballBonus(int player, int objectId, int grade) {}        // nor deathballs
    virtual void OnCoinBonus(int player, int objectId, int grade) {}             // nor coins
    virtual void OnBubbleBonus(int player, int objectId, int grade) {}           // nor bubbles
    virtual void MakeIt(int ship);                                   // only this ship is it afterwards
    virtual void PickFirstIt();                                      // a random active player becomes it
    virtual void UpdateSpawnProtection(int ship);                    // fades a respawned ship in, then ends its protection
    virtual void UseSpecial(int player);                             // fires the player's special move

    bool IsActive() const { return active_; }
    bool IsMatchDecided() const { return matchDecided_; }

protected:
    // The next number of the game's one random generator (the C library's rand, which every
    // module shares). Every draw of the rules goes through here, so a test can script them.
    virtual int Random();
    // Posts PLAY_SOUND for one effect: played once, no time limit.
    void PostSound(int soundId);
    // Posts FILE_NOT_KEPT for a file of the mode's whose save answered not kept, so that the front
    // end can say so where the player asked for the change; nothing for one that was kept.
    void TellIfNotKept(const std::string& path, const SaveAnswer& answer);
    // The player's ship, of the player's character and the tag match's geometry, made at the
    // point; answers its ship index.
    int CreatePlayerShip(int player, Vec2i start);
    // The map's ship spawn point number player modulo their count, so each player has a start of
    // its own while there are enough; on a map without any, the fall-back point of PickShipSpawn.
    Vec2i StartPointOf(int player);
    // The ship index of the player (ATTR_SHIP).
    int ShipOf(int player);
    // The attribute read as a whole number, the amount added, written back.
    void AddToAttribute(int attribute, int player, int amount);
    // Whether some ship's centre lies within the spawn clearance, in both x and y, of the centre a
    // ship made at the point would have: the point is the new ship's top-left corner, so a ship
    // lying beside it is measured from where the new one will stand, not from its corner.
    bool ShipNear(Vec2i point);

    HostInterface* host_;                // every action on the game goes through it
    std::string name_;
    std::string description_ = "Basic Game mode using all the default settings";
    std::string hudFile_ = "./data/hud/basehud.xml";      // one or two players
    std::string hudFile4_ = "./data/hud/4playhud.xml";    // three or more players
    std::string mapFile_;                                 // empty: the map the player chose
    std::string icon_ = "./data/gamemodes/default/Tag.png";
    std::string iconFocused_ = "./data/gamemodes/default/Tag_On.png";
    std::string startScreen_ = "./data/announcer/default_start.xml";
    std::string endScreen_ = "./data/announcer/EndVsGame.xml";
    std::string postMatchMenu_ = "./data/GUI/menus/postmatch_menu.xml";
    bool matchDecided_ = true;           // false from the start of a match until it has a result
    int maxPowerUps_ = 5;                // spawned power-ups in play at once, at most
    int powerUpsOnField_ = 0;
    int lastPowerUpSpawn_ = 0;           // ms of game time
    bool firstPowerUpDue_ = false;       // from the match start until its first power-up appears
    float powerUpInterval_ = 7.0f;       // seconds between two spawns, at least
    int startingLives_ = 3;
    int winner_ = -1;
    int previousUpdate_ = 0;             // ms of game time of the last Update
    int lastTick_ = 0;                   // ms of game time of the last one-second tick
    int decidedAt_ = 0;                  // ms of game time when the match was decided
    float endDelay_ = 1.0f;              // seconds from the decision to the end screen
    bool endShown_ = false;
    bool singleList_ = false;
    bool versusList_ = true;
    int minPlayers_ = 2;
    int maxPlayers_ = 4;
    bool active_ = false;
    int bestResult_ = 0;
    std::string bestResultName_;
    int goldThreshold_ = 0;
    int silverThreshold_ = 0;
    int bronzeThreshold_ = 0;
    std::string trophyImage_;
    std::string awardImage_;
    bool usesLevelSelect_ = true;
};
