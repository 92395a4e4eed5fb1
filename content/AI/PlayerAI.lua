-- The computer players of the tag match.
--
-- The game calls three functions: InitStateMachine once per match, SetupShipState once per
-- player at the start of a match, and UpdateShipState four times a second for each computer
-- player. Each call decides what the player does next by naming one of the game's states (and the
-- player or power-up it is about); the game then flies the ship there along its paths.
--
--   it       chase the nearest ship: along a path while it is far, straight at it once close;
--            fire the special when a ship is right ahead
--   not it   keep away from the ship that is it: fly to places away from it, and give up a path
--            that leads toward it; when it is far off, fetch health or specials; fire the special
--            when it closes in
--   stuck    after many bounces off the walls in a short time, or two seconds without getting
--            anywhere while it has somewhere to go, stop a moment and plan anew
--
-- Player indices and counts are whole numbers; times are seconds.

local STATES = {
    "GATHER_IDLE", "GATHER_TOPUP", "GATHER_TOPOINT", "FIRSTAID",
    "CHASE_TOPOINT", "CHASE_CLOSEIN", "AVOID_TOPOINT", "AVOID_EVADE", "STUNNED",
}

local CLOSE_IN_DISTANCE = 140   -- px between centres: fly straight at the chased ship
local SAFE_DISTANCE = 380       -- px from the it ship: far enough to fetch a power-up
local DANGER_DISTANCE = 170     -- px from the it ship: fire the special to get away
local WANT_HEALTH = 70          -- fetch health below this
local MAX_SPECIALS = 3
local SPECIAL_PAUSE = 2.5       -- seconds between two special moves
local BOUNCES_STUCK = 8         -- wall bounces within a bounce window that mean stuck
local BOUNCE_WINDOW = 3.0       -- seconds
local STUN_SECONDS = 0.6
local STUCK_SECONDS = 2.0       -- no headway for this long means stuck (a respawn holds 1.5 s)
local STUCK_DISTANCE = 12       -- px: headway below this is none
local REPLAN_DISTANCE = 60      -- px the chased ship may move before the chase is planned anew

-- Per player: seconds since the bounce count was last reset; where the ship was and for how
-- long it has stayed near there; where the chased ship was when the chase was last planned.
local clock = {}
local anchor = {}
local planned = {}

local function Distance(ax, ay, bx, by)
    local dx, dy = bx - ax, by - ay
    return math.sqrt(dx * dx + dy * dy)
end

-- The player whose ship is it, -1 when none is.
local function TaggedPlayer()
    for i = 0, GetNumPlayers() - 1 do
        if IsShipTagged(i) == 1 then
            return i
        end
    end
    return -1
end

local function SetState(player, name)
    if GetPlayerState(player) ~= name then
        SetPlayerState(player, name)
    end
end

local function MaybeSpecial(player, wanted)
    if wanted and GetPlayerNumSpecial(player) > 0 and GetTimeSinceSpecial(player) > SPECIAL_PAUSE then
        DoSpecialMove(player)
    end
end

-- Pressed against a wall a thrusting ship can neither turn nor move: true once it has stayed
-- within a few pixels for two seconds while it has somewhere to go.
local function NoHeadway(player)
    local x, y = GetShipPos(player)
    if y == nil or GetPlayerState(player) == "GATHER_IDLE" then
        anchor[player] = nil
        return false
    end
    local a = anchor[player]
    if a == nil or Distance(a.x, a.y, x, y) > STUCK_DISTANCE then
        anchor[player] = {x = x, y = y, seconds = 0}
        return false
    end
    a.seconds = a.seconds + 0.25
    local dx = GetDesiredPoint(player)
    if a.seconds >= STUCK_SECONDS and (dx >= 0 or GetWaypointListSize(player) > 0) then
        anchor[player] = nil
        return true
    end
    return false
end

-- Bouncing off walls again and again, or stuck against one: stop for a moment (the ship drops
-- free), then plan anew. True while stunned.
local function Stunned(player)
    if GetStunned(player) == 1 then
        if GetTimeStunned(player) < STUN_SECONDS then
            SetState(player, "STUNNED")
            return true
        end
        SetStunned(player, 0)
        ClearWaypoints(player)
        clock[player] = 0
        return false
    end
    clock[player] = (clock[player] or 0) + 0.25
    if GetCollisionCount(player) >= BOUNCES_STUCK or NoHeadway(player) then
        SetStunned(player, 1)
        SetState(player, "STUNNED")
        return true
    end
    if clock[player] >= BOUNCE_WINDOW then
        ResetCollisionCount(player)
        clock[player] = 0
    end
    return false
end

local function Chase(player)
    local target = FindClosestPlayer(player)
    if target < 0 then
        SetState(player, "GATHER_IDLE")
        return
    end
    local tx, ty = GetShipPos(target)
    local plan = planned[player]
    if GetPlayerFocus(player) ~= target or plan == nil or ty == nil or
        Distance(plan.x, plan.y, tx, ty or 0) > REPLAN_DISTANCE then
        -- A new target, or the old one has moved on: plan the chase anew from here.
        SetPlayerFocus(player, target)
        ClearWaypoints(player)
        planned[player] = {x = tx, y = ty or 0}
    end
    local distance = DistBetweenPlayers(player, target)
    if distance >= 0 and distance < CLOSE_IN_DISTANCE then
        SetState(player, "CHASE_CLOSEIN")
    else
        if GetPlayerState(player) == "CHASE_CLOSEIN" then
            ClearWaypoints(player)
        end
        SetState(player, "CHASE_TOPOINT")
    end
    MaybeSpecial(player, CheckRocketSpecial(player) == 1)
end

-- A power-up worth the trip, or -1.
local function WantedBonus(player)
    if GetPlayerHealth(player) < WANT_HEALTH then
        local health = FindClosestBonus(player, "HEALTH_BONUS")
        if health >= 0 then
            return health
        end
    end
    if GetPlayerNumSpecial(player) < MAX_SPECIALS then
        return FindClosestBonus(player, "SPECIAL_BONUS")
    end
    return -1
end

local function Flee(player, chaser)
    if GetPlayerFocus(player) ~= chaser then
        SetPlayerFocus(player, chaser)
    end
    local distance = DistBetweenPlayers(player, chaser)
    local far = distance < 0 or distance > SAFE_DISTANCE

    -- Already after a power-up that is still there: keep at it while the chaser is far.
    local state = GetPlayerState(player)
    if state == "GATHER_TOPUP" and far and CheckBonusExists(GetBonusFocus(player)) == 1 then
        return
    end
    if far then
        local bonus = WantedBonus(player)
        if bonus >= 0 then
            SetBonusFocus(player, bonus)
            ClearWaypoints(player)
            SetState(player, "GATHER_TOPUP")
            return
        end
    end

    if state ~= "AVOID_TOPOINT" then
        ClearWaypoints(player)
        SetState(player, "AVOID_TOPOINT")
    else
        -- Give up a path whose next point lies nearer the chaser than the ship does.
        local x, y = GetShipPos(player)
        local cx, cy = GetShipPos(chaser)
        local dx, dy = GetDesiredPoint(player)
        if y ~= nil and cy ~= nil and dx >= 0 and
            Distance(dx, dy, cx, cy) < Distance(x, y, cx, cy) then
            ClearWaypoints(player)
        end
    end
    MaybeSpecial(player, distance >= 0 and distance < DANGER_DISTANCE)
end

function InitStateMachine()
    -- Every match: the game drops the states at the end of each match, while this script's
    -- globals live on.
    for _, name in ipairs(STATES) do
        createAState(name)
    end
end

function SetupShipState(player)
    clock[player] = 0
    anchor[player] = nil
    planned[player] = nil
    ResetCollisionCount(player)
    SetStunned(player, 0)
    SetPlayerState(player, "GATHER_IDLE")
end

function UpdateShipState(player)
    if Stunned(player) then
        return
    end
    if IsShipTagged(player) == 1 then
        Chase(player)
        return
    end
    local chaser = TaggedPlayer()
    if chaser < 0 or chaser == player then
        SetState(player, "GATHER_IDLE")
        return
    end
    Flee(player, chaser)
end
