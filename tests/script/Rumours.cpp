// Rumours: which gears' lines an NPC can pass on, in which order, and what
// an isolated scene, a plot used elsewhere, stories, factions and the NPC's
// own rumour give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"

namespace {

using hvtest::AddBare;

// Builds an adventure by hand, with one source of rumours of each kind, and puts three people on a
// board whose scene belongs to it. CreateRumorList goes from the people on the board to the scene
// and then along the adventure's inventory, so the order in which SetUp adds things is the order
// of the expected lines.
class Rumours : public ::testing::Test {
protected:
    void SetUp() override {
        // The message list is global; the old one is put back in TearDown so that other tests find
        // it unchanged.
        savedMessages = I18N_MESSAGES_SATT;
        I18N_MESSAGES_SATT = ReadStringList(
            "header\nCreateRumorList_ExtractData_Series <#1 #2>\nCREATERUMORLIST_YOUARE1 <You are #1.>\n"
            "CREATERUMORLIST_YOUARE2 <#1 is #2.>\nCREATERUMORLIST_RUMOR_TownFac <#1 runs this town.>\n"
            "FACTION_IS_INACTIVE <#1 is gone.>\nCREATERUMORLIST_YOUARE3 <#1 is #2.>\n"
            "CreateRumorList_RUMOR_Membership <I work for #1. #2>\n");
        // Frees the current chatter lists before their pointers are overwritten below.
        FreeChatterLists();
        // One lead-in for rumours, and the same "Well." for all traits, keep the lines fixed
        // whichever entry is used.
        RLI_LIST = ReadStringList("header\nRumour:\n");
        CHAT_MSG_LIST = ReadStringList("header\nTRAITCHAT_Lead1 <Well.>\nTRAITCHAT_Lead2 <Well.>\n"
                                       "TRAITCHAT_Lead3 <Well.>\nTRAITCHAT_Lead4 <Well.>\nTRAITCHAT_Lead5 <Well.>\n"
                                       "TRAITCHAT_Lead6 <Well.>\nTRAITCHAT_Lead7 <Well.>\n");

        adventure = NewGear(nullptr);
        adventure->G = GG_ADVENTURE;
        scene = AddBare(adventure->SubCom, adventure, GG_SCENE, 1);
        SetSAtt(scene->SA, "TYPE <TOWN>");
        SetSAtt(scene->SA, "RUMOR <scene tale>");
        // No one on the board has the id 99, so this plot must stay silent. The near plot uses 7,
        // the warden's id, and is heard.
        GearPtr far = Plot(99, "far plot");
        (void)far;
        Plot(7, "near plot");
        GearPtr story = AddBare(adventure->InvCom, adventure, GG_STORY);
        SetSAtt(story->SA, "RUMOR <story tale>");
        guard = AddBare(adventure->InvCom, adventure, GG_FACTION, 3);
        SetSAtt(guard->SA, "name <Harbor Guard>");
        SetSAtt(guard->SA, "RUMOR <guard tale>");
        GearPtr gone = AddBare(adventure->InvCom, adventure, GG_FACTION, 4);
        SetSAtt(gone->SA, "name <Old Guild>");
        // An inactive faction yields the "is gone" line.
        SetSAtt(gone->SA, "TYPE <Inactive>");

        gb = NewMap();
        gb->Scene = scene;
        npc = Person(7, "Warden", "my own secret");
        // Makes the warden a member of the Harbor Guard, which gives the first line of the list.
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
        sailor = Person(12, "Sailor", "sailor tale");
        pc = Person(0, "Player", "");
    }
    void TearDown() override {
        // The scene belongs to the adventure, which is disposed of separately. Unhooking it first
        // keeps the board from having a say in its disposal.
        gb->Scene = nullptr;
        DisposeMap(gb);
        DisposeGear(adventure);
        FreeChatterLists();
        DisposeSAtt(I18N_MESSAGES_SATT);
        I18N_MESSAGES_SATT = savedMessages;
    }
    GearPtr Plot(int16_t cid, const std::string& rumor) {
        GearPtr p = AddBare(adventure->InvCom, adventure, GG_PLOT);
        // The id in Stat[1] and the kind C in ELEMENT1 belong together: they make element 1 the
        // character with this id.
        p->Stat[1] = cid;
        SetSAtt(p->SA, "ELEMENT1 <C>");
        SetSAtt(p->SA, "RUMOR <" + rumor + ">");
        return p;
    }
    GearPtr Person(int32_t cid, const std::string& name, const std::string& rumor) {
        GearPtr c = AddBare(gb->Meks, nullptr, GG_CHARACTER);
        SetSAtt(c->SA, "name <" + name + ">");
        // An id of 0 or an empty rumour adds no attribute, so the player on the board has no
        // rumour to offer.
        if (cid != 0) SetNAtt(c->NA, NAG_PERSONAL, NAS_CID, cid);
        if (!rumor.empty()) SetSAtt(c->SA, "RUMOR <" + rumor + ">");
        return c;
    }
    std::vector<std::string> Lines() {
        // The list belongs to the caller. The texts are copied out before it is disposed of, so
        // the tests can compare plain strings.
        SAttPtr list = CreateRumorList(gb, pc, npc);
        std::vector<std::string> lines;
        for (SAttPtr l = list; l != nullptr; l = l->Next) lines.push_back(l->Info);
        DisposeSAtt(list);
        return lines;
    }
    using Lines_t = std::vector<std::string>;
    SAtt* savedMessages = nullptr;
    GearPtr adventure = nullptr;
    GearPtr scene = nullptr;
    GearPtr guard = nullptr;
    GameBoard* gb = nullptr;
    GearPtr npc = nullptr;
    GearPtr sailor = nullptr;
    GearPtr pc = nullptr;
};

TEST_F(Rumours, TheBoardTheSceneAndTheRunningTracksInOrder) {
    // The membership template has two gaps: #1 takes the faction's name and #2 the lead "Well.".
    // The other rumours get the "Rumour:" lead-in, while the line about the inactive faction
    // stands by itself.
    EXPECT_EQ(Lines(), (Lines_t{"I work for Harbor Guard. Well.", "Rumour: sailor tale", "Rumour: scene tale",
                                "Rumour: near plot", "Rumour: story tale", "Rumour: guard tale", "Old Guild is gone."}))
        << "the far plot has no element here; the NPC's own rumour is never told";
}

TEST_F(Rumours, AnIsolatedSceneKeepsToItself) {
    // The word is recognised in any mix of case. The lines from the adventure's inventory drop
    // out, while those from the people on the board and the scene itself remain.
    SetSAtt(scene->SA, "TYPE <town IsOlated>");
    EXPECT_EQ(Lines(), (Lines_t{"I work for Harbor Guard. Well.", "Rumour: sailor tale", "Rumour: scene tale"}));
}

TEST_F(Rumours, TraitsFactionsOfTheSceneAndPersonas) {
    // Strong traits on the sailor and opposite ones on the guard make each of them worth a remark,
    // so a "Sailor is" and a "Harbor Guard is" line join the list.
    for (int t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) SetNAtt(sailor->NA, NAG_CHARDESCRIPTION, -t, 40);
    for (int t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) SetNAtt(guard->NA, NAG_CHARDESCRIPTION, -t, -40);
    SetNAtt(scene->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    // The persona's number 12 is the sailor's id, which ties it to him. It also lies in the
    // scene's inventory, so it is reached by two ways and its tale appears twice.
    GearPtr persona = AddBare(scene->InvCom, scene, GG_PERSONA, 12);
    SetSAtt(persona->SA, "RUMOR <persona tale>");
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, 0);
    const Lines_t lines = Lines();
    // The size is asserted first because the lines are read by index below.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Rumour: sailor tale") << "an NPC without a faction says nothing about itself";
    // rfind from position 0 tests only whether the line begins with the text. Several traits
    // qualify, so the end of the remark is left open.
    EXPECT_EQ(lines[1].rfind("Sailor is ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Rumour: persona tale") << "the sailor's persona";
    EXPECT_EQ(lines[3], "Rumour: scene tale");
    EXPECT_EQ(lines[4], "Harbor Guard runs this town.");
    EXPECT_EQ(lines[5], "Rumour: persona tale") << "the persona below the scene speaks again as the scene's own";
    EXPECT_EQ(lines[6], "Rumour: near plot");
    EXPECT_EQ(lines[9].rfind("Harbor Guard is ", 0), 0u) << lines[9];
    EXPECT_EQ(lines[10], "Old Guild is gone.");
}

}  // namespace
