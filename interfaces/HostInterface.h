#pragma once
// The one door through which a game mode, living in its own plug-in, acts on the game; the
// program's own script binding and front end use it too. The engine implements it and hands a
// pointer to each plug-in's CreatePlugin.
//
// The order of the operations below is the table that the program and every plug-in share:
// never reorder, insert or remove one, and keep every argument and result type as it is.
//
// Conventions of every operation:
// - object id: the id of a sprite in the engine's object list; ship index: position in the
//   engine's ship list (the modes create ships in player order, so it equals the player index);
//   player: position in the player records.
// - An index outside its list or an id that names no object is ignored: reads answer 0, false,
//   (0, 0) or null and writes do nothing.
// - Selectors (see HostSelectors.h, PlayerAttr.h, ShipFlag.h) are plain ints; one outside the
//   list reads as zero and is ignored on writing.
// - Text arguments stay owned by the caller; text results are copies.
// - Everything runs on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "interfaces/ContactGrid.h"
#include "interfaces/EventListener.h"
#include "interfaces/GameState.h"
#include "interfaces/PlayerRecord.h"
#include "interfaces/PowerUpSpawn.h"
#include "interfaces/SpriteLayer.h"

class Sprite;
class Ship;
class PowerUp;
class InputManager;
class GuiManager;
class XMLDataLoader;
class PhysicsEngine;
struct PhysicDefines;

class HostInterface {
public:
    // --- 0 to 6: the engine's lists and managers ---
    virtual std::vector<Sprite*>& GetObjectList() = 0;                        // 0: every sprite; the engine owns them
    virtual InputManager* GetInputManager() = 0;                              // 1
    virtual GuiManager* GetGuiManager() = 0;                                  // 2
    virtual std::vector<std::string>& GetMapList() = 0;                       // 3: the map file paths
    virtual XMLDataLoader* GetDataLoader() = 0;                               // 4
    virtual PhysicsEngine* GetPhysicsEngine() = 0;                            // 5
    virtual PhysicDefines* GetPhysicDefines() = 0;                            // 6: the engine's own record

    // --- 7 to 14: making and removing objects ---
    // 7: a ship of the character's class (any other character: the robot ship) appended to the
    // ship list; the texture is loaded one pixel larger each way. Returns its ship index.
    virtual int CreateShip(int character, int textureWidth, int textureHeight, int frameWidth,
                           int fps, int x, int y, int pivotX, int pivotY, float scaleX,
                           float scaleY, std::uint32_t colourKey) = 0;
    // 8: a sprite sheet of several rows on the layer; a missing image still gives a sprite.
    // Returns its object id.
    virtual int CreateSpriteGrid(SpriteLayer layer, const std::string& image, int textureWidth,
                                 int textureHeight, int frameWidth, int frameHeight, int fps,
                                 int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                                 std::uint32_t colourKey) = 0;
    // 9: a sprite of one row of frames on the layer; a missing image still gives a sprite.
    // Returns its object id.
    virtual int CreateSprite(SpriteLayer layer, const std::string& image, int textureWidth,
                             int textureHeight, int frameWidth, int fps, int x, int y, int pivotX,
                             int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) = 0;
    virtual void RemoveAllShips() = 0;                                        // 10: ships removed at the next purge; list emptied
    // 11: a power-up of the bonus type, fading in; with a spawn id (not -1) it occupies that
    // spawn point of the map. Null when the type has no definition.
    virtual PowerUp* SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY,
                                  int spawnId) = 0;
    // 12: as SpawnPowerUp, answering the new object's id or -1.
    virtual int SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY,
                               int spawnId) = 0;
    virtual int GetPlayerOfObject(int objectId) = 0;                          // 13: ship index of the ship with that id, or -1
    // 14: takes a power-up out of play: frees its spawn point, posts OBJECT_REMOVED and removes
    // it at the next purge. Forget the id afterwards: a second call posts a second event.
    virtual void DestroyObject(int objectId) = 0;

    // --- 15 to 27: players ---
    virtual void SetIt(int player) = 0;                                       // 15: only this player's ship is it afterwards
    virtual void HideShip(int ship) = 0;                                      // 16: out of play: not alive, not drawn
    virtual void ExplodePlayer(int player) = 0;                               // 17: PLAYER_DIED and the explosion sound; changes no value
    virtual void ResetShipEffects(int ship) = 0;                              // 18: respawn stamp; every status effect off but zero gravity
    virtual double GetPlayerCount() = 0;                                      // 19: number of player records
    virtual float GetPlayerAttr(int attribute, int player) = 0;               // 20: a PlayerAttr, as a float
    virtual void SetPlayerAttr(int attribute, int player, float value) = 0;   // 21: a PlayerAttr; the record clamps
    virtual std::string GetPlayerName(int player) = 0;                        // 22
    virtual void SetPlayerName(int player, const std::string& name) = 0;      // 23
    virtual bool IsPlayerActive(int player) = 0;                              // 24
    virtual void SetPlayerActive(int player, bool active) = 0;                // 25: false also plays the retire sound
    virtual PlayerRecord* GetPlayerRecord(int player) = 0;                    // 26
    virtual void AddPlayer(int character, bool computer) = 0;                 // 27: a new default record; character 8 picks one at random

    // --- 28 to 38: ship properties ---
    virtual Vec2 GetShipVector(int selector, int ship) = 0;                   // 28: a ShipVectorSelector
    virtual void SetShipVector(int selector, int ship, float x, float y) = 0; // 29: a ShipVectorSelector
    virtual float GetShipFloat(int selector, int ship) = 0;                   // 30: a ShipFloatSelector
    virtual void SetShipFloat(int selector, int ship, float value) = 0;       // 31: a ShipFloatSelector
    virtual bool GetShipFlag(int flag, int ship) = 0;                         // 32: a ShipFlag
    // 33: a ShipFlag; SHIP_THRUST also starts or stops the thrust sound while a match runs.
    virtual void SetShipFlag(int flag, int ship, bool on) = 0;
    virtual int GetShipInt(int selector, int ship) = 0;                       // 34: a ShipIntSelector
    virtual int Reserved35(int a, int ship, int c) = 0;                       // 35: no effect; a for a valid ship, else the ship count
    virtual void StampRespawnTime(int ship) = 0;                              // 36
    virtual std::uint32_t GetShipColour(int ship) = 0;                        // 37: ARGB; alpha fades the ship
    virtual void SetShipColour(int ship, std::uint32_t argb) = 0;             // 38

    // --- 39 to 44: object properties ---
    virtual Vec2 GetObjectVector(int selector, int objectId) = 0;             // 39: an ObjectVectorSelector
    virtual void SetObjectVector(int selector, int objectId, float x, float y) = 0;  // 40: an ObjectVectorSelector
    virtual int GetObjectFrame(int selector, int objectId) = 0;               // 41: an ObjectFrameSelector
    virtual void SetObjectFrame(int selector, int objectId, int frame) = 0;   // 42: an ObjectFrameSelector
    virtual void SetObjectValue(int selector, int objectId, int value) = 0;   // 43: an ObjectValueSelector; the value becomes a float
    virtual void SetObjectVisible(int selector, int objectId, bool visible) = 0;  // 44: an ObjectVisibleSelector

    // --- 45 to 53: ships, spawn points and physics ---
    virtual int GetShipCount() = 0;                                           // 45
    virtual Ship* GetShip(int ship) = 0;                                      // 46: null for -1 or out of range
    virtual int GetShipSpawnCount() = 0;                                      // 47: needs a loaded map
    virtual Vec2i GetShipSpawnPoint(int index) = 0;                           // 48: (0, 0) out of range; needs a loaded map
    virtual int GetPowerUpSpawnCount() = 0;                                   // 49: needs a loaded map
    virtual PowerUpSpawn GetPowerUpSpawnPoint(int index) = 0;                 // 50: a copy; needs a loaded map
    virtual void SetZeroGravity(bool on, float seconds) = 0;                  // 51: on every ship
    virtual void FreezeShip(int ship, float seconds) = 0;                     // 52: motion stopped, specials refused meanwhile
    virtual void CopyPhysicDefines(PhysicDefines* destination) = 0;           // 53: the whole record

    // --- 54 to 58: time, pause, objects ---
    virtual int GetGameTime() = 0;                                            // 54: ms of game time; stands still while paused
    virtual void Pause() = 0;                                                 // 55: posts GAME_PAUSED
    virtual void Resume() = 0;                                                // 56: posts GAME_RESUMED
    virtual void SetSuspended(bool suspended) = 0;                            // 57: the window lost or regained the focus
    // 58: marks the object removed (deleted at the next purge); posts nothing and touches no
    // other list, so the caller drops the id from its own lists.
    virtual void RemoveObject(int objectId) = 0;

    // --- 59 to 62: more of the engine's lists, by reference ---
    virtual std::vector<Ship*>& GetShipList() = 0;                            // 59: ships in creation order
    virtual std::vector<PlayerRecord>& GetPlayerRecords() = 0;                // 60: records in player order
    virtual std::vector<PowerUpSpawn>& GetPowerUpSpawnList() = 0;             // 61: the current map's; needs a loaded map
    virtual std::vector<Vec2i>& GetShipSpawnList() = 0;                       // 62: the current map's; needs a loaded map

    // --- 63 to 79: match control, events and helpers ---
    virtual void ShowWinner(int player) = 0;                                  // 63: the in-game display names the winner
    virtual GameState GetGameState() = 0;                                     // 64
    virtual void SetGameState(GameState state) = 0;                           // 65
    virtual void EndMatch() = 0;                                              // 66
    virtual bool FireSpecial(int player, bool sound) = 0;                     // 67: whether the special move fired
    virtual void SetMapFile(const std::string& mapFile) = 0;                  // 68: the map of the next match
    virtual void RemoveAllPlayers() = 0;                                      // 69
    virtual void PauseWithScreen(const std::string& menuScreenFile) = 0;      // 70: pauses, then shows the menu screen
    virtual void AddListener(EventListener* listener) = 0;                    // 71: appended; no duplicate check
    virtual EventListener* RemoveListener(EventListener* listener) = 0;       // 72: the first entry; null when absent
    virtual void Broadcast(const GameEvent* event) = 0;                       // 73: to every listener at once; null is ignored
    virtual void ShowMatchResult() = 0;                                       // 74: the current mode's end screen
    virtual float CosDeg(int degrees) = 0;                                    // 75: cosine of whole degrees 0..359
    virtual float SinDeg(int degrees) = 0;                                    // 76: sine of whole degrees 0..359
    virtual ContactGrid CopyContactGrid(int ship) = 0;                        // 77: the ship's grid of its last wall contact
    virtual int GetPowerUpType(int objectId) = 0;                             // 78: the BonusType; 1 for a missing object or a non-power-up
    virtual int StampSpecialTime(int ship) = 0;                               // 79: the answer means nothing

protected:
    // Nobody deletes the engine through this interface. Declared after the last operation so
    // the operations keep their places in the table.
    virtual ~HostInterface() = default;
};
