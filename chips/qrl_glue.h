// The host API of the chips: 127 Lua globals, each the C function of its
// Lua name + "_glue", registered in every chip state in one fixed order.
//
// Values crossing: gears and boards as light userdata holding the record's
// address (nil for none), integers, texts of at most 255 bytes, truth values.
// Every function checks its arguments in order with the readers below; the
// first that fails is answered with the line "ERROR: <name>_glue(); Illigal
// argument." (and a stack dump in debug builds) and no results, and the chip
// goes on.  A gear or board reference is accepted only when it names a live
// record of that kind.
//
// Host functions keep no C++ object holding memory alive across a Lua call
// that may raise an error (under Lua 5.3 errors unwind with longjmp): they
// read their arguments, call the game, and push results last, a text through
// QRL_PushText.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;
struct lua_State;
using QRL_GlueFunction = int (*)(lua_State*);

// One host function: its Lua name and its C function.
struct QRL_GlueEntry {
    const char* Name;
    QRL_GlueFunction Function;
};
inline constexpr int QRL_GLUE_COUNT = 127;
// The host functions in registration order (number n at index n - 1).
extern const std::array<QRL_GlueEntry, QRL_GLUE_COUNT> QRL_GLUE_TABLE;

// Registers the 127 functions as globals; false only for an absent state.
// Runs inside a protected call on the state.
bool QRL_attach_glue(lua_State* L);

// Writes the stack dump of the state to the error log; no Lua results.
// Registered for chips as PrintStack.
int QRL_PrintStack_glue(lua_State* L);
// The trace name of a gear: full name of its pilot, ":", full name of it.
std::string GetMekName_for_Trace(GearPtr gear);
// The name of the gear's suspend file on that board: the unit or campaign
// save base, the encoded campaign name, ".", the encoded chip name, ".",
// the 32 digits of the gear's GUID and ".luadump"; empty when the gear has
// no pilot name (or there is no board).  Nothing a chip can write enters
// it (the chip is the one its state was opened with, the GUID is the
// host's), so no chip names another's file; built from the board's
// CampaignName, so every entry and step of a chip, before and after a
// restore, names the same file.
std::string GetSuspendFileName(GameBoard* board, GearPtr gear);

// ---- Argument readers (index from 1) -------------------------------------
// A live gear / a live board.
bool QRL_ArgGear(lua_State* L, int index, GearPtr& out);
bool QRL_ArgBoard(lua_State* L, int index, GameBoard*& out);
// An integer within min..max.  Lua 5.3 builds take only numbers held as
// integers; LuaJIT builds any number or numeric string, converted by the
// library's integer conversion.
bool QRL_ArgInt(lua_State* L, int index, int64_t min, int64_t max, int64_t& out);
bool QRL_ArgInt16(lua_State* L, int index, int16_t& out);
bool QRL_ArgInt32(lua_State* L, int index, int32_t& out);
// A string or a number (in its Lua text form), cut to 255 bytes.
bool QRL_ArgText(lua_State* L, int index, std::string& out);
bool QRL_ArgBool(lua_State* L, int index, bool& out);
// The wrong-argument answer: logs the line (and the dump in debug builds)
// and returns 0, the number of results.
int QRL_IllegalArgument(lua_State* L, const char* luaName);
// Pushes a text result (moved out of the caller first); returns 1.
int QRL_PushText(lua_State* L, std::string&& text);
// Pushes a gear or board reference, nil for none; returns 1.
int QRL_PushRef(lua_State* L, const void* record);

// ---- Shared by the families of host functions ------------------------------
// A board coordinate, 1..XMAX (the map is square).
bool QRL_ArgCoord(lua_State* L, int index, int16_t& out);
// A 16-bit integer within min..max (a statistic, terrain, skill, move mode or
// move action number).
bool QRL_ArgInt16In(lua_State* L, int index, int16_t min, int16_t max, int16_t& out);
// Pushes an integer / a truth value; returns 1.
int QRL_PushInt(lua_State* L, int64_t value);
int QRL_PushBool(lua_State* L, bool value);
// True when the gear belongs to the tree of the chip now running in the
// state: its root, any part or carried item below it, its pilot.  Host
// functions that write to a gear or act with it take only such gears, so a
// chip cannot rewrite or command another gear's tree.  False outside a call.
bool QRL_IsOwnTree(lua_State* L, GearPtr gear);
