#pragma once
// One behaviour of a computer player, run every frame while the player's record names it. The
// script decides which state a player is in; a state turns that into a desired point or a path
// request, and steering flies there. A state keeps nothing between frames: all it uses lives in
// the player's record, reached through the manager that made it.
#include <cstdint>
#include <string>

class PlayerAIManager;
class Ship;
struct ShipAIInfo;

class AIState {
public:
    explicit AIState(PlayerAIManager* manager, std::string name = "Default State");
    virtual ~AIState() = default;
    AIState(const AIState&) = delete;
    AIState& operator=(const AIState&) = delete;

    // The base does nothing.
    virtual void Execute(std::int32_t player);

    void SetName(const std::string& name) { name_ = name; }
    std::string GetName() const { return name_; }

protected:
    // The player's record and ship (the player index taken as the ship index); false, and
    // nothing for the state to do, unless both exist.
    bool Find(std::int32_t player, ShipAIInfo*& info, Ship*& ship) const;

    PlayerAIManager* manager_;

private:
    std::string name_;
};
