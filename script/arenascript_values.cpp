// Value expressions: a prefix grammar read from the front of the script
// text.  A value word is followed by as many value expressions as it takes;
// prefixed words ("D6", "?M2", "T1", "@uid", "-x") carry their argument in
// the rest of the word.  Every level saves the grabbed gear on entry and
// restores it on the way out, so a grab inside an expression lasts only for
// that expression.  Results are 32-bit and saturate; arguments that feed
// 16-bit parameters are clamped to the 16-bit range.
#include <algorithm>
#include <string_view>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// Null counts as not marked, so a caller that goes on to use the gear needs its own null test.
bool Marked(GearPtr g) { return g != nullptr && g->G <= GG_DISPOSEGEAR; }

// Reads through the pointer untested; the callers pass gears from a list walk, which are never
// null.
int16_t TeamOf(GearPtr g) { return (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

// GNATT refuses numbers outside this range instead of narrowing them: 65537 cast to 16 bits would
// become 1 and read another attribute.
bool InInt16(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Counts the present gears of the list and below that pass the test;
// marked gears are skipped with everything inside them.
template <typename Test>
int32_t CountInTree(GearPtr list, Test test) {
    int32_t n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (test(g)) ++n;
        // Contents are searched even when the gear itself fails the test, so a matching character
        // inside a scene that does not match still counts.
        n += CountInTree(g->SubCom, test);
        n += CountInTree(g->InvCom, test);
    }
    return n;
}

// The N-th (from 1) gear of the board's list that is live, on the team and
// operational; none when there are fewer.
GearPtr NthOperational(GameBoard* GB, int16_t team, int32_t n) {
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || TeamOf(g) != team || !GearOperational(g)) continue;
        // Only matching gears lower n: with n = 2 the first match leaves 1 and the second is
        // returned.
        if (--n == 0) return g;
    }
    return nullptr;
}

// A random operational master of the team, drawn as both "?" forms draw it.
GearPtr RandomOperational(GameBoard* GB, int16_t team) {
    if (GB == nullptr) return nullptr;
    const int16_t count = NumOperationalMasters(GB, team);
    // The draw is made from this count but resolved by walking GB->Meks, so the answer is still
    // null if the walk finds fewer gears than were counted.
    if (count <= 0) return nullptr;
    return NthOperational(GB, team, Random(count) + 1);
}

int32_t UIDOf(GearPtr g) { return g == nullptr ? 0 : NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID); }

bool IsMilitary(GearPtr faction) { return AStringHasBString(GearSAttValue(faction, "TYPE"), "MILITARY"); }

bool MilitaryAndActive(GearPtr faction) {
    // The order matters: presence and kind are settled before the TYPE attribute is read from the
    // gear.
    return GearPresent(faction) && faction->G == GG_FACTION && IsMilitary(faction) && !FactionIsInactive(faction);
}

// The rest of the word read by itself as a value expression.
int32_t WordValue(std::string word, GameBoard* GB, GearPtr source) { return ScriptValue(word, GB, source); }

// ---------------------------------------------------------------------------
// The word tables.  Each entry reads its arguments (value expressions, in
// order) from the text and answers the value.

struct ValueContext {
    std::string& Event;
    GameBoard* GB;
    GearPtr Source;
    // Each call removes one whole expression from the front of Event. Entries that take several
    // arguments store them in separate locals, because C++ does not fix the order in which the
    // arguments of one call are evaluated.
    int32_t Next() { return ScriptValue(Event, GB, Source); }
};
using ValueWord = int32_t (*)(ValueContext&);

struct ValueWordRow {
    // Must be upper case: ScriptValue raises the word before the lookup and FindRow compares
    // exactly.
    std::string_view Word;
    ValueWord Eval;
};

// Looked up before the grab words.
constexpr ValueWordRow FIRST_WORDS[] = {
    {"GNATT",
     [](ValueContext& c) -> int32_t {
         // Both arguments are read before any test, so the text stands after them even when the
         // answer is 0; otherwise they would be taken for the next words of the script.
         const int32_t g = c.Next();
         const int32_t s = c.Next();
         if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear("GNATT");
         // Reading the arguments ran nested levels that restored Grabbed_Gear, so this is the gear
         // that was grabbed around GNATT itself.
         if (Grabbed_Gear == nullptr || !InInt16(g) || !InInt16(s)) return 0;
         return NAttValue(Grabbed_Gear->NA, (int16_t)g, (int16_t)s);
     }},
    {"GSTAT",
     [](ValueContext& c) -> int32_t {
         const int32_t n = c.Next();
         if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear("GSTAT");
         // Stat is used from index 1, so 0 is refused along with numbers above NUMGEARSTATS.
         if (Grabbed_Gear == nullptr || n < 1 || n > NUMGEARSTATS) return 0;
         return Grabbed_Gear->Stat[n];
     }},
    {"FXPNEEDED", [](ValueContext& c) -> int32_t { return Clamp32(SatMul(SatAdd(c.Next(), 1), 5)); }},
    {"MAPTILE",
     [](ValueContext& c) -> int32_t {
         const int32_t x = c.Next();
         const int32_t y = c.Next();
         if (c.GB == nullptr || x < 1 || x > XMAX || y < 1 || y > YMAX) return 0;
         return c.GB->Map(x, y).Terr;
     }},
};

int32_t SceneIDValue(GameBoard* GB) {
    if (GB == nullptr || GB->Scene == nullptr) return 0;
    // A scene marked for disposal has no usable number. The answer is 0 in each build, and a debug
    // build also logs the error.
    if (Marked(GB->Scene)) {
        if (IsDebugBuild()) {
            const std::string line = "ERROR: SceneID, GG_DisposeGear.";
            ErrorMessage_Fork(line);
            DialogMSG(line);
        }
        return 0;
    }
    // A scene that is not a subcomponent, such as a temporary one held as inventory, answers 0 and
    // not its S.
    return IsSubCom(GB->Scene) ? GB->Scene->S : 0;
}

// "FACMEM" and "FACSCENE" need the board's scene.
bool HasScene(ValueContext& c, const char* word) {
    if (c.GB != nullptr && c.GB->Scene != nullptr) return true;
    // The callers have read the faction number by now, so c.Event shows the text after it and the
    // script can go on with the value 0.
    ReportScriptError(std::string("ERROR: GB^.Scene is not found at ") + word + ". ", c.Source, "", c.Event);
    return false;
}

// Skill rolls give experience only for skills that exist.
int32_t SkillRollValue(ValueContext& c) {
    const int32_t skill = c.Next();
    // The range test also makes the casts to int16_t below lossless.
    if (skill < 1 || skill > NUMSKILL) return 0;
    // The dice are rolled before experience is given, so the award cannot affect this roll.
    // Without a board the roll is made for skill 0.
    const int32_t roll = RollStep(c.GB == nullptr ? 0 : TeamSkill(c.GB, 1, (int16_t)skill));
    GearPtr pc = GG_LocatePC(c.GB);
    // The 5 points are given whatever the roll came to.
    if (pc != nullptr) DoleSkillExperience(pc, (int16_t)skill, 5);
    return roll;
}

// The element number is always read, so that it never becomes the next
// argument of the command around it.
int32_t ElementSceneValue(ValueContext& c) {
    // Read with ExtractValue as a plain number, so unlike most arguments here it cannot be an
    // expression.
    const int32_t n = ExtractValue(c.Event);
    if (c.Source == nullptr || n < 1 || n > 8) return 0;
    GearPtr plot = PlotMaster(c.Source);
    if (plot == nullptr) return 0;
    return ElementLocation(FindRoot(plot), plot, (int16_t)n, c.GB);
}

// Looked up after the grab words.
constexpr ValueWordRow SECOND_WORDS[] = {
    {"COMTIME", [](ValueContext& c) -> int32_t { return c.GB == nullptr ? 0 : c.GB->ComTime; }},
    {"NEXTDAY",
     [](ValueContext& c) -> int32_t {
         if (c.GB == nullptr) return 0;
         // Widened to 64 bits because adding a day to a late 32-bit time could overflow. A time of
         // 90000 is 3600 into its day and gives 172800; a time exactly on a day boundary gives the
         // following one, so 86400 also gives 172800.
         const int64_t t = c.GB->ComTime;
         return Clamp32(t + 86400 - (t % 86400));
     }},
    {"PCSKILLVAL", [](ValueContext& c) -> int32_t { return SV_PCSkillVal(c.GB, Clamp16(c.Next())); }},
    {"SCENEID", [](ValueContext& c) -> int32_t { return SceneIDValue(c.GB); }},
    {"GSCENE",
     [](ValueContext& c) -> int32_t {
         if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear("GSCENE");
         if (c.GB == nullptr || c.GB->Scene == nullptr || Grabbed_Gear == nullptr) return 0;
         return FindGearScene(Grabbed_Gear, c.GB);
     }},
    {"FACMEM",
     [](ValueContext& c) -> int32_t {
         const int32_t fid = c.Next();
         return HasScene(c, "FACMEM") ? FindFacMem(fid, c.GB, c.GB->Scene) : 0;
     }},
    {"FACSCENE",
     [](ValueContext& c) -> int32_t {
         const int32_t fid = c.Next();
         return HasScene(c, "FACSCENE") ? FindFacScene(fid, c.GB->Scene) : 0;
     }},
    {"HOSTILEFACTIONS",
     [](ValueContext& c) -> int32_t {
         // The word needs a scene, although FindHostileFactions could also start from the source
         // gear.
         if (c.GB == nullptr || c.GB->Scene == nullptr) return 0;
         return FindHostileFactions(c.GB, c.Source);
     }},
    {"REACT",
     [](ValueContext& c) -> int32_t {
         // Without an interaction menu the answer is 0 and I_PC and I_NPC are not used.
         if (IntMenu == nullptr) return 0;
         return ReactionScore(c.GB == nullptr ? nullptr : c.GB->Scene, I_PC, I_NPC);
     }},
    {"SKROLL", SkillRollValue},
    {"PCMEKS", [](ValueContext& c) -> int32_t { return NumPCMeks(c.GB); }},
    {"THREAT",
     [](ValueContext& c) -> int32_t {
         const int32_t level = c.Next();
         const int32_t percent = c.Next();
         return Calculate_Threat_Points(level, percent);
     }},
    {"*",
     [](ValueContext& c) -> int32_t {
         const int32_t a = c.Next();
         const int32_t b = c.Next();
         // The product saturates: 100000 times 100000 answers 2147483647 instead of wrapping.
         return Clamp32(SatMul(a, b));
     }},
    {"WMTHREAT", [](ValueContext& c) -> int32_t { return std::max(c.Next(), (int32_t)4) / 2; }},
    {"REWARD",
     [](ValueContext& c) -> int32_t {
         const int32_t threat = c.Next();
         const int32_t percent = c.Next();
         return Calculate_Reward_Value(c.GB, threat, percent);
     }},
    {"RANGE",
     [](ValueContext& c) -> int32_t {
         const int32_t a = c.Next();
         const int32_t b = c.Next();
         return SV_Range(c.GB, a, b);
     }},
    {"PCSCALE", [](ValueContext& c) -> int32_t { return FindPCScale(c.GB); }},
    {"ESCENE", ElementSceneValue},
};

// A linear search that returns the first row with exactly this word, or null so that EvaluateWord
// can try its next rule.
template <size_t N>
const ValueWordRow* FindRow(const ValueWordRow (&table)[N], const std::string& word) {
    for (const ValueWordRow& row : table) {
        if (row.Word == word) return &row;
    }
    return nullptr;
}

// The rest of the word goes back to the front of the text.
void PutBack(std::string& event, const std::string& rest) { event = rest + " " + event; }

void WarnNotAValue(const std::string& word, GearPtr source, const std::string& rest) {
    // Only warns; the caller still answers its value. The context lines are built from the text
    // after the word, since the word has already been removed.
    DialogMSG("WARNING: Script value " + word + " in " + GearName(source));
    DialogMSG(Make_ErrorMessage_ASL_Context1(rest));
    DialogMSG(Make_ErrorMessage_ASL_Context2(rest));
    DialogMSG(Make_ErrorMessage_ASL_Context3(rest));
}

// Expands a value macro into the text; false when the run was stopped.
bool ExpandValueMacro(std::string& event, const std::string& expansion, GearPtr source, const std::string& word) {
    // Counting expansions lets the run be stopped when a macro keeps expanding into itself.
    if (!CountScriptExpansion(source, word, event)) return false;
    // A cut expansion is reported but still evaluated, so the answer is true here as well.
    if (InitiateMacro(event, expansion)) ReportScriptCut(source, word, event);
    return true;
}

// Rules 1 to 11 of a value word, in order.
int32_t EvaluateWord(const std::string& word, std::string& event, GameBoard* GB, GearPtr source) {
    ValueContext c{event, GB, source};
    std::string expansion;
    // Macros come first, so a macro with the name of a built-in word hides that word.
    if (FindMacro(Value_Macros, word, expansion)) {
        return ExpandValueMacro(event, expansion, source, word) ? c.Next() : 0;
    }
    if (const ValueWordRow* row = FindRow(FIRST_WORDS, word)) return row->Eval(c);
    // A grab word has no value of its own: the expression after it is evaluated with the new gear
    // in place, and ScriptValue puts the old gear back when this level ends.
    if (!word.empty() && Attempt_Gear_Grab(word, event, GB, source)) return c.Next();
    if (const ValueWordRow* row = FindRow(SECOND_WORDS, word)) return row->Eval(c);
    // Must stay ahead of the prefix rules, because substr(1) throws on an empty string.
    if (word.empty()) return 0;

    const char head = word[0];
    const std::string rest = word.substr(1);
    if (head == 'D') {
        // With the rest back in front, the number of sides can be any expression: "D6 3" leaves "6
        // 3", and Next takes the 6. A word starting with D that no earlier rule claimed is read as
        // a die.
        PutBack(event, rest);
        // Fewer than one side is rolled as one side, so D0 does not ask Random for an empty range.
        const int32_t sides = std::max(c.Next(), (int32_t)1);
        return Random(sides) + 1;
    }
    // A one-letter macro can work as a prefix. D was handled above, so a macro named D serves only
    // as a whole word.
    if (FindMacro(Value_Macros, std::string(1, head), expansion)) {
        // The rest goes back before the expansion is placed in front, so it follows the macro's
        // text.
        PutBack(event, rest);
        return ExpandValueMacro(event, expansion, source, word) ? c.Next() : 0;
    }
    // The board prefixes are skipped without a board; such words fall through to the plain number
    // at the end.
    if (GB != nullptr && head == '?') {
        // For "?M2" the rest is "M2" and the team is read from "2". WordValue works on its own
        // copy, so the team can never take words from the script text.
        if (!rest.empty() && rest[0] == 'M') return FindRandomMekID(GB, Clamp16(WordValue(rest.substr(1), GB, source)));
        // A letter other than M is skipped unread and selects the pilot form.
        const std::string team = rest.empty() ? rest : rest.substr(1);
        return FindRandomPilotID(GB, Clamp16(WordValue(team, GB, source)));
    }
    if (GB != nullptr && head == 'T') {
        std::string number = rest;
        // The team is a plain number here, not an expression as it is after "?".
        return NumActiveMasters(GB, Clamp16(ExtractValue(number)));
    }
    if (GB != nullptr && head == '@') {
        const int32_t uid = WordValue(rest, GB, source);
        // 0 is the answer for no gear throughout these routines, so it is not looked up.
        return uid == 0 ? 0 : FindRootUID(GB, uid);
    }
    if (head == '-') {
        PutBack(event, rest);
        // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart; it
        // answers 2147483647. As the operand is an expression, "-D6" is a negated roll.
        return Clamp32(-(int64_t)c.Next());
    }
    // ExtractValue takes what it reads off its argument, so it gets a copy and the word stays
    // whole for the warning.
    std::string number = word;
    const int32_t value = ExtractValue(number);
    // A value of 0 is accepted silently only from the exact word "0"; other text that reads as 0
    // is logged, and 0 is still returned.
    if (value == 0 && word != "0") WarnNotAValue(word, source, event);
    return value;
}

}  // namespace

// Takes one word off the front of event and evaluates it, recursing for its arguments, between a
// push and a pop of Grabbed_Gear. Nothing may return between the two, or the levels above would
// restore the wrong gear.
int32_t ScriptValue(std::string& event, GameBoard* GB, GearPtr source) {
    // Only a call from outside any event and any other value starts a new run. Nested calls must
    // not, or the run's counts would start afresh at each argument.
    if (NestLevel_Of_InvokeEvent == 0 && Old_Grabbed_Gear_StackLevel == 0) BeginScriptRun();
    // Returning ahead of the push keeps the stack level balanced.
    if (ScriptRunStopped()) return 0;
    // Past the last slot the grabbed gear could not be restored: the run
    // stops here instead of recursing on.
    if (Old_Grabbed_Gear_StackLevel > MAX_OLD_GRABBED_GEAR_STACKLEVEL) {
        if (IsDebugBuild()) ErrorMessage_Fork("ScriptValue() Stack Overflow for Grabbed_Gear");
        StopScriptRunWithLine("ERROR: ScriptValue() Stack Overflow for Grabbed_Gear");
        return 0;
    }
    Old_Grabbed_Gear[Old_Grabbed_Gear_StackLevel] = Grabbed_Gear;
    ++Old_Grabbed_Gear_StackLevel;
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear("ScriptValue() push");

    const std::string word = UpCase(ExtractWord(event));
    int32_t result = 0;
    // An empty word is not counted against the run. When the count refuses a word the result stays
    // 0, but the pop below still happens.
    if (word.empty() || CountScriptWord(source, word, event)) result = EvaluateWord(word, event, GB, source);

    // The level points at the next free slot, so it is lowered first to reach the gear pushed
    // above.
    --Old_Grabbed_Gear_StackLevel;
    Grabbed_Gear = Old_Grabbed_Gear[Old_Grabbed_Gear_StackLevel];
    // Cleared so that no old pointer stays behind in the unused part of the stack.
    Old_Grabbed_Gear[Old_Grabbed_Gear_StackLevel] = nullptr;
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear("ScriptValue() pop");
    return result;
}

// ---------------------------------------------------------------------------
// Value routines

int32_t FindRandomMekID(GameBoard* GB, int16_t team) { return UIDOf(RandomOperational(GB, team)); }

int32_t FindRandomPilotID(GameBoard* GB, int16_t team) {
    GearPtr mek = RandomOperational(GB, team);
    // A mecha without a pilot answers 0, the same as no mecha at all.
    return mek == nullptr ? 0 : UIDOf(LocatePilot(mek));
}

int32_t FindRootUID(GameBoard* GB, int32_t uid) {
    GearPtr g = LocateMekByUID(GB, uid);
    return g == nullptr ? 0 : UIDOf(FindRoot(g));
}

int32_t FindFacMem(int32_t fid, GameBoard* GB, GearPtr scene) {
    const auto member = [fid](GearPtr g) {
        return g->G == GG_CHARACTER && NAttValue(g->NA, NAG_PERSONAL, NAS_FACTIONID) == fid;
    };
    int32_t n = scene == nullptr ? 0 : CountInTree(FindRoot(scene), member);
    // The board's list is searched apart from the scene's tree, and the two counts are added.
    if (GB != nullptr) n += CountInTree(GB->Meks, member);
    return n;
}

int32_t FindFacScene(int32_t fid, GearPtr scene) {
    if (scene == nullptr) return 0;
    return CountInTree(FindRoot(scene), [fid](GearPtr g) {
        return g->G == GG_SCENE && NAttValue(g->NA, NAG_PERSONAL, NAS_FACTIONID) == fid;
    });
}

int32_t NumPCMeks(GameBoard* GB) {
    if (GB == nullptr) return 0;
    int32_t n = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        // Looks only at the top level of the board's list and does not ask whether the mecha still
        // works, unlike the random draws above.
        if (GearPresent(g) && g->G == GG_MECHA && TeamOf(g) == 1) ++n;
    }
    return n;
}

int32_t FindPCScale(GameBoard* GB) {
    // The scale comes from the outermost gear, so a pilot sitting in a mecha answers with the
    // mecha's scale.
    GearPtr root = FindRoot(GG_LocatePC(GB));
    return root == nullptr ? 0 : root->Scale;
}

int32_t FindHostileFactions(GameBoard* GB, GearPtr source) {
    // The scene's tree is preferred; the source's tree serves only when the board has no scene.
    GearPtr from = (GB != nullptr && GB->Scene != nullptr) ? GB->Scene : source;
    if (from == nullptr) return 0;
    // Counts factions, not pairs: if A has a negative score toward B and B has none toward A, only
    // A counts. One active military enemy is enough.
    return CountInTree(FindRoot(from), [GB, source](GearPtr g) {
        if (!MilitaryAndActive(g)) return false;
        for (NAttPtr a = g->NA; a != nullptr; a = a->Next) {
            if (a->G != NAG_FACTIONSCORE || a->V >= 0) continue;
            if (MilitaryAndActive(GG_LocateFaction(a->S, GB, source))) return true;
        }
        return false;
    });
}

int32_t Calculate_Threat_Points(int32_t level, int32_t percent) {
    const int64_t l = std::clamp<int32_t>(level, 0, 300);
    // The two formulas nearly meet at the switch: level 41 gives 5175 and level 42 gives 5400. At
    // the top level of 300 the base is 1734000.
    const int64_t base = l < 42 ? 125 * l + 50 : 25 * l * l - 1850 * l + 39000;
    // The percent is multiplied in without dividing by 100, so level 10 at 100 percent gives 1300
    // * 100 = 130000. Calculate_Reward_Value divides its threat by 100.
    return Clamp32(SatMul(base, percent));
}

int32_t Calculate_Reward_Value(GameBoard* GB, int32_t threatLevel, int32_t percent) {
    // The first division drops the remainder before multiplying, so a threat below 100 counts as
    // 0. A threat of 130000 at 100 percent gives 1300.
    int64_t value = SatMul(threatLevel / 100, percent) / 100;
    value = std::max<int64_t>(value, 100);
    // Applied after the minimum of 100, so the least reward with the talent is 125; 1300 becomes
    // 1625.
    if (HasTalent(GG_LocatePC(GB), NAS_BUSINESSSENSE)) value = SatMul(value, 5) / 4;
    return Clamp32(value);
}

int32_t SV_Range(GameBoard* GB, int32_t uid1, int32_t uid2) {
    if (GB == nullptr) return 0;
    GearPtr a = LocateMekByUID(GB, uid1);
    GearPtr b = LocateMekByUID(GB, uid2);
    // Both gears must be on the map to have a distance; otherwise the answer is 0.
    if (a == nullptr || b == nullptr || !OnTheMap(a) || !OnTheMap(b)) return 0;
    return Range(GB, a, b);
}

int32_t SV_PCSkillVal(GameBoard* GB, int16_t skill) {
    if (GB == nullptr) return 0;
    int32_t best = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !GearActive(g)) continue;
        const int16_t team = TeamOf(g);
        if (team != 1 && team != -3) continue;
        GearPtr pilot = LocatePilot(g);
        // The best single pilot counts, not a sum. Since best starts at 0, a negative value is
        // never answered.
        if (pilot != nullptr) best = std::max(best, NAttValue(pilot->NA, NAG_SKILL, skill));
    }
    return best;
}

std::string SceneName(GameBoard* GB, int16_t sceneNumber) {
    // Without a board or scene the answer is this fixed text, not an empty name.
    if (GB == nullptr || GB->Scene == nullptr) return "XXX";
    return GearName(FindActualScene(GB, sceneNumber));
}
