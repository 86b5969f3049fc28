// Random forces bought from a budget, in the test's copy of data/: the
// design list and its value limit, file names taken as listed, folders,
// dangling links and vanished files passed over, the purchase with its
// pilots, discounts and surcharges, soldiers armed from the equipment file,
// and scenes stocked by their scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "board/locale.h"
#include "board/wmonster.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace {

class Forces : public hvtest::GearTreeTest {
protected:
    // Tests here add, link and delete files in Design/, so the data copy is renewed before the
    // modules start and read from it.
    void SetUp() override {
        hvtest::ResetDataCopy();
        GearTreeTest::SetUp();
        ResetPseudoSmartPointerModule();
        DEBUG_MEMORYLEAK = false;
        ResetHvParserModule();
        InitHvPropModule();
        LoadParserMacros();
        InitI18nMsgModule();
        InitAbilityModule();
    }
    // The list is freed while the modules are still up, and the base class goes last because
    // gears_, which holds what Keep was given, is inherited from it.
    void TearDown() override {
        DisposeSAtt(list);
        ResetAbilityModule();
        ResetI18nMsgModule();
        ResetHvParserModule();
        ResetHvPropModule();
        GearTreeTest::TearDown();
    }

    static std::string DesignPath(const std::string& name) { return hvtest::DataDir() + "/Design/" + name; }
    // A copy of the shipped light battroid under another file name, with
    // extra attribute lines after its name.
    static void CopyOfWisp(const std::string& name, const std::string& extra = std::string()) {
        std::string text = hvtest::ReadFile(DesignPath("Wisp.txt"));
        const std::string key = "Name <Wisp>\n";
        // The key is put back with the extra lines behind it. The shipped file must contain
        // exactly this line: if find gave npos, replace would throw. The copy keeps the name Wisp
        // inside, whatever its file is called.
        text.replace(text.find(key), key.size(), key + extra);
        hvtest::WriteFile(DesignPath(name), text);
    }
    // The values of the list's entries.
    static std::vector<int32_t> Values(SAttPtr l) {
        std::vector<int32_t> v;
        for (SAttPtr e = l; e != nullptr; e = e->Next) {
            // A copy, because ExtractValue takes the number it reads off the front of the string;
            // the entry itself must stay whole for the purchase.
            std::string line = e->Info;
            v.push_back(ExtractValue(line));
        }
        return v;
    }
    // The pilot is the first subcomponent of the cockpit; the result is null both without a
    // cockpit and with an empty one.
    static GearPtr PilotOf(GearPtr mecha) {
        GearPtr cockpit = SeekGear(mecha, GG_COCKPIT, 0);
        return cockpit != nullptr ? cockpit->SubCom : nullptr;
    }
    // Takes the list returned into the test's gears (freed afterwards).
    GearPtr Keep(GearPtr bought) {
        // Appending at the end leaves the chain behind the returned pointer as it was bought, so
        // siblings can be counted from it even when earlier purchases stand before it. Null passes
        // through.
        if (bought != nullptr) AppendGear(gears_, bought);
        return bought;
    }

    // DisposeSAtt leaves this null, so a test may dispose of it midway and fill it again, and
    // TearDown may dispose of it once more.
    SAttPtr list = nullptr;
};

TEST_F(Forces, ListHoldsTheDesignsWithinTheLimit) {
    list = GenerateMechaList(2000000000);
    const std::vector<int32_t> all = Values(list);
    ASSERT_GE(all.size(), 6u) << "every shipped mecha";
    const int32_t cheapest = *std::min_element(all.begin(), all.end());
    EXPECT_GE(cheapest, 65000);
    EXPECT_LE(cheapest, 100000) << "a light design for the smallest limit";
    for (SAttPtr e = list; e != nullptr; e = e->Next) {
        std::string line = e->Info;
        ExtractValue(line);
        // The first call took the value off, so this one reads the second number, the place of the
        // mecha in its file, counted from 1.
        EXPECT_GE(ExtractValue(line), 1) << e->Info;
        EXPECT_EQ(RetrieveAString(e->Info).find(".txt"), RetrieveAString(e->Info).size() - 4) << e->Info;
    }
    DisposeSAtt(list);

    // A limit below every design gives exactly the cheapest.
    list = GenerateMechaList(1000);
    ASSERT_EQ(NumSAtts(list), 1);
    EXPECT_EQ(Values(list)[0], cheapest);
    EXPECT_EQ(RetrieveAString(list->Info), "Wisp.txt");
    DisposeSAtt(list);

    list = GenerateMechaList(cheapest);
    // One entry also shows that no second design has the same lowest value, since it would be
    // within the limit too.
    EXPECT_EQ(NumSAtts(list), 1) << "the limit itself is within";
}

TEST_F(Forces, FileNamesAreTakenAsListed) {
    CopyOfWisp("Light%20Lancer.txt");
    // The name passes a check of the ending, so only a look at what kind of entry it is keeps the
    // folder out.
    fs::create_directory(DesignPath("Folder.txt"));
    fs::create_symlink(DesignPath("Nowhere.txt"), DesignPath("Gone.txt"));
    // Entries hold the file name between angle brackets, so a name with a bracket in it could not
    // be read back from the list.
    CopyOfWisp("Odd<Name.txt");
    hvtest::LogCapture log;
    list = GenerateMechaList(2000000000);
    bool lancer = false;
    for (SAttPtr e = list; e != nullptr; e = e->Next) {
        const std::string name = RetrieveAString(e->Info);
        lancer = lancer || name == "Light%20Lancer.txt";
        EXPECT_NE(name, "Folder.txt");
        EXPECT_NE(name, "Gone.txt");
        EXPECT_EQ(name.find('<'), std::string::npos);
    }
    EXPECT_TRUE(lancer) << "opened and stored under its own name, not decoded";
    EXPECT_EQ(log.CountPrefix("WARNING: GenerateMechaList() skips the folder \"Folder.txt\""), 1);
    EXPECT_EQ(log.CountPrefix("WARNING: GenerateMechaList() cannot open \"Design\\Gone.txt\""), 1);
    EXPECT_EQ(log.CountPrefix("WARNING: GenerateMechaList() skips the file name \"Odd<Name.txt\""), 1);
    EXPECT_EQ(log.CountPrefix("ERROR"), 0);

    // The entry buys under that name too.
    DisposeSAtt(list);
    StoreSAtt(list, "71253 1 <Light%20Lancer.txt>");
    GearPtr bought = Keep(PurchaseForces(list, 200000));
    ASSERT_NE(bought, nullptr);
    // The name comes from inside the file, which CopyOfWisp leaves alone.
    EXPECT_EQ(GearSAttValue(bought, "Name"), "Wisp");
    EXPECT_EQ(log.CountPrefix("WARNING: PurchaseForces()"), 0);
}

TEST_F(Forces, BudgetBelowTheCheapestStillBuysOneAtADiscount) {
    // A limit of 1 leaves the cheapest design as the sole entry, so the first queued draw, 0, can
    // only pick that one.
    list = GenerateMechaList(1);
    // The entry, then (the budget being short) the discount D = 4.
    QueueRandomDraws({0, 4});
    GearPtr bought = Keep(PurchaseForces(list, 10000));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->Next, nullptr) << "one mecha overdraws the budget";
    GearPtr pilot = PilotOf(bought);
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->G, GG_CHARACTER);
    EXPECT_EQ(NAttValue(pilot->NA, NAG_SKILL, 1), 1) << "skill 3 - 4 div 2";
    int total = 0;
    for (int16_t s : pilot->Stat) total += s;
    // With D = 4 the bound is 90 - 12 + 8 = 86.
    EXPECT_LE(total, 90 - 3 * 4 + 8) << "a weaker pilot's statistics";
}

TEST_F(Forces, BetterPilotsCostMore) {
    StoreSAtt(list, "71253 1 <Wisp.txt>");
    // Entry; no discount (Random(10) = 0); Random(V) 0 < Random(budget) 5;
    // D = 20, lowered until (D + 5) x V div 5 fits the budget of 300000.
    QueueRandomDraws({0, 0, 0, 5, 20});
    GearPtr bought = Keep(PurchaseForces(list, 300000));
    // The 738 points left buy a second one at a discount, listed first.
    ASSERT_EQ(NumSiblingGears(bought), 2);
    GearPtr pilot = PilotOf(bought->Next);
    ASSERT_NE(pilot, nullptr);
    const int32_t v = GearValue(bought->Next);
    // The expected D is worked out again from the value of the mecha. For V = 71253, D = 20 would
    // cost 25 x 71253 div 5 = 356265 and D = 17 still 313513; D = 16 costs 299262, which fits and
    // leaves the 738 points. The skill is then 3 + 16 div 2 = 11.
    int d = 20;
    while (300000 < (d + 5) * (int64_t)v / 5 && d >= 1) --d;
    EXPECT_EQ(NAttValue(pilot->NA, NAG_SKILL, 1), 3 + d / 2);
}

TEST_F(Forces, EntriesThatNoLongerLoadAreDropped) {
    StoreSAtt(list, "1000 1 <Missing.txt>");
    // Both dead entries claim a value of 1000, within the budget of 4000, while the good one is
    // far above it. Once the two are dropped the purchase must still fall back on the dear entry.
    StoreSAtt(list, "1000 9 <Wisp.txt>");
    StoreSAtt(list, "71253 1 <Wisp.txt>");
    hvtest::LogCapture log;
    // Removing the first entry moves the second to the front, so the same draw of 0 meets each in
    // turn.
    QueueRandomDraws({0, 0});  // the missing file, then the index past the end
    GearPtr bought = Keep(PurchaseForces(list, 4000));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(GearSAttValue(bought, "Name"), "Wisp");
    EXPECT_EQ(NumSAtts(list), 1) << "the two dead entries are gone";
    EXPECT_EQ(log.CountPrefix("WARNING: PurchaseForces() cannot open \"Design\\Missing.txt\""), 1);
    EXPECT_EQ(log.CountPrefix("WARNING: PurchaseForces() finds no mecha 9 in \"Wisp.txt\""), 1);

    DisposeSAtt(list);
    // The budget would pay for several mecha, so the null result comes from the empty list and not
    // from a lack of money.
    EXPECT_EQ(PurchaseForces(list, 500000), nullptr) << "an empty list buys nothing";
}

TEST_F(Forces, DesignsOfNoValueCannotStallBuying) {
    CopyOfWisp("Free.txt", "ADJUSTMENT_PV <0>\n");
    CopyOfWisp("Refund.txt", "ADJUSTMENT_PV <-100>\n");
    for (const char* file : {"Free.txt", "Refund.txt"}) {
        SCOPED_TRACE(file);
        DisposeSAtt(list);
        StoreSAtt(list, std::string("0 1 <") + file + ">");
        // A budget of 4 must run out after four purchases. Charged at 0 it would stay at 4, and
        // charged at -100 it would grow, so buying would have no end without a lowest price of one
        // point.
        GearPtr bought = Keep(PurchaseForces(list, 4));
        EXPECT_EQ(NumSiblingGears(bought), 4) << "each costs one point";
    }
}

TEST_F(Forces, PersonalScaleScenesGetArmedSoldiers) {
    // The last argument, 0 here and 2 in the mecha test, is what differs between the two scenes
    // and decides whether soldiers or mecha are bought.
    GearPtr scene = Top(GG_SCENE, 1, 0);
    StockSceneWithEnemies(scene, 6000, 3);
    ASSERT_NE(scene->InvCom, nullptr);
    // The hand is found by the name the ability messages give it, so the module must have been
    // started by SetUp.
    const std::string rightHand = SAttValue(Ability_Messages, "EXPAND_RightHand");
    int soldiers = 0, armed = 0;
    for (GearPtr s = scene->InvCom; s != nullptr; s = s->Next) {
        ++soldiers;
        EXPECT_EQ(s->G, GG_CHARACTER);
        EXPECT_EQ(NAttValue(s->NA, NAG_LOCATION, NAS_TEAM), 3);
        // From the soldier down to the body modules, then to the holders on them; a weapon in use
        // hangs in the inventory of the right hand's holder.
        for (GearPtr m = s->SubCom; m != nullptr; m = m->Next)
            for (GearPtr h = m->SubCom; h != nullptr; h = h->Next)
                if (h->G == GG_HOLDER && GearSAttValue(h, "Name") == rightHand && h->InvCom != nullptr &&
                    h->InvCom->G == GG_WEAPON)
                    ++armed;
    }
    EXPECT_GE(soldiers, 3);
    // A soldier whose allowance buys nothing goes without; most are armed.
    EXPECT_GE(2 * armed, soldiers) << armed << " of " << soldiers;
}

TEST_F(Forces, SoldiersGoUnarmedWithoutTheEquipmentFile) {
    fs::remove(DesignPath("PC_Equipment.txt"));
    GearPtr scene = Top(GG_SCENE, 1, 0);
    hvtest::LogCapture log;
    StockSceneWithSoldiers(scene, 3000, 2);
    // The missing file is reported exactly once for the whole call.
    EXPECT_EQ(log.CountPrefix("WARNING: StockSceneWithSoldiers() cannot open"), 1);
    ASSERT_NE(scene->InvCom, nullptr) << "play goes on";
    for (GearPtr s = scene->InvCom; s != nullptr; s = s->Next) {
        EXPECT_EQ(s->G, GG_CHARACTER);
        EXPECT_EQ(s->InvCom, nullptr);
    }
}

TEST_F(Forces, MechaScaleScenesGetPilotedMecha) {
    GearPtr scene = Top(GG_SCENE, 1, 2);
    StockSceneWithEnemies(scene, 400000, 5);
    ASSERT_NE(scene->InvCom, nullptr);
    for (GearPtr m = scene->InvCom; m != nullptr; m = m->Next) {
        EXPECT_EQ(m->G, GG_MECHA);
        // Mecha stocked into a scene hang below it, whereas those deployed on a board have no
        // parent.
        EXPECT_EQ(m->Parent, scene);
        EXPECT_EQ(NAttValue(m->NA, NAG_LOCATION, NAS_TEAM), 5);
        GearPtr pilot = PilotOf(m);
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(pilot->G, GG_CHARACTER);
    }
}

TEST_F(Forces, EnemyForcesAreDeployedAsTeamTwo) {
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    StoreSAtt(list, "71253 1 <Wisp.txt>");
    SelectEnemyForces(gb, list, 250000);
    ASSERT_NE(gb->Meks, nullptr);
    int32_t id = 0;
    for (GearPtr m = gb->Meks; m != nullptr; m = m->Next) {
        EXPECT_EQ(m->G, GG_MECHA);
        EXPECT_EQ(m->Parent, nullptr);
        EXPECT_EQ(NAttValue(m->NA, NAG_LOCATION, NAS_TEAM), NAV_DEFENEMYTEAM);
        const int32_t x = NAttValue(m->NA, NAG_LOCATION, NAS_X);
        const int32_t y = NAttValue(m->NA, NAG_LOCATION, NAS_Y);
        EXPECT_TRUE(x >= 1 && x <= XMAX && y >= 1 && y <= YMAX) << x << "," << y;
        // Starting from 0 and rising strictly along the list, the ids are proved to be both
        // distinct and different from 0, the value of a gear without one.
        EXPECT_GT(NAttValue(m->NA, NAG_EPISODEDATA, NAS_UID), id) << "each gets a fresh id";
        id = NAttValue(m->NA, NAG_EPISODEDATA, NAS_UID);
        EXPECT_NE(PilotOf(m), nullptr);
    }
    DisposeMap(gb);
}

}  // namespace
