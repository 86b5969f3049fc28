// The kind dispatcher and the generic gear rules: initialisation, names,
// legality, tree repair, equipping, supplies, mass, complexity and value.
// The kind rows used here are filled by the tests themselves, so these
// cases check the dispatcher's own logic and fixed answers; the kinds'
// figures are tested with the kind modules.
#include <gtest/gtest.h>

#include <string>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/kindrules.h"
#include "core/ui4hv.h"
#include "tests/support/logcapture.h"

namespace {

// Owns a top-level gear for the duration of a test.
struct Owned {
    // Holds the gear that the destructor disposes of, so a test must not also dispose of it or
    // hand it to another tree. Parts added under it belong to its tree and need no disposal of
    // their own.
    GearPtr g;
    explicit Owned(int16_t G = 0, int16_t S = 0, int16_t V = 0, int16_t scale = 0) : g(NewGear(nullptr)) {
        g->G = G;
        g->S = S;
        g->V = V;
        g->Scale = scale;
    }
    ~Owned() { DisposeGear(g); }
    GearPtr operator->() const { return g; }
    operator GearPtr() const { return g; }
};

// Installs a new part below parent. The parent's scale is copied because many rules compare
// scales; a test that needs a mismatch overwrites Scale on the returned gear. The tree owns the
// result, so the pointer is for inspection and setup.
GearPtr AddSub(GearPtr parent, int16_t G, int16_t S = 0, int16_t V = 0) {
    GearPtr g = AddGear(parent->SubCom, parent);
    g->G = G;
    g->S = S;
    g->V = V;
    g->Scale = parent->Scale;
    return g;
}

// The carried counterpart of AddSub: the item goes on InvCom instead of SubCom. Mass, supplies,
// slot rules and external-part checks treat the two lists differently, so choosing the wrong
// helper changes what a test proves.
GearPtr AddInv(GearPtr parent, int16_t G, int16_t S = 0, int16_t V = 0) {
    GearPtr g = AddGear(parent->InvCom, parent);
    g->G = G;
    g->S = S;
    g->V = V;
    g->Scale = parent->Scale;
    return g;
}

// The line has the form "KEY <value>". Setting a key again replaces its value, which lets tests
// step one attribute through several states.
void Set(GearPtr g, const std::string& line) { SetSAtt(g->SA, line); }

class GearUtil : public ::testing::Test {
protected:
    // Kind rows and interface options are global, so each test starts from empty rows and default
    // options. A test has to fill every row whose answer it relies on; an unfilled row gives the
    // dispatcher's fallback.
    void SetUp() override {
        ClearKindRules();
        ResetUi4hvModule();
    }
    // Clears up after the test as well, so nothing leaks into tests outside this fixture. The
    // message module is reset here because some tests store entries in its name table.
    void TearDown() override {
        ClearKindRules();
        ResetUi4hvModule();
        ResetI18nMsgModule();
    }
};

// ---------------------------------------------------------------------------
// Masters and initialisation

TEST_F(GearUtil, MastersAndMasterSize) {
    struct Case {
        int16_t G, V, body;
        bool master;
        int16_t size;
    };
    // A character's size comes from Stat[2] and stays within 1 to 10: body 10 gives 4, -5 gives 1
    // and 40 gives 10. A mecha uses V. A prop is a master but has size 0 whatever its V, and a
    // module is no master, so its part finds none.
    const Case cases[] = {
        {GG_MECHA, 7, 0, true, 7},      {GG_CHARACTER, 0, 10, true, 4},
        {GG_CHARACTER, 0, -5, true, 1}, {GG_CHARACTER, 0, 40, true, 10},
        {GG_PROP, 9, 0, true, 0},       {GG_MODULE, 3, 0, false, 0},
    };
    for (const Case& c : cases) {
        Owned top(c.G, 0, c.V);
        top->Stat[2] = c.body;
        // The size is asked of a part below the top gear, so the case also covers the climb from
        // the part to its master.
        GearPtr part = AddSub(top, GG_WEAPON);
        EXPECT_EQ(IsMasterGear(top), c.master) << c.G;
        EXPECT_EQ(FindMaster(part), c.master ? top.g : nullptr) << c.G;
        EXPECT_EQ(MasterSize(part), c.size) << c.G;
    }
    EXPECT_FALSE(IsMasterGear(nullptr));
    EXPECT_EQ(MasterSize(nullptr), 0);
}

// The search climbs through parents and crosses from a carried item to its holder: gun, hand, arm.
// It ends with null when no module is met, as for the mecha itself.
TEST_F(GearUtil, FindModuleStartsAtTheGearItself) {
    Owned mek(GG_MECHA);
    GearPtr arm = AddSub(mek, GG_MODULE, 3);
    GearPtr hand = AddSub(arm, GG_HOLDER);
    GearPtr gun = AddInv(hand, GG_WEAPON);
    EXPECT_EQ(FindModule(gun), arm);
    EXPECT_EQ(FindModule(arm), arm);
    EXPECT_EQ(FindModule(mek), nullptr);
}

TEST_F(GearUtil, InitGearTakesScaleAndMaterialFromTheParentThenRunsTheKind) {
    // The lambda captures nothing, so its counter has to be static. It is set back to 0 by hand
    // because a static keeps its value if the test runs again in the same process.
    static int calls = 0;
    calls = 0;
    EditRulesOfKind(GG_WEAPON)->Init = [](GearPtr g) {
        ++calls;
        g->Stat[3] = 7;
    };
    Owned mek(GG_MECHA, 0, 5, 2);
    SetNAtt(mek->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_BIOTECH);
    GearPtr sub = AddSub(mek, GG_WEAPON);
    GearPtr inv = AddInv(mek, GG_WEAPON);
    for (GearPtr g : {sub, inv}) {
        // Scale and Stat[1] are spoiled first, so the checks show that InitGear overwrites them.
        // Stat[3] ends as 7, which proves that the stats are cleared before the kind's Init runs;
        // the other order would wipe what Init sets.
        g->Scale = 0;
        g->Stat[1] = 9;
        InitGear(g);
        EXPECT_EQ(g->Scale, 2);
        EXPECT_EQ(g->Stat[1], 0);
        EXPECT_EQ(g->Stat[3], 7);
    }
    EXPECT_EQ(NAttValue(sub->NA, NAG_GEAROPS, NAS_MATERIAL), NAV_BIOTECH);
    EXPECT_EQ(NAttValue(inv->NA, NAG_GEAROPS, NAS_MATERIAL), 0);  // carried: material kept
    EXPECT_EQ(calls, 2);

    // A master keeps its own scale even inside another gear.
    GearPtr pilot = AddSub(mek, GG_CHARACTER);
    pilot->Scale = 0;
    InitGear(pilot);
    EXPECT_EQ(pilot->Scale, 0);
    // Has no expectation: the call passes by returning normally on null.
    InitGear(nullptr);
}

// ---------------------------------------------------------------------------
// Names

TEST_F(GearUtil, GenericNamesOfTheKindTable) {
    EditRulesOfKind(GG_WEAPON)->DefaultName = [](GearPtr) { return std::string("Row Name"); };
    // A row filled for a kind with a fixed name does not change it.
    EditRulesOfKind(GG_CHARACTER)->DefaultName = [](GearPtr) { return std::string("Wrong"); };
    struct Case {
        int16_t G, S;
        const char* name;
    };
    // Most of these names are fixed by kind. A scene adds its S, negative values included, and a
    // weapon takes its name from the row. An empty row and a kind number outside the table, 55,
    // both give an empty string instead of failing.
    const Case cases[] = {
        {GG_CHARACTER, 0, "Character"},  {GG_COCKPIT, 0, "Cockpit"},
        {GG_PROP, 0, "Prop"},            {GG_METATERRAIN, 3, "Scenery"},
        {GG_CONSUMABLE, 0, "Food"},      {GG_MODIFIER, 1, "Platonic Form"},
        {GG_WEAPONADDON, 0, "Weapon Accessory"},
        {GG_SCENE, 4, "Scene 4"},        {GG_SCENE, -2, "Scene -2"},
        {GG_ADVENTURE, 0, "Platonic Form"}, {GG_ABSOLUTELYNOTHING, 0, "Platonic Form"},
        {GG_WEAPON, 0, "Row Name"},      {GG_SENSOR, 0, ""},  // empty row
        {55, 0, ""},
    };
    for (const Case& c : cases) {
        Owned g(c.G, c.S);
        EXPECT_EQ(GenericName(g), c.name) << c.G;
    }
    Owned marked(GG_DISPOSEGEAR);
    EXPECT_EQ(GenericName(marked), "");
    EXPECT_EQ(GenericName(nullptr), "");
}

// Attributes are added without removing the earlier ones, so each step shows which one wins.
// I18N_USENAMEORG drops the translation back below NAME, and it is still on when NAME_RENAME is
// set, so a rename wins under that option too.
TEST_F(GearUtil, GearNamePrefersRenameThenTranslationThenDesignName) {
    Owned g(GG_PROP);
    EXPECT_EQ(GearName(g), "Prop");
    Set(g, "NAME <Hawk>");
    EXPECT_EQ(GearName(g), "Hawk");
    Set(g, "NAME_I18N <Taka>");
    EXPECT_EQ(GearName(g), "Taka");
    I18N_USENAMEORG = true;
    EXPECT_EQ(GearName(g), "Hawk");
    Set(g, "NAME_RENAME <Blue>");
    EXPECT_EQ(GearName(g), "Blue");
    // The chosen name goes through the name table.
    StoreSAtt(I18N_NAME_SATT, "_Blue <Ao>");
    EXPECT_EQ(GearName(g), "Ao");
}

TEST_F(GearUtil, MarkedAndRemovedGearsInNames) {
    Owned g(GG_PROP);
    Set(g, "NAME <Hawk>");
    Set(g, "DESIG <X-1>");
    EXPECT_EQ(FullGearName(g), "X-1 Hawk");
    // Name and designation each get their own "~!", which is why the full name shows it twice.
    g->G = GG_ABSOLUTELYNOTHING;  // removed by a script: still named, with the prefix
    EXPECT_EQ(GearName(g), "~!Hawk");
    EXPECT_EQ(GearDesig(g), "~!X-1");
    EXPECT_EQ(FullGearName(g), "~!X-1 ~!Hawk");
    // GearDesig now returns the bare prefix, which is not an empty string. FullGearName therefore
    // has to decide by the designation without its prefix, or the result would be "~! ~!Hawk".
    Set(g, "DESIG <>");
    EXPECT_EQ(GearDesig(g), "~!");
    EXPECT_EQ(FullGearName(g), "~!Hawk");  // no designation: the name alone
    Set(g, "DESIG <X-1>");
    g->G = GG_DISPOSEGEAR;
    // The second argument lets GearName and GearDesig read a gear marked for disposal.
    // FullGearName stays empty for such a gear even when it is given true.
    EXPECT_EQ(GearName(g), "");
    EXPECT_EQ(GearName(g, true), "Hawk");
    EXPECT_EQ(GearDesig(g), "");
    EXPECT_EQ(GearDesig(g, true), "X-1");
    EXPECT_EQ(FullGearName(g, true), "");
    EXPECT_EQ(GearName(nullptr, true), "");
}

// Designations follow the same order as names: DESIG_REDESIG beats DESIG_I18N, which beats DESIG.
// Without a designation the full name is the name alone, with no leading space.
TEST_F(GearUtil, DesignationAndFullName) {
    Owned g(GG_PROP);
    Set(g, "NAME <Hawk>");
    EXPECT_EQ(GearDesig(g), "");
    EXPECT_EQ(FullGearName(g), "Hawk");
    Set(g, "DESIG <X-1>");
    EXPECT_EQ(FullGearName(g), "X-1 Hawk");
    Set(g, "DESIG_I18N <X-1J>");
    EXPECT_EQ(GearDesig(g), "X-1J");
    Set(g, "DESIG_REDESIG <Mine>");
    EXPECT_EQ(GearDesig(g), "Mine");
    CHEAT_GEARNAME_ADDSCALENUMBER = true;  // options change names only
    EXPECT_EQ(GearDesig(g), "Mine");
}

TEST_F(GearUtil, NameOptionAffixes) {
    struct Case {
        int16_t G, S, V, stat2, scale;
        const char* name;
        // Points at the global flag that the case switches on, so one loop can drive all the
        // options.
        bool* option;
        const char* expected;
    };
    // The class number is V and the scale number is Scale; a character at scale 0 gets no suffix.
    // Supports take a prefix instead, with an H for S 2 when Stat[2] is 1: V 5 gives "C5HEngine",
    // while S 1 gives "C5Gyro". "C3 Core" already opens with a class number and is left alone,
    // whereas "Core C" still gets the prefix. The "Body" case with the mecha flag shows that each
    // flag affects its own kind.
    const Case cases[] = {
        {GG_WEAPON, 0, 3, 0, 2, "Gun", &CHEAT_GEARNAME_ADDSCALENUMBER, "Gun (S2)"},
        {GG_CHARACTER, 0, 3, 0, 0, "Ada", &CHEAT_GEARNAME_ADDSCALENUMBER, "Ada"},
        {GG_MODULE, 1, 4, 0, 2, "Body", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGMODULE, "Body (C4)"},
        {GG_MECHA, 0, 6, 0, 2, "Kite", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGMECHA, "Kite (C6)"},
        {GG_HOLDER, 0, 1, 0, 2, "Hand", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGHOLDER, "Hand (C1)"},
        {GG_CONSUMABLE, 0, 2, 0, 0, "Bun", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGCONSUMABLE, "Bun (C2)"},
        {GG_MODULE, 1, 4, 0, 2, "Body", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGMECHA, "Body"},
        {GG_SUPPORT, 2, 5, 1, 2, "Engine", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT, "C5HEngine"},
        {GG_SUPPORT, 2, 5, 0, 2, "Engine", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT, "C5Engine"},
        {GG_SUPPORT, 1, 5, 1, 2, "Gyro", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT, "C5Gyro"},
        {GG_SUPPORT, 2, 5, 1, 2, "C3 Core", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT, "C3 Core"},
        {GG_SUPPORT, 2, 5, 1, 2, "Core C", &CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT, "C5HCore C"},
    };
    for (const Case& c : cases) {
        // Switches off the option set by the previous case; without this the flags would pile up
        // and affixes would mix.
        ResetUi4hvModule();
        Owned g(c.G, c.S, c.V, c.scale);
        g->Stat[2] = c.stat2;
        Set(g, std::string("NAME <") + c.name + ">");
        *c.option = true;
        EXPECT_EQ(GearName(g), c.expected) << c.name;
    }
}

TEST_F(GearUtil, FormatDescStringFillsNamesAndJoinsPunctuation) {
    // The name command takes one word and looks up "_Hawk"; the name2 command takes two and joins
    // them into the key "Mecha_Kite". The cases also use both upper and lower case for the
    // command.
    StoreSAtt(I18N_NAME_SATT, "_Hawk <Taka>");
    StoreSAtt(I18N_NAME_SATT, "Mecha_Kite <Tako>");
    struct Case {
        const char* desc;
        const char* expected;
    };
    // Words are joined again with spaces, except around some punctuation: the space before a comma
    // goes, "$ 5" becomes "$5", and "@" loses the space on both sides, giving "and@home".
    const Case cases[] = {
        {"Made by \\NAME Hawk , of course.", "Made by Taka, of course."},
        {"A \\name2 Mecha Kite at $ 5 and @ home", "A Tako at $5 and@home"},
        {"Plain text", "Plain text"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Owned g(GG_PROP);
        Set(g, std::string("DESC <") + c.desc + ">");
        EXPECT_EQ(FormatDescString(g), c.expected) << c.desc;
    }
    Owned g(GG_PROP);
    Set(g, "DESC <english>");
    Set(g, "DESC_I18N <translated>");
    EXPECT_EQ(FormatDescString(g), "translated");
}

// ---------------------------------------------------------------------------
// Legality

TEST_F(GearUtil, SubComponentLegalityByHostKind) {
    // The row accepts weapons alone, so the two module cases show that the dispatcher passes on
    // the row's answer. The prop, scenery, accessory and scene cases are decided without a row,
    // and the sensor's empty row refuses.
    EditRulesOfKind(GG_MODULE)->LegalSubCom = [](GearPtr, GearPtr part) { return part->G == GG_WEAPON; };
    struct Case {
        int16_t host, part;
        bool legal;
    };
    const Case cases[] = {
        {GG_MODULE, GG_WEAPON, true},     {GG_MODULE, GG_SENSOR, false},
        {GG_PROP, GG_SENSOR, true},       {GG_METATERRAIN, GG_CHARACTER, true},
        {GG_WEAPONADDON, GG_WEAPON, true}, {GG_WEAPONADDON, GG_AMMO, false},
        {GG_SCENE, GG_MECHA, true},       {GG_SENSOR, GG_WEAPON, false},  // empty row
    };
    for (const Case& c : cases) {
        Owned host(c.host, 1);
        Owned part(c.part);
        EXPECT_EQ(IsLegalSubCom(host, part), c.legal) << c.host << " " << c.part;
    }
    // A prop accepts a sensor of its own scale in the table above, so the refusal here comes from
    // scale 2 against 0.
    Owned host(GG_PROP, 0, 0, 0);
    Owned big(GG_WEAPON, 0, 0, 2);
    EXPECT_FALSE(IsLegalSubCom(host, big));  // larger scale than the host
    Owned scene(GG_SCENE, 0, 0, 0);
    EXPECT_TRUE(IsLegalSubCom(scene, big));  // abstract hosts take anything
    // A gear marked for disposal is refused even by a scene, the host that took the same gear one
    // step earlier.
    big->G = GG_DISPOSEGEAR;
    EXPECT_FALSE(IsLegalSubCom(scene, big));
    EXPECT_FALSE(IsLegalSubCom(nullptr, host));
}

TEST_F(GearUtil, HoldersPerModuleAndOtherLimits) {
    // The candidate holder stays outside the tree while installed holders are added one at a time,
    // so each check asks whether one more would fit. The body accepts at 0 and 1 and refuses at 2;
    // the arm refuses at 1.
    Owned mek(GG_MECHA, 0, 5, 2);
    GearPtr body = AddSub(mek, GG_MODULE, 1);
    GearPtr arm = AddSub(mek, GG_MODULE, 3);
    Owned holder(GG_HOLDER, 0, 0, 2);
    EXPECT_TRUE(MultiplicityCheck(body, holder));
    AddSub(body, GG_HOLDER);
    EXPECT_TRUE(MultiplicityCheck(body, holder));
    AddSub(body, GG_HOLDER);
    EXPECT_FALSE(MultiplicityCheck(body, holder));  // a body takes two holders
    EXPECT_TRUE(MultiplicityCheck(arm, holder));
    AddSub(arm, GG_HOLDER);
    EXPECT_FALSE(MultiplicityCheck(arm, holder));  // an arm takes one

    // A part already installed is not counted against itself.
    EXPECT_TRUE(MultiplicityCheck(arm, arm->SubCom));
    // Limits on modules depend on the subtype: the mecha already has a module of S 1, so a second
    // is refused.
    Owned secondBody(GG_MODULE, 1, 0, 2);
    EXPECT_FALSE(MultiplicityCheck(mek, secondBody));

    struct Limit {
        int16_t hostG, hostS, kind, subtype, max;
    };
    // A maximum of 0 means no limit, not none allowed: a mecha may have several modules of S 3,
    // and weapons in a body are not counted. A null host also reports 0, so callers cannot read a
    // missing host from this value.
    const Limit limits[] = {
        {GG_MODULE, 1, GG_MOVESYS, 3, 1}, {GG_MODULE, 1, GG_SUPPORT, 2, 1},
        {GG_WEAPON, 0, GG_AMMO, 0, 1},    {GG_MECHA, 0, GG_MODULE, 1, 1},
        {GG_MECHA, 0, GG_MODULE, 3, 0},   {GG_MODULE, 1, GG_HOLDER, 0, 2},
        {GG_MODULE, 3, GG_HOLDER, 0, 1},  {GG_MODULE, 1, GG_WEAPON, 0, 0},
    };
    for (const Limit& l : limits) {
        Owned host(l.hostG, l.hostS);
        EXPECT_EQ(MaximumInstancesAllowed(host, l.kind, l.subtype), l.max) << l.kind;
    }
    EXPECT_EQ(MaximumInstancesAllowed(nullptr, GG_MOVESYS, 1), 0);
}

TEST_F(GearUtil, OneCyberwarePartPerSlot) {
    // The row accepts everything, so the slot comparison alone decides the results below.
    EditRulesOfKind(GG_CHARACTER)->LegalSubCom = [](GearPtr, GearPtr) { return true; };
    Owned pc(GG_CHARACTER);
    GearPtr eye = AddSub(pc, GG_MODIFIER, 1);
    Set(eye, "CYBERSLOT <Eyes>");
    Owned second(GG_MODIFIER, 1);
    // Slot names are compared without regard to case, so "EYES" collides with "Eyes".
    // CanBeInstalled refuses too, which shows that it includes the multiplicity check.
    Set(second, "CYBERSLOT <EYES>");
    EXPECT_FALSE(MultiplicityCheck(pc, second));
    EXPECT_FALSE(CanBeInstalled(pc, second));
    Set(second, "CYBERSLOT <Arm>");
    EXPECT_TRUE(CanBeInstalled(pc, second));
    EXPECT_TRUE(MultiplicityCheck(pc, eye));  // compared with the others only
}

TEST_F(GearUtil, CanBeInstalledChecksFormsPlugsAndMechaForms) {
    // Both rows accept any part, so each refusal below comes from the form, plug or module check
    // and not from kind legality.
    EditRulesOfKind(GG_MODULE)->LegalSubCom = [](GearPtr, GearPtr) { return true; };
    EditRulesOfKind(GG_MECHA)->LegalSubCom = [](GearPtr, GearPtr) { return true; };
    Owned mek(GG_MECHA, 2, 5, 2);
    GearPtr body = AddSub(mek, GG_MODULE, 1);
    Owned gun(GG_WEAPON, 0, 0, 2);
    EXPECT_TRUE(CanBeInstalled(body, gun));

    // The form is set on the mecha, not on the body that receives the gun, so the check has to
    // look above the direct host. Gun form 2 against mecha form 1 is refused; equal forms fit.
    Set(mek, "TRANSFORM_CURRENT <1>");
    Set(gun, "TRANSFORM_CURRENT <2>");
    EXPECT_FALSE(CanBeInstalled(body, gun));
    Set(gun, "TRANSFORM_CURRENT <1>");
    EXPECT_TRUE(CanBeInstalled(body, gun));

    // A receptacle demands a matching plug: a part with no plug is refused just like one with the
    // wrong plug. The gun's form still matches at this point, so the plug decides.
    Set(body, "SUBCOM_RECEPTACLE <Round>");
    EXPECT_FALSE(CanBeInstalled(body, gun));
    Set(gun, "SUBCOM_PLUG <Square>");
    EXPECT_FALSE(CanBeInstalled(body, gun));
    Set(gun, "SUBCOM_PLUG <Round>");
    EXPECT_TRUE(CanBeInstalled(body, gun));

    // The hook gets the mecha's S as the form and the module's S, so form 2 refuses module 3 and
    // accepts module 4. The leg has no TRANSFORM_CURRENT and still fits the mecha set to 1: a part
    // without that mark is not tied to a form.
    KIND_HOOKS.FormAcceptsModule = [](int16_t form, int16_t module) { return !(form == 2 && module == 3); };
    Owned arm(GG_MODULE, 3, 0, 2);
    Owned leg(GG_MODULE, 4, 0, 2);
    EXPECT_FALSE(CanBeInstalled(mek, arm));
    EXPECT_TRUE(CanBeInstalled(mek, leg));
}

TEST_F(GearUtil, CarriedItemSlots) {
    EditRulesOfKind(GG_MODULE)->LegalInvCom = [](GearPtr, GearPtr item) {
        return item->G == GG_EXARMOR || item->G == GG_SHIELD;
    };
    EditRulesOfKind(GG_HOLDER)->LegalInvCom = [](GearPtr, GearPtr item) { return item->G == GG_WEAPON; };
    Owned pc(GG_CHARACTER, 0, 0, 0);
    GearPtr arm = AddSub(pc, GG_MODULE, 3);
    GearPtr hand = AddSub(arm, GG_HOLDER);

    struct Case {
        GearPtr slot;
        int16_t G, scale;
        const char* type;
        bool legal;
    };
    // Declared before the table because the cases store plain pointers to these gears, which must
    // live as long as the loop.
    Owned scene(GG_SCENE);
    Owned terrain(GG_METATERRAIN);
    // The character's general inventory needs no row, but it refuses a larger scale and scenery. A
    // hand and an arm ask their rows. The weapon of type "Cyber implant" is refused although the
    // hand's row would accept it. A scene ignores scale, taking an item of scale 5 at its own
    // scale 0.
    const Case cases[] = {
        {pc, GG_SENSOR, 0, "", true},           {pc, GG_SENSOR, 1, "", false},
        {pc, GG_METATERRAIN, 0, "", false},     {terrain, GG_MECHA, 0, "", true},
        {hand, GG_WEAPON, 0, "", true},         {hand, GG_WEAPON, 0, "Cyber implant", false},
        {hand, GG_SENSOR, 0, "", false},        {arm, GG_SHIELD, 0, "", true},
        {scene, GG_METATERRAIN, 5, "", true},   {pc->SubCom, GG_AMMO, 0, "", false},
    };
    for (const Case& c : cases) {
        Owned item(c.G, 0, 0, c.scale);
        // An empty type in the table means that no TYPE attribute is set.
        if (*c.type) Set(item, std::string("TYPE <") + c.type + ">");
        EXPECT_EQ(IsLegalSlot(c.slot, item), c.legal) << c.slot->G << " " << c.G;
    }

    // External armour must also fit the module's master.
    Owned armour(GG_EXARMOR);
    // With no ArmorFitsMaster hook installed, the row's answer is enough. The hook then demands a
    // mecha as master, and this arm belongs to a character, so the same armour is refused.
    EXPECT_TRUE(IsLegalSlot(arm, armour));
    KIND_HOOKS.ArmorFitsMaster = [](GearPtr, GearPtr master) { return master && master->G == GG_MECHA; };
    EXPECT_FALSE(IsLegalSlot(arm, armour));
}

TEST_F(GearUtil, EquipGearDisplacesTheItemOfTheSameKind) {
    EditRulesOfKind(GG_HOLDER)->LegalInvCom = [](GearPtr, GearPtr item) { return item->G == GG_WEAPON; };
    Owned hand(GG_HOLDER);
    // Plain pointers instead of Owned, because EquipGear moves an accepted item into the holder's
    // tree. The second weapon is disposed of with the hand; an Owned here would dispose of it
    // twice.
    GearPtr first = NewGear(nullptr);
    first->G = GG_WEAPON;
    GearPtr second = NewGear(nullptr);
    second->G = GG_WEAPON;
    EXPECT_EQ(EquipGear(hand, first), nullptr);
    EXPECT_EQ(first->Parent, hand.g);
    // The displaced item comes back fully unlinked, with no parent and no sibling, and the caller
    // must dispose of it or place it elsewhere.
    EXPECT_EQ(EquipGear(hand, second), first);
    EXPECT_EQ(first->Parent, nullptr);
    EXPECT_EQ(first->Next, nullptr);
    EXPECT_EQ(hand->InvCom, second);
    DisposeGear(first);

    GearPtr sensor = NewGear(nullptr);
    sensor->G = GG_SENSOR;
    // A non-null result thus has two meanings: the displaced item, or the very item passed in when
    // the slot refuses it. Callers tell them apart by comparing pointers.
    EXPECT_EQ(EquipGear(hand, sensor), sensor);  // refused, handed back
    EXPECT_EQ(sensor->Parent, nullptr);
    DisposeGear(sensor);
}

TEST_F(GearUtil, ExternalPartsAndDisallowMarkers) {
    Owned mek(GG_MECHA);
    GearPtr arm = AddSub(mek, GG_MODULE, 3);
    GearPtr hand = AddSub(arm, GG_HOLDER);
    GearPtr gun = AddInv(hand, GG_WEAPON);
    GearPtr scope = AddSub(gun, GG_WEAPONADDON);
    // The scope is a component of the gun, yet it counts as external because the gun above it is
    // carried. The hand is reached through installed parts alone, so it does not.
    EXPECT_TRUE(IsExternalPart(mek, scope));
    EXPECT_TRUE(IsExternalPart(mek, gun));
    EXPECT_FALSE(IsExternalPart(mek, hand));
    EXPECT_FALSE(IsExternalPart(gun, scope));  // the walk stops before the master given

    EXPECT_FALSE(CheckAlongPath_DisallowSelling(mek));
    // The marker sits three kinds of link deep: installed hand, carried gun, installed scope.
    // DisallowSelling reads one gear, while the CheckAlongPath version searches the whole tree
    // below, both lists included.
    Set(scope, "DisallowSelling <True>");
    EXPECT_TRUE(DisallowSelling(scope));
    EXPECT_FALSE(DisallowSelling(mek));
    EXPECT_TRUE(CheckAlongPath_DisallowSelling(mek));
    EXPECT_FALSE(CheckAlongPath_DisallowDropping(mek));
    // Both "True" and "1" switch a marker on. The item is carried by the mecha itself, so a search
    // that starts at the arm does not reach it.
    Set(AddInv(mek, GG_SWAG), "DisallowTransfering <1>");
    EXPECT_TRUE(CheckAlongPath_DisallowTransfering(mek));
    EXPECT_FALSE(CheckAlongPath_DisallowTransfering(arm));
}

// ---------------------------------------------------------------------------
// Repairing trees

TEST_F(GearUtil, CheckGearRangeLogsEachChangedField) {
    if (!IsDebugBuild()) GTEST_SKIP() << "release builds write no CheckGearRange lines";
    // Breaks two rules at once: V 12 is cut to 10 and Stat[2] goes from 4 to 0. Other fields stay
    // as they are, so exactly two log lines are expected.
    EditRulesOfKind(GG_WEAPON)->CheckRange = [](GearPtr g) {
        if (g->V > 10) g->V = 10;
        g->Stat[2] = 0;
    };
    Owned mek(GG_MECHA);
    Set(mek, "NAME <Kite>");
    GearPtr gun = AddSub(mek, GG_WEAPON, 0, 12);
    Set(gun, "NAME <Gun>");
    gun->Stat[2] = 4;
    hvtest::LogCapture log;
    CheckGearRange(gun);
    EXPECT_EQ(gun->V, 10);
    EXPECT_TRUE(log.Has("ERROR: CheckGearRange() V 12 -> 10 \"Gun\" at \"Kite\" in \"Kite\""));
    EXPECT_TRUE(log.Has("ERROR: CheckGearRange() Stat[2] 4 -> 0 \"Gun\" at \"Kite\" in \"Kite\""));
    EXPECT_EQ(log.CountPrefix("ERROR: CheckGearRange()"), 2);
    // A second pass over the repaired gear must log nothing, which shows that a line is written
    // for a change and not for each field checked.
    log.Clear();
    CheckGearRange(gun);
    EXPECT_EQ(log.CountPrefix("ERROR: CheckGearRange()"), 0);
}

TEST_F(GearUtil, CheckGearInvKeepsTheLastItemOfAKindInASlot) {
    EditRulesOfKind(GG_HOLDER)->LegalInvCom = [](GearPtr, GearPtr item) { return item->G != GG_SENSOR; };
    Owned pc(GG_CHARACTER);
    Set(pc, "NAME <Ada>");
    GearPtr hand = AddSub(pc, GG_HOLDER);
    // No pointer is kept to this weapon or to the sensor, since CheckGearInv takes both out: the
    // sensor because the row refuses it, the weapon because a later item of the same kind holds
    // the slot.
    AddInv(hand, GG_WEAPON, 0, 1);
    Set(AddInv(hand, GG_SENSOR), "NAME <Eye>");
    GearPtr last = AddInv(hand, GG_WEAPON, 0, 2);
    GearPtr ammo = AddInv(hand, GG_AMMO);
    hvtest::LogCapture log;
    CheckGearInv(hand);
    ASSERT_EQ(hand->InvCom, last);
    EXPECT_EQ(last->Next, ammo);
    EXPECT_EQ(ammo->Next, nullptr);
    // Release builds make the same repair in silence, so the list is checked in both builds and
    // the lines in debug builds alone.
    EXPECT_EQ(log.CountPrefix("ERROR: CheckGearInv() "), IsDebugBuild() ? 2 : 0);
    if (IsDebugBuild()) {
        EXPECT_TRUE(log.Has("ERROR: CheckGearInv() \"Eye\" at \"Ada\""));
    }

    // A master's general inventory holds any number of items of a kind.
    AddInv(pc, GG_WEAPON);
    AddInv(pc, GG_WEAPON);
    CheckGearInv(pc);
    EXPECT_EQ(NumSiblingGears(pc->InvCom), 2);
}

TEST_F(GearUtil, CheckGearSubsRemovesIllegalAndSurplusParts) {
    EditRulesOfKind(GG_MODULE)->LegalSubCom = [](GearPtr, GearPtr part) { return part->G != GG_CHARACTER; };
    Owned arm(GG_MODULE, 3);
    // An arm allows one holder, so this first one is surplus and goes. With the refused character
    // that makes the two expected log lines; the marked gear adds none.
    AddSub(arm, GG_HOLDER);
    GearPtr h2 = AddSub(arm, GG_HOLDER);  // the later of two surplus parts stays
    AddSub(arm, GG_CHARACTER);
    GearPtr marked = AddSub(arm, GG_CHARACTER);
    // The kind changes after the gear is linked in. The check must step over it, although a marked
    // gear would fail IsLegalSubCom.
    marked->G = GG_DISPOSEGEAR;  // left for the deferred purge
    hvtest::LogCapture log;
    CheckGearSubs(arm);
    ASSERT_EQ(arm->SubCom, h2);
    EXPECT_EQ(h2->Next, marked);
    EXPECT_EQ(log.CountPrefix("ERROR: CheckGearSubs() "), IsDebugBuild() ? 2 : 0);
}

TEST_F(GearUtil, RepairFuelIsCountedAndUsedCarriedFirst) {
    Owned mek(GG_MECHA);
    GearPtr body = AddSub(mek, GG_MODULE, 1);
    GearPtr installed = AddSub(body, GG_REPAIRFUEL, 15, 4);
    GearPtr first = AddInv(mek, GG_REPAIRFUEL, 15, 5);
    Set(first, "NAME <Kit A>");
    GearPtr second = AddInv(mek, GG_REPAIRFUEL, 15, 3);
    AddInv(mek, GG_REPAIRFUEL, 16, 50);  // another subtype
    GearPtr cockpit = AddSub(body, GG_COCKPIT);
    AddInv(cockpit, GG_REPAIRFUEL, 15, 100);  // supplies in a cockpit do not count

    std::string message = "Used:";
    // The total is 4 installed plus 5 and 3 carried, 12 in all; the 50 of S 16 and the 100 in the
    // cockpit stay out. An amount of 0 changes neither the gears nor the message.
    EXPECT_EQ(CheckAndDeplete_RepairFuel(mek, 15, 0, "", message), 12);  // only counts
    // Using 6 empties Kit A of its 5, removes it and takes 1 from the next kit, 3 to 2, before any
    // installed supply is touched. The result is the total before use, so a caller can see whether
    // there was enough. The "#" in the text is replaced with the name of the emptied gear.
    EXPECT_EQ(CheckAndDeplete_RepairFuel(mek, 15, 6, " # emptied.", message), 12);
    EXPECT_EQ(message, "Used: Kit A emptied.");
    EXPECT_EQ(mek->InvCom, second);
    EXPECT_EQ(second->V, 2);
    EXPECT_EQ(installed->V, 4);
    EXPECT_EQ(CheckAndDeplete_RepairFuel(nullptr, 15, 6, "", message), 0);
}

// ---------------------------------------------------------------------------
// Mass

TEST_F(GearUtil, MassStrings) {
    struct Case {
        int32_t mass;
        int16_t scale;
        const char* text;
    };
    // A mass unit depends on the scale: 0.5 kg at scale 0, 0.1 t at 1, 0.5 t at 2 and 2.5 t at 3,
    // so mass 7 reads 3.5t at scale 2 and 17.5t at scale 3. A negative scale prints the raw number
    // with "!".
    const Case cases[] = {
        {7, 2, "3.5t"}, {7, 3, "17.5t"}, {23, 1, "2.3t"}, {5, 0, "2.5kg"},
        {4, -1, "4!"},  {0, 0, "0.0kg"}, {10, 2, "5.0t"},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeMassString(c.mass, c.scale), c.text) << c.mass;
}

TEST_F(GearUtil, MassCountsScaleStepsAndModes) {
    EditRulesOfKind(GG_SWAG)->BaseMass = [](GearPtr g) { return (int32_t)g->V; };
    Owned mek(GG_MECHA, 0, 5, 2);
    GearPtr small = AddInv(mek, GG_SWAG, 0, 3);
    small->Scale = 0;
    EXPECT_EQ(GearMass(mek), 0);  // smaller scale: nothing of its own
    GearPtr big = AddSub(mek, GG_SWAG, 0, 2);
    // One step above the mecha's scale multiplies by 5, so V 2 counts as 10.
    big->Scale = 3;
    EXPECT_EQ(GearMass(mek), 10);
    // Scale is set back to 2 because AddSub copied 3 from the big part. Masses are measured
    // against the mecha's scale all the way down, so these count as plain 4 and 1.
    AddSub(big, GG_SWAG, 0, 4)->Scale = 2;  // below the big part, at the mecha's scale
    AddInv(big, GG_SWAG, 0, 1)->Scale = 2;
    AddInv(mek, GG_HOLDER)->Scale = 2;      // fixed mass 1
    EXPECT_EQ(GearMass(mek), 10 + 4 + 1 + 1);
    EXPECT_EQ(IntrinsicMass(mek), 10 + 4);
    EXPECT_EQ(EquipmentMass(mek), 1 + 1);  // carried by a component, and by the mecha
    // Starts from the component list, so it finds the 1 carried inside the big part and misses the
    // holder in the mecha's own inventory.
    EXPECT_EQ(TrackMass(mek->SubCom, 2, GMMODE_EQUIPMENT, false), 1);

    // Mass adjustment and separable parts.
    Owned part(GG_SWAG, 0, 5);
    // 5 - 8 is held at 0. Being separable adds 1 after that limit, giving 1; added before it, -3 +
    // 1 would still end at 0. With an adjustment of 2 the sum is 5 + 2 + 1 = 8, or 4.0kg.
    SetNAtt(part->NA, NAG_GEAROPS, NAS_MASSADJUST, -8);
    EXPECT_EQ(ComponentMass(part), 0);
    Set(part, "SEPARABLE <1>");
    EXPECT_EQ(ComponentMass(part), 1);
    SetNAtt(part->NA, NAG_GEAROPS, NAS_MASSADJUST, 2);
    EXPECT_EQ(ComponentMass(part), 8);
    EXPECT_EQ(MassString(part), "4.0kg");
    CHEAT_SHOW_COMPONENTMASS = true;
    // The option appends a second figure in brackets: 8 for the part itself, then 10 with the new
    // component of 2.
    AddSub(part, GG_SWAG, 0, 2);
    EXPECT_EQ(MassString(part), "4.0kg(5.0kg)");

    Owned scene(GG_SCENE);
    AddSub(scene, GG_SWAG, 0, 9);
    EXPECT_EQ(GearMass(scene), 0);  // negative kinds weigh nothing
    // A huge scale step saturates instead of overflowing.
    Owned giant(GG_SWAG, 0, 100, 30000);
    EXPECT_EQ(TrackMass(giant, 0, GMMODE_ADDALL, true), MASS_MAX);
}

TEST_F(GearUtil, FixedBaseMassesOfTheKindTable) {
    EditRulesOfKind(GG_REPAIRFUEL)->BaseMass = [](GearPtr) { return (int32_t)99; };  // not read
    struct Case {
        int16_t G, V;
        int32_t mass;
    };
    // V is 9 in nearly all cases, which separates kinds whose mass is V, such as a prop, from
    // those with a fixed 1 or 0.
    const Case cases[] = {
        {GG_HOLDER, 9, 1},     {GG_PROP, 9, 9},      {GG_METATERRAIN, 7, 7}, {GG_REPAIRFUEL, 9, 0},
        {GG_MODIFIER, 9, 0},   {GG_WEAPONADDON, 9, 1}, {GG_MECHA, 9, 0},     {GG_CHARACTER, 9, 0},
        {GG_SCENE, 9, 0},      {GG_SENSOR, 9, 0},  // empty row
    };
    for (const Case& c : cases) {
        Owned g(c.G, 0, c.V);
        EXPECT_EQ(ComponentMass(g), c.mass) << c.G;
    }
}

// ---------------------------------------------------------------------------
// Complexity, manoeuvre and targeting

TEST_F(GearUtil, Complexity) {
    EditRulesOfKind(GG_WEAPON)->Complexity = [](GearPtr g) { return (int16_t)g->V; };
    struct Case {
        int16_t G, V;
        int16_t cc;
    };
    // Weapons read their row, while a movement system uses V without one. With an empty row a
    // sensor falls back to 1 but a module to 0, so the fallback depends on the kind.
    const Case cases[] = {
        {GG_WEAPON, 3, 3}, {GG_MOVESYS, 4, 4}, {GG_MECHA, 4, 1}, {GG_SENSOR, 4, 1},
        {GG_SCENE, 4, 0},  {GG_MODULE, 4, 0},  // module with an empty row
    };
    for (const Case& c : cases) {
        Owned g(c.G, 0, c.V);
        EXPECT_EQ(ComponentComplexity(g), c.cc) << c.G;
    }
    // The hook reports intrinsic 6 on all parts. It takes 1 off the complexity but never below 1:
    // 3 becomes 2 and 1 stays 1.
    KIND_HOOKS.PartHasIntrinsic = [](GearPtr, int16_t intrinsic) { return intrinsic == 6; };
    Owned integral(GG_WEAPON, 0, 3);
    EXPECT_EQ(ComponentComplexity(integral), 2);
    Owned one(GG_WEAPON, 0, 1);
    EXPECT_EQ(ComponentComplexity(one), 1);

    Owned arm(GG_MODULE, 3, 4, 2);
    AddSub(arm, GG_WEAPON, 0, 3);               // 2 with the intrinsic
    AddSub(arm, GG_WEAPON, 0, 5)->Scale = 0;    // smaller scale: 1
    GearPtr cockpit = AddSub(arm, GG_COCKPIT);  // 1
    AddSub(cockpit, GG_SUPPORT, 1, 1);          // gyroscope in the cockpit
    AddInv(cockpit, GG_SENSOR, 2, 1);           // targeting computer
    // 2 for the weapon, 1 for the small one whatever its V of 5, and 1 for the cockpit make 4.
    // With the cockpit barrier off, the two parts inside the cockpit add 1 each, giving 6.
    EXPECT_EQ(SubComComplexity(arm), 4);
    CHEAT_ENABLECOCKPITBARRIER = false;
    EXPECT_EQ(SubComComplexity(arm), 6);
}

TEST_F(GearUtil, ManeuverAndTargetingCosts) {
    EditRulesOfKind(GG_SWAG)->BaseMass = [](GearPtr g) { return (int32_t)g->V; };
    struct Case {
        int16_t intrinsicMass;
        int16_t maneuver, targeting;
    };
    // MV and TV are -(mass div 15) here: 0, -1, -2, -5, -6.
    const Case cases[] = {{0, 144, 96}, {15, 100, 65}, {30, 64, 40}, {75, 4, 1}, {90, 0, 0}};
    for (const Case& c : cases) {
        Owned mek(GG_MECHA, 0, 5, 2);
        AddSub(mek, GG_SWAG, 0, c.intrinsicMass);
        EXPECT_EQ(ManeuverCost(mek, true), c.maneuver) << c.intrinsicMass;
        EXPECT_EQ(TargetingCost(mek, true), c.targeting) << c.intrinsicMass;
    }
    Owned mek(GG_MECHA, 3, 5, 2);
    AddSub(mek, GG_SWAG, 0, 30);  // MV -2
    // Form 3 lowers MV from -2 to -3, so the cost is 6 squared, 36. Passing false leaves the form
    // bonus out and gives the 64 of MV -2.
    KIND_HOOKS.FormMVBonus = [](int16_t form) { return (int16_t)(form == 3 ? -1 : 0); };
    EXPECT_EQ(ManeuverCost(mek, true), 36);
    EXPECT_EQ(ManeuverCost(mek, false), 64);
    GearPtr body = AddSub(mek, GG_MODULE, 1);
    // MV goes from -3 to -1, and 10 squared is 100. Neither the body nor the gyroscope has a mass
    // row, so the weight part of the score stays the same.
    AddSub(body, GG_SUPPORT, 1, 3);  // gyroscope of V 3 adds 2
    EXPECT_EQ(ManeuverCost(mek, true), 100);
    // TV starts at -2 from the mass alone, since the form bonus applies to MV, and rises to -1,
    // which costs 65.
    AddSub(body, GG_SENSOR, 2, 1);   // targeting computer adds its full V
    EXPECT_EQ(TargetingCost(mek, true), 65);
    Owned notMecha(GG_CHARACTER);
    EXPECT_EQ(ManeuverCost(notMecha, true), 0);
}

TEST_F(GearUtil, CockpitInAWorkingHeadAddsOneToTheScore) {
    Owned mek(GG_MECHA, 0, 5, 2);
    GearPtr head = AddSub(mek, GG_MODULE, 2);
    GearPtr cockpit = AddSub(head, GG_COCKPIT);
    EXPECT_TRUE(InGoodModule(cockpit));
    EXPECT_EQ(BaseMVTVScore(mek), 1);
    // Once the form rejects module 2, the head no longer counts as working and the cockpit loses
    // its point, although the tree has not changed.
    KIND_HOOKS.FormAcceptsModule = [](int16_t, int16_t module) { return module != 2; };
    EXPECT_FALSE(InGoodModule(cockpit));
    EXPECT_EQ(BaseMVTVScore(mek), 0);
    EXPECT_FALSE(InGoodModule(nullptr));
}

// ---------------------------------------------------------------------------
// Value

TEST_F(GearUtil, ComponentValueAdjustments) {
    EditRulesOfKind(GG_SWAG)->BaseValue = [](GearPtr) { return (int64_t)120; };
    struct Case {
        int16_t scale;
        int32_t massAdjust;
        bool separable, transformable, biotech;
        int32_t fudge;
        int64_t value;
    };
    // Each case changes one thing against a base of 120. Extra mass lowers the price and saved
    // mass raises it; transformable gives 7/4 (210), separable 4/3 (160) and biotech 3/2 (180).
    // Fudge is simply added. An adjustment of 90 would push the price below zero, so the result
    // stops at 1.
    const Case cases[] = {
        {0, 6, false, false, false, 0, 108},   {2, -3, false, false, false, 0, 3600},
        {0, -3, false, false, false, 0, 240},  {0, 0, false, true, false, 0, 210},
        {0, 0, true, false, false, 0, 160},    {0, 0, false, false, true, 0, 180},
        {0, 0, false, false, false, 7, 127},   {0, 90, false, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        Owned g(GG_SWAG, 0, 0, c.scale);
        SetNAtt(g->NA, NAG_GEAROPS, NAS_MASSADJUST, c.massAdjust);
        SetNAtt(g->NA, NAG_GEAROPS, NAS_FUDGE, c.fudge);
        if (c.separable) Set(g, "SEPARABLE <1>");
        if (c.transformable) Set(g, "TRANSFORMABLE <1>");
        if (c.biotech) SetNAtt(g->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_BIOTECH);
        EXPECT_EQ(ComponentValue(g), c.value) << c.scale << " " << c.massAdjust;
    }
    // The cost of intrinsics is added to the base: 120 + 30.
    KIND_HOOKS.IntrinsicCost = [](GearPtr) { return (int64_t)30; };
    Owned g(GG_SWAG);
    EXPECT_EQ(ComponentValue(g), 150);
}

TEST_F(GearUtil, FixedValuesAndTreeValues) {
    EditRulesOfKind(GG_SENSOR)->BaseValue = [](GearPtr g) { return (int64_t)g->V * 10; };
    Owned module(GG_MODULE, 3, 2);
    module->Stat[1] = 3;
    // These kinds need no value row: V 2 gives 50 and Stat[1] 3 gives 105, together 155.
    EXPECT_EQ(ComponentValue(module), 2 * 25 + 3 * 35);
    Owned cockpit(GG_COCKPIT);
    cockpit->Stat[1] = 2;
    EXPECT_EQ(ComponentValue(cockpit), 50);
    Owned holder(GG_HOLDER);
    EXPECT_EQ(ComponentValue(holder), 15);
    Owned fuel(GG_REPAIRFUEL, 0, 40);
    EXPECT_EQ(ComponentValue(fuel), 40);

    // Components that need more slots than the part has raise its price.
    Owned host(GG_SENSOR, 0, 10);
    AddSub(host, GG_SENSOR, 0, 1);
    AddSub(host, GG_SENSOR, 0, 1);  // sc 2 > cc 1
    // The host alone is worth 100 and rises by a tenth to 110. The two components affect the price
    // through their complexity; their own value of 10 each is not part of ComponentValue.
    EXPECT_EQ(ComponentValue(host), 100 * 11 / 10);

    Owned prop(GG_PROP);
    AddSub(prop, GG_SENSOR, 0, 2);
    GearPtr dead = AddInv(prop, GG_SENSOR, 0, 3);
    AddSub(dead, GG_SENSOR, 0, 4);
    // The kind is changed after the child is added. The count is 20 for the live sensor and 40 for
    // the child of the marked one, whose own 30 is left out.
    dead->G = GG_DISPOSEGEAR;  // contributes nothing itself, its children still count
    EXPECT_EQ(BaseGearValue(prop), 20 + 40);
    EXPECT_EQ(GearValue(prop), 60);
    // A marked gear at the top makes GearValue 0 for the whole tree, unlike a marked gear further
    // down, whose children still count.
    prop->G = GG_DISPOSEGEAR;
    EXPECT_EQ(GearValue(prop), 0);
    prop->G = GG_PROP;
}

TEST_F(GearUtil, MechaValueCarriesTheSurcharges) {
    EditRulesOfKind(GG_SWAG)->BaseValue = [](GearPtr) { return (int64_t)1000; };
    Owned mek(GG_MECHA, 0, 5, 0);
    AddSub(mek, GG_SWAG);  // no mass: MV 0 -> 144 %, TV 0 -> 96 %
    // The surcharges multiply one after the other in integer arithmetic, cutting fractions at each
    // step: 1000 becomes 2440, then 4782. The expected value must keep this order of operations to
    // match.
    EXPECT_EQ(GearValue(mek), 1000 * 244 / 100 * 196 / 100);
    // The percentage applies to the parts' value before the surcharges: 500 becomes 1220, then
    // 2391.
    Set(mek, "ADJUSTMENT_PV <50>");
    EXPECT_EQ(GearValue(mek), 500 * 244 / 100 * 196 / 100);
}

}  // namespace
