// The manager's life, the match, the per-frame work, the events and the path requests. The graph
// is in PlayerAIManagerGraph.cpp, the steering in PlayerAIManagerSteer.cpp.
#include "gameplay/ai/PlayerAIManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "common/GameLog.h"
#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/AIStateFactoryFor.h"
#include "gameplay/ai/AIWorld.h"
#include "gameplay/ai/AvoidEvadeState.h"
#include "gameplay/ai/AvoidToPointState.h"
#include "gameplay/ai/ChaseCloseInState.h"
#include "gameplay/ai/ChaseToPointState.h"
#include "gameplay/ai/FirstAidState.h"
#include "gameplay/ai/GatherIdleState.h"
#include "gameplay/ai/GatherToPointState.h"
#include "gameplay/ai/GatherTopUpState.h"
#include "gameplay/ai/LuaScript.h"
#include "gameplay/ai/StunnedState.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostInterface.h"

namespace {
// The search weight handed to the path finder at each match start, with the option's last argument
// false.
constexpr float kSearchWeight = 0.02f;
// The debugger's line buffer held 260 characters, its terminator included.
constexpr std::size_t kTraceLineLength = 259;

// Puts a factory for State under the name the script and the records use; each factory is bound to
// this manager.
template <class State>
void RegisterState(AIStateRegistry& registry, const char* name, PlayerAIManager* manager) {
    registry.Register(name, std::make_unique<AIStateFactoryFor<State>>(manager));
}

// Milliseconds of the steady clock; only the differences between two readings are used, to time
// the node search and the graph search for the trace.
std::int64_t ProcessMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

PlayerAIManager::PlayerAIManager(HostInterface* host, AIWorld* world)
    : host_(host), world_(world), stats_(host) {
    // The trace sink is set before the script is made, so anything traced while the script loads
    // already reaches standard error.
    if (std::getenv("QUORVEL_AI_TRACE")) {
        traceSink_ = [](const std::string& line) { std::cerr << line; };
    }
    script_ = std::make_unique<LuaScript>(*this, kScriptFile);
    lastThinkTime_ = GameTime();
    // From here on the dispatcher can call OnEvent; the destructor removes the listener before
    // anything else is torn down.
    EventDispatcher::Instance().AddListener(this);
    RegisterState<GatherIdleState>(registry_, "GATHER_IDLE", this);
    RegisterState<GatherTopUpState>(registry_, "GATHER_TOPUP", this);
    RegisterState<GatherToPointState>(registry_, "GATHER_TOPOINT", this);
    RegisterState<FirstAidState>(registry_, "FIRSTAID", this);
    RegisterState<ChaseToPointState>(registry_, "CHASE_TOPOINT", this);
    RegisterState<ChaseCloseInState>(registry_, "CHASE_CLOSEIN", this);
    RegisterState<AvoidToPointState>(registry_, "AVOID_TOPOINT", this);
    RegisterState<AvoidEvadeState>(registry_, "AVOID_EVADE", this);
    RegisterState<StunnedState>(registry_, "STUNNED", this);
}

PlayerAIManager::~PlayerAIManager() {
    EventDispatcher::Instance().RemoveListener(this);
    ClearStates();
    // The script goes last: the states and records it made are gone by then.
    script_.reset();
}

// --- the match ---

void PlayerAIManager::StartAI() {
    // Emptied so that LogFault writes each distinct fault once per match rather than once per
    // manager.
    faultsLogged_.clear();
    // A second start (the editor opens another map) must not leave the last start's states
    // beside the new ones.
    ClearStates();
    LoadOrBuildGraph();
    pathFinder_.SetOption(PathFinder::OPTION_WEIGHT, kSearchWeight, false);

    // The records are made for players 0 to count - 1, each with its special time at the match's
    // start; every other field keeps ShipAIInfo's defaults.
    ClearShipInfos();
    const std::int32_t now = GameTime();
    const std::int32_t count = PlayerCount();
    for (std::int32_t i = 0; i < count; ++i) {
        ShipAIInfo info;
        info.specialTime = now;
        shipInfos_[i] = info;
    }

    // Without a script the records and the graph are still ready, and the states run on whatever
    // state names the records hold.
    if (!script_) return;
    script_->Load();
    script_->Call("InitStateMachine");
    // PlayerCount is read again each turn, so a count the script changes is followed.
    for (std::int32_t i = 0; i < PlayerCount(); ++i) script_->Call("SetupShipState", i);
}

void PlayerAIManager::UpdateAI() {
    const std::int32_t now = GameTime();
    // Game time is in milliseconds. With 250 ms gone, 0.25 is not more than 0.25 and no think
    // happens; at 251 ms one does.
    const bool think = static_cast<float>(now - lastThinkTime_) / 1000.0f > kThinkSeconds;
    // By index, reading the size each time: nothing here adds players, but the script runs between.
    for (std::size_t i = 0; i < host_->GetPlayerRecords().size(); ++i) {
        if (!host_->GetPlayerRecords()[i].computer) continue;
        const auto player = static_cast<std::int32_t>(i);
        // The script and the state run before FollowWaypoints and Steer, so a path or a desired
        // point they set is flown in the same frame.
        if (think && script_) script_->Call("UpdateShipState", player);
        RunState(player);
        FollowWaypoints(player);
        SteerPlayer(player);
    }
    // The clock moves only after the loop, so every computer player in a frame gets the same think
    // decision.
    if (think) lastThinkTime_ = now;
}

void PlayerAIManager::OnEvent(const GameEvent& event) {
    switch (event.kind) {
        case WALL_BOUNCE:
            // The bounce record carries the ship's object id, which CountCollision turns into a
            // player.
            if (const WallHit* hit = event.Record<WallHit>()) CountCollision(hit->shipId);
            break;
        // The event's value is a ship index, not a player.
        case PLAYER_DIED: ResetShipInfo(event.Value()); break;
        case AI_MOVE_TO: {
            const MoveToRequest* request = event.Record<MoveToRequest>();
            if (!request || request->player < 0 || request->player >= PlayerCount()) return;
            Ship* ship = ShipOfPlayer(request->player);
            if (!ship) return;
            const Vec2i centre = CentreOf(*ship);
            if (ShipAIInfo* info = FindShipInfo(request->player)) {
                info->lastPointX = centre.x;
                info->lastPointY = centre.y;
            }
            // The ship's centre is the start, so the path begins where the ship is now. FindPath's
            // result is dropped, and a refused request leaves the old path in place.
            FindPath(request->player, centre.x, centre.y, request->x, request->y);
            break;
        }
        default: break;
    }
}

// --- per player ---

std::int32_t PlayerAIManager::FindPath(std::int32_t player, std::int32_t startX, std::int32_t startY,
                                       std::int32_t goalX, std::int32_t goalY) {
    ShipAIInfo* info = FindShipInfo(player);
    if (!info) return 0;
    info->lastPointX = startX;
    info->lastPointY = startY;
    const auto onArena = [](std::int32_t x, std::int32_t y) {
        return x >= 0 && x < kArenaWidth && y >= 0 && y < kArenaHeight;
    };
    // A point off the arena has no pixel to test: it is refused as an obstacle would be.
    if (!onArena(startX, startY) || !onArena(goalX, goalY)) {
        LogFault("AI path request refused: a point off the arena");
        return -1;
    }
    if (IsBlocked(startX, startY) || IsBlocked(goalX, goalY)) return -1;

    // Waypoints are kept goal first, so back() is always the next point and FollowWaypoints pops
    // from the end.
    std::vector<Vec2i>& list = info->waypoints;
    list.clear();
    // With a clear line the list is {goal, start}: the start is popped as soon as the ship is
    // within 35 px of it, and the goal becomes the desired point.
    if (LineClear(startX, startY, goalX, goalY, 0.0f, 0.0f)) {
        list.push_back({goalX, goalY});
        list.push_back({startX, startY});
        return 0;
    }

    const std::int64_t before = ProcessMs();
    const std::int32_t startNode = NearestVisibleNode(startX, startY);
    const std::int32_t goalNode = NearestVisibleNode(goalX, goalY);
    const std::int64_t found = ProcessMs();
    Trace("[" + std::to_string(player) + "] finding nodes: " + std::to_string(found - before) + " \n");
    // The list was cleared above, so an end that sees no node leaves the player with no waypoints
    // and Steer releases the controls.
    if (startNode == -1 || goalNode == -1) return 0;

    // The goal is pushed first, so that what Search adds comes after it and is flown before it.
    list.push_back({goalX, goalY});
    pathFinder_.Search(list, nodes_, startNode, goalNode);
    Trace("[" + std::to_string(player) + "] A*: " + std::to_string(ProcessMs() - found) + " \n");
    return 0;
}

void PlayerAIManager::RunState(std::int32_t player) {
    const ShipAIInfo* info = FindShipInfo(player);
    if (!info) return;
    // A linear search by name; a name with no state object does nothing this frame.
    for (const std::unique_ptr<AIState>& state : states_) {
        if (state->GetName() == info->stateName) {
            state->Execute(player);
            return;
        }
    }
}

void PlayerAIManager::CountCollision(std::int32_t shipObjectId) {
    // -1 from the host, for an object that is no ship, ends the count here.
    const std::int32_t shipIndex = host_->GetPlayerOfObject(shipObjectId);
    if (shipIndex < 0) return;
    const std::int32_t player = PlayerOfShip(shipIndex);
    // Only computer players' bounces are counted.
    if (player < 0 || !stats_.IsComputer(player)) return;
    if (ShipAIInfo* info = FindShipInfo(player)) ++info->collisionCount;
}

void PlayerAIManager::ResetShipInfo(std::int32_t shipIndex) {
    const std::int32_t player = PlayerOfShip(shipIndex);
    if (player < 0 || !stats_.IsComputer(player)) return;
    ShipAIInfo* info = FindShipInfo(player);
    if (!info) return;
    // The stun and the special times stay: the script's timers run on across a death.
    info->aggression = 5;
    info->stateName = "GATHER_IDLE";
    info->desiredX = info->desiredY = -1;
    info->lastPointX = info->lastPointY = 0;
    info->bonusFocus = -1;
    info->playerFocus = -1;
    info->waypoints.clear();
    info->collisionCount = 0;
}

std::string PlayerAIManager::GetStateName(std::int32_t player) {
    const ShipAIInfo* info = FindShipInfo(player);
    return info ? info->stateName : "NOSTATE";
}

std::int32_t PlayerAIManager::SetStateName(std::int32_t player, const std::string& name) {
    ShipAIInfo* info = FindShipInfo(player);
    // Without a record the codes tell the caller why nothing changed: 2 for no record, 1 for an
    // unknown name.
    if (!info) return 2;
    for (const std::unique_ptr<AIState>& state : states_) {
        if (state->GetName() == name) {
            info->stateName = name;
            return 0;
        }
    }
    return 1;
}

void PlayerAIManager::AddState(std::unique_ptr<AIState> state) {
    if (state) states_.push_back(std::move(state));
}

void PlayerAIManager::ClearStates() {
    // The records go with the states, since the state names they hold point at state objects.
    ClearShipInfos();
    states_.clear();
}

void PlayerAIManager::ClearShipInfos() { shipInfos_.clear(); }

ShipAIInfo* PlayerAIManager::FindShipInfo(std::int32_t player) {
    const auto found = shipInfos_.find(player);
    // The pointer stays valid until the record is erased; ClearShipInfos invalidates every one
    // that was handed out.
    return found == shipInfos_.end() ? nullptr : &found->second;
}

// --- helpers ---

Sprite* PlayerAIManager::FindObject(std::int32_t objectId) {
    for (Sprite* sprite : host_->GetObjectList()) {
        if (sprite && sprite->GetId() == objectId) return sprite;
    }
    return nullptr;
}

Vec2i PlayerAIManager::CentreOf(const Ship& ship) { return AddVec2i(ship.GetPositionInt(), ship.GetPivot()); }

std::int32_t PlayerAIManager::PlayerCount() {
    // The host counts in a double; a count is whole, and no more than the records there are.
    const double count = host_->GetPlayerCount();
    // A negative or NaN count gives 0, and a fraction is cut: 2.7 gives 2 players.
    return count > 0.0 ? static_cast<std::int32_t>(count) : 0;
}

std::int32_t PlayerAIManager::GameTime() { return host_->GetGameTime(); }

std::int32_t PlayerAIManager::ShipIndexOf(std::int32_t player) { return stats_.GetShipIndex(player); }

std::int32_t PlayerAIManager::PlayerOfShip(std::int32_t shipIndex) {
    std::int32_t player = -1;
    const std::int32_t count = PlayerCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // There is no break, so when two players report the same ship, the higher index wins.
        if (ShipIndexOf(i) == shipIndex) player = i;
    }
    return player;
}

Ship* PlayerAIManager::ShipOfPlayer(std::int32_t player) {
    // Without a stats record there is no ship index to ask the host for.
    if (!stats_.GetRecord(player)) return nullptr;
    return host_->GetShip(ShipIndexOf(player));
}

void PlayerAIManager::Trace(const std::string& text) const {
    if (!traceSink_) return;
    traceSink_(text.size() > kTraceLineLength ? text.substr(0, kTraceLineLength) : text);
}

void PlayerAIManager::LogFault(const std::string& text) {
    // The set's insert reports whether the text is new; only new text reaches the game log.
    if (faultsLogged_.insert(text).second) WriteGameLog(text);
}
