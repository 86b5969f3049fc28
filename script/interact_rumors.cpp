// Rumours: the finished lines an NPC can pass on in a conversation.
#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"

namespace {

// Gathers the lines an NPC could tell by walking the board's gears, the scene and the adventure's
// plots, stories and factions. One RumorSearch travels through the whole walk: ExtractData judges
// a single gear, the list walkers feed it, and Add appends each finished line to List. Trait hints
// and lead-ins are drawn at random, so two lists built from the same board can differ.
struct RumorSearch {
    GameBoard* GB;
    GearPtr PC;
    GearPtr NPC;
    SAttPtr List = nullptr;
};

// Placeholders are filled here for the telling NPC, so the stored lines are ready to be spoken.
void Add(RumorSearch& r, const std::string& line) { StoreSAtt(r.List, FormatChatStringByGender(line, r.NPC)); }

std::string LeadIn() { return MadLibString(RLI_LIST); }

std::string TraitDesc(GearPtr g, int16_t t) {
    return PersonalityTraitDesc(t, Clamp16(NAttValue(g->NA, NAG_CHARDESCRIPTION, -t)), true);
}

GearPtr SceneOfBoard(const RumorSearch& r) { return r.GB == nullptr ? nullptr : r.GB->Scene; }

void ExtractData(RumorSearch& r, GearPtr p) {
    if (!GearPresent(p)) return;
    // A missing NPC is null and so matches no gear that gets this far.
    if (p == r.NPC) {
        // The NPC's own "RUMOR" is never told: only whom it works for.
        GearPtr faction = SeekFaction(SceneOfBoard(r), Clamp16(NAttValue(p->NA, NAG_PERSONAL, NAS_FACTIONID)));
        if (faction != nullptr) {
            const std::string opening = SAttValue(CHAT_MSG_LIST, "TRAITCHAT_Lead" + BStr(Random(7) + 1));
            Add(r, ReplaceHash(I18N_MsgString("CreateRumorList_RUMOR_Membership"), GearName(faction), opening));
        }
        return;
    }
    const std::string rumor = GearSAttValue(p, "RUMOR");
    if (!rumor.empty()) Add(r, ReplaceHash(I18N_MsgString("CreateRumorList_ExtractData_Series"), LeadIn(), rumor));
    if (p->G == GG_CHARACTER) {
        // One of the seven traits is drawn per visit, and a hint follows only if it is not 0: a
        // character with two traits set gives one in 2 of 7 visits.
        const int16_t t = static_cast<int16_t>(Random(7) + 1);
        if (NAttValue(p->NA, NAG_CHARDESCRIPTION, -t) != 0) {
            // The player is addressed directly, so this pattern takes no name.
            if (p == r.PC) {
                Add(r, ReplaceHash(I18N_MsgString("CREATERUMORLIST_YOUARE1"), TraitDesc(p, t), LeadIn()));
            } else {
                Add(r, ReplaceHash(I18N_MsgString("CREATERUMORLIST_YOUARE2"), GearName(p), TraitDesc(p, t), LeadIn()));
            }
        }
        // The persona goes through the same routine, which collects a "RUMOR" kept there instead
        // of on the character.
        if (GearPtr persona = SeekPersona(r.GB, NAttValue(p->NA, NAG_PERSONAL, NAS_CID))) ExtractData(r, persona);
    } else if (p->G == GG_SCENE) {
        // The scene's faction is the one tied to the place, told in addition to the scene's own
        // rumour.
        GearPtr faction = SeekFaction(SceneOfBoard(r), Clamp16(NAttValue(p->NA, NAG_PERSONAL, NAS_FACTIONID)));
        if (faction != nullptr) {
            Add(r, ReplaceHash(I18N_MsgString("CREATERUMORLIST_RUMOR_TownFac"), GearName(faction), LeadIn()));
        }
    } else if (p->G == GG_FACTION) {
        // An inactive faction yields this notice in place of a trait hint.
        if (FactionIsInactive(p)) {
            Add(r, ReplaceHash(I18N_MsgString("FACTION_IS_INACTIVE"), GearName(p), LeadIn()));
        } else {
            const int16_t t = static_cast<int16_t>(Random(7) + 1);
            if (NAttValue(p->NA, NAG_CHARDESCRIPTION, -t) != 0) {
                Add(r, ReplaceHash(I18N_MsgString("CREATERUMORLIST_YOUARE3"), GearName(p), TraitDesc(p, t), LeadIn()));
            }
        }
    }
}

void ExtractList(RumorSearch& r, GearPtr list) {
    // Follows siblings only; components and inventories are not entered, so the caller passes each
    // list itself.
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g)) ExtractData(r, g);
    }
}

void CheckTrackForRumors(RumorSearch& r, GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_PLOT) {
            // A plot counts only when it is in use on this board, and its contents are not
            // searched.
            if (PlotUsedHere(g, r.GB)) ExtractData(r, g);
        } else if (g->G == GG_STORY || g->G == GG_FACTION) {
            ExtractData(r, g);
            // Stories and factions can hold further plots in their inventory, so the same test is
            // repeated one level down.
            CheckTrackForRumors(r, g->InvCom);
        }
    }
}

}  // namespace

SAttPtr CreateRumorList(GameBoard* GB, GearPtr pc, GearPtr npc) {
    // Absent gears become null, so the later comparisons and the formatting need only deal with
    // one form of absence.
    RumorSearch r{GB, GearPresent(pc) ? pc : nullptr, GearPresent(npc) ? npc : nullptr};
    if (GB == nullptr) return nullptr;
    ExtractList(r, GB->Meks);
    GearPtr scene = GB->Scene;
    if (GearPresent(scene)) {
        ExtractData(r, scene);
        ExtractList(r, scene->SubCom);
        ExtractList(r, scene->InvCom);
        GearPtr root = FindRoot(scene);
        // The wider news needs an adventure at the root and a scene whose "TYPE" does not contain
        // "ISOLATED"; local rumours have been collected by then either way.
        if (root->G == GG_ADVENTURE && !AStringHasBString(GearSAttValue(scene, "TYPE"), "ISOLATED")) {
            CheckTrackForRumors(r, root->InvCom);
        }
    }
    return r.List;
}
