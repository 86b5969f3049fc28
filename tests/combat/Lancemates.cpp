// Lancemates and taunts: the repair task and its walk, repair from a mecha,
// the fuel limit and order, flirting and chatting by roll, the shipped
// taunt lines and messages, and who may speak which taunt, seen or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/aibrain.h"
#include "combat/skilluse.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "script/playwright.h"
#include "tests/combat/aitest.h"
#include "ui/frontend.h"

namespace {

// Drives the decisions of computer-run companions directly and reads the outcome from three
// places: attributes on the gears, the points left in repair kits, and the scripted message log.
// Repair works in two stages, since one call to LancemateUsefulAction stores a task and a later
// call carries it out or walks toward the patient. Social actions and taunts are single calls,
// with queued draws where the result hangs on a roll. The log gathers lines from every call, so it
// is reset before a new count begins.
constexpr int16_t SKILL_MEDICINE = 16;
// A repair task is stored as the negative of its skill number, so -20 in NAS_CONTINUOUSORDERS
// means first aid under way.
constexpr int16_t SKILL_FIRSTAID = 20;
constexpr int16_t SKILL_CONVERSATION = 19;

// Gives each test a board of scale 0 at time 1000 with both global options off. Expected recharge
// times are written as 1000 plus the delay because of that clock.
class Lancemates : public hvtest::AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        gb->Scale = 0;
        scene->V = 0;
        gb->ComTime = 1000;
        // Both options are globals that outlive the fixture, so their values are kept here and put
        // back in TearDown; otherwise one test's choice would leak into the next.
        savedCheat_ = CHEAT_NPCONMECHAWILLREPAIR;
        savedTaunts_ = NO_COMBAT_TAUNTS;
        CHEAT_NPCONMECHAWILLREPAIR = false;
        NO_COMBAT_TAUNTS = false;
        InitAiBrainModule();
    }
    void TearDown() override {
        // The module is closed before the base fixture takes down the board, the reverse of the
        // order in SetUp.
        FinishAiBrainModule();
        CHEAT_NPCONMECHAWILLREPAIR = savedCheat_;
        NO_COMBAT_TAUNTS = savedTaunts_;
        AiTest::TearDown();
    }
    static int32_t Ep(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_EPISODEDATA, slot); }
    static void UID(GearPtr g, int32_t id) { SetNAtt(g->NA, NAG_EPISODEDATA, NAS_UID, id); }
    // Looks only at the direct subcomponents and returns the first body module, or null if there
    // is none. Wounded uses the result at once, so it relies on a walker having a body.
    static GearPtr BodyOf(GearPtr g) {
        for (GearPtr c = g->SubCom; c != nullptr; c = c->Next)
            if (c->G == GG_MODULE && c->S == GS_BODY) return c;
        return nullptr;
    }
    // A wounded character of the player's team with a unique id.
    GearPtr Wounded(int16_t x, int16_t y, int32_t id) {
        GearPtr w = Walker(x, y, 1);
        UID(w, id);
        GearPtr body = BodyOf(w);
        // With this material the structural damage counts as something first aid can mend;
        // TotalRepairableDamage then equals the damage set here.
        SetNAtt(body->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
        SetNAtt(body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 3);
        return w;
    }
    // A first-aid kit of so many points carried by the gear.
    static GearPtr Kit(GearPtr owner, int16_t points) { return Inv(owner, GG_REPAIRFUEL, SKILL_FIRSTAID, points); }
    static std::string Text(const std::string& category, const std::string& key) {
        return I18N_MsgString(category, key);
    }
    // Counts the log lines that contain the text, each line once however often the text occurs in
    // it. An empty text would match every line, so callers need a message that exists.
    int Said(const std::string& text) {
        int n = 0;
        for (const std::string& line : scripted::MessageLog()) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    bool savedCheat_ = false;
    bool savedTaunts_ = false;
};

TEST_F(Lancemates, AMedicChoosesFirstAidAndRepairsWithinThreeTiles) {
    // The medic stands at x = 5, so the ally is 2 tiles away in the first round, within reach, and
    // 15 tiles away in the second.
    for (int16_t allyX : {7, 20}) {
        scripted::Reset();
        GearPtr medic = Walker(5, 5, -3);
        // The offsets keep all ids apart over both rounds: 57 and 70 for the medics, 107 and 120
        // for the allies. The task finds its patient by this id.
        UID(medic, 50 + allyX);
        SetNAtt(medic->NA, NAG_SKILL, SKILL_MEDICINE, 0);
        SetNAtt(medic->NA, NAG_SKILL, SKILL_FIRSTAID, 3);
        Kit(medic, 20);
        GearPtr ally = Wounded(allyX, 5, 100 + allyX);
        // The first call only chooses: it stores the skill and the patient's id and leaves the
        // medic standing.
        LancemateUsefulAction(medic, gb);
        ASSERT_EQ(Ep(medic, NAS_CONTINUOUSORDERS), -SKILL_FIRSTAID) << allyX;
        EXPECT_EQ(Ep(medic, NAS_ATARGET), 100 + allyX);
        EXPECT_EQ(Act(medic, NAS_MOVEACTION), NAV_STOP) << "the task starts at the next decision";
        const int32_t before = TotalRepairableDamage(ally, SKILL_FIRSTAID);
        LancemateUsefulAction(medic, gb);
        const std::string works = ReplaceHash(Text("NPCREPAIR", "UseSkill"), GearName(medic), GearName(ally));
        if (allyX == 7) {
            EXPECT_EQ(Said(works), 1) << "repaired in reach";
            // The damage may stay the same, because an attempt is announced even when it mends
            // nothing.
            EXPECT_LE(TotalRepairableDamage(ally, SKILL_FIRSTAID), before);
        } else {
            EXPECT_EQ(Said(works), 0);
            EXPECT_NE(Act(medic, NAS_MOVEACTION), NAV_STOP) << "walking toward the ally";
        }
        // Both are unlinked before they are freed, so gb->Meks keeps no dangling entry and the
        // next round cannot pick the ally of this one.
        DelinkGear(gb->Meks, medic);
        DelinkGear(gb->Meks, ally);
        DisposeGear(medic);
        DisposeGear(ally);
    }
}

TEST_F(Lancemates, ATargetOffTheMapIsRepairedFromAnyDistance) {
    GearPtr medic = Walker(5, 5, -3);
    SetNAtt(medic->NA, NAG_SKILL, SKILL_FIRSTAID, 3);
    Kit(medic, 20);
    // Coordinates on the board start at 1, so (0, 0) puts the ally off the map.
    GearPtr ally = Wounded(0, 0, 90);
    // The task is written by hand, so the single call below goes straight to the repair without a
    // call that chooses it.
    SetNAtt(medic->NA, NAG_EPISODEDATA, NAS_CONTINUOUSORDERS, -SKILL_FIRSTAID);
    SetNAtt(medic->NA, NAG_EPISODEDATA, NAS_ATARGET, 90);
    LancemateUsefulAction(medic, gb);
    EXPECT_EQ(Said(ReplaceHash(Text("NPCREPAIR", "UseSkill"), GearName(medic), GearName(ally))), 1);
    // Without fuel the task ends and nothing is done.
    scripted::Reset();
    // The kit is the medic's only inventory. The log was emptied just before, so the last check
    // sees only what the second call says.
    DisposeGear(medic->InvCom);
    LancemateUsefulAction(medic, gb);
    EXPECT_EQ(Ep(medic, NAS_CONTINUOUSORDERS), 0);
    EXPECT_TRUE(scripted::MessageLog().empty());
}

TEST_F(Lancemates, ALancemateInAMechaRepairsOnlyWithTheCheat) {
    for (bool cheat : {false, true}) {
        CHEAT_NPCONMECHAWILLREPAIR = cheat;
        Piloted m = Mecha(5, 5, -3);
        UID(m.mek.mecha, 60);
        SetNAtt(m.pilot->NA, NAG_SKILL, SKILL_FIRSTAID, 3);
        Kit(m.pilot, 20);
        Wounded(6, 5, 61);
        LancemateUsefulAction(m.mek.mecha, gb);
        // Skill and kit belong to the pilot, but the order is stored on the mecha, the gear that
        // acts on the board.
        EXPECT_EQ(Ep(m.mek.mecha, NAS_CONTINUOUSORDERS), cheat ? -SKILL_FIRSTAID : 0) << cheat;
    }
}

TEST_F(Lancemates, RepairIsLimitedByTheFuelAndUsesTheMechasFirst) {
    struct Case {
        int16_t mekFuel, pilotFuel, damage;
        int32_t repaired;
        int16_t mekLeft, pilotLeft;  // -1: the kit is used up and gone
    } cases[] = {{4, 3, 9, 7, -1, -1}, {10, 3, 7, 7, 3, 3}};
    for (const Case& c : cases) {
        scripted::Reset();
        Piloted m = Mecha(5, 5, -3);
        // The skill is set high so that the fuel or the damage sets the limit, not a poor roll.
        SetNAtt(m.pilot->NA, NAG_SKILL, SKILL_FIRSTAID, 20);
        GearPtr mekKit = Kit(m.mek.mecha, c.mekFuel);
        GearPtr pilotKit = Kit(m.pilot, c.pilotFuel);
        GearPtr ally = Wounded(6, 5, 70);
        SetNAtt(BodyOf(ally)->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, c.damage);
        ASSERT_EQ(TotalRepairableDamage(ally, SKILL_FIRSTAID), c.damage);
        EXPECT_EQ(AIRepair(gb, m.mek.mecha, ally, -1, SKILL_FIRSTAID), c.repaired);
        // A kit that runs out is removed, so its pointer may no longer be read. The search
        // compares it with the list first, and V is looked at only if the kit is still there.
        EXPECT_EQ(IsFoundAlongTrack(m.mek.mecha->InvCom, mekKit), c.mekLeft >= 0);
        if (c.mekLeft >= 0) {
            EXPECT_EQ(mekKit->V, c.mekLeft);
        }
        EXPECT_EQ(IsFoundAlongTrack(m.pilot->InvCom, pilotKit), c.pilotLeft >= 0);
        if (c.pilotLeft >= 0) {
            EXPECT_EQ(pilotKit->V, c.pilotLeft);
        }
        const std::string works = ReplaceHash(Text("NPCREPAIR", "UseSkill"), GearName(m.mek.mecha), GearName(ally));
        // Both cases mend 7 points, which is why the number in the message can be fixed.
        EXPECT_EQ(Said(works + " " + ReplaceHash(MsgString("NPCREPAIR_Success"), "7")), 1);
        EXPECT_EQ(AIRepair(gb, nullptr, ally, -1, SKILL_FIRSTAID), 0);
    }
}

TEST_F(Lancemates, FlirtingByRoll) {
    // Flirtation untrained with Charm 10 is a d6: 15 = 6+6+3, 16 = 6+6+4.
    struct Case {
        std::vector<int32_t> draws;
        const char* key;
        int32_t morale;
    } cases[] = {{{5, 5, 2}, "Okay", 0}, {{5, 5, 3, 2}, "Good", 0}, {{4}, "Bad", 15}};
    for (const Case& c : cases) {
        scripted::Reset();
        GearPtr npc = Walker(5, 5, -3);
        GearPtr other = Walker(6, 5, 4);
        // The player's reaction score is filed under this character id, which is why it is read
        // back at index 7.
        SetNAtt(other->NA, NAG_PERSONAL, NAS_CID, 7);
        GearPtr player = Walker(9, 9, 1);
        QueueRandomDraws(c.draws);
        NPC_Flirtation(gb, npc, other);
        EXPECT_EQ(Said(ReplaceHash(Text("NPCFLIRT", c.key), PilotName(npc), PilotName(other))), 1) << c.key;
        EXPECT_EQ(NAttValue(npc->NA, NAG_CONDITION, NAS_MORALEDAMAGE), c.morale) << c.key;
        EXPECT_EQ(NAttValue(player->NA, NAG_REACTIONSCORE, 7), std::string(c.key) == "Good" ? 3 : 0) << c.key;
    }
}

TEST_F(Lancemates, AChatWithoutRumoursIsOkay) {
    GearPtr npc = Walker(5, 5, -3);
    GearPtr other = Walker(6, 5, 4);
    ASSERT_GT(SkillValue(npc, SKILL_CONVERSATION), 1);
    // The two draws make 11.
    QueueRandomDraws({5, 4});  // 6 + 5
    NPC_Chatting(gb, npc, other);
    EXPECT_EQ(Said(ReplaceHash(Text("NPCCHAT", "Okay"), PilotName(npc), PilotName(other))), 1);
}

TEST_F(Lancemates, EveryTauntLabelAndMessageHasAText) {
    for (const char* label : {"CHAT_ATTACK", "CHAT_SAFE", "CHAT_EJECT"}) {
        // Each label has 15 heads: one for everybody and one for each sign of seven numbered
        // traits, such as CHAT_SAFE_T3-.
        std::vector<std::string> heads = {std::string(label) + "_ALL"};
        for (int n = 1; n <= 7; ++n) {
            for (const char* sign : {"+", "-"}) heads.push_back(std::string(label) + "_T" + BStr(n) + sign);
        }
        for (const std::string& head : heads) {
            int lines = 0;
            for (SAttPtr s = NPC_CHATTER_STANDARD; s != nullptr; s = s->Next) {
                // The head only has to match the start of the entry, so numbered variants of a
                // line count too. Entries without text do not.
                if (HeadMatchesString(head, s->Info) && !RetrieveAString(s->Info).empty()) ++lines;
            }
            EXPECT_GE(lines, head.find("_ALL") != std::string::npos ? 3 : 1) << head;
        }
    }
    for (const char* key : {"NPCREPAIR_Success", "NPCREPAIR_Failure", "PCREPAIR_FuelUsedUp", "NPCCHAT_Good"}) {
        EXPECT_FALSE(MsgString(key).empty()) << key;
    }
    EXPECT_NE(MsgString("NPCREPAIR_Success").find('#'), std::string::npos);
    EXPECT_NE(MsgString("NPCCHAT_Good").find('#'), std::string::npos);
    // Cleared so that the search for "not found" at the end covers only the lookups that follow.
    Log.Clear();
    for (const auto& [cat, key] : std::vector<std::pair<std::string, std::string>>{
             {"NPCREPAIR", "UseSkill"}, {"NPCFLIRT", "Good"}, {"NPCFLIRT", "Okay"}, {"NPCFLIRT", "Bad"},
             {"NPCCHAT", "Okay"}}) {
        const std::string t = Text(cat, key);
        // #1 and #2 are the places where ReplaceHash puts the two names; a text lacking one would
        // drop that name without any error.
        EXPECT_NE(t.find("#1"), std::string::npos) << cat << "_" << key;
        EXPECT_NE(t.find("#2"), std::string::npos) << cat << "_" << key;
    }
    for (const std::string& line : Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(Lancemates, WhoUsesTheStandardTaunts) {
    struct Case {
        const char* name;
        int32_t cid;
        const char* job;
        const char* label;
        bool spotted, speaks;
    } cases[] = {
        {"no character id, no own lines", 0, "", "CHAT_ATTACK", true, false},
        {"a character id", 9, "", "CHAT_ATTACK", true, true},
        {"an animal", 9, "aNiMaL", "CHAT_ATTACK", true, false},
        {"unseen", 9, "", "CHAT_ATTACK", false, false},
        {"ejecting, unseen, no id", 0, "", "CHAT_EJECT", false, true},
    };
    for (const Case& c : cases) {
        scripted::Reset();
        GearPtr npc = Walker(5, 5, 2);
        SetSAtt(npc->SA, "NAME <Brann>");
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, c.cid);
        if (*c.job != '\0') SetSAtt(npc->SA, std::string("JOB <") + c.job + ">");
        if (c.spotted) Spot(npc, 1);
        NPC_CombatTaunt(gb, npc, c.label);
        EXPECT_EQ(CountMessages("> [Brann]: "), c.speaks ? 1 : 0) << c.name;
        // A silent speaker waits as long as one who spoke, so a refused taunt is not tried again
        // at once.
        EXPECT_EQ(Ep(npc, NAS_CHATTERRECHARGE), 1000 + 250) << "the recharge is set in every case: " << c.name;
    }
    // Own lines are spoken by anyone, the head matching longer names.
    scripted::Reset();
    GearPtr own = Walker(6, 6, 2);
    SetSAtt(own->SA, "NAME <Dorn>");
    // The request asks for CHAT_ATTACK and finds CHAT_ATTACK2. This speaker has no character id,
    // which the standard lines would have required.
    SetSAtt(own->SA, "CHAT_ATTACK2 <Mine alone.>");
    Spot(own, 1);
    NPC_CombatTaunt(gb, own, "CHAT_ATTACK");
    EXPECT_EQ(CountMessages("> [Dorn]: Mine alone."), 1);
}

TEST_F(Lancemates, TauntRechargeAndTheOptionThatSilencesThem) {
    struct Case {
        int16_t charm;
        bool off;
        int32_t recharge;
    } cases[] = {{10, false, 250}, {1, false, 2500}, {10, true, 100000}};
    for (const Case& c : cases) {
        scripted::Reset();
        NO_COMBAT_TAUNTS = c.off;
        GearPtr npc = Walker(5, 5, 2);
        npc->Stat[STAT_CHARM] = c.charm;
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 9);
        Spot(npc, 1);
        // An ejecting speaker is always heard in this setup, so an empty log can only come from
        // the option.
        NPC_CombatTaunt(gb, npc, "CHAT_EJECT");
        EXPECT_EQ(Ep(npc, NAS_CHATTERRECHARGE), 1000 + c.recharge) << c.charm << c.off;
        EXPECT_EQ(scripted::MessageLog().empty(), c.off);
    }
    // In a mecha the recharge belongs to the mecha.
    NO_COMBAT_TAUNTS = false;
    Piloted m = Mecha(10, 10, 2);
    NPC_CombatTaunt(gb, m.mek.mecha, "CHAT_SAFE");
    EXPECT_EQ(Ep(m.mek.mecha, NAS_CHATTERRECHARGE), 1000 + 250);
    // The pilot's own timer stays untouched; code that reads the recharge has to ask the gear on
    // the board.
    EXPECT_EQ(Ep(m.pilot, NAS_CHATTERRECHARGE), 0);
}

TEST_F(Lancemates, SocialPartnersAndRepairTargets) {
    GearPtr npc = Walker(5, 5, -3);
    GearPtr stranger = Walker(7, 7, 3);
    Walker(6, 6, 4);  // an enemy never is
    Walker(8, 8, 1);  // the player's team is never a partner
    EXPECT_EQ(SelectSocialTarget(gb, npc, false), nullptr) << "no character id";
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 3);
    EXPECT_EQ(SelectSocialTarget(gb, npc, false), stranger);
    // Romance type 3 admits anyone.
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE, 0);
    EXPECT_EQ(SelectSocialTarget(gb, npc, true), nullptr);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE, 3);
    EXPECT_EQ(SelectSocialTarget(gb, npc, true), stranger);
    EXPECT_EQ(SelectRepairTarget(gb, npc, SKILL_FIRSTAID), nullptr);
    // The wounded character is on the player's team: never a social partner, but a valid patient.
    // The same wound offers nothing to Medicine.
    GearPtr hurt = Wounded(9, 9, 80);
    EXPECT_EQ(SelectRepairTarget(gb, npc, SKILL_FIRSTAID), hurt);
    EXPECT_EQ(SelectRepairTarget(gb, npc, SKILL_MEDICINE), nullptr);
}

}  // namespace
