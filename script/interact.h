// Conversations, reactions and small talk.  Not built yet: its start and
// finish take their place in the start-up order, and the two routines below
// answer neutrally until the conversation and the reaction rules exist.
#pragma once
#include <cstdint>

#include "core/gears_base.h"

struct GameBoard;

// The non-player character's attitude to the player, -100..100.  Answers 0
// until the reaction rules exist.
int16_t ReactionScore(GearPtr scene, GearPtr pc, GearPtr npc);
// Lets a player character on foot choose a mecha for the coming encounter.
// Does nothing until the conversation module exists.
void CheckMechaEquipped(GameBoard* GB);

void InitInteractModule();
void FinishInteractModule();
