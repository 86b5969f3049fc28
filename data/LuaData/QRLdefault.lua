-- QRLdefault: the chip of every mecha that has no chip of its own.
--
-- One decision is one pass through the steps below, each reporting its cell
-- of the diagram QRLdefault.png to the chip viewer:
--
--   1-1 LOOK    the nearest enemy the team sees
--   2-1 MIDDLE  none seen: head for the middle of the map
--   3-1 RELOAD  reload every weapon that takes ammunition and has none left
--   4-1 FIRE    the ready, in-arc, safe weapon of highest WGoodness
--   1-2 TURN    a weapon reaches the enemy but it is out of arc: turn
--   2-2 MOVE    out of reach: turn toward the goal or walk to it; on the
--               goal, turn on the spot; blocked, turn to a step beside
--               the way and take it next time
--   3-2 WAIT    nothing else to do: wait the reaction time
--   4-2 EXEC    the decision ends in execution mode
--
-- Every list is walked in its own order (board list, parts, items), never
-- with pairs, so the same game gives the same decisions.  The main chunk
-- returns nothing.

local GG_WEAPON = 4
local GG_MODULE = 1
local NAS_D = 2
local NAS_TEAM = 4
local NAV_NORMSPEED = 1
local NAV_TURNLEFT = 3
local NAV_TURNRIGHT = 4
local MIDDLE_X, MIDDLE_Y = 25, 25

local MODE_BEGIN, MODE_EXEC = 1, 4

-- Per mecha (each chip runs in a state of its own): the target of the last
-- decision (a global, so the chip's state can be looked at from outside)
-- and the goal tile of this one.
target = nil
local goal_x, goal_y = nil, nil
-- The facing of a step around a blocked way, taken by the next MOVE.
local detour = nil

local function tracer(gb, m, cell)
    PrintTracer(gb, m, cell .. ",")
end

-- 4-2 EXEC: reached at once from the step that acted, so the decision
-- ends in execution mode even when that action ended the fight.
local function exec(gb, m)
    tracer(gb, m, "4-2")
    SetChipMode(gb, m, MODE_EXEC)
    return "0000"
end

-- Is the gear an enemy master still in the fight, on the map?
local function valid_enemy(gb, m, g)
    return g ~= nil and IsMasterGear(g) and GearActive(g) and OnTheMap_Mek(g) and AreEnemies_MM(gb, m, g)
end

-- Is the gear still one of the board's gears?  Compares references only, so
-- a target that has left the board is never handed to the host.
local function on_board(gb, g)
    local q = GB_Meks(gb)
    while q ~= nil do
        if q == g then return true end
        q = Mek_Next(q)
    end
    return false
end

-- The nearest enemy the team sees; the last target is kept on a tie.
local function nearest_enemy(gb, m)
    local team = Mek_NAttValue_Location(m, NAS_TEAM)
    local best, best_range = nil, nil
    local g = GB_Meks(gb)
    while g ~= nil do
        if valid_enemy(gb, m, g) and TeamCanSeeTarget(gb, team, g) then
            local r = Range_MM(gb, m, g)
            if best_range == nil or r < best_range or (r == best_range and g == target) then
                best, best_range = g, r
            end
        end
        g = Mek_Next(g)
    end
    return best
end

-- Calls visit(part) for every weapon and module of the list tree:
-- components first, then carried items, each part before its own parts.
local function each_attacker(list, visit)
    local g = list
    while g ~= nil do
        local kind = Mek_G(g)
        if kind == GG_WEAPON or kind == GG_MODULE then visit(g) end
        each_attacker(Mek_SubCom(g), visit)
        each_attacker(Mek_InvCom(g), visit)
        g = Mek_Next(g)
    end
end

local function weapons_of(m)
    local list = {}
    each_attacker(Mek_SubCom(m), function(w) list[#list + 1] = w end)
    each_attacker(Mek_InvCom(m), function(w) list[#list + 1] = w end)
    return list
end

-- Does the weapon hold ammunition with shots left?
local function loaded(w)
    local a = Mek_SubCom(w)
    while a ~= nil do
        if GoodAmmo(w, a) and Remaining_of_Ammo(a) > 0 then return true end
        a = Mek_Next(a)
    end
    return false
end

-- The facing (0 east, counted clockwise) that points from the mecha to the tile.
local DIRS = {[-1] = {[-1] = 5, [0] = 4, [1] = 3}, [0] = {[-1] = 6, [0] = -1, [1] = 2},
              [1] = {[-1] = 7, [0] = 0, [1] = 1}}
local function sign(v) if v > 0 then return 1 elseif v < 0 then return -1 end return 0 end
local function facing_to(m, x, y)
    local mx, my = GearCurrentLocation(m)
    local dx, dy = x - mx, y - my
    local sx, sy = sign(dx), sign(dy)
    if math.abs(dx) > 2 * math.abs(dy) then sy = 0 end
    if math.abs(dy) > 2 * math.abs(dx) then sx = 0 end
    return DIRS[sx][sy]
end

-- Turns one step toward the facing; false when the turn is not allowed now.
local function turn_toward(gb, m, want)
    local d = Mek_NAttValue_Location(m, NAS_D) % 8
    local right = (want - d) % 8
    local action = right <= 4 and NAV_TURNRIGHT or NAV_TURNLEFT
    if not MoveLegal_CurrentMode(m, action, GB_ComTime(gb)) then return false end
    PrepAction(gb, m, action)
    return true
end

function qrl_chip_start(m, gb)
    target = nil
    detour = nil
end

function qrl_chip_stop(m, gb)
    target = nil
end

function qrl_chip_destroy(m, gb)
    target = nil
end

-- The target's GUID goes to the suspend file, one line.
function qrl_chip_hibernate(m, gb)
    local name = GetSuspendFileName(gb, m)
    if name == "" then return end
    local f = io.open(name, "w")
    if f == nil then return end
    if target ~= nil and on_board(gb, target) then f:write(Mek_GUID(target), "\n") else f:write("\n") end
    f:close()
end

-- The target comes back as the board's gear of the stored GUID.
function qrl_chip_resume(m, gb)
    target = nil
    detour = nil
    local name = GetSuspendFileName(gb, m)
    if name == "" then return end
    local f = io.open(name, "r")
    if f == nil then return end
    local guid = f:read("*l")
    f:close()
    if guid == nil or guid == "" then return end
    local g = GB_Meks(gb)
    while g ~= nil do
        if Mek_GUID(g) == guid then target = g end
        g = Mek_Next(g)
    end
end

-- 1-1 LOOK
function qrl_chip0000(m, gb)
    SetChipMode(gb, m, MODE_BEGIN)
    tracer(gb, m, "1-1")
    target = nearest_enemy(gb, m)
    if target == nil then return "MIDDLE" end
    goal_x, goal_y = GearCurrentLocation(target)
    return "RELOAD"
end

-- 2-1 MIDDLE
function qrl_chipMIDDLE(m, gb)
    tracer(gb, m, "2-1")
    goal_x, goal_y = MIDDLE_X, MIDDLE_Y
    return "MOVE"
end

-- 3-1 RELOAD
function qrl_chipRELOAD(m, gb)
    tracer(gb, m, "3-1")
    for _, w in ipairs(weapons_of(m)) do
        if NeedAmmo(w) and not loaded(w) then ReloadAmmo(gb, m, w) end
    end
    return "FIRE"
end

-- 4-1 FIRE
function qrl_chipFIRE(m, gb)
    tracer(gb, m, "4-1")
    local best, best_score = nil, nil
    for _, w in ipairs(weapons_of(m)) do
        if ReadyToFire(gb, m, w, true, true, true) and RangeArcCheck_Mek(gb, m, w, target)
            and SafeToFire(gb, m, w, target) then
            local score = WGoodness(gb, w, target)
            if best_score == nil or score > best_score then best, best_score = w, score end
        end
    end
    if best == nil then return "TURN" end
    AIAttacker(gb, m, best, target)
    return exec(gb, m)
end

-- 1-2 TURN
function qrl_chipTURN(m, gb)
    tracer(gb, m, "1-2")
    for _, w in ipairs(weapons_of(m)) do
        if ReadyToFire(gb, m, w, true, true, true) and RangeCheck_Mek(gb, m, w, target)
            and not RangeArcCheck_Mek(gb, m, w, target) then
            local want = facing_to(m, goal_x, goal_y)
            if want >= 0 and turn_toward(gb, m, want) then return exec(gb, m) end
            return "WAIT"
        end
    end
    -- In reach of a weapon that is only recharging: hold the ground.  A
    -- weapon out of ammunition is never ready again, so it holds nothing:
    -- close in until the weapons still ready reach.
    for _, w in ipairs(weapons_of(m)) do
        if ReadyToFire(gb, m, w, true, true, false) and RangeCheck_Mek(gb, m, w, target) then return "WAIT" end
    end
    return "MOVE"
end

-- 2-2 MOVE
-- Sight is rolled when a mecha moves or turns, so a mecha that only waited
-- would never be spotted, nor spot anyone, again: on the goal it turns on
-- the spot, and a blocked way is walked round.
function qrl_chipMOVE(m, gb)
    tracer(gb, m, "2-2")
    local want = facing_to(m, goal_x, goal_y)
    local d = Mek_NAttValue_Location(m, NAS_D) % 8
    if want < 0 then
        detour = nil
        if turn_toward(gb, m, (d + 1) % 8) then return exec(gb, m) end
        return "WAIT"
    end
    if detour ~= nil and d == detour then want = detour end
    detour = nil
    if d ~= want then
        if turn_toward(gb, m, want) then return exec(gb, m) end
        return "WAIT"
    end
    if MoveLegal_CurrentMode(m, NAV_NORMSPEED, GB_ComTime(gb)) then
        PrepAction(gb, m, NAV_NORMSPEED)
        if not MoveBlocked_for_General(m, gb) then return exec(gb, m) end
        -- Blocked: a step to one side or the other, drawn from the game's
        -- generator so that seeded games repeat.
        local side = math.random(2) == 1 and 1 or 7
        detour = (want + side) % 8
        if turn_toward(gb, m, detour) then return exec(gb, m) end
        detour = nil
    end
    return "WAIT"
end

-- 3-2 WAIT
function qrl_chipWAIT(m, gb)
    tracer(gb, m, "3-2")
    WaitAMinute(gb, m, ReactionTime(m))
    return exec(gb, m)
end

function qrl_chipEXEC(m, gb)
    return exec(gb, m)
end
