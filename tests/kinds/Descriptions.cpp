// The one-line technical descriptions of gears: weapons and ammunition in
// their compact notation, add-ons, communicators, movement systems,
// modifiers, shields, usables, repair kits, intrinsics and the extended
// description with its complexity, form, purge, recharge and extras; the
// recharge time of an attack; the 255-byte cut; and every shipped gear
// described without a missing name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "platform/paths.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace fs = std::filesystem;

namespace {

// Builds small gear trees by hand and compares the exact text that the description functions
// return for them. The fixture prepares the parser, message and damage modules on a fresh data
// copy, while Gun supplies the loaded weapon used by the mecha and character cases. Display
// options and the text encoding are globals, so SetUp saves them and TearDown puts them back,
// which lets a test switch them freely. The later tests move from single descriptions to the
// extended form that combines them, then to recharge times, the length limit and finally every
// gear read from the data files.
class Descriptions : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        GearTreeTest::SetUp();
        ResetPseudoSmartPointerModule();
        DEBUG_MEMORYLEAK = false;
        ResetHvParserModule();
        InitHvPropModule();
        scripted::Reset();
        InitI18nMsgModule();
        InitDamageModule();
        // The position in this list is the only link to the option: TearDown reads the same five
        // values back by index, so an option added or moved here must be added or moved there in
        // the same place.
        saved_ = {CHEAT_SHOW_WEAPONRECHARGE, CHEAT_SHOW_SF, CHEAT_SHOW_SIZE, CHEAT_SHOW_PV,
                  CHEAT_EXTENDEDDESCRIPTION_SHOWHIGHOUTPUT};
        savedEncoding_ = SENC;
    }
    void TearDown() override {
        CHEAT_SHOW_WEAPONRECHARGE = saved_[0];
        CHEAT_SHOW_SF = saved_[1];
        CHEAT_SHOW_SIZE = saved_[2];
        CHEAT_SHOW_PV = saved_[3];
        CHEAT_EXTENDEDDESCRIPTION_SHOWHIGHOUTPUT = saved_[4];
        SENC = savedEncoding_;
        ResetDamageModule();
        ResetI18nMsgModule();
        scripted::Reset();
        ResetHvParserModule();
        ResetHvPropModule();
        // The base fixture goes last, mirroring SetUp, where it starts before the modules of this
        // class are reset and initialised.
        GearTreeTest::TearDown();
    }

    // A gun of DC 10, range 5, accuracy 0, speed 2, no burst, 8 of 10 shots
    // left, installed in (or carried by) the parent; its scale is 2.
    static GearPtr Gun(GearPtr parent, bool carried) {
        GearPtr gun = Sub(parent, GG_WEAPON, GS_BALLISTIC, 10, carried);
        gun->Scale = 2;
        gun->Stat[STAT_RANGE] = 5;
        gun->Stat[STAT_ACCURACY] = 0;
        gun->Stat[STAT_RECHARGE] = 2;
        gun->Stat[STAT_BURSTVALUE] = 0;
        gun->Stat[STAT_MAGAZINE] = 10;
        // The rounds live in a separate ammunition gear below the gun. Ten are present and two are
        // marked as spent, so the text shows 10 - 2 = 8 left, against the magazine size of 10.
        GearPtr ammo = Sub(gun, GG_AMMO, GS_BALLISTIC, 10);
        ammo->Scale = 2;
        ammo->Stat[STAT_AMMOPRESENT] = 10;
        SetNAtt(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 2);
        return gun;
    }

    std::vector<bool> saved_;
    ENC_TYPE savedEncoding_ = SINGLEBYTE;
};

TEST_F(Descriptions, GunOfAMechaInItsArm) {
    Mek m = Battroid();
    // The mecha gets the same scale as the gun, which is why the expected text has no SF part; the
    // next test covers a gun whose scale differs from its bearer's.
    Rescale(m.mecha, 2);
    GearPtr gun = Gun(m.arm, false);
    ASSERT_EQ(WeaponArc(gun), ARC_F180);
    EXPECT_EQ(BasicWeaponDesc(gun), "DC10x10 Gun");
    // At scale 2 the stored range of 5 becomes a short band of 20, followed by twice and three
    // times that. The damage class stays 10 and the scale appears as the factor x10.
    EXPECT_EQ(WeaponDescription(gun), "DC10x10 Gun RNG:20-40-60 ACC:+0 SPD:2 8/10a ARC:F180");
    // The extended form adds the complexity and, by default, no extras.
    EXPECT_EQ(ExtendedDescriptionAt(0, gun),
              "DC10x10 Gun RNG:20-40-60 ACC:+0 SPD:2 8/10a ARC:F180 cmx:" + BStr(ComponentComplexity(gun)) + ".");
}

TEST_F(Descriptions, GunOfAnotherScaleShowsItsScale) {
    GearPtr pc = Character();
    GearPtr gun = Gun(pc, true);
    EXPECT_EQ(WeaponDescription(gun), "DC10x10 Gun SF:2 RNG:20-40-60 ACC:+0 SPD:2 8/10a ARC:F90");
    // Without a master, a scale above 0 also shows.
    GearPtr loose = Top(GG_WEAPON, GS_BEAMGUN, 4);
    loose->Scale = 1;
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the range and everything behind it open.
    EXPECT_EQ(WeaponDescription(loose).rfind("DC4x2 Beam Gun SF:1 RNG:", 0), 0u) << WeaponDescription(loose);
}

TEST_F(Descriptions, RangeBandsAttributesAndBurst) {
    struct Case {
        const char* what;
        int16_t subtype;
        const char* type;  // "TYPE" of the weapon
        int16_t burst;
        const char* expected;
    };
    // The stored burst value counts the shots beyond the first, so 3 is shown as BV:4. A melee
    // weapon has no range part unless EXTEND gives it RNG:2, and LINE drops the third band,
    // leaving 4-8. Attribute words are shown in capitals whatever their spelling in the gear, and
    // MYSTERY replaces the whole list by three question marks.
    const Case cases[] = {
        {"LINE beam gun: two bands", GS_BEAMGUN, "line", 0, "DC6 Beam Gun RNG:4-8 ACC:+0 SPD:2 LINE ARC:F90"},
        {"beam gun with burst", GS_BEAMGUN, "", 3, "DC6 Beam Gun RNG:4-8-12 ACC:+0 SPD:2 BV:4 ARC:F90"},
        {"melee weapon: no range", GS_MELEE, "", 0, "DC6 Melee Weapon ACC:+0 SPD:2 ARC:F90"},
        {"melee weapon that reaches", GS_MELEE, "EXTEND", 0, "DC6 Melee Weapon RNG:2 ACC:+0 SPD:2 EXTEND ARC:F90"},
        {"mystery hides the words", GS_EMELEE, "MYSTERY BLAST 2", 0, "DC6 Energy Weapon ACC:+0 SPD:2 ??? ARC:F90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GearPtr w = Top(GG_WEAPON, c.subtype, 6);
        w->Stat[STAT_RANGE] = c.subtype == GS_BEAMGUN ? 4 : 0;
        w->Stat[STAT_ACCURACY] = 0;
        w->Stat[STAT_RECHARGE] = 2;
        w->Stat[STAT_BURSTVALUE] = c.burst;
        // Rows with an empty type leave the attribute out altogether instead of writing an empty
        // pair of brackets.
        if (c.type[0] != '\0') SetSAtt(w->SA, std::string("TYPE <") + c.type + ">");
        EXPECT_EQ(WeaponDescription(w), c.expected);
    }
    // A negative accuracy keeps its own sign.
    GearPtr wild = Top(GG_WEAPON, GS_MELEE, 3);
    wild->Stat[STAT_ACCURACY] = -2;
    EXPECT_NE(WeaponDescription(wild).find(" ACC:-2 "), std::string::npos) << WeaponDescription(wild);
}

TEST_F(Descriptions, GrenadesAndAmmunition) {
    GearPtr grenade = Top(GG_AMMO, GS_GRENADE, 8);
    grenade->Stat[STAT_BURSTVALUE] = 2;
    grenade->Stat[STAT_AMMOPRESENT] = 1;
    // Ammunition shows neither a weapon name nor a speed. The grenade's range is the letter T
    // instead of bands, and its burst value of 2 again appears one higher, as 3.
    EXPECT_EQ(WeaponDescription(grenade), "DC8 RNG:T BV:3 1/1a ARC:F90");
    GearPtr clip = Top(GG_AMMO, GS_BALLISTIC, 5);
    clip->Stat[STAT_AMMOPRESENT] = 30;
    SetNAtt(clip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 12);
    SetSAtt(clip->SA, "TYPE <ArmorPiercing>");
    // Spent rounds are subtracted for loose ammunition as well: 30 present less 12 spent leaves
    // 18, while the second number stays at the 30 present.
    EXPECT_EQ(WeaponDescription(clip), "DC5 18/30a ARMORPIERCING ARC:F90");
}

TEST_F(Descriptions, CaliberWeaponsShowTheirCaliber) {
    GearPtr pistol = Top(GG_WEAPON, GS_BALLISTIC, 4);
    pistol->Stat[STAT_RANGE] = 3;
    pistol->Stat[STAT_MAGAZINE] = 12;
    SetSAtt(pistol->SA, "CALIBER <9mm>");
    // The pistol has no ammunition below it, so it shows 0 rounds against its own magazine of 12.
    // Accuracy and speed are not set here and come from the freshly made gear.
    EXPECT_EQ(WeaponDescription(pistol), "DC4 Gun RNG:3-6-9 ACC:+0 SPD:2 0/12a <9mm> ARC:F90");
    // The plain CALIBER is still set at this point, so the check also proves that the CALIBER_I18N
    // text takes precedence in the display.
    SetSAtt(pistol->SA, "CALIBER_I18N <nine>");
    EXPECT_NE(WeaponDescription(pistol).find(" <nine> "), std::string::npos);
    // A caliber launcher takes range, accuracy and capacity from its missiles.
    GearPtr launcher = Top(GG_WEAPON, GS_MISSILE, 5);
    launcher->Stat[STAT_RANGE] = 3;
    launcher->Stat[STAT_MAGAZINE] = 8;
    SetSAtt(launcher->SA, "CALIBER <HM>");
    GearPtr missiles = Sub(launcher, GG_AMMO, GS_MISSILE, 5);
    missiles->Stat[STAT_RANGE] = 7;
    missiles->Stat[STAT_ACCURACY] = 1;
    missiles->Stat[STAT_AMMOPRESENT] = 4;
    SetSAtt(missiles->SA, "CALIBER <HM>");
    // The expectations below depend on the launcher finding these missiles. With them, range 7
    // replaces the launcher's 3, accuracy becomes +1 and the capacity is 4 instead of 8, while the
    // speed remains the launcher's own.
    ASSERT_EQ(LocateGoodAmmo(launcher), missiles);
    EXPECT_EQ(WeaponDescription(launcher), "DC5 Missile Launcher RNG:7-14-21 ACC:+1 SPD:2 4/4a <HM> ARC:F90");
    EXPECT_EQ(WeaponDescription(missiles), "DC5 RNG:7-14-21 ACC:+1 4/4a ARC:F90");
}

TEST_F(Descriptions, OtherKinds) {
    GearPtr addon = Top(GG_WEAPONADDON, GS_GUN_AO, 1);
    addon->Stat[STAT_RANGE] = 2;
    addon->Stat[STAT_RECHARGE] = 1;
    EXPECT_EQ(WAODescription(addon), "Gun Add-On DC:+1 RNG:+2 SPD:+1");
    EXPECT_EQ(PCSDescription(3), "Memo Mail Comm");
    EXPECT_EQ(PCSDescription(0), "");
    EXPECT_EQ(MoveSysDescription(Top(GG_MOVESYS, GS_WHEELS, 4)), "Class 4 Wheels");
    GearPtr shield = Top(GG_SHIELD, GS_PHYSICALSHIELD, 3);
    shield->Stat[STAT_SHIELDBONUS] = -1;
    EXPECT_EQ(ShieldDescription(shield), "DEF:-1");
    shield->Stat[STAT_SHIELDBONUS] = 0;
    EXPECT_EQ(ShieldDescription(shield), "DEF:+0");
    GearPtr flute = Top(GG_USABLE, GS_INSTRUMENT, 5);
    flute->Stat[STAT_USEBONUS] = 2;
    flute->Stat[STAT_USERANGE] = 3;
    EXPECT_EQ(UsableDescription(flute), "BONUS:2 RNG:3");
    EXPECT_EQ(RepairFuelDescription(Top(GG_REPAIRFUEL, NAS_MECHAREPAIR, 40)), "Mecha Repair 40 DP");
    GearPtr visor = Top(GG_SENSOR, GS_MAINSENSOR, 2);
    SetNAtt(visor->NA, NAG_INTRINSIC, NAS_MEMO, 1);
    SetNAtt(visor->NA, NAG_INTRINSIC, NAS_ENVIROSEALED, 1);
    EXPECT_EQ(IntrinsicsDescription(visor), "Memo, Environment Sealed");
    EXPECT_EQ(IntrinsicsDescription(Top(GG_SENSOR, GS_MAINSENSOR, 2)), "");
    // No gear (or a marked one) gives empty texts everywhere.
    GearPtr gone = Top(GG_SHIELD, 0, 1);
    gone->G = GG_DISPOSEGEAR;
    // The cast gives both entries the type GearPtr; a bare nullptr next to a GearPtr would keep
    // the compiler from deducing one element type for the list. The marked shield is still a
    // complete gear, so only its kind can make the texts empty.
    for (GearPtr g : {static_cast<GearPtr>(nullptr), gone}) {
        EXPECT_EQ(BasicWeaponDesc(g), "");
        EXPECT_EQ(WeaponDescription(g), "");
        EXPECT_EQ(ShieldDescription(g), "");
        EXPECT_EQ(ModifierDescription(g), "");
        EXPECT_EQ(ExtendedDescriptionAt(0, g), "");
    }
}

TEST_F(Descriptions, Modifiers) {
    GearPtr implant = Top(GG_MODIFIER, GS_STATMODIFIER, 5);
    implant->Stat[STAT_REFLEXES] = 2;
    implant->Stat[STAT_BODY] = -1;
    // Each stat change carries its sign, the parts are joined by commas, and the gear's V supplies
    // the trauma figure. The full stop is added only when there is at least one part, as the last
    // two checks show.
    EXPECT_EQ(ModifierDescription(implant), "+2 Reflexes, -1 Body, 5 Trauma.");
    GearPtr chip = Top(GG_MODIFIER, GS_SKILLMODIFIER, 0);
    chip->Stat[STAT_SKILLTOMODIFY] = 1;
    chip->Stat[STAT_SKILLMODBONUS] = 3;
    EXPECT_EQ(ModifierDescription(chip), "Mecha Gunnery +3.");
    chip->Stat[STAT_SKILLTOMODIFY] = 99;
    EXPECT_EQ(ModifierDescription(chip), "Unknown Skill +3.");
    GearPtr scar = Top(GG_MODIFIER, GS_STATMODIFIER, 7);
    EXPECT_EQ(ModifierDescription(scar), "7 Trauma.") << "no leading comma without a bonus";
    scar->V = 0;
    EXPECT_EQ(ModifierDescription(scar), "") << "nothing to say, no full stop";
}

TEST_F(Descriptions, ExtendedDescriptionByKind) {
    Mek m = Battroid();
    const std::string cmx = " cmx:" + BStr(ComponentComplexity(m.arm)) + ".";
    EXPECT_EQ(ExtendedDescriptionAt(0, m.arm), cmx) << "a module lists nothing of its own";

    GearPtr shield = Sub(m.arm, GG_SHIELD, GS_PHYSICALSHIELD, 3, true);
    shield->Stat[STAT_SHIELDBONUS] = 1;
    GearPtr spike = Sub(shield, GG_WEAPON, GS_MELEE, 2);
    // The shield's own bonus comes first, then the full description of the weapon built into it,
    // and the shield's complexity closes the text. Passing false only suppresses the optional
    // extras, so the spike still brings its own cmx part.
    EXPECT_EQ(ExtendedDescriptionAt(0, shield), "DEF:+1 " + ExtendedDescriptionAt(0, spike, false) + " cmx:" +
                                                    BStr(ComponentComplexity(shield)) + ".");

    SetSAtt(m.engine->SA, "NAME <Engine>");
    m.engine->Stat[STAT_ENGINESUBTYPE] = EST_HIGHOUTPUT;
    // The complexity is taken after the engine has become a high-output one and serves both
    // checks, because the option changes only whether the word is displayed, not the gear.
    const std::string engineCmx = " cmx:" + BStr(ComponentComplexity(m.engine)) + ".";
    EXPECT_EQ(ExtendedDescriptionAt(0, m.engine), "Size 5" + engineCmx);
    CHEAT_EXTENDEDDESCRIPTION_SHOWHIGHOUTPUT = true;
    EXPECT_EQ(ExtendedDescriptionAt(0, m.engine), "Size 5 HighOutput" + engineCmx);

    GearPtr phone = Top(GG_ELECTRONICS, GS_PCS, 2);
    SetNAtt(phone->NA, NAG_INTRINSIC, NAS_PHONE, 1);
    // The communicator's functions and its intrinsics come from two sources and are joined by a
    // comma. The next gear has intrinsics only, and there the comma must be missing.
    EXPECT_EQ(ExtendedDescriptionAt(0, phone), "Memo Mail, Phone cmx:" + BStr(ComponentComplexity(phone)) + ".");
    GearPtr charm = Top(GG_MODULE, GS_HEAD, 1);
    SetNAtt(charm->NA, NAG_INTRINSIC, NAS_MEMO, 1);
    EXPECT_EQ(ExtendedDescriptionAt(0, charm).rfind("Memo cmx:", 0), 0u) << "intrinsics alone need no comma";

    SetSAtt(m.mecha->SA, "TRANSFORMABLE <2>");
    SetSAtt(m.mecha->SA, "TRANSFORM_CURRENT <1>");
    SetSAtt(m.mecha->SA, "TRANSFORM_NAME_1 <Jet>");
    SetSAtt(m.mecha->SA, "SEPARABLE <3>");
    SetSAtt(m.mecha->SA, "SEPARATE_1 <Head>");
    SetSAtt(m.mecha->SA, "SEPARATE_3 <Arm>");
    const std::string whole = ExtendedDescriptionAt(0, m.mecha);
    // The form name is looked up by the current form number, so 1 selects TRANSFORM_NAME_1. Of the
    // three possible separations only 1 and 3 have an entry, which gives 1.3 and skips 2.
    EXPECT_NE(whole.find(" Form:Jet Purge Mode:1.3."), std::string::npos) << whole;
    EXPECT_EQ(whole.rfind(" " + ExtendedDescriptionAt(0, m.body, false) + " ", 0), 0u) << whole;
}

TEST_F(Descriptions, ExtrasFollowTheirOptions) {
    GearPtr knife = Top(GG_WEAPON, GS_MELEE, 3);
    // This text must be taken before the options are switched on, since it is the reference both
    // for the extras appended below and for the call that leaves them out.
    const std::string plain = ExtendedDescriptionAt(0, knife);
    CHEAT_SHOW_SF = true;
    CHEAT_SHOW_SIZE = true;
    CHEAT_SHOW_PV = true;
    EXPECT_EQ(ExtendedDescriptionAt(0, knife), plain + " SF:0 Size:3 PV:" + BStr(GearValue(knife)));
    EXPECT_EQ(ExtendedDescriptionAt(0, knife, false), plain) << "components are described without extras";
}

TEST_F(Descriptions, RechargeTimes) {
    struct Case {
        const char* what;
        int16_t kind, subtype, speed, atOp, expected;
    };
    // The time is 60 divided by the speed with the fraction dropped, so 7 gives 8. A speed below 1
    // is raised to 1 first. A burst doubles the result for a beam gun but not for a ballistic one:
    // at speed 3 that is 40 against 20, and at speed -4 it is 120.
    const Case cases[] = {
        {"gun of speed 3", GG_WEAPON, GS_BALLISTIC, 3, 0, 20},
        {"beam gun of speed 3 as a burst", GG_WEAPON, GS_BEAMGUN, 3, 1, 40},
        {"beam gun of speed 3, single shot", GG_WEAPON, GS_BEAMGUN, 3, 0, 20},
        {"gun of speed 3 as a burst", GG_WEAPON, GS_BALLISTIC, 3, 1, 20},
        {"punch with an arm", GG_MODULE, GS_ARM, 0, 0, 30},
        {"speed 7 truncates", GG_WEAPON, GS_MELEE, 7, 0, 8},
        {"speed 0 counts as 1", GG_WEAPON, GS_MELEE, 0, 0, 60},
        {"negative speed counts as 1", GG_WEAPON, GS_BEAMGUN, -4, 1, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GearPtr g = Top(c.kind, c.subtype, 4);
        // The arm is a module, so the speed column does not apply to it, and its 30 is what a
        // weapon of speed 2 would need.
        if (c.kind == GG_WEAPON) g->Stat[STAT_RECHARGE] = c.speed;
        EXPECT_EQ(RechargeTime(g, c.atOp), c.expected);
    }
    EXPECT_EQ(RechargeTime(nullptr, 0), 0);
    // Add-ons carried by the weapon add their speed.
    GearPtr rifle = Top(GG_WEAPON, GS_BALLISTIC, 5);
    rifle->Stat[STAT_RECHARGE] = 2;
    GearPtr sights = Inv(rifle, GG_WEAPONADDON, GS_GUN_AO, 0);
    sights->Stat[STAT_RECHARGE] = 1;
    // The weapon's 2 and the add-on's 1 make speed 3, so 60 / 3 = 20. Once the add-on is marked
    // for disposal it is still linked to the rifle but no longer counts, and the time returns to
    // 60 / 2 = 30.
    EXPECT_EQ(RechargeTime(rifle, 0), 20);
    sights->G = GG_DISPOSEGEAR;
    EXPECT_EQ(RechargeTime(rifle, 0), 30) << "a removed add-on adds nothing";
}

TEST_F(Descriptions, RechargeLeftUnderTheOption) {
    GearPtr gun = Top(GG_WEAPON, GS_BALLISTIC, 5);
    gun->Stat[STAT_RECHARGE] = 3;
    // The attribute holds the moment at which the gun is ready again, not a duration. At time 5
    // that leaves 15 - 5 = 10 of the 20 needed, and at time 40 the remainder stops at 0 instead of
    // going negative.
    SetNAtt(gun->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, 15);
    EXPECT_EQ(ExtendedDescriptionAt(5, gun).find("Recharge"), std::string::npos);
    CHEAT_SHOW_WEAPONRECHARGE = true;
    const std::string early = ExtendedDescriptionAt(5, gun);
    // The expected ending is exactly 16 characters long, and the later one with a single-digit
    // remainder is 15, so the offset has to change along with the text.
    EXPECT_EQ(early.substr(early.size() - 16), " Recharge: 10/20") << early;
    const std::string late = ExtendedDescriptionAt(40, gun);
    EXPECT_EQ(late.substr(late.size() - 15), " Recharge: 0/20") << late;
    // The board form reads the board's clock; without a board the clock is 0.
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    gb->ComTime = 5;
    EXPECT_EQ(ExtendedDescription(gb, gun), early);
    DisposeMap(gb);
    const std::string unboarded = ExtendedDescription(nullptr, gun);
    EXPECT_EQ(unboarded.substr(unboarded.size() - 16), " Recharge: 15/20") << unboarded;
    EXPECT_EQ(ExtendedDescriptionAt(0, Top(GG_MODULE, GS_ARM, 3)).find("Recharge"), std::string::npos)
        << "only weapons show it";
}

TEST_F(Descriptions, LongTextsAreCutOnAWholeCharacter) {
    SENC = UTF8;
    std::string letters;
    for (int i = 0; i < 120; ++i) letters += "\xC3\xA9";  // 240 bytes of two-byte letters
    // One of the two prefixes puts the first half of a letter at byte 255.
    for (const std::string& type : {letters, "X" + letters}) {
        GearPtr blade = Top(GG_WEAPON, GS_MELEE, 3);
        SetSAtt(blade->SA, "TYPE <" + type + ">");
        const std::string line = WeaponDescription(blade);
        // At most one byte is given up for the cut: the line ends at 254 when byte 255 would hold
        // only the first half of a letter, and at 255 when a letter finishes there.
        EXPECT_GE(line.size(), 254u);
        EXPECT_LE(line.size(), 255u);
        for (size_t i = 0; i < line.size(); ++i) {
            if ((unsigned char)line[i] < 0x80) continue;
            ASSERT_EQ((unsigned char)line[i], 0xC3u) << i;
            ASSERT_LT(i + 1, line.size()) << "a lead byte ends the text";
            // The increment inside the check steps over the second byte, so the loop always
            // resumes at the start of a character. The bound is checked first so that a dangling
            // lead byte is reported as such.
            ASSERT_EQ((unsigned char)line[++i], 0xA9u) << i;
        }
        EXPECT_LE(ExtendedDescriptionAt(0, blade).size(), 255u);
    }
}

// Describes the gear and everything below it; counts the gears.
int DescribeTree(GearPtr list) {
    // Siblings are walked by the loop and both child lists by recursion. The checks are of the
    // EXPECT kind because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        const std::string d = ExtendedDescriptionAt(0, g);
        EXPECT_FALSE(d.empty()) << GearName(g);
        EXPECT_LE(d.size(), 255u);
        // The returned text is dropped on purpose: the call is made for the messages it may log,
        // which the calling test examines afterwards.
        WeaponDescription(g);
        n += 1 + DescribeTree(g->SubCom) + DescribeTree(g->InvCom);
    }
    return n;
}

TEST_F(Descriptions, ShippedGearsAreDescribedWithoutMissingNames) {
    LoadParserMacros();
    // All these options are turned on so that the optional parts are built for every gear as well
    // and their length counts towards the limit.
    CHEAT_SHOW_WEAPONRECHARGE = true;
    CHEAT_SHOW_SF = true;
    CHEAT_SHOW_SIZE = true;
    CHEAT_SHOW_PV = true;
    std::vector<std::string> files = {STC_ITEM_FILE};
    for (const auto& entry : fs::directory_iterator(NativePath(DESIGN_DIRNAME)))
        if (entry.path().extension() == ".txt") files.push_back(std::string(DESIGN_DIRECTORY) + entry.path().filename().string());
    int described = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::ifstream in(NativePath(file), std::ios::binary);
        ASSERT_TRUE(in.is_open());
        GearPtr list = ReadGear(in, file);
        // The capture starts after the file has been read, so messages from the parser do not
        // count, and a new one for each file keeps the lines with the file named in the trace.
        hvtest::LogCapture log;
        described += DescribeTree(list);
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        DisposeGear(list);
    }
    // Without this lower limit the test would also pass if the files produced empty lists, because
    // the loops above would then have nothing to check.
    EXPECT_GT(described, 100);
}

}  // namespace
