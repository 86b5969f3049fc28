// The victory record: the hero's character sheet, the adventure's history
// and the player's mecha, written into the user folder and paged.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/keys.h"

namespace {

// The record as it is built, line by line.
struct Record {
    SAttPtr List = nullptr;
    // Keeps the end of the list at hand for StoreSAttAfter, so lines stay in the order they were
    // added. The record does not free its list; ProcessVictory does.
    SAttPtr Tail = nullptr;
    void Add(const std::string& line) { StoreSAttAfter(List, Tail, line); }
    void Blank() { Add(" "); }
};

// Each gear of the sibling list with its description, then what it carries
// and holds; the pilots inside cockpits are not listed.
void AddGearList(Record& r, GameBoard* GB, GearPtr list, const std::string& indent, const std::string& mark) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // Skips the gear together with all it holds.
        if (g->G <= GG_DISPOSEGEAR) continue;
        // A gear of this kind gets no line of its own, but its contents are still listed below.
        if (g->G != GG_ABSOLUTELYNOTHING) {
            r.Add(indent + mark + GearName(g));
            const std::string desc = ExtendedDescription(GB, g);
            if (!desc.empty()) r.Add(indent + " " + desc);
        }
        if (g->G != GG_COCKPIT) {
            // Each level indents by two more spaces; "+" marks inventory and ">" marks
            // subcomponents.
            AddGearList(r, GB, g->InvCom, indent + "  ", "+");
            AddGearList(r, GB, g->SubCom, indent + "  ", ">");
        }
    }
}

std::string StatLine(GearPtr pc, int16_t i) {
    std::string name = I18N_Name("StatName", StatName[i]);
    while (WidthMBCharStr(name) < 20) name += ' ';
    // Three stat points make one rank, rounded up: 1 to 3 give 1, 4 to 6 give 2, and 13 gives 5.
    // The limits below keep the message key within STATRANK0 to STATRANK7, so 19 and above share
    // the top rank.
    int32_t rank = (int32_t{pc->Stat[i]} + 2) / 3;
    if (rank > 7) rank = 7;
    if (rank < 0) rank = 0;
    return name + BStr(pc->Stat[i]) + "  (" + MsgString("STATRANK" + BStr(rank)) + ")";
}

void AddCharacterSheet(Record& r, GameBoard* GB, GearPtr pc) {
    r.Add(GearName(pc));
    r.Add(JobAgeGenderDesc(pc));
    r.Add(TimeString(GB->ComTime));
    r.Blank();
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) r.Add(StatLine(pc, i));
    r.Blank();
    const int32_t total = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP);
    r.Add(MsgString("INFO_XP") + " " + BStr(total));
    // Subtracted in 64 bits so that extreme totals cannot overflow.
    r.Add(MsgString("INFO_XPLeft") + " " + BStr(int64_t{total} - NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SPENTXP)));
    r.Add(MsgString("INFO_Credits") + " " + BStr(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS)));
    GearPtr faction = GG_LocateFaction(NAttValue(pc->NA, NAG_PERSONAL, NAS_FACTIONID), GB, nullptr);
    // Without a faction both the line and its blank line are left out.
    if (faction != nullptr) {
        r.Add(ReplaceHash(I18N_MsgString("ProcessVictory", "History_Faction"), GearName(faction),
                          PCRankName(GB, nullptr)));
        r.Blank();
    }
    for (int16_t t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) {
        // Traits are stored under negative numbers: trait 1 is read from -1.
        const int32_t v = NAttValue(pc->NA, NAG_CHARDESCRIPTION, static_cast<int16_t>(-t));
        if (v == 0) continue;
        // The signed value picks the description, while the number is printed without its sign, so
        // -30 shows as 30. The 64-bit abs also copes with the lowest 32-bit value.
        r.Add(ReplaceHash(I18N_MsgString("ProcessVictory", "History_Traits"),
                          PersonalityTraitDesc(t, Clamp16(v), true), BStr(std::abs(int64_t{v}))));
    }
    r.Blank();
    bool anyTalent = false;
    for (int16_t t = 1; t <= NUMTALENT; ++t) {
        if (!HasTalent(pc, t)) continue;
        anyTalent = true;
        r.Add(MsgString("TALENT" + BStr(t)));
        r.Add("  " + MsgString("TALENTDESC" + BStr(t)));
    }
    // The blank line closes the talent block only if something was listed.
    if (anyTalent) r.Blank();
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        const int32_t level = NAttValue(pc->NA, NAG_SKILL, s);
        if (level <= 0) continue;
        // Prints both the stored level and the value SkillValue works out for this character.
        r.Add(ReplaceHash(I18N_MsgString("ProcessVictory", "History_Skills"), I18N_Name("SkillMan", SKILLMAN[s].Name),
                          BStr(level), BStr(SkillValue(pc, s))));
    }
    r.Blank();
    AddGearList(r, GB, pc->InvCom, "  ", "+");
    AddGearList(r, GB, pc->SubCom, "  ", ">");
    r.Blank();
}

}  // namespace

void ProcessVictory(GameBoard* GB) {
    DialogMSG(MsgString("HISTORY_AnnounceVictory"));
    EndOfGameMoreKey();
    // The announcement and the pause above happen even without a board; the record needs one.
    if (GB == nullptr) return;
    Record r;
    // LocatePilot turns the gear found into the character, since the sheet reads stats, skills and
    // experience from it. If there is none, the sheet is left out and the file is named "out".
    GearPtr pc = LocatePilot(GG_LocatePC(GB));
    if (pc != nullptr) AddCharacterSheet(r, GB, pc);
    // Only an adventure is marked won: a lone scene keeps its number.
    GearPtr adventure = GB->Scene != nullptr ? FindRoot(GB->Scene) : nullptr;
    if (adventure != nullptr && adventure->G == GG_ADVENTURE) {
        adventure->S = 1;
        for (SAttPtr s = adventure->SA; s != nullptr; s = s->Next) {
            // Takes any attribute whose first seven letters are HISTORY in either case, so
            // numbered labels match too, in the order they are stored.
            if (UpCase(s->Info.substr(0, 7)) == "HISTORY") r.Add(RetrieveAString(s->Info));
        }
    }
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        // Only mecha standing directly in the board's list for the player's team are written; what
        // they carry comes from AddGearList.
        if (g->G <= GG_DISPOSEGEAR || g->G != GG_MECHA || NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) != NAV_DEFPLAYERTEAM)
            continue;
        r.Add(FullGearName(g));
        AddGearList(r, GB, g->InvCom, "  ", "+");
        AddGearList(r, GB, g->SubCom, "  ", ">");
        r.Blank();
    }
    // The file goes through a temporary file renamed over an earlier
    // record; a failed write keeps that record and logs its ERROR line.
    const std::string name = pc != nullptr ? TextEncode(GearName(pc)) : std::string("out");
    SaveStringList(CONFIG_DIRECTORY + name + ".txt", r.List);
    // Set before paging, because the redraw routine handed to MoreText is given no board here.
    ASRD_GameBoard = GB;
    MoreText(r.List, 1, ArenaScriptRedraw);
    // The list must live until the pager returns, as both the file and the pager read it.
    DisposeSAtt(r.List);
}
