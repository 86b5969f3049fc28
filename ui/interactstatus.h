// The conversation's status panel and the two globals that carry a
// conversation's line and reaction from the logic to the screen: the logic
// (conversations, chat commands, shops) writes them, redraw callbacks read
// them.  Both keep their last value between conversations.
#pragma once
#include <cstdint>
#include <string>

#include "ui/colors.h"
#include "ui/types.h"

// The line the current conversation or service screen shows (at most 255
// bytes); empty at start.
extern std::string CHAT_MESSAGE;
// The reaction value the status panel shows; 0 at start.
extern int16_t CHAT_REACT;

// The status panel of a conversation: who speaks, the reaction and patience
// gauges (an endurance of 10 fills its gauge) and the portrait.
void DisplayInteractStatus(GameBoard* GB, Gear* NPC, int16_t React, int16_t Endurance);
// The interface colour that marks the gear's side in panels and frames.
UIColor TeamColor(GameBoard* GB, Gear* G);
