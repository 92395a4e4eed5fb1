/*
 * Binds the AI script to the game: a Lua state gets the standard libraries and a table of C
 * functions as globals, each of which finds the manager through a registry entry set by
 * RegisterAIFunctions. The functions read their arguments with Args, check them, read or write the
 * player's record, the player stats, the host's ships or the world, and push the answer as Lua
 * integers or numbers. A failed argument read or an unknown player gives a fixed fallback answer
 * (0, -1 or no value) rather than a Lua error. Each function answers with no value when the
 * registry holds no manager.
 */
#include "gameplay/ai/LuaBinding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/AIState.h"
#include "gameplay/ai/AIWorld.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventListener.h"
#include "interfaces/HostInterface.h"
#include "interfaces/SpriteLayer.h"
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"

namespace {

// The registry key under which the state keeps its manager: the address of this constant.
const char kManagerKey = 0;
// The closest-player and closest-bonus searches start their best squared distance here, so nothing
// 1000 px away or farther is ever found.
constexpr float kSearchRadius = 1000000.0f;  // squared: 1000 px
// The rocket check probes six growing circles along the ship's nose.
constexpr int kRocketProbes = 6;

// lua_touserdata gives null when nothing was stored under the key; the pop restores the stack,
// which matters because Args counts arguments from the top.
PlayerAIManager* Manager(lua_State* lua) {
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kManagerKey);
    auto* manager = static_cast<PlayerAIManager*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return manager;
}

// Each Push helper returns how many values it left on the stack, which the registered function
// hands back to Lua as its result count.
int PushInt(lua_State* lua, std::int32_t value) {
    lua_pushinteger(lua, value);
    return 1;
}

int PushInts(lua_State* lua, std::int32_t a, std::int32_t b) {
    lua_pushinteger(lua, a);
    lua_pushinteger(lua, b);
    return 2;
}

int PushNumber(lua_State* lua, double value) {
    lua_pushnumber(lua, value);
    return 1;
}

// One call's arguments, counted back from the top: of count arguments, the last is at the top.
// An argument below the call's own values is nil. Every failed read marks the call bad; the
// first bad call of each function in a match is logged.
class Args {
public:
    Args(lua_State* lua, int count, const char* function, PlayerAIManager& manager)
        : lua_(lua), count_(count), function_(function), manager_(manager) {}

    // Argument i (0-based) truncated toward zero; false for nil, a value that is not a number, or
    // one that is not finite.
    bool Int(int i, std::int32_t& out) {
        const int index = Index(i);
        // lua_isnumber also accepts a string that converts to a number, so "12" reads as 12; a
        // boolean or table is refused.
        if (index == 0 || !lua_isnumber(lua_, index)) return Bad();
        const double value = lua_tonumber(lua_, index);
        if (!std::isfinite(value)) return Bad();
        // Truncates, then clamps into the int32 range before the cast: 3.9 gives 3, -2.5 gives -2,
        // 1e12 gives 2147483647.
        const double whole = std::trunc(value);
        constexpr double low = std::numeric_limits<std::int32_t>::min();
        constexpr double high = std::numeric_limits<std::int32_t>::max();
        out = static_cast<std::int32_t>(whole < low ? low : (whole > high ? high : whole));
        return true;
    }
    // A player, ship or node index: a whole number of 0 or more.
    bool Index(int i, std::int32_t& out) { return Int(i, out) && (out >= 0 || Bad()); }
    // A text, or a number as its text; a whole number reads as an integer would ("0", not "0.0").
    bool Text(int i, std::string& out) {
        const int index = Index(i);
        if (index == 0) return Bad();
        // Converted by hand rather than with lua_tolstring, which would turn the number on the
        // stack into a string in place.
        if (lua_type(lua_, index) == LUA_TNUMBER) {
            const double value = lua_tonumber(lua_, index);
            if (!std::isfinite(value)) return Bad();
            char buffer[64];
            // Whole values below 1e15 in size print through long long: 7.0 gives "7", -3.0 gives
            // "-3"; others, like 2.5 or 1e20, use %.14g and give "2.5" and "1e+20".
            if (value == std::trunc(value) && std::fabs(value) < 1e15) {
                std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
            } else {
                std::snprintf(buffer, sizeof buffer, "%.14g", value);
            }
            out = buffer;
            return true;
        }
        // Booleans, tables and functions are refused; only strings and numbers read as text.
        if (lua_type(lua_, index) != LUA_TSTRING) return Bad();
        std::size_t length = 0;
        const char* text = lua_tolstring(lua_, index, &length);
        // The length from lua_tolstring is kept, so a string with embedded zero bytes is copied
        // whole.
        out.assign(text ? text : "", text ? length : 0);
        return true;
    }

private:
    // The stack index of argument i, 0 when it lies below the call's own values or is nil.
    int Index(int i) const {
        // Argument i of count sits count - i places from the top: with count 2, argument 0 is at
        // -2 and argument 1 at -1. A call with three values to a two-argument function reads its
        // second and third; a call with one value reads it as the last argument and finds the
        // first missing.
        const int fromTop = count_ - i;
        if (fromTop < 1 || fromTop > lua_gettop(lua_)) return 0;
        const int index = -fromTop;
        return lua_isnil(lua_, index) ? 0 : index;
    }
    // Always answers false, so a read can end with return Bad(); the message is the same for every
    // kind of failure.
    bool Bad() {
        manager_.LogFault(std::string("AI script: ") + function_ +
                          " called with nil, a value that is no finite number, or a negative index");
        return false;
    }

    lua_State* lua_;
    int count_;
    const char* function_;
    PlayerAIManager& manager_;
};

// The number goes straight to the host as a ship index; some callers pass a player index as is,
// others map it through GetShipIndex first.
Ship* ShipAt(PlayerAIManager& m, std::int32_t ship) { return m.GetHost().GetShip(ship); }

// The ship's position plus its pivot in floating point, unlike the Vec2i that CentreOf gives.
Vec2 FloatCentre(const Ship& ship) {
    const Vec2i pivot = ship.GetPivot();
    return AddVec2(ship.GetPosition(), {static_cast<float>(pivot.x), static_cast<float>(pivot.y)});
}

bool IsPlayer(PlayerAIManager& m, std::int32_t player) { return player >= 0 && player < m.PlayerCount(); }

// --- the registered functions, in registration order ---

int myfunct(lua_State* lua) {
    if (PlayerAIManager* m = Manager(lua)) m->Trace("[c++] Hello Lua \n");
    return 0;
}

int printToDebug(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "printToDebug", *m);
    std::string text;
    // Quoted as `text' in the trace; a bad argument traces nothing.
    if (args.Text(0, text)) m->Trace("`" + text + "'");
    return 0;
}

int createAState(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "createAState", *m);
    std::string name;
    if (!args.Text(0, name)) return 0;
    // A name no factory was registered under yields null and is traced, not added.
    std::unique_ptr<AIState> state = m->GetStateRegistry().Create(name);
    if (!state) {
        m->Trace("Could not create state: " + name + "\n");
        return 0;
    }
    // The state takes the name it was asked for, whatever its class gave it, before the manager
    // takes ownership of it.
    state->SetName(name);
    m->AddState(std::move(state));
    return 0;
}

int GetPlayerState(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerState", *m);
    std::int32_t player = 0;
    // A bad argument answers "NOSTATE" without asking the manager.
    const std::string name = args.Index(0, player) ? m->GetStateName(player) : "NOSTATE";
    lua_pushstring(lua, name.c_str());
    return 1;
}

int SetPlayerState(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "SetPlayerState", *m);
    std::int32_t player = 0;
    std::string name;
    // Answers 2 for a bad player, 1 for a bad name, else the manager's code, which is traced when
    // it is not 0.
    if (!args.Index(0, player)) return PushInt(lua, 2);
    if (!args.Text(1, name)) return PushInt(lua, 1);
    const std::int32_t code = m->SetStateName(player, name);
    if (code != 0) m->Trace("Could not set state: " + name + "\n");
    return PushInt(lua, code);
}

int printStack(lua_State* lua) {
    // Dumps this call's own stack, that is, the arguments the script passed to printStack.
    DumpLuaStack(lua);
    return 0;
}

int GetShipPos(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetShipPos", *m);
    std::int32_t player = 0;
    const Ship* ship = args.Index(0, player) ? ShipAt(*m, player) : nullptr;
    // A failure answers one value, -1, while a success answers two, so the script has to check the
    // first before using the second.
    if (!ship) return PushInt(lua, -1);
    const Vec2i centre = PlayerAIManager::CentreOf(*ship);
    return PushInts(lua, centre.x, centre.y);
}

int IsShipTagged(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "IsShipTagged", *m);
    std::int32_t player = 0;
    const Ship* ship = args.Index(0, player) ? ShipAt(*m, player) : nullptr;
    // 1 only for a ship that exists and whose IsIt is true; a bad index or a missing ship answers
    // 0.
    return PushInt(lua, ship && ship->IsIt() ? 1 : 0);
}

int FindClosestPlayer(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "FindClosestPlayer", *m);
    std::int32_t player = 0;
    const Ship* ship = args.Index(0, player) ? ShipAt(*m, player) : nullptr;
    if (!ship) return PushInt(lua, -1);
    const Vec2i from = ship->GetPositionInt();
    std::int32_t best = static_cast<std::int32_t>(kSearchRadius);
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < m->PlayerCount(); ++i) {
        if (i == player) continue;
        const Ship* other = ShipAt(*m, m->GetPlayerStats().GetShipIndex(i));
        if (!other || !other->IsAlive()) continue;
        // Squared distance of top-left corners, cut to int32: a ship 600 px away gives 360000 and
        // beats the start value of 1000000; on a tie the earlier player stays, since the test is
        // strict.
        const auto d = static_cast<std::int32_t>(DistanceSqi(from, other->GetPositionInt()));
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return PushInt(lua, found);
}

int GetPlayerHealth(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerHealth", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return PushInt(lua, 0);
    // Health, fuel and specials are cast to int32, so a floating value loses its fraction; a bad
    // argument answers 0, the same as an empty value.
    return PushInt(lua, static_cast<std::int32_t>(m->GetPlayerStats().GetHealth(player)));
}

int GetPlayerFuel(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerFuel", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return PushInt(lua, 0);
    return PushInt(lua, static_cast<std::int32_t>(m->GetPlayerStats().GetFuel(player)));
}

// The special moves the player has left (the fuel would tell the script nothing new).
int GetPlayerNumSpecial(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerNumSpecial", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return PushInt(lua, 0);
    return PushInt(lua, static_cast<std::int32_t>(m->GetPlayerStats().GetSpecials(player)));
}

int GetPlayerIndex(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerIndex", *m);
    std::int32_t ship = 0;
    if (!args.Index(0, ship)) return PushInt(lua, 0);
    std::int32_t player = 0;
    // Scans every player and keeps the last whose ship index matches; no match answers 0, which is
    // also player 0's answer.
    for (std::int32_t i = 0; i < m->PlayerCount(); ++i) {
        if (m->GetPlayerStats().GetShipIndex(i) == ship) player = i;
    }
    return PushInt(lua, player);
}

int GetPlayerCharacter(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerCharacter", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return PushInt(lua, 0);
    return PushInt(lua, m->GetPlayerStats().GetCharacter(player));
}

// The bonus type a name asks for: 0 any, -1 a name the script may not ask for.
std::int32_t BonusTypeOfName(const std::string& name) {
    // A numeric 0 from the script reaches here as the text "0" through Args::Text, so it too asks
    // for any type.
    if (name == "NONE" || name == "BLANK_BONUS" || name.empty() || name == "0") return BLANK_BONUS;
    if (name == "HEALTH_BONUS") return HEALTH_BONUS;
    if (name == "FUEL_BONUS") return FUEL_BONUS;
    if (name == "SPECIAL_BONUS") return SPECIAL_BONUS;
    if (name == "STAR_BONUS") return STAR_BONUS;
    if (name == "BOMB_BONUS") return BOMB_BONUS;
    // Any other name, including a type's number written as text, is refused.
    return -1;
}

int FindClosestBonus(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "FindClosestBonus", *m);
    std::int32_t player = 0;
    std::string name;
    // Every failure (a bad argument, an unknown name or a missing ship) answers -1, the same as
    // finding nothing.
    if (!args.Index(0, player) || !args.Text(1, name)) return PushInt(lua, -1);
    const std::int32_t type = BonusTypeOfName(name);
    if (type < 0) return PushInt(lua, -1);
    const Ship* ship = ShipAt(*m, player);
    if (!ship) return PushInt(lua, -1);
    const Vec2i from = ship->GetPositionInt();

    std::int32_t best = static_cast<std::int32_t>(kSearchRadius);
    std::int32_t found = -1;
    const auto consider = [&](PowerUp* powerUp) {
        // BLANK_BONUS takes every power-up; distances are between top-left positions, and the
        // answer is the power-up's id, not an index.
        if (!powerUp || (type != BLANK_BONUS && powerUp->GetBonusType() != type)) return;
        const auto d = static_cast<std::int32_t>(DistanceSqi(from, powerUp->GetPositionInt()));
        if (d < best) {
            best = d;
            found = powerUp->GetId();
        }
    };
    // Those on the map's spawn points that can be taken, then those the engine keeps that cannot yet.
    if (Map* map = m->GetWorld().GetMap()) {
        // dynamic_cast drops sprites on the map's list that are not power-ups.
        for (Sprite* sprite : map->GetPowerUps()) {
            auto* powerUp = dynamic_cast<PowerUp*>(sprite);
            if (powerUp && !powerUp->IsFadingIn()) consider(powerUp);
        }
    }
    for (PowerUp* powerUp : m->GetWorld().GetPowerUpsInPlay()) {
        if (powerUp && powerUp->IsFadingIn()) consider(powerUp);
    }
    return PushInt(lua, found);
}

int CheckBonusExists(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "CheckBonusExists", *m);
    std::int32_t id = 0;
    // Read with Int, not Index, so any id, negative too, is looked up.
    if (!args.Int(0, id)) return PushInt(lua, 0);
    const Sprite* object = m->FindObject(id);
    const auto* powerUp = dynamic_cast<const PowerUp*>(object);
    // 1 only for an object on the power-up layer that is not fading in; an object there that is no
    // PowerUp counts as present.
    const bool fadingIn = powerUp && powerUp->IsFadingIn();
    return PushInt(lua, object && object->GetLayer() == LAYER_POWERUP && !fadingIn ? 1 : 0);
}

int SetBonusFocus(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "SetBonusFocus", *m);
    std::int32_t player = 0;
    std::int32_t id = 0;
    if (!args.Index(0, player) || !args.Int(1, id)) return 0;
    // Answers no value whether or not the focus was kept, so the script cannot tell from the call.
    ShipAIInfo* info = m->FindShipInfo(player);
    const auto spawns = static_cast<std::uint32_t>(m->GetHost().GetPowerUpSpawnCount());
    // As the game always compared: the id as unsigned against the spawn points' count, so -1 is
    // kept and the small numbers of spawn points are refused.
    if (info && static_cast<std::uint32_t>(id) >= spawns) info->bonusFocus = id;
    return 0;
}

int GetBonusFocus(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetBonusFocus", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    return PushInt(lua, info ? info->bonusFocus : -1);
}

int SetPlayerFocus(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "SetPlayerFocus", *m);
    std::int32_t player = 0;
    std::int32_t other = 0;
    // Both must be indexes; the focus is set only when the other is below the player count, and a
    // player may focus on itself.
    if (!args.Index(0, player) || !args.Index(1, other)) return 0;
    ShipAIInfo* info = m->FindShipInfo(player);
    if (info && IsPlayer(*m, other)) info->playerFocus = other;
    return 0;
}

int GetPlayerFocus(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetPlayerFocus", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    return PushInt(lua, info ? info->playerFocus : -1);
}

int SetAggression(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "SetAggression", *m);
    std::int32_t aggression = 0;
    std::int32_t player = 0;
    // The aggression comes first and the player second, the reverse of the other setters; any
    // whole value, negative too, is kept.
    if (!args.Int(0, aggression) || !args.Index(1, player)) return 0;
    if (ShipAIInfo* info = m->FindShipInfo(player)) info->aggression = aggression;
    return 0;
}

int GetAggression(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetAggression", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    // -1 answers an unknown player, which a stored aggression of -1 also gives.
    return PushInt(lua, info ? info->aggression : -1);
}

int GetAINodeLocation(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetAINodeLocation", *m);
    std::int32_t node = 0;
    const std::vector<AINode>& nodes = m->GetNodes();
    // An index at or past the node count answers (-1, -1); Index has already refused negatives.
    if (!args.Index(0, node) || static_cast<std::size_t>(node) >= nodes.size()) return PushInts(lua, -1, -1);
    const AINode& at = nodes[static_cast<std::size_t>(node)];
    return PushInts(lua, at.x, at.y);
}

int GetNumAINodes(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    return PushInt(lua, static_cast<std::int32_t>(m->GetNodes().size()));
}

int SetDesiredPoint(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 3, "SetDesiredPoint", *m);
    std::int32_t player = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The coordinates go unchecked, so -1 can be stored, which GATHER_TOPOINT reads as no desired
    // point.
    if (!args.Index(0, player) || !args.Int(1, x) || !args.Int(2, y)) return 0;
    if (ShipAIInfo* info = m->FindShipInfo(player)) {
        info->desiredX = x;
        info->desiredY = y;
    }
    return 0;
}

int GetDesiredPoint(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetDesiredPoint", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    return info ? PushInts(lua, info->desiredX, info->desiredY) : PushInts(lua, -1, -1);
}

int GetWaypointListSize(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetWaypointListSize", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    return PushInt(lua, info ? static_cast<std::int32_t>(info->waypoints.size()) : 0);
}

int ClearWaypoints(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "ClearWaypoints", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return 0;
    // An empty list lets the states that wait for one (GATHER_TOPOINT, GATHER_TOPUP,
    // AVOID_TOPOINT, CHASE_TOPOINT) plan anew on their next run.
    if (ShipAIInfo* info = m->FindShipInfo(player)) info->waypoints.clear();
    return 0;
}

// The count is whole: pushed as an integer, as the script prints and indexes with it.
int GetNumPlayers(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    return PushInt(lua, m->PlayerCount());
}

int DistFromPlayerToEnt(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "DistFromPlayerToEnt", *m);
    std::int32_t player = 0;
    std::int32_t id = 0;
    if (!args.Index(0, player) || !args.Int(1, id) || !IsPlayer(*m, player)) return PushInt(lua, -1);
    const Sprite* object = m->FindObject(id);
    const Ship* ship = ShipAt(*m, m->GetPlayerStats().GetShipIndex(player));
    if (!object || !ship) return PushInt(lua, -1);
    // Here the player is range-checked and mapped through GetShipIndex; the distance is between
    // top-left positions and cut to a whole number, and -1 answers any failure.
    return PushInt(lua, static_cast<std::int32_t>(Distance(ship->GetPosition(), object->GetPosition())));
}

int DistBetweenPlayers(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "DistBetweenPlayers", *m);
    std::int32_t player = 0;
    std::int32_t other = 0;
    if (!args.Index(0, player) || !args.Index(1, other)) return PushNumber(lua, -1.0);
    // A player that is not there flies no ship, rather than the first one.
    if (!IsPlayer(*m, player) || !IsPlayer(*m, other)) return PushNumber(lua, -1.0);
    PlayerStats& stats = m->GetPlayerStats();
    const std::int32_t shipA = stats.GetShipIndex(player);
    const std::int32_t shipB = stats.GetShipIndex(other);
    // A ship index of -1 means the player flies no ship; it is checked before the host is asked.
    const Ship* a = shipA == -1 ? nullptr : ShipAt(*m, shipA);
    const Ship* b = shipB == -1 ? nullptr : ShipAt(*m, shipB);
    if (!a || !b || !a->IsAlive() || !b->IsAlive()) return PushNumber(lua, -1.0);
    // Answered as a float between centres: centres 30 px apart on x and 40 px on y give 50.0.
    return PushNumber(lua, Distance(FloatCentre(*a), FloatCentre(*b)));
}

int ResetCollisionCount(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "ResetCollisionCount", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return 0;
    if (ShipAIInfo* info = m->FindShipInfo(player)) info->collisionCount = 0;
    return 0;
}

int GetCollisionCount(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetCollisionCount", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    return PushInt(lua, info ? info->collisionCount : -1);
}

int GetStunned(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetStunned", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    // Any nonzero stunned field answers 1.
    return PushInt(lua, info && info->stunned ? 1 : 0);
}

int GetTimeStunned(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetTimeStunned", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    if (!info || !info->stunned) return PushNumber(lua, -1.0);
    // Seconds since the stun was stamped: game time 12500 ms after a stun at 10000 ms gives 2.5.
    return PushNumber(lua, static_cast<float>(m->GameTime() - info->stunTime) / 1000.0f);
}

int SetStunned(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 2, "SetStunned", *m);
    std::int32_t player = 0;
    std::int32_t flag = 0;
    if (!args.Index(0, player) || !args.Int(1, flag)) return 0;
    char line[64];
    // The flag is traced before the player is looked up, so a call for an unknown player still
    // shows in the trace.
    std::snprintf(line, sizeof line, "   -SET Stunned- %d \n", flag);
    m->Trace(line);
    ShipAIInfo* info = m->FindShipInfo(player);
    if (!info) return 0;
    // Only exactly 1 starts a stun and stamps its time; any other value, 2 included, ends it and
    // clears the collision count.
    if (flag == 1) {
        info->stunned = 1;
        info->stunTime = m->GameTime();
    } else {
        info->stunned = 0;
        info->collisionCount = 0;
    }
    return 0;
}

int DoSpecialMove(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "DoSpecialMove", *m);
    std::int32_t player = 0;
    if (!args.Index(0, player)) return 0;
    // As the player's special key would: P1_SPECIAL_ON to P4_SPECIAL_ON, eight kinds apart.
    if (player <= 3) EventDispatcher::Instance().Broadcast(GameEvent(P1_SPECIAL_ON + 8 * player, std::intptr_t{0}));
    // Players from 4 up broadcast nothing, yet their special time is still stamped; the stamp
    // never depends on the move being made.
    if (ShipAIInfo* info = m->FindShipInfo(player)) info->specialTime = m->GameTime();
    return 0;
}

int GetTimeSinceSpecial(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "GetTimeSinceSpecial", *m);
    std::int32_t player = 0;
    const ShipAIInfo* info = args.Index(0, player) ? m->FindShipInfo(player) : nullptr;
    if (!info) return PushNumber(lua, -1.0);
    // Seconds since specialTime, which DoSpecialMove stamps: 3000 ms later gives 3.0; an unknown
    // player answers -1.
    return PushNumber(lua, static_cast<float>(m->GameTime() - info->specialTime) / 1000.0f);
}

int CheckRocketSpecial(lua_State* lua) {
    PlayerAIManager* m = Manager(lua);
    if (!m) return 0;
    Args args(lua, 1, "CheckRocketSpecial", *m);
    std::int32_t player = 0;
    // The firing ship is looked up with the player index as a ship index, while the other ships
    // are found through GetShipIndex.
    const Ship* ship = args.Index(0, player) ? ShipAt(*m, player) : nullptr;
    if (!ship) return PushInt(lua, 0);
    HostInterface& host = m->GetHost();
    const Vec2 c = FloatCentre(*ship);
    const float rotation = ship->GetRotation();
    // Rotation is cut to whole degrees within (-360, 360), moved by 90, then wrapped once each way
    // into 0 to 359: 300.7 gives 390, wrapped to 30; -200 gives -110, wrapped to 250; a rotation
    // that is not finite gives 90.
    std::int32_t a = (std::isfinite(rotation) ? static_cast<std::int32_t>(std::fmod(rotation, 360.0f)) : 0) + 90;
    if (a < 0) a += 360;
    if (a >= 360) a -= 360;
    // Along the nose.
    const Vec2 d{host.CosDeg(a), -host.SinDeg(a)};

    std::int32_t result = 0;
    float r = 5.0f;
    float s = 5.0f;
    // Probe k is a circle of radius r centred s px ahead; after each probe s grows by the old and
    // the new radius, so neighbouring circles touch: centres 5, 17.5, 36.25, 64.375, 106.56 and
    // 169.84 with radii 5, 7.5, 11.25, 16.875, 25.31 and 37.97, reaching about 208 px.
    for (int k = 0; k < kRocketProbes; ++k) {
        const Vec2 p = AddVec2(c, ScaleVec2(d, s));
        for (std::int32_t j = 0; j < m->PlayerCount(); ++j) {
            if (j == player) continue;
            const Ship* other = ShipAt(*m, m->GetPlayerStats().GetShipIndex(j));
            if (!other || !other->IsAlive()) continue;
            // The squared distance is cut to int32 before it is compared with r squared, so a ship
            // 4.9 px from a probe of radius 5 gives 24 < 25 and is inside.
            if (static_cast<std::int32_t>(DistanceSq(FloatCentre(*other), p)) < r * r) {
                // The sight line runs from the firing ship's centre to the probe's centre, not to
                // the other ship; a ship in sight in any one probe makes the answer 1.
                if (m->LineClear(static_cast<std::int32_t>(c.x), static_cast<std::int32_t>(c.y),
                                 static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y), 5.0f, 0.0f)) {
                    result = 1;
                }
                // The first ship in the circle ends this probe, in sight or not.
                break;
            }
        }
        s += r;
        r *= 1.5f;
        s += r;
    }
    return PushInt(lua, result);
}

// Each name becomes a global of the same name bound to its function, so the script must call them
// by exactly these names.
const luaL_Reg kFunctions[] = {
    {"myfunct", myfunct},
    {"printToDebug", printToDebug},
    {"createAState", createAState},
    {"GetPlayerState", GetPlayerState},
    {"SetPlayerState", SetPlayerState},
    {"printStack", printStack},
    {"GetShipPos", GetShipPos},
    {"IsShipTagged", IsShipTagged},
    {"FindClosestPlayer", FindClosestPlayer},
    {"GetPlayerHealth", GetPlayerHealth},
    {"GetPlayerFuel", GetPlayerFuel},
    {"GetPlayerNumSpecial", GetPlayerNumSpecial},
    {"GetPlayerIndex", GetPlayerIndex},
    {"GetPlayerCharacter", GetPlayerCharacter},
    {"FindClosestBonus", FindClosestBonus},
    {"CheckBonusExists", CheckBonusExists},
    {"SetBonusFocus", SetBonusFocus},
    {"GetBonusFocus", GetBonusFocus},
    {"SetPlayerFocus", SetPlayerFocus},
    {"GetPlayerFocus", GetPlayerFocus},
    {"SetAggression", SetAggression},
    {"GetAggression", GetAggression},
    {"GetAINodeLocation", GetAINodeLocation},
    {"GetNumAINodes", GetNumAINodes},
    {"SetDesiredPoint", SetDesiredPoint},
    {"GetDesiredPoint", GetDesiredPoint},
    {"GetWaypointListSize", GetWaypointListSize},
    {"ClearWaypoints", ClearWaypoints},
    {"GetNumPlayers", GetNumPlayers},
    {"DistFromPlayerToEnt", DistFromPlayerToEnt},
    {"DistBetweenPlayers", DistBetweenPlayers},
    {"ResetCollisionCount", ResetCollisionCount},
    {"GetCollisionCount", GetCollisionCount},
    {"GetStunned", GetStunned},
    {"GetTimeStunned", GetTimeStunned},
    {"SetStunned", SetStunned},
    {"DoSpecialMove", DoSpecialMove},
    {"GetTimeSinceSpecial", GetTimeSinceSpecial},
    {"CheckRocketSpecial", CheckRocketSpecial},
};

// With 1, luaL_requiref also makes the library a global and leaves a copy on the stack; clearing
// the stack after each one keeps it empty between calls.
void OpenLibrary(lua_State* lua, const char* name, lua_CFunction opener) {
    luaL_requiref(lua, name, opener, 1);
    lua_settop(lua, 0);
}

}  // namespace

void OpenLuaLibraries(lua_State* lua) {
    OpenLibrary(lua, LUA_GNAME, luaopen_base);
    OpenLibrary(lua, LUA_TABLIBNAME, luaopen_table);
    OpenLibrary(lua, LUA_IOLIBNAME, luaopen_io);
    OpenLibrary(lua, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(lua, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(lua, LUA_DBLIBNAME, luaopen_debug);
    OpenLibrary(lua, LUA_LOADLIBNAME, luaopen_package);
    // What the older base and io libraries carried besides themselves, and the old global loadlib.
    OpenLibrary(lua, LUA_COLIBNAME, luaopen_coroutine);
    OpenLibrary(lua, LUA_OSLIBNAME, luaopen_os);
    // Pushes the package table, then its loadlib field; setting the global pops the function, and
    // the settop drops the table.
    lua_getglobal(lua, LUA_LOADLIBNAME);
    lua_getfield(lua, -1, "loadlib");
    lua_setglobal(lua, "loadlib");
    lua_settop(lua, 0);
}

void RegisterAIFunctions(lua_State* lua, PlayerAIManager& manager) {
    // Only the manager's address is kept, as light userdata under the key's address; the Lua state
    // does not own the manager, which must stay alive while the script can call these functions.
    lua_pushlightuserdata(lua, &manager);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kManagerKey);
    // lua_register sets each one as a global; running this again replaces them and updates the
    // stored manager.
    for (const luaL_Reg& function : kFunctions) lua_register(lua, function.name, function.func);
}

// Traces each stack value from the bottom (1) to the top on its own line: booleans as true or
// false, numbers through %g (six significant digits, so 1234567 shows as 1.23457e+06), strings
// quoted as `text', and any other value by its type name; nothing is traced without a manager.
void DumpLuaStack(lua_State* lua) {
    const PlayerAIManager* m = Manager(lua);
    if (!m) return;
    m->Trace("   -Stack Dump-\n");
    const int top = lua_gettop(lua);
    char line[260];
    for (int i = 1; i <= top; ++i) {
        std::snprintf(line, sizeof line, "%d: ", i);
        m->Trace(line);
        switch (lua_type(lua, i)) {
            case LUA_TBOOLEAN: m->Trace(lua_toboolean(lua, i) ? "true" : "false"); break;
            case LUA_TNUMBER:
                std::snprintf(line, sizeof line, "%g", lua_tonumber(lua, i));
                m->Trace(line);
                break;
            case LUA_TSTRING: {
                const char* text = lua_tostring(lua, i);
                m->Trace(std::string("`") + (text ? text : "") + "'");
                break;
            }
            default: m->Trace(lua_typename(lua, lua_type(lua, i))); break;
        }
        m->Trace("  \n");
    }
    m->Trace("\n   ----------\n");
}
