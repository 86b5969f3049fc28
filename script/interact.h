// Conversations, reactions and small talk.  Only part of it is built: its
// start and finish take their place in the start-up order, PruneNothings
// marks what scripts deleted, and the other routines below answer neutrally
// until the conversation, the reaction rules and the chat text exist.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/gears_base.h"

struct GameBoard;

// The non-player character's attitude to the player, -100..100.  Answers 0
// until the reaction rules exist.
int16_t ReactionScore(GearPtr scene, GearPtr pc, GearPtr npc);
// Lets a player character on foot choose a mecha for the coming encounter.
// Does nothing until the conversation module exists.
void CheckMechaEquipped(GameBoard* GB);

// Marks for disposal every gear of the list a script deleted (kind -1), and
// below the others, in their components and inventories.
void PruneNothings(GearPtr list);

// Opens a conversation with the character of that id.  Until conversations
// exist it only records the id (in ForceInteract_Requests, oldest first).
void ForceInteract(GameBoard* GB, int32_t cid);
extern std::vector<int32_t> ForceInteract_Requests;

// Relationship tests; false until the reaction rules exist.
bool IsArchEnemy(GearPtr adv, GearPtr npc);
bool IsArchAlly(GearPtr adv, GearPtr npc);
bool IsSexy(GearPtr pc, GearPtr npc);
// Fills the gender and random placeholders of chat text for the speaker.
// Until the chat text exists the text comes back unchanged.
std::string FormatChatStringByGender(const std::string& text, GearPtr npc);

void InitInteractModule();
void FinishInteractModule();
