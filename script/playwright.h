// Identifiers and the cast of plots: where a character's id and a gear's
// faction are kept, and the lookups that find a character by its id and a
// faction by its number.  Faction gears (kind -6) carry their faction id as
// subtype and live in the adventure's inventory (or, rarely, deeper in the
// tree); every other gear names its faction in NAG_PERSONAL / NAS_FACTIONID.
// Plot and story patterns are cast into the adventure here: their element
// descriptions matched against its characters, scenes and factions, their
// prefabs placed, their teams chosen (playwright_match.cpp,
// playwright_elements.cpp, playwright_story.cpp).
//
// Invariants: an absent gear (none, or marked for disposal) gives the
// neutral answer: none, 0 or false.  The only state is Fast_Seek_Element,
// the elements of the plot matched last, tracked so it never dangles.  A
// plot that fails to be cast is marked for disposal, never freed at once,
// since matching runs inside scripts.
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

// ---------------------------------------------------------------------------
// Plot matching (playwright_match.cpp)
//
// An element description is "ELEMENT"+N upper-cased: its first word's first
// letter is the kind (C character, S scene, F faction, P prefab), the other
// words the criteria.  Plain words must occur in the candidate's description;
// "!" words relate the candidate to elements already chosen ("!N n" same
// scene as element n, "!F n" another scene, "!M n" faction n, "!C n" the
// same faction, "!X n" not allied, "!E n" enemies; "!G" also searches the
// adventure's inventory, "!LANCEMATE" casts lancemates only).

// The gear chosen or found for each slot (1..8) of the plot being matched;
// cleared at the start of every match, tracked.
extern GearPtr Fast_Seek_Element[NUM_PLOT_ELEMENTS + 1];

// Places the plot (or story) into the slot gear's inventory and casts its
// empty slots; Init_Start then runs.  False (the plot marked for disposal
// with the prefabs it placed) when some element cannot be found.  Debug mode
// (the flag, or a plot named "DEBUG") writes a line per slot to the message
// log.
bool MatchPlotToAdventure(GearPtr slot, GearPtr plot, GameBoard* GB, bool debug);
// MatchPlotToAdventure into the adventure (the player's plot-forcing command).
bool InsertPlot(GearPtr adventure, GearPtr plot, bool debug, GameBoard* GB);
// Casts slot N of the plot; true when it got an element or needs none.
bool FindElement(GearPtr adventure, GearPtr plot, int16_t N, GameBoard* GB, bool debug);

// Characters fitting the description: anywhere in the adventure's components
// (its inventory too with "!G") and on the board, each with a character id.
int32_t NumFreeNPC(GearPtr adventure, GearPtr plot, const std::string& desc, GameBoard* GB);
GearPtr FindFreeNPC(GearPtr adventure, GearPtr plot, const std::string& desc, int32_t index, GameBoard* GB);
// One of them chosen at random (every one equally likely); none when none fits.
GearPtr CharacterSearch(GearPtr adventure, GearPtr plot, const std::string& desc, GameBoard* GB);
// Scenes directly among the adventure's components that fit.
int32_t NumFreeScene(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc);
GearPtr FindFreeScene(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc, int32_t index);
GearPtr SearchForScene(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc);
// Factions directly in the adventure's inventory that fit.
int32_t NumFreeFaction(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc);
GearPtr FindFreeFaction(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc, int32_t index);

// The character fits the plain and relative words and is not an animal.
bool NPCMatchesDesc(GearPtr adventure, GearPtr plot, GearPtr NPC, const std::string& plain,
                    const std::string& relative, GameBoard* GB);
// Every relative word holds for the candidate (lancemates only with
// "!LANCEMATE", never without it).
bool PartMatchesRelativeCriteria(GearPtr adventure, GearPtr plot, GearPtr part, GameBoard* GB,
                                 const std::string& relative);
// The candidate's faction and that of element n: the same or befriended /
// at enmity, by the candidate's faction's scores.
bool PWAreAllies(GearPtr adventure, GearPtr part, int16_t n);
bool PWAreEnemies(GearPtr adventure, GearPtr part, int16_t n);
// Answers the relative words of the description; the description keeps
// the plain words.
std::string FilterElementDescription(std::string& desc);
// The character's description for matching: its traits, job and mecha, then
// ARCHENEMY, LOVER, FAMILY, ARCHALLY and YESPLOT or NOPLOT.
std::string XNPCDesc(GearPtr adventure, GearPtr NPC);
// A faction's "TYPE" text.
std::string FactionDesc(GearPtr faction);

// Resolves the rumour texts ("RUMOR") of the plot and of everything inside
// it: "!n" becomes the name of element n.
void InitPlot(GearPtr adventure, GearPtr plot, GameBoard* GB);
void FormatRumorString(GearPtr adventure, GearPtr plot, GearPtr gear, GameBoard* GB);

// ---------------------------------------------------------------------------
// Teams and prefab elements (playwright_elements.cpp)
//
// A team is described by the words it answers to: " enemy" or " ally" (its
// attitude toward the player's team), its order word (SD, GO, EDGE, PASS,
// RUN, FOL) and " wmon" for the wandering-monster team.  A character's
// "TEAMDATA" names the side wanted for it.

// The team's description; empty for no team.
std::string TeamDescription(GearPtr scene, GearPtr team);
// A new team of the scene set from the words of the description.
GearPtr CreateTeam(GearPtr scene, const std::string& desc);
// The scene's first team other than the player's whose description fits.
GearPtr FindMatchingTeam(GearPtr scene, const std::string& desc);
// Puts the character on the scene's team its "TEAMDATA" names, made when
// none fits.  Nothing for an absent character or scene.
void ChooseTeam(GearPtr NPC, GearPtr Scene);
// Takes the character out of its list for an encounter, recording its home
// scene (-1 for none) and the description of its team there.
void DelinkNPCForEncounter(GearPtr NPC);
// Places the plot's next prefab (a gear of its inventory not yet an element)
// as element N: a fresh id, then "PLACE" puts it into an earlier element or
// its scene.  None when there is no prefab or it cannot be placed.
GearPtr DeploySceneElement(GameBoard* GB, GearPtr adventure, GearPtr plot, int16_t N);

// ---------------------------------------------------------------------------
// Stories and arcs (playwright_story.cpp)

// Most plots a story keeps at a time.
inline constexpr int16_t MAX_PLOTS_PER_STORY = 5;

// The story into the slot gear's inventory, cast without debug messages.
bool InsertStory(GearPtr slot, GearPtr story, GameBoard* GB);
// The arc into the adventure's inventory.  A plot that casts one of the
// arc's predefined characters is ended once the arc is placed.
bool InsertGlobalArc(GearPtr adventure, GearPtr arc, GameBoard* GB);
// The arc into the story's inventory; "G n" slots take the story's element
// n.  An arc whose predefined character another plot casts is refused; a
// refused arc is freed.
bool InsertStoryArc(GearPtr story, GearPtr arc, GameBoard* GB);
// Plots directly in the gear's inventory.
int16_t NumberOfPlots(GearPtr gear);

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
