// The gear record and its two attribute lists, string lists and their files,
// and the paths every other module uses (the user directory, the save
// folder, the fixed data folders and files).
//
// Every object of the game world is a Gear: one node of a tree.  Links: each
// gear sits in exactly one sibling list (chained through Next), which is
// either a top-level list owned by some module, or the SubCom (installed
// components) or InvCom (carried items) list of its Parent.  A gear owns its
// SA and NA lists, its two child lists and its chip state.  Gears are created
// and freed only by core/gears; attribute nodes only by this module.
//
// Attribute invariants: a numeric attribute that is absent reads 0, and the
// writing operations never keep a present node holding 0; removal is lazy (a
// removed numeric node keeps its place with G = S = NAG_DISPOSENA, a removed
// string node holds "@") until a purge frees it.  Every allocation and
// release of a node is reported to the memory trace and to the registry of
// tracked pointers (core/pseudosmartpointer), which clears module variables
// that hold the node's address.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/guid.h"

// ---------------------------------------------------------------------------
// Records

// A numeric attribute: group G, slot S, value V.
struct NAtt {
    int16_t G = 0;
    int16_t S = 0;
    int32_t V = 0;
    NAtt* Next = nullptr;
};
using NAttPtr = NAtt*;

// A string attribute "KEY <value>", or one line of a string list.
struct SAtt {
    std::string Info;  // at most 255 bytes
    SAtt* Next = nullptr;
};
using SAttPtr = SAtt*;

inline constexpr int NUMGEARSTATS = 8;

// The eight kind-specific statistics, indexed 1..NUMGEARSTATS as the STAT_
// constants of the kind modules number them.
struct GearStats {
    std::array<int16_t, NUMGEARSTATS> values{};
    int16_t& operator[](int i) { return values[static_cast<size_t>(i - 1)]; }
    const int16_t& operator[](int i) const { return values[static_cast<size_t>(i - 1)]; }
    int16_t* begin() { return values.data(); }
    int16_t* end() { return values.data() + NUMGEARSTATS; }
    const int16_t* begin() const { return values.data(); }
    const int16_t* end() const { return values.data() + NUMGEARSTATS; }
};

// A node of the gear tree.  G of -32766 or more: present; GG_DISPOSEGEAR
// (-32767): marked for deferred disposal; -32768: written into a freed
// record (tests see it only on records they poison themselves).
struct Gear {
    int16_t G = 0;      // kind (GG_ code)
    int16_t S = 0;      // subtype, meaning per kind
    int16_t V = 0;      // value or size, meaning per kind
    int16_t Scale = 0;  // 0 personal, 2 mecha and up
    GearStats Stat;
    SAttPtr SA = nullptr;
    NAttPtr NA = nullptr;
    Gear* Next = nullptr;
    Gear* SubCom = nullptr;
    Gear* InvCom = nullptr;
    Gear* Parent = nullptr;
    PlatformGuid GUID;
    void* QRL = nullptr;  // the chip's Lua state, none without a chip
};
using GearPtr = Gear*;

// ---------------------------------------------------------------------------
// Kind codes (G of a gear)

inline constexpr int16_t GG_MECHA = 0;
inline constexpr int16_t GG_MODULE = 1;
inline constexpr int16_t GG_CHARACTER = 2;
inline constexpr int16_t GG_COCKPIT = 3;
inline constexpr int16_t GG_WEAPON = 4;
inline constexpr int16_t GG_AMMO = 5;
inline constexpr int16_t GG_MOVESYS = 6;
inline constexpr int16_t GG_HOLDER = 7;
inline constexpr int16_t GG_SENSOR = 8;
inline constexpr int16_t GG_SUPPORT = 9;
inline constexpr int16_t GG_SHIELD = 10;
inline constexpr int16_t GG_EXARMOR = 11;
inline constexpr int16_t GG_SWAG = 12;
inline constexpr int16_t GG_PROP = 13;
inline constexpr int16_t GG_ELECTRONICS = 14;
inline constexpr int16_t GG_METATERRAIN = 15;
inline constexpr int16_t GG_USABLE = 16;
inline constexpr int16_t GG_REPAIRFUEL = 17;
inline constexpr int16_t GG_CONSUMABLE = 18;
inline constexpr int16_t GG_MODIFIER = 19;
inline constexpr int16_t GG_WEAPONADDON = 20;
inline constexpr int16_t GG_ABSOLUTELYNOTHING = -1;  // removed by a script, purged later
inline constexpr int16_t GG_UNIT = -2;
inline constexpr int16_t GG_SCENE = -3;
inline constexpr int16_t GG_TEAM = -4;
inline constexpr int16_t GG_PERSONA = -5;
inline constexpr int16_t GG_FACTION = -6;
inline constexpr int16_t GG_ADVENTURE = -7;
inline constexpr int16_t GG_MAPFEATURE = -8;
inline constexpr int16_t GG_PLOT = -9;
inline constexpr int16_t GG_STORY = -10;
inline constexpr int16_t GG_DISPOSEGEAR = -32767;  // marked for deferred disposal

// Lowest G of a present gear.
inline constexpr int16_t GG_LOWEST_PRESENT = -32766;
// G, S, V and Stat of a freed record.
inline constexpr int16_t GG_FREED = -32768;

// True for a gear that is there and not marked for deferred disposal.
inline bool GearPresent(const Gear* g) { return g != nullptr && g->G >= GG_LOWEST_PRESENT; }

// ---------------------------------------------------------------------------
// Attribute codes of this module

// A removed numeric node.
inline constexpr int16_t NAG_DISPOSENA = -32767;
inline constexpr int16_t NAS_DISPOSENA = -32767;
inline constexpr int32_t NAV_DISPOSENA = -32768;

inline constexpr int16_t NAG_GEAROPS = 2;
inline constexpr int16_t NAS_MATERIAL = 0;
inline constexpr int16_t NAV_METAL = 0;
inline constexpr int16_t NAV_MEAT = 1;
inline constexpr int16_t NAV_BIOTECH = 2;
inline constexpr int16_t NUMMATERIAL = 2;  // the highest material code
inline constexpr int16_t NAS_MASSADJUST = 1;
inline constexpr int16_t NAS_DOMINATIONTARGET = 2;
inline constexpr int16_t NAS_EVOLVEAT = 3;
inline constexpr int16_t NAS_FUDGE = 4;

inline constexpr int16_t NAG_NARRATIVE = 7;
inline constexpr int16_t NAS_NID = 0;
inline constexpr int16_t NAS_MAXCID = 3;
inline constexpr int16_t NAS_MAXNID = 4;
inline constexpr int16_t NAS_XRMYSTERY = 10;
inline constexpr int16_t NAS_XRENEMY = 11;
inline constexpr int16_t NAS_XRBADTHING = 12;
inline constexpr int16_t NAS_LOCKEDDOORCHANCE = 101;
inline constexpr int16_t NAS_SECRETDOORCHANCE = 102;
inline constexpr int16_t NAS_VICTIMSRECOVERED = 201;

inline constexpr int16_t NAG_DISPLAY = 13;
inline constexpr int16_t NAS_PRIMARYFRAME = 0;

inline constexpr int16_t NAG_PREFRENCES = 15;
inline constexpr int16_t NAS_DEFATOP = 0;

// Range of a numeric attribute's value; AddNAtt clamps to it.
inline constexpr int32_t V_MIN = -2147483647 - 1;
inline constexpr int32_t V_MAX = 2147483647;

// Values held to the 16-bit range of statistics and the 32-bit range of
// attribute values; 64-bit sums and products that stop at the ends of their
// range instead of overflowing.
inline int16_t Clamp16(int64_t v) { return v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : (int16_t)v; }
inline int32_t Clamp32(int64_t v) { return v > V_MAX ? V_MAX : v < V_MIN ? V_MIN : (int32_t)v; }
inline int64_t SatAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}
inline int64_t SatMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? INT64_MIN : INT64_MAX;
    return r;
}

// Mass units per point of manoeuvre or targeting modifier.
inline constexpr int16_t MASSPERMV = 15;
// Whether parts of a material regenerate, by material 0..NUMMATERIAL.
inline constexpr std::array<bool, NUMMATERIAL + 1> MAT_REGENERATE = {false, true, true};

// ---------------------------------------------------------------------------
// Numeric attributes

// Allocates a node at the head of the list (caller fills G, S, V); none when
// the allocation fails.
NAttPtr CreateNAtt(NAttPtr& list);
// The first node with that group and slot; none if absent.
NAttPtr FindNAtt(NAttPtr list, int16_t G, int16_t S);
// The value of the last node with that group and slot; 0 when absent.
int32_t NAttValue(NAttPtr list, int16_t G, int16_t S);
// Sets the value: 0 marks a present node removed and creates nothing.
NAttPtr SetNAtt(NAttPtr& list, int16_t G, int16_t S, int32_t V);
// Adds delta (clamped to V_MIN..V_MAX); a sum of 0 marks the node removed.
NAttPtr AddNAtt(NAttPtr& list, int16_t G, int16_t S, int32_t delta);
// Marks the node removed; a purge frees it later.
void RemoveNAtt(NAttPtr& list, NAttPtr node);
// Frees every node marked removed.
void PurgeNAtt(NAttPtr& list);
// Frees the whole list; the head is none first.
void DisposeNAtt(NAttPtr& list);
// Marks removed every attribute of group G of the gear and everything below.
void StripNAtt(GearPtr gear, int16_t G);

// ---------------------------------------------------------------------------
// String attributes and string lists

// Appends an empty node at the end of the list; none when allocation fails.
SAttPtr CreateSAtt(SAttPtr& list);
// Appends the line verbatim (cut to 255 bytes); no key check.
SAttPtr StoreSAtt(SAttPtr& list, const std::string& line);
// Appends the line verbatim (cut to 255 bytes) after tail, which must be
// the list's last node (none for an empty list), in constant time; tail
// becomes the new node.
SAttPtr StoreSAttAfter(SAttPtr& list, SAttPtr& tail, const std::string& line);
// The last node; none for an empty list.
SAttPtr LastSAtt(SAttPtr list);
// True when the line's key is the label (case, blanks and tabs ignored) and
// a "<" follows it.
bool LabelsMatch(std::string_view line, std::string_view label);
// The first node whose line has the label as key; none if absent.
SAttPtr FindSAtt(SAttPtr list, std::string_view label);
// The value of a line: from the first "<" to the first ">" (or the end).
std::string RetrieveAString(std::string_view line);
// The value stored under the label; empty when absent.
std::string SAttValue(SAttPtr list, std::string_view label);
// SAttValue on the gear's SA; empty for no gear.
std::string GearSAttValue(GearPtr gear, std::string_view label);
// The value as a decimal integer (clamped to 16 bits); 0 when absent, empty
// or not a whole number.
int16_t SAttValueToInt(SAttPtr list, std::string_view label);
// Stores the line "KEY <value>" in place of the key's node (or at the end);
// an empty value marks the key's node removed.
SAttPtr SetSAtt(SAttPtr& list, const std::string& line);
// An index beside one string-attribute list while a reader fills it, so
// that storing a line takes constant time instead of a walk of the list.
// It keeps the list's last node and, for the keys of the first few "<" of
// every line, the first node whose line has that key; a lookup it cannot
// answer for sure falls back to the walk.  Valid only while every change to
// the list goes through SetSAttIndexed (build a fresh one otherwise).
struct SAttIndex {
    bool built = false;
    SAttPtr tail = nullptr;
    uint64_t count = 0;
    std::unordered_map<uint64_t, SAttPtr> first;    // key hash -> first node
    std::unordered_map<const SAtt*, uint64_t> order;  // node -> place in the list
};
// True when the list has fewer than n nodes (at most n are visited): a list
// that short is walked, not indexed.
bool SAttListShorterThan(SAttPtr list, int n);
// SetSAtt with the same result while a reader fills the list: a short list
// (below SATT_INDEX_FROM lines) is walked, a longer one goes through the
// index, built when it is first needed.  Either way a line costs a bounded
// amount of work.
inline constexpr int SATT_INDEX_FROM = 16;
SAttPtr SetSAttFilling(SAttPtr& list, SAttIndex& index, const std::string& line);
// FindSAtt the same way.
SAttPtr FindSAttFilling(SAttPtr list, SAttIndex& index, std::string_view label);
// SetSAtt with the same result, through the index.
SAttPtr SetSAttIndexed(SAttPtr& list, SAttIndex& index, const std::string& line);
// FindSAtt with the same result, through the index.
SAttPtr FindSAttIndexed(SAttPtr list, SAttIndex& index, std::string_view label);
// Appends LABELn <value> with n one above the highest number present.
SAttPtr AddSAtt(SAttPtr& list, const std::string& label, const std::string& value);
// Marks the node removed (line "@").
void RemoveSAtt(SAttPtr& list, SAttPtr node);
// Frees every node whose line is exactly "@".
void PurgeSAtt(SAttPtr& list);
// Frees the whole list; the head is none first.
void DisposeSAtt(SAttPtr& list);
// Number of lines that are not empty and do not begin with "@".
int16_t NumSAtts(SAttPtr list);
// The n-th (from 1) line counted as NumSAtts counts; none outside 1..count.
SAttPtr RetrieveSAtt(SAttPtr list, int32_t n);
// A counted line picked with RndX; none when no line counts.
SAttPtr SelectRndXSAtt(SAttPtr list);
// A counted line picked with the runtime generator; none when no line counts.
SAttPtr SelectRandomSAtt(SAttPtr list);
// A new list made by SetSAtt of every line in order.
SAttPtr CloneSAtt(SAttPtr list);

// ---------------------------------------------------------------------------
// String-list files and file lists

// Reads a string list from file text: every non-empty line after the first
// (the header) is one entry, cut to 255 bytes.  Line ends: LF, CR LF or CR.
SAttPtr ReadStringList(std::string_view text);
// Reads a string-list file (path in the game's "\" form or native form).  A
// missing file gives an empty list without a message; a file that exists but
// cannot be read gives an empty list, an ERROR line and *failed = true.
SAttPtr LoadStringList(const std::string& fileName, bool* failed = nullptr);
// Writes the header line and every line (removed "@" lines left out), CR LF
// ends, through a temporary file renamed over the old one; false (with an
// ERROR line) when the file cannot be written, the old file then untouched.
bool SaveStringList(const std::string& fileName, SAttPtr list);
// Appends the decoded name of every file matching the wildcard pattern (a
// folder and a name pattern with "*" and "?", no case); folders are skipped.
void ExpandFileList(SAttPtr& list, const std::string& pattern);
// ExpandFileList on a new list.
SAttPtr CreateFileList(const std::string& pattern);
// Number of lines beginning with the prefix (ASCII case ignored).
int16_t NumHeadMatches(const std::string& prefix, SAttPtr list);
// The n-th (from 1) line beginning with the prefix; none if there is none.
SAttPtr FindHeadMatch(const std::string& prefix, SAttPtr list, int32_t n);
// True when some line equals the text exactly.
bool StringInList(const std::string& text, SAttPtr list);

// ---------------------------------------------------------------------------
// User directory and data folders

// Set once at start-up (game "\" form; join with NativePath before use).
extern std::string CONFIG_DIRECTORY;
extern std::string CONFIG_FILE;
extern std::string SAVE_GAME_DIRNAME;
extern std::string SAVE_GAME_DIRECTORY;
extern std::string SAVE_CHARACTER_BASE;
extern std::string SAVE_UNIT_BASE;
extern std::string SAVE_CAMPAIGN_BASE;
extern std::string SAVE_CAMPAIGN_ADDRESSBOOK_BASE;
// True until a required data folder is found missing.
extern bool STARTUP_OK;
// "hvarena" once the user directory has been derived from the home folder.
extern std::string APPLICATION_NAME;

inline constexpr const char* OS_DIR_SEPARATOR = "\\";
inline constexpr const char* OS_SEARCH_SEPARATOR = ";";
inline constexpr const char* OS_CURRENT_DIRECTORY = ".";
inline constexpr int GZ_ARCHIVE_BUFLEN = 16384;
inline constexpr const char* GZ_ARCHIVE_SUFFIX = ".gz";
inline constexpr const char* DEFAULT_FILE_ENDING = ".txt";
inline constexpr const char* DEFAULT_SEARCH_PATTERN = "*.txt";
inline constexpr const char* ARCHIVE_SEARCH_PATTERN = "*.txt.gz";
inline constexpr const char* CONFIG_FILE_NAME = "halvork1ch.cfg";
inline constexpr const char* USER_DIRECTORY_NAME = "hvarena";
inline constexpr const char* DESIGN_DIRNAME = "Design";
inline constexpr const char* DESIGN_DIRECTORY = "Design\\";
inline constexpr const char* PC_EQUIPMENT_FILE = "Design\\PC_Equipment.txt";
inline constexpr const char* MEK_EQUIPMENT_FILE = "Design\\Mek_Equipment.txt";
inline constexpr const char* SERIES_DIRNAME = "Series";
inline constexpr const char* SERIES_DIRECTORY = "Series\\";
inline constexpr const char* ARCHETYPES_FILE = "Series\\ANPCdefault.txt";
inline constexpr const char* ADVENTURE_FILE_BASE = "Series\\ADV_";
inline constexpr const char* STC_ITEM_FILE = "Series\\STCdefault.txt";
inline constexpr const char* PLOT_SEACRH_PATTERN = "Series\\PLOT*.txt";
inline constexpr const char* JOBS_FILE = "Series\\RCJobs.txt";
inline constexpr const char* MONSTERS_FILE = "Series\\WMONdefault.txt";
inline constexpr const char* DATA_DIRNAME = "GameData";
inline constexpr const char* DATA_DIRECTORY = "GameData\\";
inline constexpr const char* METATERRAIN_FILE_BASE = "GameData\\meta";
inline constexpr const char* TRAIT_CHATTER_BASE = "GameData\\TC_";
inline constexpr const char* STANDARD_MESSAGE_FILE = "GameData\\messages.txt";
inline constexpr const char* DAMAGE_STRINGS_FILE = "GameData\\damage.txt";
inline constexpr const char* ABILITY_MESSAGE_FILE = "GameData\\ability.txt";
inline constexpr const char* STANDARD_NOUNS_FILE = "GameData\\nouns.txt";
inline constexpr const char* STANDARD_PHRASES_FILE = "GameData\\phrases.txt";
inline constexpr const char* STANDARD_ADJECTIVES_FILE = "GameData\\adjectives.txt";
inline constexpr const char* STANDARD_RUMORS_FILE = "GameData\\rumors.txt";
inline constexpr const char* STANDARD_CHATTER_FILE = "GameData\\chat_msg.txt";
inline constexpr const char* STANDARD_THREATS_FILE = "GameData\\threats.txt";
inline constexpr const char* PARSER_MACRO_FILE = "GameData\\hvpmacro.txt";
inline constexpr const char* SCRIPT_MACRO_FILE = "GameData\\aslmacro.txt";
inline constexpr const char* VALUE_MACRO_FILE = "GameData\\asvmacro.txt";
inline constexpr const char* EFFECTS_MESSAGE_FILE = "GameData\\effects.txt";
inline constexpr const char* RANDMAPS_PARAM_FILE = "GameData\\randmaps.txt";
inline constexpr const char* NPC_CHATTER_FILE = "GameData\\taunts.txt";
inline constexpr const char* I18N_SETTINGS_FILE = "GameData\\I18N_settings.txt";
inline constexpr const char* I18N_NAME_FILE = "GameData\\I18N_name.txt";
inline constexpr const char* I18N_MESSAGES_FILE = "GameData\\I18N_messages.txt";
inline constexpr const char* I18N_HELP_KEYMAP_NAME_FILE = "GameData\\i18n_keymap_name.txt";
inline constexpr const char* I18N_HELP_KEYMAP_DESC_FILE = "GameData\\i18n_keymap_desc.txt";
inline constexpr const char* I18N_NPC_GENDERTRAITS_FILE1 = "GameData\\i18n_pgt_t_m1.txt";
inline constexpr const char* I18N_NPC_GENDERTRAITS_FILE2 = "GameData\\i18n_pgt_t_f1.txt";
inline constexpr const char* I18N_NPC_FIRSTPERSON_FILE1 = "GameData\\i18n_pgt_fp_m.txt";
inline constexpr const char* I18N_NPC_FIRSTPERSON_FILE2 = "GameData\\i18n_pgt_fp_f.txt";
inline constexpr const char* I18N_NPC_SECONDPERSON_FILE1 = "GameData\\i18n_pgt_sp_m.txt";
inline constexpr const char* I18N_NPC_SECONDPERSON_FILE2 = "GameData\\i18n_pgt_sp_f.txt";
inline constexpr const char* I18N_STANDARD_MODIFIER_FILE = "GameData\\i18n_modifier.txt";
inline constexpr const char* DOC_DIRNAME = "doc";
inline constexpr const char* DOC_DIRECTORY = "doc\\";
inline constexpr const char* MECHA_HELP_FILE = "doc\\i18n_man_umek.txt";
inline constexpr const char* FIELDHQ_HELP_FILE = "doc\\i18n_man_mecha.txt";
inline constexpr const char* CHARA_HELP_FILE = "doc\\i18n_man_chara.txt";
inline constexpr const char* GRAPHICS_DIRNAME = "Image";
inline constexpr const char* GRAPHICS_DIRECTORY = "Image\\";
inline constexpr const char* SOUND_DIRNAME = "Sound";
inline constexpr const char* SOUND_DIRECTORY = "Sound\\";
inline constexpr const char* SOUND_SETTINGS_FILE = "Sound\\sound.txt";

// Sets CONFIG_DIRECTORY and the paths built on it from the command line: the
// first argument (a delimiter appended when missing) or, when there is none
// or it is empty, the home folder followed by hvarena.
void SetConfigDirectory(int argc, char** argv);
// The start-up folder check: logs every missing data folder, creates the
// user folder and its save folder when missing, and ends the program with
// exit code 1 when a data folder is missing or a folder cannot be made.
void CheckDirectoryPresent();

// Module start ("gears_base"): SetConfigDirectory, then CheckDirectoryPresent.
void InitGearsBaseModule(int argc, char** argv);
void FinishGearsBaseModule();
// Restores the paths and STARTUP_OK to their state before start-up (tests).
void ResetGearsBaseModule();
