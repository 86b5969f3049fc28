// The saved-gear text format: whole gear lists written to and read from an
// open text stream (saved characters, arena units and the gear sections of
// campaign saves).  The caller opens the stream and reads or writes its own
// lines around the gears; these routines handle one gear list with
// everything below it, from the current position.
//
// Format, per gear list: the records of its present gears in chain order,
// then the line "-1".  One record: the header "0 G S V Scale"; "Stats "
// followed by "i value " for each statistic that differs from the kind's
// initial values; one line "0 G S V" per numeric attribute and "-1"; every
// string attribute line holding "<" (the identifier line QRL_GUID among
// them) and "Z"; then the carried-items list and the components list.
// Lines end in CR LF and are at most 255 bytes.
//
// Invariants: reading never indexes out of range or runs without bound on
// damaged input: every loop consumes a line, statistics outside 1..8 are
// skipped, numbers are clamped to their fields, and nesting deeper than
// SAVEFILE_MAXDEPTH stops the read.  A stream that ends before the list's
// closing line is reported to the caller and logged; the gears read up to
// there are still returned.
#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "core/gears_base.h"

inline constexpr int32_t SAVEFILECONTINUE = 0;  // a record follows
inline constexpr int32_t SAVEFILESENTINEL = -1;  // the list or block ends
// Deepest nesting of gear lists the reader follows.
inline constexpr int SAVEFILE_MAXDEPTH = 200;

// Writes the gear list.  First purges the removed attributes of every gear
// of the list and below, and sets each written gear's QRL_GUID line to its
// GUID.  Gears marked for disposal (G below -32766) are not written.
void WriteCGears(std::ostream& f, GearPtr list);
// Reads one gear list from the current position and returns its first gear
// (none for an empty list); the returned gears have no parent.  `truncated`
// (when given) tells whether the stream ended, or the nesting limit was
// reached, before the list was complete.
GearPtr ReadCGears(std::istream& f, bool* truncated = nullptr);

// The GUID in its 38-character registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-
// XXXXXXXXXXXX}", upper-case hex digits.
std::string GUIDToString(const PlatformGuid& guid);
// Parses the registry form (hex digits of either case); false, leaving the
// result unchanged, when the text is not exactly that form.
bool StringToGUID(const std::string& text, PlatformGuid& guid);
