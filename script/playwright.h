// Identifiers and the cast of plots: where a character's id and a gear's
// faction are kept, and the lookups that find a character by its id and a
// faction by its number.  Faction gears (kind -6) carry their faction id as
// subtype and live in the adventure's inventory (or, rarely, deeper in the
// tree); every other gear names its faction in NAG_PERSONAL / NAS_FACTIONID.
//
// Invariants: an absent gear (none, or marked for disposal) gives the
// neutral answer: none, 0 or false.  Nothing here keeps state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// Numeric attributes of the story-scripting subsystem.
inline constexpr int16_t NAG_SCRIPTVAR = 0;       // slot = script variable number
inline constexpr int16_t NAG_PERSONAL = 5;
inline constexpr int16_t NAS_CID = 0;             // the character id
inline constexpr int16_t NAS_RETALK = 1;
inline constexpr int16_t NAS_FACTIONID = 2;       // the faction a gear belongs to
inline constexpr int16_t NAG_REACTIONSCORE = 6;   // slot = an NPC's character id
inline constexpr int16_t NAG_FACTIONSCORE = 8;    // slot = another faction's id
inline constexpr int16_t NAG_RELATIONSHIP = 10;

// The faction gear with that id in the tree of the gear's root: the first of
// the root's inventory, else the best match anywhere below the root; none for
// an id of 0.
GearPtr SeekFaction(GearPtr gear, int16_t factionID);
// The faction id of a gear: a faction's subtype, else its NAS_FACTIONID;
// 0 for an absent gear.
int16_t GetFactionID(GearPtr gear);
// True when the faction's "TYPE" attribute contains "INACTIVE" (any case).
bool FactionIsInactive(GearPtr faction);
// The gear carrying that character id in the list, its members' components
// and inventories; absent gears are skipped with everything inside them.
GearPtr SeekGearByCID(GearPtr list, int32_t cid);

// The numbers kept on the adventure: the highest character id and item id
// issued (NAG_NARRATIVE / NAS_MAXCID and NAS_MAXNID).
// A plot or story lists its elements in Stat 1..8 (the ids) and in the
// strings "ELEMENT1".."ELEMENT8" (the first letter is the kind: C character,
// S scene, F faction, I item).
inline constexpr int16_t NUM_PLOT_ELEMENTS = 8;

// The description plot matching compares with a scene's needs: its "TYPE"
// text, " SCALE" and its map scale (TOWN SCALE0); empty for other gears.
std::string SceneDesc(GearPtr scene);

// The last slot holding the id with an element of that kind letter
// (leading blanks of the description skipped); 0 when none.
int16_t PlotElementID(GearPtr plot, char letter, int32_t id);
// The last persona among the plot's components speaking for the slot.
GearPtr FindMetaPersona(GearPtr plot, int16_t slot);
// The first plot or story (kind) of the list, stories and factions searched
// through, that casts the id (and holds its persona when asked); more than
// one is reported and the first answered.
GearPtr SeekPlotAlongPath(GearPtr list, char letter, int32_t id, int16_t kind, bool needPersona);
// The plot casting the character, and the story casting it with its
// persona, in the adventure of the gear's tree.
GearPtr FindPersonaPlot(GearPtr gear, int16_t cid);
GearPtr FindPersonaStory(GearPtr gear, int16_t cid);
// The gear behind element n of the plot, looked for in the tree of the gear
// and on the board; none for an empty slot.
GearPtr SeekPlotElement(GearPtr gear, GearPtr plot, int16_t n, GameBoard* GB);
// One of the plot's characters, items or its scene is on the board.
bool PlotUsedHere(GearPtr plot, GameBoard* GB);
// The persona that speaks for the character: its plot's, its story's, one
// below the scene, else (ids above 8 only) one anywhere in the adventure.
GearPtr SeekPersona(GameBoard* GB, int32_t cid);

// A new character id or item id of the adventure, the counter raised; a
// counter of 0 is rebuilt from the tree first.  0 (and an "ERROR:" line)
// without a live adventure and once the ids would pass 32767.
int32_t NewCID(GameBoard* GB, GearPtr adventure);
int32_t NewNID(GameBoard* GB, GearPtr adventure);
// Debug check of an id about to be issued: reports every attribute (G, S)
// with a value of V or more (value form) or every attribute of group G with
// a slot of S or more (slot form), and gears whose kind, subtype and value
// field match the same way, in the whole tree of the gear's root.
void Check_MaxIDTag(const std::string& label, GearPtr gear, int32_t G, int32_t S, int32_t V);
void Check_MaxIDTag(const std::string& label, GearPtr gear, int32_t G, int32_t S);

// The scene number where element n of the plot is (0 when it is nowhere),
// and its name: "***GG_DisposeGear***" for an absent plot, "***NOT
// DEFINED***" for a slot without a description, "***ERROR***" when the gear
// is not found.
int16_t ElementLocation(GearPtr adventure, GearPtr plot, int16_t n, GameBoard* GB);
std::string ElementName(GearPtr adventure, GearPtr plot, int16_t n, GameBoard* GB);

// Puts the character on a team of the scene: for now the scene's first team
// other than the player's (1), else a new team numbered one above the
// highest.  Nothing for an absent character or scene.
void ChooseTeam(GearPtr NPC, GearPtr Scene);

// Teams by description and characters for encounters (least forms in
// playwright_standins.cpp until plot matching is built in full).
// The words a team answers to: " enemy" or " ally" (toward team 1), " " and
// its order word, " wmon" for the wandering-monster team.
std::string TeamDescription(GearPtr Scene, GearPtr Team);
// A new team of the scene numbered NewTeamID, its attitude and orders set
// from the words ENEMY, ALLY and the order words; none without a scene.
GearPtr CreateTeam(GearPtr Scene, const std::string& desc);
// A character with an id matching the description, chosen at random among
// all that match (the adventure's inventory only with "!G"); none.
GearPtr CharacterSearch(GearPtr Adventure, GearPtr Plot, const std::string& desc, GameBoard* GB);
// Records the character's home scene (-1 for none) and its side there in
// "TEAMDATA", strips its position and unlinks it from its list.
void DelinkNPCForEncounter(GearPtr NPC);

// Arch-enemies and arch-allies of dynamic encounters (playwright_encounter.cpp).
// The six skills an opponent may gain by luck, in order: Awareness,
// Initiative, Vitality, Spot Weakness, Athletics, Concentration.
inline constexpr int16_t NUM_CHEATING_SKILLS = 6;
inline constexpr int16_t SKILLS_TO_CHEAT[NUM_CHEATING_SKILLS] = {11, 12, 13, 18, 26, 30};
// The intimidation target: the Ego plus BASETV, never below MINIMUMTV.
inline constexpr int16_t BASETV = 5;
inline constexpr int16_t MINIMUMTV = 10;
inline constexpr const char* ALLYSEARCH = "!G HASMECHA NOPLOT ARCHALLY";

// A free character of the adventure with a mecha, matching the words of
// the description ("+" words choose the hook's extra replies), joins the
// scene's team 2 as the player's arch-enemy, with its opening conversation
// forced by the scene's "Start" script; nothing when none fits.
void AddArchEnemyToScene(GearPtr Adv, GearPtr Scene, GearPtr PC, const std::string& Desc);
// A free arch-ally with a mecha joins the scene on a new team -1 allied to
// the player's; nothing when none fits.
void AddArchAllyToScene(GearPtr Adv, GearPtr Scene, GearPtr PC);
// The conversation personas (kind -5, subtype the character's id) of the
// enemy and the ally, in no list; none for an absent character (or, for
// the enemy, an absent player).
GearPtr GenerateEnemyHook(GearPtr Scene, GearPtr PC, GearPtr NPC, const std::string& hookWords);
GearPtr GenerateAllyHook(GearPtr Scene, GearPtr PC, GearPtr NPC);
// Raises the character's skills 1..10 that lag the player's, and by luck
// the skills of SKILLS_TO_CHEAT.
void SkillCheater(GearPtr PC, GearPtr NPC);
// How hard the character is to intimidate.
int16_t IntimidationTarget(GearPtr PC, GearPtr NPC);
// " " and the fragment for the character's strong trait T (1..7); empty
// when the trait is within 10 of neutral.
std::string TraitMessage(GearPtr NPC, int16_t T);
// The fragment for how the character stands toward the player.
std::string RelativeMessage(GearPtr Scene, GearPtr PC, GearPtr NPC);

// Module start and end ("playwright").
void InitPlaywrightModule();
void FinishPlaywrightModule();
