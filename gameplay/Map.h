#pragma once
// The arena of a match: a sprite whose image is the level's collision image, plus the level's
// name and description and the lists of everything placed on it. The engine makes one per match
// and owns it like any other sprite; the map file reader fills it, the renderer stamps it and its
// obstacles into the collision mask, and the map editor edits it and writes it back.
//
// Every sprite in its lists belongs to the engine's object list: the map only refers to them and
// never deletes one.
//
// Two names: GetName/SetName of the map are the level's name from its file; the sprite's own name
// (Sprite::GetName, Sprite::SetName) is the map's path as the map list holds it, which tells the
// reader which file to open.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "core/Sprite.h"
#include "interfaces/MapInterface.h"
#include "interfaces/PowerUpSpawn.h"

class Map : public Sprite, public MapInterface {
public:
    Map();
    ~Map() override;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    void SetName(const std::string& name) override;
    std::string GetName() override;
    void SetDescription(const std::string& description) override;
    std::string GetDescription() override;

    std::int32_t AddFgAnim(Sprite* sprite) override;
    std::int32_t FindFgAnim(Sprite* sprite) override;
    void RemoveFgAnim(Sprite* sprite) override;
    std::vector<Sprite*>& GetFgAnims() override { return fgAnims_; }

    std::int32_t AddPowerUp(Sprite* sprite) override;
    std::int32_t FindPowerUp(Sprite* sprite) override;
    void RemovePowerUp(Sprite* sprite) override;
    std::vector<Sprite*>& GetPowerUps() override { return powerUps_; }

    std::int32_t AddPowerUpSpawn(PowerUpSpawn spawn) override;
    std::int32_t FindPowerUpSpawn(PowerUpSpawn spawn) override;
    void RemovePowerUpSpawn(PowerUpSpawn spawn) override;
    std::vector<PowerUpSpawn>& GetPowerUpSpawns() override { return powerUpSpawns_; }

    std::int32_t AddShipSpawn(std::int32_t x, std::int32_t y) override;
    void RemoveShipSpawn(std::int32_t x, std::int32_t y) override;
    std::vector<Vec2i>& GetShipSpawns() override { return shipSpawns_; }

    void SetBackground(Sprite* background) override { background_ = background; }
    Sprite* GetBackground() override { return background_; }

    // Background animations and obstacles, by the same rules as the foreground animations:
    // Add refuses null with -1, appends a sprite whose id is not listed yet and answers the id;
    // Find answers the index of the first entry with the sprite's id, or -1 (null included);
    // Remove takes the first such entry off the list, ignoring null.
    std::int32_t AddBgAnim(Sprite* sprite);
    std::int32_t FindBgAnim(Sprite* sprite);
    void RemoveBgAnim(Sprite* sprite);
    std::vector<Sprite*>& GetBgAnims() { return bgAnims_; }

    // Where the file (or the editor) put an animation: a drifting one leaves it as it drifts, but
    // comes back to it on the next load, so a save writes this place and not the drifted one.
    // Taken when the animation is added; the editor moves it with the animation. An animation
    // the map does not know answers its current place.
    Vec2i GetAnimHome(const Sprite* sprite) const;
    void MoveAnimHome(const Sprite* sprite, std::int32_t dx, std::int32_t dy);

    std::int32_t AddObstacle(Sprite* sprite);
    std::int32_t FindObstacle(Sprite* sprite);
    void RemoveObstacle(Sprite* sprite);
    std::vector<Sprite*>& GetObstacles() { return obstacles_; }

private:
    std::string name_;
    std::string description_;
    std::vector<Sprite*> obstacles_;
    std::vector<Sprite*> fgAnims_;
    std::vector<Sprite*> bgAnims_;
    Sprite* background_ = nullptr;
    std::vector<Sprite*> powerUps_;
    std::vector<PowerUpSpawn> powerUpSpawns_;
    std::vector<Vec2i> shipSpawns_;
    std::map<std::int32_t, Vec2i> animHomes_;  // by object id
};
