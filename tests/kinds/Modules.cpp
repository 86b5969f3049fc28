// Modules: the module-kind and form-by-module tables, base hit points, mass
// and complexity, the range check, and what a module carries and holds.
#include <gtest/gtest.h>

#include <sstream>

#include "core/gears.h"
#include "core/kindrules.h"
#include "core/ui4hv.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "tests/support/sandbox.h"
#include "tests/support/gearmake.h"

namespace {

// Tests the module tables and the functions built on them: hit points, mass, complexity, clamping,
// and which gears a module may carry or have installed. MakeGear puts a gear either in the list
// gears_ or beneath a parent, and the parent matters because material, size limits and engine
// rules depend on it. The table tests compare the compiled tables with text files, and the later
// tests run rows of cases through one function each. TearDown releases the gears and also switches
// off the global support option, in case a test ended while it was on.
class Modules : public ::testing::Test {
protected:
    void TearDown() override {
        DisposeGear(gears_);
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = false;
    }
    GearPtr MakeGear(int16_t kind, int16_t sub, int16_t size, GearPtr parent = nullptr) {
        // Without a parent the gear becomes a top-level entry of the list; with one it becomes a
        // subcomponent, so a rule that looks upwards finds the parent.
        if (parent == nullptr) return hvtest::AddBare(gears_, nullptr, kind, sub, size);
        return hvtest::AddBareSub(parent, kind, sub, size);
    }
    GearPtr Module(int16_t sub, int16_t size, GearPtr parent = nullptr) {
        return MakeGear(GG_MODULE, sub, size, parent);
    }
    GearPtr gears_ = nullptr;
};

// Cuts a line at each bar and keeps empty fields in the middle, but an empty field after a final
// bar is lost: "a|b|" gives two fields. The callers check the field count before they index the
// result.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '|');) out.push_back(f);
    return out;
}

TEST_F(Modules, ModuleKindTableMatchesTheGoldenFile) {
    // The file holds the names of the hit point rules, so this list turns a name back into its
    // compiled value.
    const std::pair<const char*, uint8_t> codes[] = {{"MHP_NOHP", MHP_NOHP},
                                                     {"MHP_EQUALSIZE", MHP_EQUALSIZE},
                                                     {"MHP_SIZEPLUSONE", MHP_SIZEPLUSONE},
                                                     {"MHP_SIZETIMESTWO", MHP_SIZETIMESTWO},
                                                     {"MHP_HALFSIZE", MHP_HALFSIZE}};
    // Fixes the numbers themselves; the name comparison below would still pass if two codes
    // swapped their values.
    EXPECT_EQ(MHP_NOHP, 0);
    EXPECT_EQ(MHP_EQUALSIZE, 1);
    EXPECT_EQ(MHP_SIZEPLUSONE, 2);
    EXPECT_EQ(MHP_SIZETIMESTWO, 3);
    EXPECT_EQ(MHP_HALFSIZE, 4);
    std::istringstream in(hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/modules.txt"));
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Split(line);
        ASSERT_EQ(f.size(), 4u) << line;
        const int s = std::stoi(f[0]);
        // The two bounds protect the table reads below. Entry 0 is not a module kind, so counting
        // starts at 1.
        ASSERT_GE(s, 1);
        ASSERT_LE(s, NUMMODULE);
        ++rows;
        EXPECT_STREQ(CMODULE[s].Name, f[2].c_str());
        // Stays -1 when the file has a name that is not in the list, which is none of the codes
        // and so fails the comparison.
        int code = -1;
        for (const auto& [name, value] : codes)
            if (f[3] == name) code = value;
        EXPECT_EQ(CMODULE[s].MHP, code) << f[2];
        // Looking up the name must lead back to the same number, which also shows that no earlier
        // entry has the same name.
        EXPECT_EQ(LookupModuleCode(f[2]), s);
    }
    EXPECT_EQ(rows, NUMMODULE);
}

TEST_F(Modules, FormByModuleTableMatchesTheGoldenFile) {
    std::istringstream in(hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/formxmodule.txt"));
    // The file has no form number; the form is the position of the row, so the rows must follow
    // the order of the form table. The name comparison below catches a row that is missing or out
    // of place.
    int form = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Split(line);
        // One field for the form name and nine for the modules, so field m belongs to module m
        // without any shift.
        ASSERT_EQ(f.size(), 10u) << line;
        ASSERT_LT(form, NUMFORM);
        EXPECT_EQ(f[0], FORMNAME[form]);
        for (int m = 1; m <= NUMMODULE; ++m)
            EXPECT_EQ(FORMXMODULE[form][m], f[m] == "yes") << f[0] << " " << CMODULE[m].Name;
        ++form;
    }
    EXPECT_EQ(form, NUMFORM);
}

TEST_F(Modules, LookupByNameIgnoresCase) {
    EXPECT_EQ(LookupModuleCode("turret"), GS_TURRET);
    EXPECT_EQ(LookupModuleCode("CONVERSION"), GS_CONVERSION);
    // An unknown name gives -1 and not 0, and an empty name counts as unknown.
    EXPECT_EQ(LookupModuleCode("Torso"), -1);
    EXPECT_EQ(LookupModuleCode(""), -1);
}

TEST_F(Modules, BaseHitPointsMassAndComplexity) {
    struct Case {
        int16_t sub, size, armor;
        int16_t hp, mass, cmx;
    };
    // A body of size 5 with armour 2 has twice its size in hit points, 10, and a mass of 10 + 2 =
    // 12. Half sizes round up, so the head of size 5 has 3 hit points. A leg counts one more than
    // its size for both: 6 + 1 = 7 hit points, and 7 + 3 = 10 mass with its armour. Storage
    // answers -1 for having no hit points, and its mass of 3 is the armour alone.
    const Case cases[] = {
        {GS_BODY, 5, 2, 10, 12, 12},     {GS_HEAD, 5, 1, 3, 6, 6},       {GS_ARM, 4, 0, 4, 4, 5},
        {GS_LEG, 6, 3, 7, 10, 7},        {GS_WING, 4, 0, 2, 4, 5},       {GS_TAIL, 3, 0, 3, 3, 4},
        {GS_TURRET, 2, 1, 1, 3, 3},      {GS_STORAGE, 4, 3, -1, 3, 10},  {GS_CONVERSION, 2, 0, 2, 2, 3},
    };
    for (const Case& c : cases) {
        GearPtr m = Module(c.sub, c.size);
        m->Stat[STAT_ARMOR] = c.armor;
        EXPECT_EQ(ModuleBaseDamage(m), c.hp) << CMODULE[c.sub].Name;
        EXPECT_EQ(ModuleBaseMass(m), c.mass) << CMODULE[c.sub].Name;
        EXPECT_EQ(ModuleComplexity(m), c.cmx) << CMODULE[c.sub].Name;
        EXPECT_EQ(ModuleName(m), CMODULE[c.sub].Name);
    }
}

TEST_F(Modules, SizeAdjustments) {
    GearPtr m = Module(GS_ARM, 3);
    // The adjustments are percentages of the size. They are added to the same arm one after
    // another, and each must change its own result alone.
    SetSAtt(m->SA, "ADJUSTMENT_DP <150>");
    EXPECT_EQ(ModuleBaseDamage(m), 4);  // 450 div 100
    SetSAtt(m->SA, "ADJUSTMENT_MASS <50>");
    m->Stat[STAT_ARMOR] = 2;
    // The size gives 3 x 50 div 100 = 1, and the armour of 2 is added afterwards in full, so the
    // adjustment does not make armour lighter.
    EXPECT_EQ(ModuleBaseMass(m), 1 + 2);
    SetSAtt(m->SA, "ADJUSTMENT_CMX <250>");
    // Complexity scales size plus one: 4 x 250 div 100 = 10. Scaling the size alone would give 7.
    EXPECT_EQ(ModuleComplexity(m), 10);
    // An adjustment of 0 still replaces the table rule.
    GearPtr s = Module(GS_STORAGE, 4);
    SetSAtt(s->SA, "ADJUSTMENT_DP <0>");
    // Storage answers -1 without the attribute, so a 0 here can come only from the adjustment and
    // must not be taken for a missing one.
    EXPECT_EQ(ModuleBaseDamage(s), 0);
}

TEST_F(Modules, NeutralAnswersOutsideTheTable) {
    // Kind 0 lies just below the table. The numeric answers must be a plain 0, not the -1 that
    // stands for a module without hit points.
    GearPtr odd = Module(0, 5);
    EXPECT_EQ(ModuleBaseDamage(odd), 0);
    EXPECT_EQ(ModuleBaseMass(odd), 0);
    EXPECT_EQ(ModuleComplexity(odd), 0);
    EXPECT_EQ(ModuleName(odd), "Unknown");
    // The subtype is a valid module number, so this gear is refused for its kind alone.
    GearPtr notModule = MakeGear(GG_WEAPON, GS_ARM, 5);
    EXPECT_EQ(ModuleBaseDamage(notModule), 0);
    EXPECT_EQ(ModuleName(notModule), "Unknown");
    EXPECT_EQ(ModuleName(nullptr), "Unknown");
    EXPECT_EQ(ModuleBaseMass(nullptr), 0);
}

TEST_F(Modules, InitModuleTakesTheParentsMaterial) {
    GearPtr mek = MakeGear(GG_MECHA, 0, 5);
    // The material has to be on the mecha before InitModule runs, since that is when the module
    // takes it over.
    SetNAtt(mek->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_BIOTECH);
    GearPtr body = Module(GS_BODY, 5, mek);
    InitModule(body);
    EXPECT_EQ(NAttValue(body->NA, NAG_GEAROPS, NAS_MATERIAL), NAV_BIOTECH);
    // A module without a parent has nowhere to take a material from, so the one it already has
    // must survive.
    GearPtr loose = Module(GS_ARM, 5);
    SetNAtt(loose->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
    InitModule(loose);
    EXPECT_EQ(NAttValue(loose->NA, NAG_GEAROPS, NAS_MATERIAL), NAV_MEAT);
    InitModule(nullptr);
}

TEST_F(Modules, RangeCheck) {
    GearPtr mek = MakeGear(GG_MECHA, 0, 5);
    struct Case {
        const char* what;
        bool inMecha;
        int16_t sub, size, armor, tier;
        int16_t wantSub, wantSize, wantArmor, wantTier;
    };
    // The limits depend on where the module sits. Inside the size-5 mecha a leg of 8 is cut to 6,
    // and a body of 3 grows to 5 because it must match. Outside a mecha the limit is 10, so size
    // 12 and armour 11 both become 10. Kinds 0 and 10 lie on either side of the valid range and
    // both turn into storage, and the tier is held to 0 to 3.
    const Case cases[] = {
        {"kind 0 becomes storage", false, 0, 3, 1, 0, GS_STORAGE, 3, 1, 0},
        {"kind 10 becomes storage", false, 10, 3, 1, 0, GS_STORAGE, 3, 1, 0},
        {"leg cut to mecha size + 1", true, GS_LEG, 8, 0, 0, GS_LEG, 6, 0, 0},
        {"body takes the mecha size", true, GS_BODY, 3, 0, 0, GS_BODY, 5, 0, 0},
        {"armour held to the mecha size", true, GS_ARM, 5, 7, 0, GS_ARM, 5, 5, 0},
        {"negative armour", true, GS_ARM, 5, -2, 0, GS_ARM, 5, 0, 0},
        {"size above 10 outside a mecha", false, GS_ARM, 12, 11, 4, GS_ARM, 10, 10, 3},
        {"negative information tier", false, GS_HEAD, 2, 3, -1, GS_HEAD, 2, 3, 0},
    };
    for (const Case& c : cases) {
        // The cases inside a mecha all hang beneath the same one, which is never changed, so its
        // size of 5 holds for each of them.
        GearPtr m = Module(c.sub, c.size, c.inMecha ? mek : nullptr);
        m->Stat[STAT_ARMOR] = c.armor;
        m->Stat[STAT_RESIZABLE] = 1;
        m->Stat[STAT_INFOTIER] = c.tier;
        // The slots from 4 up get a nonzero value so that their clearing can be seen; the three
        // named ones are checked one by one below.
        for (int i = 4; i <= NUMGEARSTATS; ++i) m->Stat[i] = 9;
        CheckModuleRange(m);
        EXPECT_EQ(m->S, c.wantSub) << c.what;
        EXPECT_EQ(m->V, c.wantSize) << c.what;
        EXPECT_EQ(m->Stat[STAT_ARMOR], c.wantArmor) << c.what;
        EXPECT_EQ(m->Stat[STAT_RESIZABLE], 1) << c.what;
        EXPECT_EQ(m->Stat[STAT_INFOTIER], c.wantTier) << c.what;
        for (int i = 4; i <= NUMGEARSTATS; ++i) EXPECT_EQ(m->Stat[i], 0) << c.what;
    }
    CheckModuleRange(nullptr);
}

TEST_F(Modules, CarriedShieldsAndArmour) {
    struct Case {
        const char* what;
        int16_t module;
        int16_t kind, sub;
        const char* plugKey;
        const char* plug;
        const char* receptacleKey;
        const char* receptacle;
        bool legal;
    };
    // An arm or a tail takes a shield with no marks, but a conversion module needs a plug on the
    // shield that equals its own receptacle. Armour must be made for the same module kind. For
    // conversion armour the marks count only once the armour has a plug: without one it fits, with
    // plug A it needs receptacle A. A weapon is never carried this way, even on an arm.
    const Case cases[] = {
        {"shield on an arm", GS_ARM, GG_SHIELD, 0, "", "", "", "", true},
        {"shield on a tail", GS_TAIL, GG_SHIELD, 1, "", "", "", "", true},
        {"shield on a leg", GS_LEG, GG_SHIELD, 0, "", "", "", "", false},
        {"unplugged shield, unmarked conversion", GS_CONVERSION, GG_SHIELD, 0, "", "", "", "", false},
        {"plugged shield, matching conversion", GS_CONVERSION, GG_SHIELD, 0, "SHIELD_PLUG", "X",
         "SHIELD_RECEPTACLE", "X", true},
        {"plugged shield, other conversion", GS_CONVERSION, GG_SHIELD, 0, "SHIELD_PLUG", "X",
         "SHIELD_RECEPTACLE", "Y", false},
        {"leg armour on a leg", GS_LEG, GG_EXARMOR, GS_LEG, "", "", "", "", true},
        {"arm armour on a leg", GS_LEG, GG_EXARMOR, GS_ARM, "", "", "", "", false},
        {"unmarked conversion armour", GS_CONVERSION, GG_EXARMOR, GS_CONVERSION, "", "", "", "", true},
        {"plugged conversion armour, unmarked module", GS_CONVERSION, GG_EXARMOR, GS_CONVERSION,
         "EXARMOR_PLUG", "A", "", "", false},
        {"matching conversion armour", GS_CONVERSION, GG_EXARMOR, GS_CONVERSION, "EXARMOR_PLUG", "A",
         "EXARMOR_RECEPTACLE", "A", true},
        {"weapon", GS_ARM, GG_WEAPON, 0, "", "", "", "", false},
    };
    for (const Case& c : cases) {
        GearPtr m = Module(c.module, 5);
        // Module and item share scale 2 at first, so the first answer depends on the kinds and
        // marks alone.
        m->Scale = 2;
        if (*c.receptacleKey) SetSAtt(m->SA, std::string(c.receptacleKey) + " <" + c.receptacle + ">");
        GearPtr item = MakeGear(c.kind, c.sub, 3);
        item->Scale = 2;
        if (*c.plugKey) SetSAtt(item->SA, std::string(c.plugKey) + " <" + c.plug + ">");
        EXPECT_EQ(IsLegalModuleInv(m, item), c.legal) << c.what;
        // Changing just the item's scale must refuse it in every row, including those that were
        // legal a moment ago.
        item->Scale = 0;
        EXPECT_FALSE(IsLegalModuleInv(m, item)) << c.what << " at another scale";
    }
    EXPECT_FALSE(IsLegalModuleInv(nullptr, MakeGear(GG_SHIELD, 0, 1)));
    EXPECT_FALSE(IsLegalModuleInv(Module(GS_ARM, 5), nullptr));
}

TEST_F(Modules, InstalledComponents) {
    // Two masters that differ only in this attribute, so a different answer for the same engine
    // can come from nothing else.
    GearPtr custom = MakeGear(GG_MECHA, 0, 5);
    SetSAtt(custom->SA, "CUSTOM_ENGINE <1>");
    GearPtr plain = MakeGear(GG_MECHA, 0, 5);
    struct Case {
        const char* what;
        int16_t module;
        int16_t kind, sub;
        const char* plug;
        const char* receptacle;
        bool customMaster;
        bool freeSupport;
        bool legal;
    };
    // A plug needs an equal receptacle, while a receptacle without a plug refuses nothing. A
    // matching plug also lifts the ban on a hand in a leg. Engine and gyroscope, support subtypes
    // 2 and 1, belong in the body; a custom engine on the master frees the engine alone, and the
    // free support option frees the gyroscope too. Subtype 3 is not tied to the body, as the wing
    // row shows.
    const Case cases[] = {
        {"cockpit in a head", GS_HEAD, GG_COCKPIT, 0, "", "", false, false, true},
        {"weapon in an arm", GS_ARM, GG_WEAPON, 2, "", "", false, false, true},
        {"wheels in a leg", GS_LEG, GG_MOVESYS, 1, "", "", false, false, true},
        {"sensor in a turret", GS_TURRET, GG_SENSOR, 1, "", "", false, false, true},
        {"electronics in storage", GS_STORAGE, GG_ELECTRONICS, 1, "", "", false, false, true},
        {"engine in the body", GS_BODY, GG_SUPPORT, 2, "", "", false, false, true},
        {"gyroscope in the body", GS_BODY, GG_SUPPORT, 1, "", "", false, false, true},
        {"mount in the body", GS_BODY, GG_HOLDER, 1, "", "", false, false, true},
        {"hand in the body", GS_BODY, GG_HOLDER, 0, "", "", false, false, false},
        {"hand in an arm", GS_ARM, GG_HOLDER, 0, "", "", false, false, true},
        {"hand in a leg", GS_LEG, GG_HOLDER, 0, "", "", false, false, false},
        {"plugged hand in a matching leg", GS_LEG, GG_HOLDER, 0, "CLAW", "CLAW", false, false, true},
        {"plugged hand in another leg", GS_LEG, GG_HOLDER, 0, "CLAW", "FOOT", false, false, false},
        {"mount in a leg", GS_LEG, GG_HOLDER, 1, "", "", false, false, true},
        {"engine in an arm", GS_ARM, GG_SUPPORT, 2, "", "", false, false, false},
        {"engine in an arm, custom engine", GS_ARM, GG_SUPPORT, 2, "", "", true, false, true},
        {"gyroscope in an arm, custom engine", GS_ARM, GG_SUPPORT, 1, "", "", true, false, false},
        {"gyroscope in an arm, free support", GS_ARM, GG_SUPPORT, 1, "", "", false, true, true},
        {"conversion equipment in a wing", GS_WING, GG_SUPPORT, 3, "", "", false, false, true},
        {"plug without a receptacle", GS_ARM, GG_WEAPON, 2, "GUNPORT", "", false, false, false},
        {"plug in a matching receptacle", GS_ARM, GG_WEAPON, 2, "GUNPORT", "GUNPORT", false, false, true},
        {"receptacle without a plug", GS_ARM, GG_WEAPON, 2, "", "GUNPORT", false, false, true},
        {"shield", GS_ARM, GG_SHIELD, 0, "", "", false, false, false},
        {"module in a module", GS_BODY, GG_MODULE, GS_ARM, "", "", false, false, false},
    };
    for (const Case& c : cases) {
        // Set for each row, both on and off, so the one row that uses the option cannot affect
        // those after it.
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = c.freeSupport;
        // The module hangs directly beneath the chosen mecha, because the engine rule asks the
        // master at the top of the tree and not the module.
        GearPtr m = Module(c.module, 5, c.customMaster ? custom : plain);
        if (*c.receptacle) SetSAtt(m->SA, std::string("SUBCOM_RECEPTACLE <") + c.receptacle + ">");
        GearPtr item = MakeGear(c.kind, c.sub, 1);
        if (*c.plug) SetSAtt(item->SA, std::string("SUBCOM_PLUG <") + c.plug + ">");
        EXPECT_EQ(IsLegalModuleSub(m, item), c.legal) << c.what;
    }
    // The checks below need the option off, since it would make support gear outside the body
    // legal and hide the rule for a missing master.
    CHEAT_MECHACUSTOMIZE_FREESUPPORT = false;
    // Without a master an engine outside the body is never legal.
    EXPECT_FALSE(IsLegalModuleSub(Module(GS_ARM, 5), MakeGear(GG_SUPPORT, 2, 1)));
    EXPECT_FALSE(IsLegalModuleSub(nullptr, MakeGear(GG_WEAPON, 2, 1)));
    EXPECT_FALSE(IsLegalModuleSub(Module(GS_ARM, 5), nullptr));
}

TEST_F(Modules, StartFillsTheKindRowAndTheFormHook) {
    // Starts from an empty table, so a function that the module start forgets to enter shows up as
    // a mismatch.
    ClearKindRules();
    InitHvModuleModule();
    const KindRules& row = RulesOfKind(GG_MODULE);
    // Only the wiring is compared here, address against address; what the functions return is
    // covered by the tests above.
    EXPECT_EQ(row.Init, &InitModule);
    EXPECT_EQ(row.DefaultName, &ModuleName);
    EXPECT_EQ(row.CheckRange, &CheckModuleRange);
    EXPECT_EQ(row.LegalSubCom, &IsLegalModuleSub);
    EXPECT_EQ(row.LegalInvCom, &IsLegalModuleInv);
    EXPECT_EQ(row.Complexity, &ModuleComplexity);
    EXPECT_EQ(row.BaseDamage, &ModuleBaseDamage);
    // Modifiers have no start of their own in this test: starting the modules must fill the
    // modifier row as well.
    EXPECT_EQ(RulesOfKind(GG_MODIFIER).CheckRange, &CheckModifierRange);
    // Stops the test if the hook was not set, because the calls below would go through a null
    // pointer.
    ASSERT_NE(KIND_HOOKS.FormAcceptsModule, nullptr);
    // The form comes first and the module second. The fighter form refuses an arm and accepts a
    // wing, so the hook does tell modules apart within one form.
    EXPECT_FALSE(KIND_HOOKS.FormAcceptsModule(GS_AEROFIGHTER, GS_ARM));
    EXPECT_TRUE(KIND_HOOKS.FormAcceptsModule(GS_AEROFIGHTER, GS_WING));
    // Numbers outside the table are refused instead of being used as an index: form 9, and modules
    // 0 and 10 on either side of the valid range.
    EXPECT_FALSE(KIND_HOOKS.FormAcceptsModule(9, GS_BODY));
    EXPECT_FALSE(KIND_HOOKS.FormAcceptsModule(GS_BATTROID, 0));
    EXPECT_FALSE(KIND_HOOKS.FormAcceptsModule(GS_BATTROID, 10));
    FinishHvModuleModule();
    // The rule table is global, so it is left empty for whichever test runs next.
    ClearKindRules();
}

}  // namespace
