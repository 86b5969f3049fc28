// Mecha: the form tables, initial values, names, the range check and which
// components a mecha accepts.
#include <gtest/gtest.h>

#include <sstream>

#include "core/gears.h"
#include "core/kindrules.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "tests/support/sandbox.h"

namespace {

// Tests the rules for mecha gears on small hand-built trees: the form tables, starting values,
// names, clamping and the choice of legal components. Mek and Part append bare gears to the shared
// list gears_, which TearDown releases in one call, so a test never frees a gear itself. The
// builders set just the kind, subtype, size and perhaps a type text; nothing is initialised or
// clamped until the test calls the function under test. The last test works on the global rule
// table and hooks instead, and clears the table before and after.
class Mecha : public ::testing::Test {
protected:
    void TearDown() override { DisposeGear(gears_); }
    GearPtr Mek(int16_t form = GS_BATTROID, int16_t size = 5) {
        GearPtr mek = AddGear(gears_, nullptr);
        mek->G = GG_MECHA;
        mek->S = form;
        mek->V = size;
        return mek;
    }
    GearPtr Part(int16_t kind, int16_t sub, int16_t size, const char* type = "") {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = kind;
        g->S = sub;
        g->V = size;
        // An empty type stores no attribute at all, so such a part shows how the rules treat a
        // gear without TYPE.
        if (*type) SetSAtt(g->SA, std::string("TYPE <") + type + ">");
        return g;
    }
    GearPtr gears_ = nullptr;
};

TEST_F(Mecha, FormTableMatchesTheGoldenFile) {
    std::istringstream in(hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/forms.txt"));
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string form, constant, name, mv, tr;
        std::getline(f, form, '|');
        std::getline(f, constant, '|');
        std::getline(f, name, '|');
        std::getline(f, mv, '|');
        std::getline(f, tr, '|');
        const int s = std::stoi(form);
        // The form number indexes three tables below, so a bad row has to end the test here before
        // it reads outside them.
        ASSERT_TRUE(IsMechaForm(s)) << line;
        ++rows;
        EXPECT_STREQ(FORMNAME[s], name.c_str());
        EXPECT_EQ(FORMMVBONUS[s], std::stoi(mv)) << name;
        EXPECT_EQ(FORMTRBONUS[s], std::stoi(tr)) << name;
    }
    // The loop alone would pass on an empty or shortened file; the row count ties the file to the
    // full table.
    EXPECT_EQ(rows, NUMFORM);
    EXPECT_EQ(GS_ZOANOID, 1);
    EXPECT_EQ(GS_GROUNDCAR, 8);
}

TEST_F(Mecha, InitialValuesAndNames) {
    GearPtr mek = Mek(GS_GERWALK);
    InitMecha(mek);
    EXPECT_EQ(mek->Scale, 2);
    EXPECT_EQ(MechaName(mek), "Gerwalk");
    EXPECT_EQ(MechaTraitDesc(mek), "Gerwalk");
    // The three odd inputs give different answers: a gear of another kind gets a fixed text, while
    // null and an unknown form give an empty name.
    EXPECT_EQ(MechaName(Part(GG_PROP, 0, 1)), "Not A Mecha");
    EXPECT_EQ(MechaName(nullptr), "");
    EXPECT_EQ(MechaName(Mek(12)), "");  // a form outside the table names nothing
    // There is nothing to compare here; the test passes when the call returns without touching the
    // null pointer.
    InitMecha(nullptr);
}

TEST_F(Mecha, RangeCheck) {
    struct Case {
        int16_t form, size;
        int16_t wantForm, wantSize;
    };
    // A form outside 0 to 8 falls back to 0 and is not clamped to the nearest end: 9 becomes 0,
    // not 8. Size is clamped to 1 to 10, so 11 becomes 10 and -3 becomes 1. The last row is
    // already in range and must come through unchanged.
    const Case cases[] = {{9, 5, 0, 5}, {-1, 0, 0, 1}, {8, 11, 8, 10}, {4, -3, 4, 1}, {3, 10, 3, 10}};
    for (const Case& c : cases) {
        GearPtr mek = Mek(c.form, c.size);
        // Nonzero values go in first, because a fresh gear could not show that the check clears
        // the statistics.
        for (int i = 1; i <= NUMGEARSTATS; ++i) mek->Stat[i] = (int16_t)i;
        CheckMechaRange(mek);
        EXPECT_EQ(mek->S, c.wantForm) << c.form;
        EXPECT_EQ(mek->V, c.wantSize) << c.size;
        for (int i = 1; i <= NUMGEARSTATS; ++i) EXPECT_EQ(mek->Stat[i], 0);
    }
    CheckMechaRange(nullptr);
}

TEST_F(Mecha, LegalComponentsOfASizeFiveMecha) {
    GearPtr mek = Mek(GS_BATTROID, 5);
    struct Case {
        const char* what;
        int16_t kind, sub, size;
        const char* type;
        bool legal;
    };
    // A body must match the mecha's size exactly, so 4 and 6 both fail for a mecha of size 5.
    // Other modules may be smaller or one size larger: the arm of 6 passes and the leg of 7 does
    // not. Modifiers need MECHA in their type, in either letter case, but that word does not admit
    // a weapon.
    const Case cases[] = {
        {"size-5 body", GG_MODULE, GS_BODY, 5, "", true},
        {"size-4 body", GG_MODULE, GS_BODY, 4, "", false},
        {"size-6 body", GG_MODULE, GS_BODY, 6, "", false},
        {"size-6 arm", GG_MODULE, GS_ARM, 6, "", true},
        {"size-1 head", GG_MODULE, GS_HEAD, 1, "", true},
        {"size-7 leg", GG_MODULE, GS_LEG, 7, "", false},
        {"mecha modifier", GG_MODIFIER, GS_STATMODIFIER, 0, "MECHA", true},
        {"mecha modifier, lower case", GG_MODIFIER, GS_SKILLMODIFIER, 0, "cyber mecha", true},
        {"character modifier", GG_MODIFIER, GS_STATMODIFIER, 0, "CHARA", false},
        {"weapon", GG_WEAPON, 0, 5, "MECHA", false},
        {"cockpit", GG_COCKPIT, 0, 1, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLegalMechaSubCom(mek, Part(c.kind, c.sub, c.size, c.type)), c.legal) << c.what;
    GearPtr body = Part(GG_MODULE, GS_BODY, 5);
    EXPECT_FALSE(IsLegalMechaSubCom(nullptr, body));
    EXPECT_FALSE(IsLegalMechaSubCom(mek, nullptr));
    // The same gear has the kind, subtype and size of the first legal row, so the disposal mark
    // alone turns the answer to false.
    body->G = GG_DISPOSEGEAR;
    EXPECT_FALSE(IsLegalMechaSubCom(mek, body));
}

TEST_F(Mecha, StartFillsTheKindRowAndTheFormHooks) {
    // Clearing first makes sure that the entries checked below come from this start and not from
    // an earlier test.
    ClearKindRules();
    InitHvMechaModule();
    const KindRules& row = RulesOfKind(GG_MECHA);
    EXPECT_EQ(row.Init, &InitMecha);
    EXPECT_EQ(row.CheckRange, &CheckMechaRange);
    EXPECT_EQ(row.LegalSubCom, &IsLegalMechaSubCom);
    ASSERT_NE(KIND_HOOKS.FormMVBonus, nullptr);
    ASSERT_NE(KIND_HOOKS.FormTRBonus, nullptr);
    EXPECT_EQ(KIND_HOOKS.FormMVBonus(GS_AEROFIGHTER), -5);
    EXPECT_EQ(KIND_HOOKS.FormTRBonus(GS_GROUNDHUGGER), 2);
    // The hooks take any number and answer 0 outside the form table, so a caller need not check
    // the form first.
    EXPECT_EQ(KIND_HOOKS.FormMVBonus(9), 0);
    EXPECT_EQ(KIND_HOOKS.FormTRBonus(-1), 0);
    FinishHvMechaModule();
    ClearKindRules();
}

}  // namespace
