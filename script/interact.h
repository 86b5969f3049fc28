// Conversations, reactions, small talk and rumours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/gears_base.h"

struct GameBoard;

// Reactions and relationships (interact_reactions.cpp).  Scores are 16-bit;
// every gear argument may be absent (none or marked), which gives 0 or false.
inline constexpr int32_t MINREACTIONSCORE = -30000;
inline constexpr int32_t MAXREACTIONSCORE = 30000;
inline constexpr int16_t ARCHENEMYREACTIONPENALTY = 25;
inline constexpr int16_t SAME_FACTION_BONUS = 10;
inline constexpr int16_t MAXFACTIONSCORE = 25;
inline constexpr int16_t MINFACTIONSCORE = -50;
inline constexpr int32_t NAV_ARCHENEMY = -1;
inline constexpr int32_t NAV_ARCHALLY = 1;
inline constexpr int32_t NAV_FAMILY = 2;
inline constexpr int32_t NAV_LOVER = 3;

// Likeness of two characters: +1 per close statistic, -1 per one more than
// 8 apart, and points for skills both know.
int16_t GeneralCompatability(GearPtr pc1, GearPtr pc2);
// How the player's traits sit with the NPC's (the NPC may be a faction).
int16_t PersonalityCompatability(GearPtr pc, GearPtr npc);
// The standing of faction f0 toward f1: 10 for the same faction, 0 when
// either is 0 or f0 has no gear.
int16_t FactionScore(GearPtr scene, int16_t f0, int16_t f1);
// The NPC's faction toward the player's, -50..25.
int16_t FactionCompatability(GearPtr scene, GearPtr pc, GearPtr npc);
// The NPC's attitude to the player: -100..100; 0..110 when the player has
// talent 11; -125..0 for an arch-enemy.  A stored standing outside
// -30000..30000 is corrected in place.
int16_t ReactionScore(GearPtr scene, GearPtr pc, GearPtr npc);
// Both traits above 10 in magnitude, with different (opposition) or equal
// (harmony) signs.
bool InOpposition(GearPtr pc, GearPtr npc, int16_t trait);
bool InHarmony(GearPtr pc, GearPtr npc, int16_t trait);
// The player's romance type admits the NPC's gender.
bool IsSexy(GearPtr pc, GearPtr npc);
// The NPC is the player's arch-enemy (or arch-ally): its own relationship,
// else, with a gear of the adventure given, its faction's standing or the
// faction's relationship.
bool IsArchEnemy(GearPtr adv, GearPtr npc);
bool IsArchAlly(GearPtr adv, GearPtr npc);

// ---------------------------------------------------------------------------
// Conversation (interact.cpp)

// Menu values of the built-in replies (Goodbye and cancelling give -1).
inline constexpr int32_t CMD_CHAT = -2;
inline constexpr int32_t CMD_JOIN = -3;
inline constexpr int32_t CMD_QUIT = -4;

// The partner's patience left in the running conversation.
extern int16_t I_Endurance;

// Runs one whole conversation of the player character with the NPC; the
// persona (may be none) holds the scripts.  Returns when it is over.
void HandleInteract(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Interact);
// The rumours a partner tells without being won over: from a reaction above
// 20, and a random 0..charm-12 more for a charming player.
int16_t FreeRumorCount(int16_t react, int16_t charm);
// Until when a partner stays short-tempered after a conversation that ended
// at the clock time with that reaction and patience left: at least a minute.
int32_t RetalkTime(int32_t now, int16_t react, int16_t endurance);
// Opens a conversation with the character of that id (full patience).
void ForceInteract(GameBoard* GB, int32_t CID);
// The built-in replies.
void HandleChat(GameBoard* GB, int16_t& FreeRumors);
void AttemptJoin(GameBoard* GB);
void HandleQuit(GameBoard* GB);
// Lance membership: joining queues "NU" + the old team; leaving puts the
// character on a team of the scene.
void AddLancemate(GameBoard* GB, GearPtr NPC);
void RemoveLancemate(GameBoard* GB, GearPtr NPC);
// The conversation screen's redraw callback (the graphical program's; the
// text programs draw the conversation as it goes and have none).
void InteractRedraw();
// What the partner says now: kept in CHAT_MESSAGE for the redraw, and in
// the text programs written at once into the conversation's message zone.
void SetChatMessage(const std::string& text);
// Lets a player character on foot choose a mecha for the coming encounter.
void CheckMechaEquipped(GameBoard* GB);
// Lancemate points in use on the board: 2 for a mecha or a character with
// an id, 1 for a pet.
int16_t LancematesPresent(GameBoard* GB);
// A random character of the board whose job and persona keywords hold the
// keyword (any case); none when there is none.
GearPtr FindNPCByKeyword(GameBoard* GB, const std::string& KW);

// Marks for disposal every gear of the list a script deleted (kind -1), and
// below the others, in their components and inventories.
void PruneNothings(GearPtr list);

// ---------------------------------------------------------------------------
// Game-time routines of the combat module that conversations and scripts
// use (combat/arenacfe.h and combat/action.h declare them with the rest of
// their modules).

// Advances the clock by that many seconds without status checks.
void QuickTime(GameBoard* GB, int32_t Time);
// Charges d seconds to the master that owns the gear.
void WaitAMinute(GameBoard* gb, GearPtr mek, int16_t d);
// True when the gear's maximum hit points fell below maxHPBefore.
bool Check_DrainMaxHP(GameBoard* gb, GearPtr mek, int32_t maxHPBefore, std::string& msg);

// ---------------------------------------------------------------------------
// Small talk (interact_chatter.cpp)

// The word and phrase lists, string lists loaded at start (a missing file
// gives an empty list): nouns, idle phrases, adjectives, rumour lead-ins,
// threats, keyed chat texts, the gender-trait texts for male and female
// speakers ("PGT" keys), the modifiers, and the subjects of each trait's
// positive (1) and negative (2) side.
extern SAttPtr NOUN_LIST;
extern SAttPtr PHRASE_LIST;
extern SAttPtr ADJECTIVE_LIST;
extern SAttPtr RLI_LIST;
extern SAttPtr THREAT_LIST;
extern SAttPtr CHAT_MSG_LIST;
extern SAttPtr I18N_GENDERTRAITS_M1;
extern SAttPtr I18N_GENDERTRAITS_F1;
extern SAttPtr I18N_FIRSTPERSON_M;
extern SAttPtr I18N_FIRSTPERSON_F;
extern SAttPtr I18N_SECONDPERSON_M;
extern SAttPtr I18N_SECONDPERSON_F;
extern SAttPtr I18N_MODIFIER_LIST;
extern SAttPtr TRAIT_CHATTER[8][3];

// One chat of the player with the NPC: the NPC's line.  Spends patience,
// may hand out (and remove) a rumour, moves the player's standing with the
// NPC and may teach the player.  Empty without both gears.
std::string DoChatting(GameBoard* GB, SAttPtr& rumors, GearPtr pc, GearPtr npc, int16_t& endurance,
                       int16_t& freeRumors);
// Experience for a good chat: a line when a skill rose, else empty.
std::string DoleChatExperience(GearPtr pc, GearPtr npc);
std::string Blowoff(GearPtr npc);
std::string IdleChatter(GearPtr npc);
// A sentence about a subject of the trait (1..7), liked or not.
std::string DoTraitChatter(GearPtr npc, int16_t trait);
// A random entry of the list; "***ERROR***" for an empty one.
std::string MadLibString(SAttPtr list);
// The text of "%J" + kind for the NPC: G gender-trait, F first person, S
// second person, A a modifier or adjective; empty for other kinds.
std::string PersonalizeGenderTraits(char kind, GearPtr npc);
// Fills the placeholders %N, %A, %T (a threat, itself filled in, at most 4
// deep) and %J of chat text for the speaker (may be none); multibyte
// characters are stepped over whole.  Leading blanks are removed and the
// result cut to 255 bytes.
std::string FormatChatStringByGender(const std::string& msg, GearPtr npc);
void LoadTraitChatter();
void FreeTraitChatter();
// All the lists, in their order; and their release.
void LoadChatterLists();
void FreeChatterLists();

// ---------------------------------------------------------------------------
// Rumours (interact_rumors.cpp)

// The lines the NPC can pass on: explicit rumours of the board's gears, the
// scene and, unless the scene is isolated, of the plots used here, stories
// and factions; trait hints; faction notes.  The caller owns the list.
SAttPtr CreateRumorList(GameBoard* GB, GearPtr pc, GearPtr npc);

void InitInteractModule();
void FinishInteractModule();
