// Attacks and effects on their way to the target, and what the screen is
// told about them.
//   - the request every attack or effect travels in, the attack state, and
//     readying one attack of a weapon (effects_request.cpp);
//   - the to-hit modifier and the skill an attack is rolled with
//     (effects_modifiers.cpp);
//   - the target's best defence (effects_defences.cpp);
//   - swarm, blast, line and scene-content attacks, explosions and damage
//     to the map itself (effects_area.cpp);
//   - martial-arts moves of unarmed fighters (effects_martial.cpp);
//   - the attack history: messages, sounds and animations recorded event by
//     event for the front end to replay, and the result messages of an
//     attack (effects.cpp).
//
// Invariants: a missing or marked gear is never an error: routines answer
// 0, false, an empty request or record nothing.  The attack state describes
// only the most recent attack (the last target of a multi-target one); its
// three gear pointers are tracked and cleared when their gears are freed.
// Event numbers of the history have no gaps.  Recorded texts never hold ">"
// (it would end the value): a ">" becomes ")".
#pragma once
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "core/gears_base.h"

// ---------------------------------------------------------------------------
// Requests and the attack state

// Which defences the target may try, and the attack's attribute words.
struct AttackFlags {
    bool CANTCALLSHOT = false;
    bool CANDODGE = false;
    bool CANBLOCK = false;
    bool CANPARRY = false;
    bool CANRESIST = false;
    bool CANINTERCEPT = false;
    bool CANECM = false;
    std::string ATAT;
};

inline constexpr int16_t FX_DODAMAGE = 0;
inline constexpr int16_t FX_CAUSESTATUSFX = 1;
inline constexpr int16_t FX_DOHEALING = 2;
inline constexpr int16_t FX_OVERLOAD = 3;

// One attack or effect in progress; a value: each target works on its own
// copy.
struct EffectRequest {
    std::string FXNAME;
    int16_t FXTYPE = FX_DODAMAGE;
    GearPtr ORIGINATOR = nullptr;
    GearPtr ATTACKER = nullptr;
    GearPtr WEAPON = nullptr;
    GearPtr TARGET = nullptr;
    int16_t TX = 0;
    int16_t TY = 0;
    int16_t FXDICE = 0;
    int16_t FXOPTION = 0;
    int16_t FXSKILL = 0;
    int16_t FXMOD = 0;
    AttackFlags AF;
    std::string FXDESC;
};

extern int16_t ATTACK_ATTACKROLL;
extern int16_t ATTACK_HIDEFROLL;
extern bool ATTACK_ITHIT;
extern bool ATTACK_PARRY;
extern bool ATTACK_RESIST;
extern int32_t ATTACK_DAMAGEDONE;
extern int16_t ATTACK_MOS;
extern int16_t ATTACK_NUMBEROFHITS;
extern int16_t ATTACK_ATTSKILLRANK;
extern int16_t ATTACK_DEFSKILLRANK;
extern int32_t ATTACK_ATTACKERDAMAGE;
extern GearPtr ATTACK_AMaster;
extern GearPtr ATTACK_TMaster;
extern GearPtr ATTACK_TPilot;
extern bool ATTACK_TMASTEROK;
extern bool ATTACK_TPILOTOK;
extern bool ATTACK_TMASTERMOVE;

// Readies and spends one attack of the attacker: ammunition (a burst is cut
// to the shots left) and the recharge time; a grenade fires its burst
// value.  False when the attack cannot be made; ammo gets the ammunition.
bool ClearAttack(GameBoard* gb, GearPtr attacker, GearPtr& ammo, int16_t& atOp);
// The request of an attack on the target (none: a tile, left to the caller).
EffectRequest FillAttackRequest(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t atOp, int16_t aMod,
                                const std::string& atAt);
// ---------------------------------------------------------------------------
// Martial-arts moves (effects_martial.cpp)

// The ten moves, 1..10 (entry 0 unused): the move points each costs and
// the attack attribute it adds (empty: none).
inline constexpr int16_t NUM_FUNKY_THINGS = 10;
inline constexpr int16_t FT_HEROIC = 1;
inline constexpr int16_t FT_ZEN = 2;
inline constexpr int16_t FT_SNAKE = 10;
inline constexpr int16_t FT_COST[NUM_FUNKY_THINGS + 1] = {0, 2, 2, 3, 5, 3, 3, 4, 2, 1, 3};
inline constexpr const char* FT_AA[NUM_FUNKY_THINGS + 1] = {
    "", "", "", "SCATTER", "HYPER", "ARMORPIERCING", "BRUTAL", "STONE", "HAYWIRE", "STUN", ""};
// Name templates per kind of blow.
inline constexpr int16_t NUMFMABASE = 10;

// A character fighting with Martial Arts above level 4 may turn the attack
// into a named special move: extra attack words, damage or skill, and the
// move's name in FXNAME.
void FunkyMartialArts(GameBoard* gb, EffectRequest& request);

// ---------------------------------------------------------------------------
// To-hit modifiers

inline constexpr int16_t PENALTYPERSCALE = 4;
inline constexpr int16_t PENALTYPERDEPTH = 5;
inline constexpr int16_t STOPBONUS = 3;
inline constexpr int16_t RUNPENALTY = 3;
inline constexpr int16_t CLICKSPERPENALTY = 20;
inline constexpr int16_t STOPPENALTY = 3;
inline constexpr int16_t IMMOBILEPENALTY = 15;
inline constexpr int16_t UNDERWATERATTACKPENALTY = 3;
inline constexpr int16_t FLYINGPENALTY = 3;
inline constexpr int16_t HIGHGROUNDBONUS = 1;
inline constexpr int16_t HAS_MINIMUM_RANGE = 6;
inline constexpr int16_t SHORTRANGEBONUS = 2;
inline constexpr int16_t LONGRANGEPENALTY = 3;

int16_t CalcTotalModifiers(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t atOp, const std::string& atAt);
// The skill an attack with the gear is rolled with; 0 for none.
int16_t AttackSkillNeeded(GearPtr attacker);
int16_t Firing_Weight(GearPtr weapon, int16_t atOp);
int16_t Firing_Weight_Limit(GearPtr user);
// A free hand: an empty hand of at least the master's scale among its
// components.
bool HasFreeHand(GearPtr master);
// The weight penalty (0 or negative); needHand tells whether the weapon
// needs a free hand and modifierWithHand the penalty it would then have.
int16_t WeaponWeightModifier(GearPtr attacker, int16_t atOp, GearPtr aMaster, bool& needHand,
                             int16_t& modifierWithHand);

// ---------------------------------------------------------------------------
// Defences

inline constexpr int16_t PARRY_BONUS = 3;
// The defence roll that stands for "always evaded" (no-metal attacks on
// metal).
inline constexpr int16_t DEFENCE_ALWAYS_EVADED = 256;

// The marker left in hiRollMsg when a stamina drain message was already
// recorded: one character of code 0, told apart from an empty text.
std::string HiRollDrainMarker();
bool IsHiRollDrainMarker(const std::string& hiRollMsg);

int16_t AttemptDefenses(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, const AttackFlags& af,
                        std::string& hiRollMsg);
int16_t AttemptShieldBlock(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear);
int16_t AttemptParry(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear);
int16_t AttemptIntercept(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear);
int16_t AttemptEWBlock(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear);
int16_t AttemptResist(GameBoard* gb, GearPtr tMaster);

// ---------------------------------------------------------------------------
// Attack resolution

inline constexpr int16_t MOSMEASURE = 5;
inline constexpr int16_t NON_WEAPON_MOS_PENALTY = 2;
inline constexpr int16_t CRITHITMINTAR = 25;

// The attack entry: spends the shot, resolves it against the target (none:
// the tile x, y at altitude z), charges the master its reaction time,
// declares hostilities and cleans up.  A weapon that is not ready leaves no
// history and costs no time.
void DoAttack(GameBoard* gb, GearPtr attacker, GearPtr target, int32_t x, int32_t y, int32_t z, int16_t atOp,
              int16_t aMod);
// One target of an area attack.
void AttackSingleTarget(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t atOp, int16_t aMod,
                        const std::string& atAt);
void DoDirectFireAttack(GameBoard* gb, GearPtr attacker, GearPtr target, int32_t x, int32_t y, int32_t z,
                        int16_t atOp, int16_t aMod, const std::string& atAt);
// Weapon heat, strain and mental cost, thrown and returning weapons.
void PostAttackCleanup(GameBoard* gb, GearPtr attacker, int32_t tx, int32_t ty, int32_t tz);
// The engine output of intact engines in the component list and below it
// (cockpits not entered); high-output engines count double.
int32_t SeekPartAlongTrack(GearPtr list);
// Resolves one request against its target on its own copy: roll, defence,
// hits, damage, experience, the result message, the carried effects and
// the crash of a target that can no longer move.
void ProcessAttackEffect(GameBoard* gb, EffectRequest request);
// Status effect FXOPTION of strength FXDICE; a lasting one (-1) stays.
void ProcessStatusEffect(GameBoard* gb, EffectRequest request);
// Overload of a mecha of strength FXDICE.
void ProcessOverloadEffect(GameBoard* gb, EffectRequest request);
// Heals (repairs) the damage of skill FXOPTION with a roll of size FXDICE;
// announced only when something was repaired.
void ProcessHealingEffect(GameBoard* gb, EffectRequest request);
// Dispatches a request by its type; unknown types do nothing.
void InvokeEffect(GameBoard* gb, const EffectRequest& request);
// Reads "type dice option skill rest": the rest holds the attack words and
// the defence words (CanDodge ...), kept whole; no originator and no
// weapon.  Clears the history first.
void HandleEffectString(GameBoard* gb, GearPtr attacker, GearPtr target, const std::string& fxString,
                        const std::string& fxDesc);

// ---------------------------------------------------------------------------
// Area attacks and damage to the map (effects_area.cpp)

// The tiles of the area attack being resolved, Stencil(X, Y) for X and Y
// in 1..50; one for the whole program.
struct StencilMap {
    bool Cells[XMAX][YMAX] = {};
    bool& operator()(int x, int y) { return Cells[(size_t)(x - 1)][(size_t)(y - 1)]; }
};
extern StencilMap Stencil;
void ClearStencil();
// Marks the tiles a blast of radius rng (cut to 0..16) centred on the
// tile, at altitude z0, reaches: walls are hit and shadow what lies behind
// them.  Nothing when the centre is off the map.
void DrawBlastEffect(GameBoard* gb, int32_t x0, int32_t y0, int32_t z0, int32_t rng);

// Radius around the aim point within which a swarm finds its targets: 5
// for a grenade, else by the weapon's range; 0 for no attacker.
int16_t SwarmRadius(GameBoard* gb, GearPtr attacker);
// Is the gear an operational, visible enemy within reach and arc of the
// weapon and within r of (x, y)?
bool MekIsTargetInRadius(GameBoard* gb, GearPtr mek, GearPtr attacker, GearPtr weapon, GearPtr spotter, int32_t x,
                         int32_t y, int16_t r);
int16_t NumTargetsInRadius(GameBoard* gb, GearPtr attacker, GearPtr weapon, GearPtr spotter, int32_t x, int32_t y,
                           int16_t r);
// The burst's shots spread evenly over the targets near (x, y).
void DoSwarmAttack(GameBoard* gb, GearPtr attacker, int32_t x, int32_t y, int16_t atOp, int16_t aMod,
                   const std::string& atAt);
// The number after "BLAST" in the list, doubled or halved by the scale
// steps between the attacker and the board, kept in 1..16; 0 for no
// attacker.
int16_t BlastRadius(GameBoard* gb, GearPtr attacker, const std::string& aList);
// A blast at (x0, y0), which may scatter: every gear in it is attacked,
// empty tiles are chewed.
void DoBlastAttack(GameBoard* gb, GearPtr attacker, int32_t x0, int32_t y0, int16_t atOp, int16_t aMod,
                   const std::string& atAt);
// A blast of damage class dc and radius r without an attacker; clears the
// history first.
void Explosion(GameBoard* gb, int32_t x0, int32_t y0, int16_t dc, int16_t r);
// Everything on the line toward (x, y, z) until the first wall.
void DoLineAttack(GameBoard* gb, GearPtr attacker, int32_t x, int32_t y, int32_t z, int16_t atOp, int16_t aMod,
                  const std::string& atAt);
// Smoke, gas or drones placed by a burst, a blast or a line; ammo is the
// ammunition spent (may be none).
void DoSTCAttack(GameBoard* gb, GearPtr attacker, GearPtr ammo, int32_t x, int32_t y, int16_t atOp, int16_t aMod,
                 const std::string& atAt);
// A hit of damage class dc on the tile may destroy its terrain; an
// accident keeps only part of the force.
void SceneryChewing(GameBoard* gb, int32_t x, int32_t y, int16_t dc, bool accident, const std::string& atAt);
// Smoke or fire ("SMOKE-1", "FIRE-1") rising from a tile: of the board's
// scale, with the next unique id, appended to the board's gears and placed
// there; none when it cannot be loaded.
GearPtr RiseFromTile(GameBoard* gb, const std::string& desig, int32_t x, int32_t y);
// The tile's terrain is destroyed; smoke and fire may rise from it.
void DestroyTerrain(GameBoard* gb, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Attack history

// Animation codes.
inline constexpr int16_t GS_SHOT = 1;
inline constexpr int16_t GS_DAMAGINGHIT = 2;
inline constexpr int16_t GS_ARMORDEFHIT = 3;
inline constexpr int16_t GS_PARRY = 4;
inline constexpr int16_t GS_DODGE = 5;
inline constexpr int16_t GS_BACKLASH = 6;
inline constexpr int16_t GS_AREAATTACK = 7;
inline constexpr const char* SATT_ANIM_DIRECTION = "ANIM_";
inline constexpr const char* SATT_ANNOUNCE = "ANNOUNCE_";
inline constexpr const char* SDL_POINTANIMATION = "SDL_POINTANIMATION";
// A result message longer than this is recorded and a new one begun while
// part names are appended.
inline constexpr size_t DAMAGE_LIST_TEXT_LENGTH = 150;

extern SAttPtr Attack_History;
extern SAttPtr Attack_SoundEffect_History;
extern int16_t EFFECTS_EVENT_ORDER;
// The effect texts, from GameData\effects.txt.
extern SAttPtr FX_MESSAGES;

void ClearAttackHistory();
void RecordAnnouncement(const std::string& msg);
void Record_SoundEffect(const std::string& msg);
void Add_Shot_Precisely(GameBoard* gb, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1,
                        const std::string& sdlImage);
void Add_Point_Animation(int32_t x, int32_t y, int32_t z, int16_t cmd, const std::string& sdlImage);
void Add_Shot_Animation(GameBoard* gb, GearPtr attacker, GearPtr target);
void Add_Mek_Animation(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t cmd);
void Indicate_Latest_Attack(GameBoard* gb, GearPtr attacker);
void Indicate_Attack_Effect(GameBoard* gb, GearPtr attacker, const std::string& effectDesc);

// Module start ("effects"): empty history and attack state, the tracked
// pointers, FX_MESSAGES loaded.  Finish frees the texts and the history.
void InitEffectsModule();
void FinishEffectsModule();
// Clears the history, the event order, the attack state and the stencil
// (tests).
void ResetEffectsModule();
