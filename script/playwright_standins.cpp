// Least forms of the team and casting routines that encounters and the
// gear-moving commands call, until plot matching and scene elements are
// built in full: team descriptions and new teams by description, the
// random search for a character by description, and taking a character out
// of its scene for an encounter.  The full routines replace this file.
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"

namespace {

// The plain words of the description; the "!" words go to relative ("!G"
// and "!L..." stand alone, every other one takes the next word along).
std::string SplitCriteria(std::string desc, std::string& relative) {
    std::string plain;
    relative.clear();
    while (true) {
        std::string word = ExtractWord(desc);
        if (word.empty()) break;
        if (word[0] == '!') {
            relative += " " + word;
            // The letter after "!" decides whether an argument follows. The size test guards a
            // lone "!", which has no such letter and takes the next word along.
            const char second = word.size() > 1 ? static_cast<char>(UpCase(word.substr(1, 1))[0]) : '\0';
            if (second != 'G' && second != 'L') relative += " " + ExtractWord(desc);
        } else {
            plain += " " + word;
        }
    }
    return plain;
}

std::string CandidateDesc(GearPtr adventure, GearPtr npc) {
    std::string desc = NPCTraitDesc(npc);
    if (IsArchEnemy(adventure, npc)) desc += " ARCHENEMY";
    if (NAttValue(npc->NA, NAG_RELATIONSHIP, 0) == NAV_LOVER) desc += " LOVER";
    if (NAttValue(npc->NA, NAG_RELATIONSHIP, 0) == NAV_FAMILY) desc += " FAMILY";
    if (IsArchAlly(adventure, npc)) desc += " ARCHALLY";
    // Exactly one of the two words is added, so a search for NOPLOT, as AddArchEnemyToScene makes,
    // leaves out characters already bound to a plot.
    desc += FindPersonaPlot(adventure, static_cast<int16_t>(NAttValue(npc->NA, NAG_PERSONAL, NAS_CID))) != nullptr
                ? " YESPLOT"
                : " NOPLOT";
    return desc;
}

bool Candidate(GearPtr adventure, GearPtr g, const std::string& plain, bool lancemates) {
    if (g->G != GG_CHARACTER || NAttValue(g->NA, NAG_PERSONAL, NAS_CID) == 0) return false;
    // The flag must match exactly: a search for lancemates finds no one else, and any other search
    // never takes a lancemate.
    if ((NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_LANCEMATETEAM) != lancemates) return false;
    if (UpCase(GearSAttValue(g, "JOB")) == "ANIMAL") return false;
    return PartMatchesCriteria(CandidateDesc(adventure, g), plain);
}

// Counts the candidates of the list and below; with pick > 0 answers the
// candidate at which the count reaches pick.
GearPtr WalkCandidates(GearPtr adventure, GearPtr list, const std::string& plain, bool lancemates, int32_t& count,
                       int32_t pick) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // The count rises only for fitting gears and is at least 1 when compared, so a pick of 0
        // counts everything and answers nothing.
        if (Candidate(adventure, g, plain, lancemates) && ++count == pick) return g;
        if (GearPtr f = WalkCandidates(adventure, g->InvCom, plain, lancemates, count, pick)) return f;
        if (GearPtr f = WalkCandidates(adventure, g->SubCom, plain, lancemates, count, pick)) return f;
    }
    return nullptr;
}

GearPtr WalkAll(GearPtr adventure, GameBoard* GB, const std::string& plain, const std::string& relative,
                int32_t& count, int32_t pick) {
    // One count runs on through all the lists, so the candidates are numbered across inventory,
    // components and board. Both passes of CharacterSearch must walk in this same order.
    const bool lancemates = AStringHasBString(relative, "!LANCEMATE");
    const bool inventory = AStringHasBString(relative, "!G");
    if (inventory) {
        if (GearPtr f = WalkCandidates(adventure, adventure->InvCom, plain, lancemates, count, pick)) return f;
    }
    if (GearPtr f = WalkCandidates(adventure, adventure->SubCom, plain, lancemates, count, pick)) return f;
    if (GB != nullptr) return WalkCandidates(adventure, GB->Meks, plain, lancemates, count, pick);
    return nullptr;
}

}  // namespace

std::string TeamDescription(GearPtr Scene, GearPtr Team) {
    if (!GearPresent(Team)) return "";
    std::string desc;
    // Hostility is tested first, and a neutral team gets neither word. CreateTeam understands the
    // same side and order words.
    if (AreEnemies(Scene, Team->S, NAV_DEFPLAYERTEAM)) {
        desc += " enemy";
    } else if (AreAllies(Scene, Team->S, NAV_DEFPLAYERTEAM)) {
        desc += " ally";
    }
    const int16_t orders = Team->Stat[STAT_TEAMORDERS];
    desc += " ";
    // Orders outside the label table are left out instead of being read past its end.
    if (orders >= 0 && orders <= NUMAITYPES) desc += AI_TYPE_LABEL[orders];
    if (Team->Stat[STAT_WANDERMON] > 0) desc += " wmon";
    return desc;
}

GearPtr CreateTeam(GearPtr Scene, const std::string& desc) {
    if (!GearPresent(Scene)) return nullptr;
    const int32_t id = NewTeamID(Scene);
    GearPtr team = AddGear(Scene->SubCom, Scene);
    if (team == nullptr) return nullptr;
    team->G = GG_TEAM;
    team->S = Clamp16(id);
    // Upper case lets the words written by TeamDescription match. Words that name neither a side
    // nor an order label are ignored.
    std::string words = UpCase(desc);
    while (true) {
        const std::string w = ExtractWord(words);
        if (w.empty()) break;
        // The reaction is set on the new team alone. A caller that needs it both ways must set the
        // player's team itself, as AddArchAllyToScene does.
        if (w == "ENEMY") SetNAtt(team->NA, NAG_SIDEREACTION, NAV_DEFPLAYERTEAM, NAV_AREENEMIES);
        if (w == "ALLY") SetNAtt(team->NA, NAG_SIDEREACTION, NAV_DEFPLAYERTEAM, NAV_AREALLIES);
        for (int16_t t = 0; t <= NUMAITYPES; ++t) {
            if (w == AI_TYPE_LABEL[t]) team->Stat[STAT_TEAMORDERS] = t;
        }
    }
    return team;
}

GearPtr CharacterSearch(GearPtr Adventure, GearPtr /*Plot*/, const std::string& desc, GameBoard* GB) {
    // Starting from the root lets a caller pass any gear inside the adventure.
    GearPtr adventure = FindRoot(Adventure);
    if (!GearPresent(adventure)) return nullptr;
    std::string relative;
    const std::string plain = SplitCriteria(UpCase(desc), relative);
    int32_t count = 0;
    WalkAll(adventure, GB, plain, relative, count, 0);
    if (count <= 0) return nullptr;
    const int32_t pick = Random(count) + 1;
    int32_t seen = 0;
    // The second walk starts from a fresh count and stops at the pick: with 3 candidates and a
    // roll of 1, it answers the second.
    return WalkAll(adventure, GB, plain, relative, seen, pick);
}

void DelinkNPCForEncounter(GearPtr NPC) {
    if (!GearPresent(NPC)) return;
    // The nearest enclosing scene is looked for, since the character may sit several levels below
    // it.
    GearPtr scene = NPC->Parent;
    while (scene != nullptr && scene->G != GG_SCENE) scene = scene->Parent;
    if (scene != nullptr) {
        // Home and team must be recorded before StripNAtt, which removes the location data that
        // the team is looked up by.
        SetNAtt(NPC->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, scene->S);
        GearPtr team = LocateTeam(scene, NAttValue(NPC->NA, NAG_LOCATION, NAS_TEAM));
        SetSAtt(NPC->SA, "TEAMDATA <" + TeamDescription(scene, team) + ">");
    } else {
        // A home of -1 records that the character was in no scene.
        SetNAtt(NPC->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, -1);
    }
    StripNAtt(NPC, NAG_LOCATION);
    // A character without a parent hangs in no child list, so there is nothing to unlink.
    if (NPC->Parent == nullptr) return;
    if (IsSubCom(NPC)) {
        // The gear is unlinked from whichever of the parent's two lists holds it. Afterwards no
        // parent owns it, so the caller must insert it somewhere, as both encounter routines do
        // next.
        DelinkGear(NPC->Parent->SubCom, NPC);
    } else if (IsInvCom(NPC)) {
        DelinkGear(NPC->Parent->InvCom, NPC);
    }
}
