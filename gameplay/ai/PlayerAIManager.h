#pragma once
// The computer players. At each match start the manager makes a record per player, loads or
// builds the AI-node graph of the map and starts the script; every running frame it lets the
// script decide (four times a second), runs each computer player's state, advances its waypoints
// and steers its ship through the ship's own control flags, as a player's keys would.
//
// It reads the game through the host interface and its world (map, collision mask, power-ups,
// graph files); it owns the script, the state registry and states, the records, the graph and
// the path finder. One per engine, made with the engine's managers; the script's state lives as
// long as the manager, across matches.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/MathUtils.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/ai/AINode.h"
#include "gameplay/ai/AIScript.h"
#include "gameplay/ai/AIState.h"
#include "gameplay/ai/AIStateRegistry.h"
#include "gameplay/ai/PathFinder.h"
#include "gameplay/ai/ShipAIInfo.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/EventListener.h"

class AIWorld;
class HostInterface;
class Ship;
class Sprite;

class PlayerAIManager : public EventListener {
public:
    static constexpr float kThinkSeconds = 0.25f;
    static constexpr const char* kScriptFile = "./AI/PlayerAI.lua";

    // Registers the nine states and listens to the dispatcher; the script is the Lua script of
    // kScriptFile. The think clock starts at the game time now.
    PlayerAIManager(HostInterface* host, AIWorld* world);
    ~PlayerAIManager() override;
    PlayerAIManager(const PlayerAIManager&) = delete;
    PlayerAIManager& operator=(const PlayerAIManager&) = delete;

    // --- the match ---
    // Per match (and per map the AI-node editor opens): the states of the last start are
    // dropped; the graph is read from the map's graph file or, when that is missing or
    // unreadable, built, linked and saved; one fresh record per player; then the script is
    // loaded, InitStateMachine called, and SetupShipState for every player.
    void StartAI();
    // Per running frame: a think when more than 0.25 s of game time passed since the last; for
    // each computer player the script's UpdateShipState (on a think), its state, its waypoints
    // and its steering.
    void UpdateAI();
    // WALL_BOUNCE counts the bounce, PLAYER_DIED resets the player's record, AI_MOVE_TO sends
    // the player's ship to the point.
    void OnEvent(const GameEvent& event) override;

    // --- per player ---
    // Fills the player's waypoint list with a path from start to goal, goal first; the record's
    // last point becomes the start. -1 when start or goal is on an obstacle or off the arena (the
    // list stays as it was); else 0: the straight line when it is clear, else the goal point and
    // the graph's path back to the start's node, or the goal alone when the graph has no path,
    // or nothing when either end sees no node.
    std::int32_t FindPath(std::int32_t player, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                          std::int32_t goalY);
    // The first state object named as the player's record names it, run once.
    void RunState(std::int32_t player);
    // Pops the next waypoint once the ship's centre is within 35 px, and flies at the next.
    void FollowWaypoints(std::int32_t player);
    void SteerPlayer(std::int32_t player) { Steer(player); }
    // Sets the ship's thrust and turns toward the desired point from predictions of its motion.
    void Steer(std::int32_t player);
    // The speed wanted on each axis when flying from p0 to p1 and then on toward p2: full speed
    // for a straight continuation, down to vmin for a right angle or more.
    static std::pair<float, float> CorneringSpeed(float vmax, float vmin, Vec2i p0, Vec2i p1, Vec2i p2);
    // -1 to turn left (counter-clockwise, the short way or half a turn), 1 right, 0 none.
    static std::int32_t TurnDirection(std::int32_t from, std::int32_t to);
    void CountCollision(std::int32_t shipObjectId);
    void ResetShipInfo(std::int32_t shipIndex);

    // "NOSTATE" when the player has no record.
    std::string GetStateName(std::int32_t player);
    // 0 set; 1 no state object of that name was created (the name stays); 2 no record.
    std::int32_t SetStateName(std::int32_t player, const std::string& name);
    void AddState(std::unique_ptr<AIState> state);
    // The records, then every state object.
    void ClearStates();
    void ClearShipInfos();
    void ClearNodes();
    AIStateRegistry& GetStateRegistry() { return registry_; }
    std::map<std::int32_t, ShipAIInfo>& GetShipInfos() { return shipInfos_; }
    // The player's record, null without one.
    ShipAIInfo* FindShipInfo(std::int32_t player);
    const std::vector<std::unique_ptr<AIState>>& GetStates() const { return states_; }

    // --- the AI-node graph ---
    std::vector<AINode>& GetNodes() { return nodes_; }
    std::int32_t GetNextNodeId() const { return nextNodeId_; }
    // Nodes at the centres of the free tiles of a quadtree over the arena (tiles of 256, 128 and
    // 64 px), appended with ids from the next node id.
    void BuildNodes();
    void SubdivideTile(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);
    // Whether any mask pixel left <= x < right, top <= y < bottom is an obstacle.
    bool AreaBlocked(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) const;
    // Renumbers the nodes 0..n-1 and links every ordered pair nearer than distance whose
    // corridor of the link width is clear. Links already there stay.
    void LinkNodes(float distance);
    // The graph made anew from the current mask, as a map without its graph file gets it: the
    // nodes of BuildNodes, numbered from 0, then linked at the link distance. The content build
    // makes the shipped maps' graph files with it, so they hold what a match would build.
    void BuildGraph();
    // What BuildGraph builds by besides the map: the link parameters it starts with, and a number
    // to raise whenever it would build another graph from the same map. The content build makes
    // the graphs again only when a map or these change, never because the engine was rebuilt.
    static constexpr float kGraphLinkDistance = 300.0f;
    static constexpr float kGraphLinkWidth = 40.0f;
    static constexpr int kGraphRecipe = 1;
    // Whether the line from (x1, y1) toward (x2, y2), and with a width its two side lines, crosses
    // no obstacle; samples (step + 1) / length px apart, the end point itself not sampled.
    bool LineClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float step, float width) const;
    // The index of the nearest node in clear sight of the point (any nearest one for a point
    // inside an obstacle), -1 when none is.
    std::int32_t NearestVisibleNode(std::int32_t x, std::int32_t y) const;
    // Whether the pixel is an obstacle; every pixel off the arena, and every pixel while there is
    // no mask, counts as one.
    bool IsBlocked(std::int32_t x, std::int32_t y) const;

    // --- editing the graph (the AI-node editor) ---
    // A node without links, with the next node id; answers that id.
    std::int32_t AddNode(std::int32_t x, std::int32_t y);
    void MoveNode(std::int32_t id, std::int32_t x, std::int32_t y);
    // The first node of the id; links to it stay until the next relink.
    void DeleteNode(std::int32_t id);
    void RelinkNodes();
    // The graph to the map's graph file; false when there is no map or the file was not written.
    bool SaveNodeFile();
    float GetLinkDistance() const { return linkDistance_; }
    void SetLinkDistance(float distance) { linkDistance_ = distance; }
    float GetLinkWidth() const { return linkWidth_; }
    void SetLinkWidth(float width) { linkWidth_ = width; }
    // The map's path with its last three characters made "ain"; "" without a map or for a path
    // too short.
    std::string GraphFileName();

    // --- what the states and the script use ---
    HostInterface& GetHost() { return *host_; }
    AIWorld& GetWorld() { return *world_; }
    PlayerStats& GetPlayerStats() { return stats_; }
    PathFinder& GetPathFinder() { return pathFinder_; }
    // The first object of the engine's list with the id, or null.
    Sprite* FindObject(std::int32_t objectId);
    // The ship's centre: its whole-pixel position plus its pivot.
    static Vec2i CentreOf(const Ship& ship);
    // The number of players, as the host counts them.
    std::int32_t PlayerCount();
    std::int32_t GameTime();

    // The script: the Lua script by default; null runs the players without one.
    void SetScript(std::unique_ptr<AIScript> script) { script_ = std::move(script); }
    AIScript* GetScript() { return script_.get(); }

    // The developer's trace of the search and the script (silent unless QUORVEL_AI_TRACE is set
    // in the environment, then on standard error); each line is cut to 259 characters.
    void Trace(const std::string& text) const;
    void SetTraceSink(std::function<void(const std::string&)> sink) { traceSink_ = std::move(sink); }
    // A fault of the script or the graph, written to the game log once per match: a script that
    // fails every quarter of a second leaves one line, not a flood.
    void LogFault(const std::string& text);

private:
    // Replaces the graph by the map's graph file, or builds and saves it.
    void LoadOrBuildGraph();
    std::int32_t ShipIndexOf(std::int32_t player);
    // The last player flying that ship; -1 for none.
    std::int32_t PlayerOfShip(std::int32_t shipIndex);
    Ship* ShipOfPlayer(std::int32_t player);

    HostInterface* host_;
    AIWorld* world_;
    PlayerStats stats_;
    PathFinder pathFinder_;
    std::int32_t lastThinkTime_ = 0;
    std::vector<AINode> nodes_;
    std::int32_t nextNodeId_ = 0;
    float linkDistance_ = kGraphLinkDistance;
    float linkWidth_ = kGraphLinkWidth;
    AIStateRegistry registry_;
    std::vector<std::unique_ptr<AIState>> states_;
    std::map<std::int32_t, ShipAIInfo> shipInfos_;
    std::unique_ptr<AIScript> script_;
    std::function<void(const std::string&)> traceSink_;
    std::set<std::string> faultsLogged_;  // this match's
};
