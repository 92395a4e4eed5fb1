-- The computer players, in every game.
--
-- The game calls three functions: InitStateMachine once per match, SetupShipState once per
-- player at the start of a match, and UpdateShipState four times a second for each computer
-- player. Each call decides what the player does next by naming one of the game's states (and the
-- player, power-up or point it is about); the game then flies the ship there along its paths.
--
-- A pilot is never told which game is on; it tells from what it sees:
--
--   a ship is it                            tag: the it ship chases, the others flee
--   a star is out                           a star lesson: fetch the stars
--   new objects come more than once a second   Glimmerhaul: its falling coins
--   new objects come every few seconds      Skarnvale: the deathballs from the trapdoor
--   nothing of these                        hold a safe place (the hover lesson, where the band
--                                           to hover in cannot be seen, and the first moments)
--
-- In every game: low on health, fetch a health power-up when there is one; stuck against a wall,
-- or bouncing off walls again and again, stop a moment and plan anew.
--
-- Coins and deathballs are not on the map's power-up places, so the game's search for the
-- closest power-up never finds them. The game numbers its objects in the order it makes them, so
-- a new coin or deathball has a number above every object already met: each think looks a stretch
-- of numbers ahead. Where such an object is, each ship can only tell by its distance to it; the
-- distances from two ships (or from one ship at two moments) put it at one of two points, and
-- where it was a moment ago picks the one.
--
-- Player indices and counts are whole numbers; times are seconds; points are arena pixels.

-- What each game wants of a pilot (played by PLAY below), and the health under which it
-- fetches a health power-up first (in tag only while the it ship is far).
local GAMES = {
    tag        = {health = 70},  -- it: chase the nearest ship; not it: keep away, fetch, fire specials
    coins      = {health = 40},  -- the best coin within reach, between the barrier bands; one pilot a coin
    deathballs = {health = 60},  -- lie on the floor, crawl out of the deathballs' way
    stars      = {health = 30},  -- the star that is out
    hold       = {health = 50},  -- a safe place, off the floor and the walls
}

local STATES = {
    "GATHER_IDLE", "GATHER_TOPUP", "GATHER_TOPOINT", "FIRSTAID",
    "CHASE_TOPOINT", "CHASE_CLOSEIN", "AVOID_TOPOINT", "AVOID_EVADE", "STUNNED",
}

-- Tag.
local CLOSE_IN_DISTANCE = 140   -- px between centres: fly straight at the chased ship
local SAFE_DISTANCE = 380       -- px from the it ship: far enough to fetch a power-up
local DANGER_DISTANCE = 170     -- px from the it ship: fire the special to get away
local MAX_SPECIALS = 3
local SPECIAL_PAUSE = 2.5       -- seconds between two special moves
local REPLAN_DISTANCE = 60      -- px the chased ship may move before the chase is planned anew

-- Getting stuck.
local BOUNCES_STUCK = 8         -- wall bounces within a bounce window that mean stuck
local BOUNCE_WINDOW = 3.0       -- seconds
local STUN_SECONDS = 0.6
local STUCK_SECONDS = 2.0       -- no headway for this long means stuck (a respawn holds 1.5 s)
local STUCK_DISTANCE = 12       -- px: headway below this is none
local THERE_DISTANCE = 60       -- px: this near its goal a ship that does not move is holding
local PROGRESS_SECONDS = 4.0    -- this long getting no nearer the point flown to means stuck
local PROGRESS_DISTANCE = 25    -- px nearer that count as getting nearer

local ARENA_MIDDLE_X, ARENA_MIDDLE_Y = 512, 384

-- Ships: the centre lies this far right of and below the corner the distances are taken from.
local SHIP_PIVOT_X, SHIP_PIVOT_Y = 26, 15
local REAIM_DISTANCE = 40       -- px a goal may move before the path to it is planned anew

-- Objects met by number.
local LOOK_AHEAD = 300          -- numbers looked at past the newest object, each think
local FIRST_LOOK = 40000        -- numbers looked at per think while this match's ships are sought
local FADE_SECONDS = 2.5        -- an object may fade in this long before it can be taken
local FALL_GUESS = 60           -- px a second a new object is taken to fall at
local COIN_RATE = 1.2           -- new objects a second: at least this many are coins
local TELL_SECONDS = 1.3        -- seconds into a match before coins and deathballs are told apart

-- Glimmerhaul: the barrier bands wreck a ship that touches a wall in them (ship corner above 40
-- or below 620), so the ship's centre keeps between these.
local SAFE_TOP, SAFE_BOTTOM = 110, 420
local BAND_ALARM_TOP, BAND_ALARM_BOTTOM = 70, 600
local PULL_OUT_SECONDS = 0.9
local MIDDLE_Y = 330
local COIN_HALF = 16
local FLY_SPEED = 220           -- px a second a ship makes over a long way, roughly
local WAIT_PLACES = {{300, 200}, {720, 200}, {160, 300}, {860, 300}}

-- Skarnvale: the cave's walls (x 32-992, y 44-694) bound the deathballs. A ship lies on the
-- floor; to get out of a ball's way it crawls along just over the floor to another spot.
local CAVE_LEFT, CAVE_RIGHT, CAVE_TOP, CAVE_FLOOR = 32, 992, 44, 694
local LOOK_TIMES = {0.0, 0.3, 0.6, 0.9, 1.2, 1.6, 2.0, 2.4, 3.0, 3.6}
local SHIP_HALF_W, SHIP_HALF_H = 26, 15   -- half the hull a ball must miss
local REST_Y = 677              -- a ship's centre as it lies on the cave's floor
local BRAKE = 200               -- px a second squared a ship nose up slows its fall at, at least
local BRAKE_ROOM = 50           -- px over the floor a falling ship has braked by
local THINK_SECONDS = 0.25      -- between two thinks
local CRAWL_HEIGHT = 20         -- px over its lying height a ship crawls at
local CRAWL_STEP = 50           -- px ahead of the ship the point it crawls to lies
local CRAWL_SPEED = 45          -- px a second a ship crawls at, roughly
local LIFT_SECONDS = 0.6        -- for a lying ship to lift off and get going
local THERE_X = 15              -- px from its spot a crawling ship comes down
local DANGER_CLEARANCE = 10     -- px: a ball predicted this near the hull sends a ship off
local SAFE_CLEARANCE = 120      -- px: a spot this clear is as good as any
local TRAVEL_COST = 20          -- px of clearance a second of crawling is worth
local STAY_BONUS = 25           -- px of clearance a spot must beat the one crawled to by
local SPOT_REACH = 240          -- px a ship crawls at most to get out of the way
local PILOTS_APART = 220        -- px between two pilots, so that their distances still place the balls
local SPOTS = {}
for x = 84, 940, 36 do
    SPOTS[#SPOTS + 1] = {x = x, y = REST_Y}
end

-- Per player: seconds since the bounce count was last reset; where the ship was and for how
-- long it has stayed near there; where the chased ship was when the chase was last planned; the
-- point it flies to; the safe place it holds; the spot on the floor it crawls to (none while it
-- lies or comes down); whether it has crawled yet; the time our own special moves took off the
-- game's clock.
local clock = {}
local anchor = {}
local planned = {}
local goal = {}
local hold = {}
local refuge = {}
local crawled = {}
local specialBase = {}
local last = {}
local progress = {}

-- The match as all pilots see it: the game on, the objects met and where they are, which coin
-- each pilot is after.
local game = nil
local shipFound = false
local tracks = {}
local pending = {}
local met = 0
local worldTime = -1
local claims = {}

local function Distance(ax, ay, bx, by)
    local dx, dy = bx - ax, by - ay
    return math.sqrt(dx * dx + dy * dy)
end

-- The game tells the time only as the seconds since a player's last special move; adding what
-- our own special moves took off gives the seconds since the match began.
local function Now(player)
    return (specialBase[player] or 0) + GetTimeSinceSpecial(player)
end

local function Special(player)
    specialBase[player] = Now(player)
    DoSpecialMove(player)
end

local function SetState(player, name)
    if GetPlayerState(player) ~= name then
        SetPlayerState(player, name)
    end
end

-- Fly to a point, planning a way there round the walls; the way is planned anew when the point
-- has moved on.
local function GoTo(player, x, y)
    local g = goal[player]
    local moved = g == nil or Distance(g.x, g.y, x, y) > REAIM_DISTANCE
    if GetPlayerState(player) ~= "GATHER_TOPOINT" or moved then
        ClearWaypoints(player)
        goal[player] = {x = x, y = y}
    end
    SetDesiredPoint(player, x, y)
    SetState(player, "GATHER_TOPOINT")
end

local function FetchBonus(player, bonus)
    if GetBonusFocus(player) ~= bonus or GetPlayerState(player) ~= "GATHER_TOPUP" then
        SetBonusFocus(player, bonus)
        ClearWaypoints(player)
        SetState(player, "GATHER_TOPUP")
    end
    goal[player] = nil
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

------------------------------------------------------------------------------------------------
-- Getting unstuck, in every game.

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
    local somewhere
    local g = goal[player]
    if g ~= nil then
        somewhere = Distance(x, y, g.x, g.y) > THERE_DISTANCE
    else
        local dx = GetDesiredPoint(player)
        somewhere = dx >= 0 or GetWaypointListSize(player) > 0
    end
    if a.seconds >= STUCK_SECONDS and somewhere then
        anchor[player] = nil
        return true
    end
    return false
end

-- Getting no nearer the point it flies to for a few seconds (bouncing to and fro under a ledge
-- that a straight way did not see, say): true then, so that the way is planned anew from here.
local function NoProgress(player)
    local x, y = GetShipPos(player)
    local dx, dy = GetDesiredPoint(player)
    if y == nil or dx < 0 then
        progress[player] = nil
        return false
    end
    local d = Distance(x, y, dx, dy)
    local p = progress[player]
    if p == nil or p.x ~= dx or p.y ~= dy or d < p.best - PROGRESS_DISTANCE or d < THERE_DISTANCE then
        progress[player] = {x = dx, y = dy, best = d, seconds = 0}
        return false
    end
    p.seconds = p.seconds + 0.25
    if p.seconds >= PROGRESS_SECONDS then
        progress[player] = nil
        return true
    end
    return false
end

-- Bouncing off walls again and again, or stuck against one (or, but in tag, getting no nearer):
-- stop for a moment (the ship drops free), then plan anew. True while stunned.
local function Stunned(player, watchProgress)
    if GetStunned(player) == 1 then
        if GetTimeStunned(player) < STUN_SECONDS then
            SetState(player, "STUNNED")
            return true
        end
        SetStunned(player, 0)
        ClearWaypoints(player)
        goal[player] = nil
        clock[player] = 0
        return false
    end
    clock[player] = (clock[player] or 0) + 0.25
    local stuck = NoHeadway(player) or (watchProgress and NoProgress(player))
    if GetCollisionCount(player) >= BOUNCES_STUCK or stuck then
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

------------------------------------------------------------------------------------------------
-- Objects met by number, and where they are.

-- Where each ship is, as the corner the game measures distances from.
local function ShipCorners()
    local corners = {}
    for i = 0, GetNumPlayers() - 1 do
        local x, y = GetShipPos(i)
        if y ~= nil then
            corners[#corners + 1] = {player = i, x = x - SHIP_PIVOT_X, y = y - SHIP_PIVOT_Y}
        end
    end
    return corners
end

-- The newest object number met lives from match to match (numbers only grow): this file runs
-- anew at every match, but the game keeps its globals.
PilotsMemory = PilotsMemory or {newest = 0}

local function Meet(id)
    tracks[id] = {}
    met = met + 1
end

-- This match's objects have numbers from its ships' on: find the ship first (the one object at
-- no distance from it), then look a stretch past the newest object met.
local function LookForNewObjects(player, now)
    local memory = PilotsMemory
    if not shipFound then
        local last = memory.newest + FIRST_LOOK
        for id = memory.newest + 1, last do
            if DistFromPlayerToEnt(player, id) == 0 and CheckBonusExists(id) == 0 then
                shipFound = true
                last = id
                break
            end
        end
        memory.newest = last
        if not shipFound then
            return
        end
    end
    local last = memory.newest
    for id = memory.newest + 1, memory.newest + LOOK_AHEAD do
        if DistFromPlayerToEnt(player, id) >= 0 then
            last = id
            if CheckBonusExists(id) == 1 then
                Meet(id)
            else
                -- Still fading in, or no power-up at all: looked at again for a while.
                pending[id] = now
            end
        end
    end
    memory.newest = last
    for id, since in pairs(pending) do
        if CheckBonusExists(id) == 1 then
            pending[id] = nil
            Meet(id)
        elseif now - since > FADE_SECONDS then
            pending[id] = nil
        end
    end
end

-- Where an object will be after some seconds, bouncing off the cave's walls as deathballs do.
local function Fold(v, size)
    local span = 2 * size
    v = v % span
    if v > size then
        v = span - v
    end
    return v
end

local function Predict(t, seconds)
    local x = t.x + (t.vx or 0) * seconds
    local y = t.y + (t.vy or 0) * seconds
    if game == "deathballs" then
        local size = 2 * (t.half or 16)
        x = CAVE_LEFT + Fold(x - CAVE_LEFT, CAVE_RIGHT - CAVE_LEFT - size)
        y = CAVE_TOP + Fold(y - CAVE_TOP, CAVE_FLOOR - CAVE_TOP - size)
    end
    return x, y
end

-- The two points at distances da and db from a and b; nil when the two are too close together
-- to tell.
local function Crossings(a, da, b, db)
    local d = Distance(a.x, a.y, b.x, b.y)
    if d < 20 then
        return nil
    end
    local along = (da * da - db * db + d * d) / (2 * d)
    local h2 = da * da - along * along
    local h = h2 > 0 and math.sqrt(h2) or 0
    local ux, uy = (b.x - a.x) / d, (b.y - a.y) / d
    local mx, my = a.x + ux * along, a.y + uy * along
    return {x = mx - uy * h, y = my + ux * h}, {x = mx + uy * h, y = my - ux * h}
end

-- How badly a point fits: the distances measured, and where the object was expected (a new
-- one comes in at the top of the arena).
local function Misfit(p, seen, t, now)
    local sum = 0
    for _, s in ipairs(seen) do
        local e = Distance(p.x, p.y, s.x, s.y) - s.d
        sum = sum + e * e
    end
    if p.x < -40 or p.x > 1064 or p.y < -40 or p.y > 808 then
        sum = sum + 1e6
    end
    if t.x ~= nil then
        local ex, ey = Predict(t, now - t.t)
        return sum + Distance(p.x, p.y, ex, ey) ^ 2
    end
    return sum + (p.y - 60) ^ 2
end

-- One think's look at an object: each ship's distance to it, and the last think's distances
-- moved on by the object's own way since.
local function Locate(id, t, corners, now)
    local seen = {}
    for _, c in ipairs(corners) do
        local d = DistFromPlayerToEnt(c.player, id)
        if d >= 0 then
            seen[#seen + 1] = {x = c.x, y = c.y, d = d}
        end
    end
    local observers = {}
    for _, s in ipairs(seen) do
        observers[#observers + 1] = s
    end
    if t.seen ~= nil then
        -- Moved on as far as the object has since (a new one is taken to fall).
        local dt = now - t.seenAt
        for _, s in ipairs(t.seen) do
            local x, y = s.x + (t.vx or 0) * dt, s.y + (t.vy or FALL_GUESS) * dt
            observers[#observers + 1] = {x = x, y = y, d = s.d}
        end
    end
    t.seen, t.seenAt = seen, now
    -- The widest pair tells best.
    local a, b, widest = nil, nil, 0
    for i = 1, #observers do
        for j = i + 1, #observers do
            local w = Distance(observers[i].x, observers[i].y, observers[j].x, observers[j].y)
            if w > widest then
                a, b, widest = observers[i], observers[j], w
            end
        end
    end
    local p, q
    if a ~= nil then
        p, q = Crossings(a, a.d, b, b.d)
    end
    if p == nil then
        if t.x ~= nil then
            -- No fix: it goes on its way.
            t.x, t.y = Predict(t, now - t.t)
            t.t = now
        end
        return
    end
    if Misfit(q, observers, t, now) < Misfit(p, observers, t, now) then
        p = q
    end
    if t.x ~= nil and now - t.t > 0.1 then
        local vx, vy = (p.x - t.x) / (now - t.t), (p.y - t.y) / (now - t.t)
        if t.vx == nil then
            t.vx, t.vy = vx, vy
        else
            t.vx, t.vy = (t.vx + vx) / 2, (t.vy + vy) / 2
        end
    end
    t.x, t.y, t.t = p.x, p.y, now
end

-- What a falling object is by its speed: a coin's points, a deathball's half size.
local function CoinWorth(t)
    local vy = t.vy or 0
    if vy > 100 then
        return 20
    elseif vy > 65 then
        return 5
    end
    return 1
end

local function BallHalf(t)
    local speed = math.sqrt((t.vx or 0) ^ 2 + (t.vy or 0) ^ 2)
    if speed < 45 then
        return 32
    elseif speed < 90 then
        return 22
    end
    return 14
end

-- Once a think, for all pilots together: new objects met, gone ones forgotten, each one found.
local function LookAround(player, now)
    if math.abs(now - worldTime) < 0.05 then
        return
    end
    worldTime = now
    LookForNewObjects(player, now)
    local corners = ShipCorners()
    for id, t in pairs(tracks) do
        if CheckBonusExists(id) == 1 then
            Locate(id, t, corners, now)
            t.half = BallHalf(t)
        else
            tracks[id] = nil
            claims[id] = nil
        end
    end
end

-- Which game is on. Tag is looked at every time (its it ship comes and goes with the match);
-- the others are kept once told.
local function GameOn(player, now)
    if TaggedPlayer() >= 0 then
        return "tag"
    end
    if game == "stars" or game == "coins" or game == "deathballs" then
        return game
    end
    if FindClosestBonus(player, "STAR_BONUS") >= 0 then
        game = "stars"
    elseif now >= TELL_SECONDS and met >= COIN_RATE * now then
        game = "coins"
    elseif now >= TELL_SECONDS and met >= 1 then
        game = "deathballs"
    end
    return game or "hold"
end

------------------------------------------------------------------------------------------------
-- Tag.

local function MaybeSpecial(player, wanted)
    if wanted and GetPlayerNumSpecial(player) > 0 and GetTimeSinceSpecial(player) > SPECIAL_PAUSE then
        Special(player)
    end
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
    if GetPlayerHealth(player) < GAMES.tag.health then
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

local function PlayTag(player)
    goal[player] = nil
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

------------------------------------------------------------------------------------------------
-- Holding a safe place: the middle of a free stretch of the arena (a node of the game's road
-- map), on the way from the ship to the arena's middle, well off the floor: a ship that rests
-- against a wall too long is lost.

local function Hold(player)
    local h = hold[player]
    if h == nil then
        local x, y = GetShipPos(player)
        if y == nil then
            return
        end
        local mx, my = (x + ARENA_MIDDLE_X) / 2, (y + ARENA_MIDDLE_Y) / 2
        h = {x = mx, y = my}
        local best = -1
        for n = 0, GetNumAINodes() - 1 do
            local nx, ny = GetAINodeLocation(n)
            local d = Distance(mx, my, nx, ny)
            if nx >= 0 and (best < 0 or d < best) then
                h, best = {x = nx, y = ny}, d
            end
        end
        hold[player] = h
    end
    GoTo(player, h.x, h.y)
end

------------------------------------------------------------------------------------------------
-- The star lessons: the star that is out, by the game's own way there.

local function PlayStars(player)
    local star = FindClosestBonus(player, "STAR_BONUS")
    if star < 0 then
        -- The next star is still fading in.
        Hold(player)
        return
    end
    hold[player] = nil
    FetchBonus(player, star)
end

------------------------------------------------------------------------------------------------
-- Glimmerhaul: the coin worth most for the time it takes, caught where it will be, in the band
-- between the barriers; a coin another pilot is after is left to it.

local function Claim(player, id)
    for other, owner in pairs(claims) do
        if owner == player then
            claims[other] = nil
        end
    end
    if id ~= nil then
        claims[id] = player
    end
end

local function BestCoin(player, x, y)
    local best, bestScore, bestX, bestY = nil, 0, 0, 0
    for id, t in pairs(tracks) do
        local owner = claims[id]
        if t.x ~= nil and (owner == nil or owner == player) then
            local cx, cy = t.x + COIN_HALF, t.y + COIN_HALF
            local eta = Distance(x, y, cx, cy) / FLY_SPEED + 0.3
            local ay = cy + (t.vy or 0) * eta
            if ay < SAFE_BOTTOM and cx > 40 and cx < 984 then
                local score = CoinWorth(t) / (eta + 1.0)
                if owner == player then
                    score = score * 1.3   -- keep to the coin already after
                end
                if score > bestScore then
                    best, bestScore = id, score
                    bestX, bestY = cx, math.max(SAFE_TOP, math.min(SAFE_BOTTOM, ay))
                end
            end
        end
    end
    return best, bestX, bestY
end

-- How fast a ship has moved since the last think.
local function ShipVelocity(player, x, y, now)
    local l = last[player]
    last[player] = {x = x, y = y, t = now}
    if l == nil or now - l.t < 0.1 then
        return 0, 0
    end
    return (x - l.x) / (now - l.t), (y - l.y) / (now - l.t)
end

local function PlayCoins(player)
    local x, y = GetShipPos(player)
    if y == nil then
        return
    end
    -- Diving or climbing toward a barrier: pull out before anything else.
    local vx, vy = ShipVelocity(player, x, y, Now(player))
    local soon = y + vy * PULL_OUT_SECONDS
    if soon > BAND_ALARM_BOTTOM or soon < BAND_ALARM_TOP then
        -- Straight up (or down) from where the ship is going: no turn across to make.
        Claim(player, nil)
        GoTo(player, math.max(120, math.min(904, x + vx * PULL_OUT_SECONDS)), MIDDLE_Y)
        return
    end
    local coin, cx, cy = BestCoin(player, x, y)
    Claim(player, coin)
    if coin ~= nil then
        GoTo(player, cx, cy)
        return
    end
    local w = WAIT_PLACES[player % #WAIT_PLACES + 1]
    GoTo(player, w[1], w[2])
end

------------------------------------------------------------------------------------------------
-- Skarnvale: a ship that lies on the cave's floor spends nothing and is hit only by a ball that
-- comes down onto it, where a flying ship is open to balls from every side. So the pilot comes
-- down and lies there; when the prediction says a deathball will come onto it, it lifts off,
-- crawls along just over the floor to the spot nearby that the balls will pass farthest from, and
-- lies down again. Two pilots keep well apart, so that their distances still place the balls.

-- How near the deathballs come to a ship's hull at a point, a moment some seconds ahead.
local function ClearanceAt(px, py, seconds)
    local clear = 1e9
    for _, t in pairs(tracks) do
        if t.x ~= nil then
            local half = t.half or 16
            local bx, by = Predict(t, seconds)
            local dx = math.max(0, math.abs(bx + half - px) - SHIP_HALF_W)
            local dy = math.max(0, math.abs(by + half - py) - SHIP_HALF_H)
            clear = math.min(clear, math.sqrt(dx * dx + dy * dy) - half)
        end
    end
    return clear
end

-- The least clearance while crawling from where the ship is to a spot on the floor and lying
-- there, and the seconds the crawl takes.
local function Clearance(x, spot)
    local dx = spot.x - x
    local travel = 0
    if math.abs(dx) >= THERE_X then
        travel = LIFT_SECONDS + math.abs(dx) / CRAWL_SPEED
    end
    local clear = 1e9
    for _, s in ipairs(LOOK_TIMES) do
        local px, py = spot.x, spot.y
        if s < travel then
            px, py = x + dx * s / travel, REST_Y - CRAWL_HEIGHT
        end
        clear = math.min(clear, ClearanceAt(px, py, s))
    end
    return clear, travel
end

-- Lying on the floor: no controls at all.
local function Rest(player)
    goal[player] = nil
    ClearWaypoints(player)
    SetDesiredPoint(player, -1, -1)
    SetState(player, "STUNNED")
end

-- Straight at a point, with no path: the steering makes for it slowly, and holds the height of
-- the leg it flies (from the last point of a path to this one).
local function Edge(player, x, y)
    local g = goal[player]
    if GetPlayerState(player) ~= "AVOID_EVADE" or g == nil or g.x ~= x or g.y ~= y then
        ClearWaypoints(player)
        goal[player] = {x = x, y = y}
        SetDesiredPoint(player, x, y)
        SetState(player, "AVOID_EVADE")
    end
end

-- Down onto the floor straight below: dropping freely while there is room left to brake, then
-- slowly enough to touch down softly (the point aimed at lies under the floor, so the steering
-- never lets go before the ship is down); once down, no controls at all.
local function Settle(player, x, y, vy, speed)
    local room = REST_Y - y
    if room < 20 and speed < 15 then
        Rest(player)
    elseif vy >= 0 and room > vy * vy / (2 * BRAKE) + vy * THINK_SECONDS + BRAKE_ROOM then
        Rest(player)
    else
        Edge(player, x, REST_Y + 40)
    end
end

-- The spot worth most: clear of the balls on the way and while lying there, near, and away from
-- the other pilots.
local function BestSpot(player, x)
    local held = refuge[player]
    local best, bestScore = nil, -1e9
    for _, r in ipairs(SPOTS) do
        if math.abs(r.x - x) <= SPOT_REACH then
            local clear, travel = Clearance(x, r)
            local score = math.min(clear, SAFE_CLEARANCE) - TRAVEL_COST * travel
            if r == held then
                score = score + STAY_BONUS
            end
            for other = 0, GetNumPlayers() - 1 do
                local ox, oy = GetShipPos(other)
                local taken = refuge[other]
                if other ~= player and oy ~= nil and (math.abs(ox - r.x) < PILOTS_APART or
                    (taken ~= nil and math.abs(taken.x - r.x) < PILOTS_APART)) then
                    score = score - 100
                end
            end
            if score > bestScore then
                best, bestScore = r, score
            end
        end
    end
    return best
end

local function PlayDeathballs(player)
    local x, y = GetShipPos(player)
    if y == nil then
        return
    end
    local vx, vy = ShipVelocity(player, x, y, Now(player))
    local speed = math.sqrt(vx * vx + vy * vy)
    local spot = refuge[player]
    if spot == nil then
        -- Lying, or coming down: stay while no ball comes.
        if Clearance(x, {x = x, y = REST_Y}) >= DANGER_CLEARANCE then
            Settle(player, x, y, vy, speed)
            return
        end
        spot = BestSpot(player, x)
    elseif Clearance(x, spot) < DANGER_CLEARANCE then
        spot = BestSpot(player, x)
    end
    if math.abs(spot.x - x) < THERE_X then
        refuge[player] = nil
        Settle(player, x, y, vy, speed)
        return
    end
    refuge[player] = spot
    local crawlY = REST_Y - CRAWL_HEIGHT
    if not crawled[player] and math.abs(y - crawlY) < 30 then
        -- The first crawl: a path to the point just over the ship, which the ship is on at once,
        -- makes that point the start of the steering's leg, so that every crawl keeps to its
        -- height.
        crawled[player] = true
        goal[player] = nil
        GoTo(player, x, crawlY)
        return
    end
    local step = math.max(-CRAWL_STEP, math.min(CRAWL_STEP, spot.x - x))
    Edge(player, x + step, crawlY)
end

------------------------------------------------------------------------------------------------
-- Low on health, in every game but tag (whose fleeing pilots fetch it on their own): fetch the
-- nearest health power-up.

local function FetchHealth(player, wanted)
    if GetPlayerHealth(player) >= wanted then
        return false
    end
    local health = FindClosestBonus(player, "HEALTH_BONUS")
    if health < 0 then
        return false
    end
    FetchBonus(player, health)
    return true
end

local PLAY = {
    tag = PlayTag,
    stars = PlayStars,
    coins = PlayCoins,
    deathballs = PlayDeathballs,
    hold = Hold,
}

function InitStateMachine()
    -- Every match: the game drops the states at the end of each match, while this script's
    -- globals live on.
    for _, name in ipairs(STATES) do
        createAState(name)
    end
end

function SetupShipState(player)
    if player == 0 then
        -- A new match: what was met in the last one has gone with it.
        game = nil
        shipFound = false
        tracks = {}
        pending = {}
        claims = {}
        met = 0
        worldTime = -1
    end
    clock[player] = 0
    anchor[player] = nil
    planned[player] = nil
    goal[player] = nil
    hold[player] = nil
    refuge[player] = nil
    crawled[player] = nil
    specialBase[player] = 0
    last[player] = nil
    progress[player] = nil
    ResetCollisionCount(player)
    SetStunned(player, 0)
    SetPlayerState(player, "GATHER_IDLE")
end

function UpdateShipState(player)
    local now = Now(player)
    LookAround(player, now)
    local on = GameOn(player, now)
    if Stunned(player, on ~= "tag") then
        return
    end
    if on ~= "tag" and FetchHealth(player, GAMES[on].health) then
        Claim(player, nil)
        return
    end
    PLAY[on](player)
end
