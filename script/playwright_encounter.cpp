// Arch-enemies and arch-allies brought into a dynamic encounter: the choice
// of a free character with a mecha, its opening conversation assembled
// from keyed fragments of the chat list, and its skills raised toward the
// player's so that it stays a match.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"

namespace {

bool Absent(GearPtr g) { return !GearPresent(g); }

// Random(n) runs from 0 to n - 1, so R3 gives "1" to "3" and R5 gives "1" to "5". Each call rolls
// again, and the chat list needs an entry for every suffix that can come up.
std::string R3() { return BStr(Random(3) + 1); }
std::string R5() { return BStr(Random(5) + 1); }

// The chat-list entry under the key, as it stands or filled for the gear.
std::string Plain(const std::string& key) { return SAttValue(CHAT_MSG_LIST, key); }
std::string For(const std::string& key, GearPtr g) { return FormatChatStringByGender(Plain(key), g); }

void Set(GearPtr persona, const std::string& key, const std::string& text) {
    SetSAtt(persona->SA, key + " <" + text + ">");
}

GearPtr NewPersona(GearPtr NPC) {
    GearPtr persona = NewGear(nullptr);
    if (persona == nullptr) return nullptr;
    persona->G = GG_PERSONA;
    // The persona carries the character's CID, the same number that PrefixStartScript writes after
    // ForceChat. The two must stay equal.
    persona->S = Clamp16(NAttValue(NPC->NA, NAG_PERSONAL, NAS_CID));
    InitGear(persona);
    return persona;
}

// An absent gear counts as a neutral 0, so IntimidationTarget can compare renown without first
// testing for a player character.
int32_t Trait(GearPtr g, int16_t t) { return GearPresent(g) ? NAttValue(g->NA, NAG_CHARDESCRIPTION, t) : 0; }

// The encounter's start script first forces the conversation with the
// character.  A start script longer than a stored text allows is cut, and
// the cut is reported as a script error rather than passing in silence.
void PrefixStartScript(GearPtr Scene, GearPtr NPC) {
    // The old start script is kept behind the new command: for CID 42 and an old script "X" the
    // result is "ForceChat 42 X". The old text must be read here, before SetSAtt replaces it.
    const std::string script = "ForceChat " + BStr(NAttValue(NPC->NA, NAG_PERSONAL, NAS_CID)) + " " +
                               GearSAttValue(Scene, "Start");
    const std::string line = "Start <" + script + ">";
    // The label and brackets count toward the limit, so the script itself may be at most
    // MAX_TEXT_LENGTH less 8 bytes.
    if (line.size() > MAX_TEXT_LENGTH) {
        ReportScriptError("ERROR: Script text cut to " + BStr(int64_t{MAX_TEXT_LENGTH}) + " bytes. ", Scene,
                          "ENCOUNTER", script);
    }
    SetSAtt(Scene->SA, line);
}

}  // namespace

int16_t IntimidationTarget(GearPtr PC, GearPtr NPC) {
    if (Absent(NPC)) return MINIMUMTV;
    // The target starts from the character's ego and is then shifted by traits. Integer division
    // drops fractions, so a lawful value of 45 adds 4.
    int32_t it = CStat(NPC, STAT_EGO) + BASETV;
    const int32_t l = Trait(NPC, NAS_LAWFUL);
    if (l > 10) it += l / 10;
    const int32_t e = Trait(NPC, NAS_EASYGOING);
    // Values from -15 to 25 change nothing. Beyond that, 60 lowers the target by 2 and -40 raises
    // it by 2.
    if (e > 25) it -= e / 25;
    if (e < -15) it += std::abs(e) / 15;
    // Only the difference in renown matters, and it weighs unevenly: a character 35 points ahead
    // of the player adds 7, one 40 points behind takes off just 2.
    const int32_t d = Trait(NPC, NAS_RENOWNED) - Trait(PC, NAS_RENOWNED);
    if (d > 10) it += d / 5;
    if (d < -15) it -= std::abs(d) / 15;
    return Clamp16(it < MINIMUMTV ? MINIMUMTV : it);
}

std::string TraitMessage(GearPtr NPC, int16_t T) {
    // T is the positive trait number used in the chat keys, while the attribute is stored under
    // its negative. A value from -10 to 10 is too weak to mention and gives an empty string, which
    // GenerateEnemyHook takes as its cue for another opening.
    const int32_t v = Trait(NPC, static_cast<int16_t>(-T));
    std::string key;
    if (v > 10) {
        key = "EHOOK_Trait_" + BStr(T) + "_1_" + R3();
    } else if (v < -10) {
        key = "EHOOK_Trait_" + BStr(T) + "_2_" + R3();
    } else {
        return "";
    }
    // The leading space lets the fragment be appended straight after another one.
    return " " + Plain(key);
}

std::string RelativeMessage(GearPtr Scene, GearPtr PC, GearPtr NPC) {
    std::string key;
    // Two rolls in three speak of the standing between the two, the third of the character's
    // personal reaction to the player.
    if (Random(3) != 1) {
        if (IsArchAlly(Scene, NPC)) {
            key = "EHOOK_AreAllies_";
        } else if (IsArchEnemy(Scene, NPC)) {
            key = "EHOOK_AreEnemies_";
        } else {
            key = "EHOOK_AreNeutral_";
        }
    } else {
        const int16_t r = ReactionScore(Scene, PC, NPC);
        // The first threshold falls between 35 and 84 and the second, rolled separately, between
        // -10 and 19. A score of 85 is therefore sure to give the "Like" text, and one of -10 or
        // less the "Hate" text.
        if (r > Random(50) + 35) {
            key = "EHOOK_Like_";
        } else if (r > Random(30) - 10) {
            key = "EHOOK_Ehhh_";
        } else {
            key = "EHOOK_Hate_";
        }
    }
    return Plain(key + R3());
}

GearPtr GenerateEnemyHook(GearPtr Scene, GearPtr PC, GearPtr NPC, const std::string& hookWords) {
    if (Absent(PC) || Absent(NPC)) return nullptr;
    GearPtr persona = NewPersona(NPC);
    if (persona == nullptr) return nullptr;
    std::string greeting = Plain("EHook_Greeting");
    const int16_t target = IntimidationTarget(PC, NPC);
    SetNAtt(persona->NA, NAG_SCRIPTVAR, 999, target);
    // The second variable follows from the first: a target of 12 stores 600.
    if (target > 0) SetNAtt(persona->NA, NAG_SCRIPTVAR, 1000, 50 * target);

    const int16_t n1 = static_cast<int16_t>(Random(7) + 1);
    std::string msg1 = TraitMessage(NPC, n1);
    if (msg1.empty()) msg1 = RelativeMessage(Scene, PC, NPC);
    int16_t n2 = static_cast<int16_t>(Random(6) + 1);
    // The second roll stops at 6, so that stepping past a clash still lands on a trait from 1 to 7
    // and the two traits always differ.
    if (n2 == n1) ++n2;
    msg1 += TraitMessage(NPC, n2);

    // Hook words are compared in upper case. Each known word opens one more chat option and stores
    // the prompt, result and messages belonging to it; unknown words are ignored.
    std::string words = UpCase(hookWords);
    while (true) {
        const std::string w = ExtractWord(words);
        if (w.empty()) break;
        if (w == "+PCRA") {
            msg1 += " " + For("EHOOK_PCRA_" + R5(), NPC);
            greeting += " AddChat 2";
            Set(persona, "prompt2", For("EHOOK_P_2_" + R5(), PC));
            Set(persona, "result2", Plain("EHOOK_R_2"));
            Set(persona, "msg3", For("EHOOK_Msg3_" + R5(), NPC));
        } else if (w == "+ECRA") {
            greeting += " AddChat 3";
            Set(persona, "prompt3", For("EHOOK_P_3_" + R5(), PC));
            Set(persona, "result3", For("EHOOK_R_3", PC));
            Set(persona, "msg4", For("EHOOK_Msg4_" + R5(), PC));
            Set(persona, "msg5", For("EHOOK_Msg5", NPC));
        }
    }
    // The greeting and first message are stored after the loop because the hook words add to both.
    Set(persona, "greeting", greeting);
    Set(persona, "msg1", FormatChatStringByGender(msg1, NPC));
    Set(persona, "msg2", For("EHOOK_Msg2_" + R5(), PC));
    Set(persona, "prompt1", For("EHOOK_P_1_" + R5(), PC));
    Set(persona, "result1", Plain("EHook_R_1"));
    return persona;
}

GearPtr GenerateAllyHook(GearPtr /*Scene*/, GearPtr /*PC*/, GearPtr NPC) {
    if (Absent(NPC)) return nullptr;
    GearPtr persona = NewPersona(NPC);
    if (persona == nullptr) return nullptr;
    Set(persona, "greeting", Plain("AHOOK_Greeting"));
    Set(persona, "result1", Plain("AHOOK_R_1"));
    Set(persona, "Msg1", For("AHOOK_MSG1_" + R3(), NPC));
    Set(persona, "Msg2", For("AHOOK_MSG2_" + R3(), NPC));
    Set(persona, "Prompt1", For("AHOOK_P_1_" + R5(), NPC));
    return persona;
}

void SkillCheater(GearPtr PC, GearPtr NPC) {
    if (Absent(PC) || Absent(NPC)) return;
    for (int16_t s = 1; s <= 10; ++s) {
        // Each of the ten skills gets at most one raise of 1 to 3 points, so a character far
        // behind the player comes closer without catching up. The points are added to the
        // character itself and build up over repeated calls.
        if (SkillValue(NPC, s) < SkillValue(PC, s)) AddNAtt(NPC->NA, NAG_SKILL, s, Random(3) + 1);
    }
    for (int16_t s : SKILLS_TO_CHEAT) {
        if (SkillValue(NPC, s) < RollStep(2)) AddNAtt(NPC->NA, NAG_SKILL, s, 1);
    }
}

void AddArchEnemyToScene(GearPtr Adv, GearPtr Scene, GearPtr PC, const std::string& Desc) {
    if (Absent(Scene)) return;
    std::string words = Desc;
    std::string hookWords;
    // The search runs without a plot or a board, so only the adventure's own tree is looked
    // through. Words starting with '+' go to the conversation; the others narrow the search.
    std::string search = "!G HASMECHA NOPLOT";
    while (true) {
        const std::string w = ExtractWord(words);
        if (w.empty()) break;
        (w[0] == '+' ? hookWords : search) += " " + w;
    }
    GearPtr NPC = CharacterSearch(Adv, nullptr, search, nullptr);
    if (NPC == nullptr) return;
    // This must come before the insertion, since it reads the character's old parent and team to
    // record where it came from.
    DelinkNPCForEncounter(NPC);
    InsertNPCIntoDynamicScene(NPC, Scene, NAV_DEFENEMYTEAM);
    // The hook is built before the relationship is written, so its opening reflects the standing
    // the two had until now. Without a hook the character still joins the scene.
    if (GearPtr hook = GenerateEnemyHook(Scene, PC, NPC, hookWords)) InsertSubCom(Scene, hook);
    if (!IsArchEnemy(Adv, NPC)) SetNAtt(NPC->NA, NAG_RELATIONSHIP, 0, NAV_ARCHENEMY);
    PrefixStartScript(Scene, NPC);
    SkillCheater(PC, NPC);
}

void AddArchAllyToScene(GearPtr Adv, GearPtr Scene, GearPtr PC) {
    if (Absent(Scene)) return;
    GearPtr NPC = CharacterSearch(Adv, nullptr, ALLYSEARCH, nullptr);
    if (NPC == nullptr) return;
    DelinkNPCForEncounter(NPC);
    // CreateTeam picks an id of its own, replaced here by the fixed -1 under which the character
    // is inserted below.
    if (GearPtr team = CreateTeam(Scene, "ALLY SD")) team->S = -1;
    if (GearPtr playerTeam = LocateTeam(Scene, NAV_DEFPLAYERTEAM)) {
        // CreateTeam made the new team friendly to the player's team; this sets the same reaction
        // in the other direction.
        SetNAtt(playerTeam->NA, NAG_SIDEREACTION, -1, NAV_AREALLIES);
    }
    InsertNPCIntoDynamicScene(NPC, Scene, -1);
    if (GearPtr hook = GenerateAllyHook(Scene, PC, NPC)) InsertSubCom(Scene, hook);
    PrefixStartScript(Scene, NPC);
    SkillCheater(PC, NPC);
}
