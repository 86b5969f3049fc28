// The saved-gear text format: the record layout, round trips, the kind's
// initial values, identifiers, and damaged or cut-off input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/rnd.h"
#include "core/savegears.h"
#include "kinds/hvmecha.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/gearmake.h"
#include "tests/core/golden.h"

namespace {

using hvtest::AddBare;

// Gives the exact bytes, line ends included, so tests can compare or cut them. The list stays with
// the caller, but writing is not read-only: it purges removed attributes from the gears, as
// EdgeCasesOfWriting checks.
std::string Write(GearPtr list) {
    std::ostringstream out;
    WriteCGears(out, list);
    return out.str();
}

// The caller owns the returned gears: the tests park them in the fixture's "other" or dispose of
// them by hand. The stream is dropped here, so tests that check what follows the list call
// ReadCGears themselves.
GearPtr Read(const std::string& text, bool* truncated = nullptr) {
    std::istringstream in(text);
    return ReadCGears(in, truncated);
}

// The identifier as a string attribute, without a line end, so it serves both for file text and
// for comparing with an attribute's Info.
std::string GuidLine(GearPtr g) { return "QRL_GUID <" + GUIDToString(g->GUID) + ">"; }

// Asserts that two gear lists hold the same gears: order, fields, numeric
// attributes (as a set: they come back in reverse order), string attributes
// in order, and identifiers.
void ExpectSameTree(GearPtr a, GearPtr b, const std::string& where = "top") {
    // Runs while either list has gears left, so a shorter list is noticed. The ASSERT must stay
    // first: it returns from this call before a null pointer is read here or in the loop's step.
    // It leaves only this level; a caller further up goes on with its next gear.
    for (int n = 0; a != nullptr || b != nullptr; ++n, a = a->Next, b = b->Next) {
        const std::string at = where + "/" + std::to_string(n);
        ASSERT_TRUE(a != nullptr && b != nullptr) << "list lengths differ at " << at;
        EXPECT_EQ(std::tie(a->G, a->S, a->V, a->Scale), std::tie(b->G, b->S, b->V, b->Scale)) << at;
        EXPECT_EQ(a->Stat.values, b->Stat.values) << at;
        EXPECT_TRUE(a->GUID == b->GUID) << at;
        std::vector<std::tuple<int, int, int>> na, nb;
        for (NAttPtr x = a->NA; x; x = x->Next) na.emplace_back(x->G, x->S, x->V);
        for (NAttPtr x = b->NA; x; x = x->Next) nb.emplace_back(x->G, x->S, x->V);
        std::sort(na.begin(), na.end());
        std::sort(nb.begin(), nb.end());
        EXPECT_EQ(na, nb) << at;
        std::vector<std::string> sa, sb;
        for (SAttPtr x = a->SA; x; x = x->Next) sa.push_back(x->Info);
        for (SAttPtr x = b->SA; x; x = x->Next) sb.push_back(x->Info);
        EXPECT_EQ(sa, sb) << at;
        // The path grows with the recursion: "top/0s/1" is the second component of the first
        // top-level gear, and an "i" in place of the "s" means a carried item.
        ExpectSameTree(a->InvCom, b->InvCom, at + "i");
        ExpectSameTree(a->SubCom, b->SubCom, at + "s");
    }
}

// Tests start without kind rules, so no initial values mix into what is written or read unless a
// test installs an Init of its own. Gears hung on "list" or "other" are freed in TearDown, even
// when an ASSERT ends the test early; other lists a test must free itself.
class SavedGears : public ::testing::Test {
protected:
    void SetUp() override { ClearKindRules(); }
    void TearDown() override {
        DisposeGear(list);
        DisposeGear(other);
        ClearKindRules();
    }
    GearPtr list = nullptr;
    GearPtr other = nullptr;
};

TEST_F(SavedGears, RecordLayoutOfACharacterCarryingAnItem) {
    GearPtr pc = AddBare(list, nullptr, GG_CHARACTER);
    pc->Stat[1] = 12;
    pc->Stat[2] = 9;
    SetNAtt(pc->NA, 1, 5, 3);
    SetSAtt(pc->SA, "NAME <Ada>");
    GearPtr item = AddBare(pc->InvCom, pc, GG_SWAG, 1, 4);
    const std::string text = Write(list);
    // A header is 0, then G, S, V and Scale. Statistics follow as slot and value pairs, zeros left
    // out; then numeric attributes up to "-1", string attributes up to "Z", the carried items and
    // the components. The five closing "-1" end, in order, the item's two empty lists, the
    // character's items, its components and the top list.
    const std::string expected =
        "0 2 0 0 0\r\n"
        "Stats 1 12 2 9 \r\n"
        "0 1 5 3\r\n"
        "-1\r\n"
        "NAME <Ada>\r\n" +
        GuidLine(pc) + "\r\n" +
        "Z\r\n"
        "0 12 1 4 0\r\n"
        "Stats \r\n"
        "-1\r\n" +
        GuidLine(item) + "\r\n" +
        "Z\r\n"
        "-1\r\n"
        "-1\r\n"
        "-1\r\n"
        "-1\r\n"
        "-1\r\n";
    EXPECT_EQ(text, expected);
    // "QRL_GUID <" and ">" make 11 characters; the identifier has 32 hex digits, 4 dashes and 2
    // braces, which makes 38.
    EXPECT_EQ(GuidLine(pc).size(), 11u + 38u);
}

TEST_F(SavedGears, WriteReadWriteGivesTheSameFileAndTree) {
    // The writer compares a gear with what this Init gives, and the reader runs it before it
    // applies the file's values. Both sides need the same rule, or a value left out of the file
    // would come back different.
    EditRulesOfKind(GG_MECHA)->Init = [](GearPtr g) {
        g->Scale = 2;
        g->Stat[3] = 4;
    };
    GearPtr mek = AddBare(list, nullptr, GG_MECHA, 3, 6, 2);
    mek->Stat[3] = 4;  // equals the initial value: not stored
    mek->Stat[8] = -7;
    SetNAtt(mek->NA, -4, 2, 17);
    SetNAtt(mek->NA, 2, 0, 1);
    SetNAtt(mek->NA, 9, 9, -2000000000);
    SetSAtt(mek->SA, "NAME <Kite>");
    SetSAtt(mek->SA, "DESIG <KT-2>");
    GearPtr body = AddBare(mek->SubCom, mek, GG_MODULE, 1, 6, 2);
    body->Stat[1] = 5;
    GearPtr gun = AddBare(body->SubCom, body, GG_WEAPON, 2, 12, 2);
    SetSAtt(gun->SA, "TYPE <BLAST 2 ARMORPIERCING>");
    AddBare(gun->SubCom, gun, GG_AMMO, 2, 12, 2);
    AddBare(body->InvCom, body, GG_SHIELD, 0, 3, 2);
    GearPtr removed = AddBare(mek->InvCom, mek, GG_ABSOLUTELYNOTHING, 0, 1, 0);  // still saved
    SetSAtt(removed->SA, "NAME <Crate>");
    GearPtr pc = AddBare(list, nullptr, GG_CHARACTER, 0, 0, 0);
    SetSAtt(pc->SA, "NAME <Ada>");
    SetSAtt(pc->SA, "MEMO1 <a line with a > sign and more>");

    const std::string first = Write(list);
    // Equal positions mean that the first statistics line in the text is exactly this one: slot 8
    // is there and slot 3, equal to the initial 4, is not.
    EXPECT_EQ(first.find("Stats 8 -7 \r\n"), first.find("Stats "));  // the mecha's line
    // Preset to the opposite of the expected result, so the check also proves that the reader sets
    // the flag.
    bool truncated = true;
    GearPtr once = Read(first, &truncated);
    EXPECT_FALSE(truncated);
    ExpectSameTree(list, once);
    const std::string second = Write(once);
    GearPtr twice = Read(second, &truncated);
    EXPECT_FALSE(truncated);
    ExpectSameTree(list, twice);
    const std::string third = Write(twice);
    // Each pass turns the order of the numeric attributes round, so two passes restore it. The
    // mecha's three attributes are what makes the second text differ from the first.
    EXPECT_EQ(first, third);
    EXPECT_NE(first, second);  // numeric attributes come back in reverse order
    // Parent links are not in the file and ExpectSameTree does not compare them, so the reader's
    // rebuilding of them is checked here.
    EXPECT_EQ(once->SubCom->Parent, once);
    EXPECT_EQ(once->InvCom->Parent, once);
    EXPECT_EQ(once->Parent, nullptr);
    DisposeGear(once);
    DisposeGear(twice);
}

// With the shipped kind rules: the initial values that are left out come
// back, and defaults that play removed do not.
TEST_F(SavedGears, RoundTripWithTheShippedKindRules) {
    // SetUp has cleared the kind rules, so the modules have to be initialised before the first
    // InitGear; the writer and the reader below rely on the same rules.
    hvtest::ResetDataCopy();
    InitHvMechaModule();
    InitHvWeaponModule();
    InitHvPropModule();
    GearPtr mek = AddBare(list, nullptr, GG_MECHA, 0, 5);
    InitGear(mek);
    GearPtr gun = AddBare(mek->SubCom, mek, GG_WEAPON, GS_BALLISTIC, 6);
    InitGear(gun);
    gun->Stat[STAT_MAGAZINE] = 30;  // differs from the kind's 10
    GearPtr ammo = AddBare(gun->SubCom, gun, GG_AMMO, GS_BALLISTIC, 6);
    InitGear(ammo);  // named after the gun, which the reader cannot repeat
    GearPtr door = AddBare(list, nullptr, GG_METATERRAIN, GS_METADOOR, 5);
    InitGear(door);
    ASSERT_EQ(GearSAttValue(door, "NAME"), "Door");
    SetSAtt(door->SA, "NAME <>");  // removed in play
    door->Stat[STAT_PASS] = 0;     // opened

    const std::string first = Write(list);
    // The gun's header is G 4, S 2, V 6, Scale 2. Its statistics line holds the magazine in slot 8
    // alone, since the other slots still equal what the kind gives.
    EXPECT_NE(first.find("0 4 2 6 2\r\nStats 8 30 \r\n"), std::string::npos) << first;
    bool truncated = true;
    GearPtr once = Read(first, &truncated);
    EXPECT_FALSE(truncated);
    ExpectSameTree(list, once);
    ASSERT_NE(once->Next, nullptr);
    // The kind names a door "Door" when the reader initialises it. That name must not survive,
    // because the file has no NAME line for this gear.
    EXPECT_EQ(GearSAttValue(once->Next, "NAME"), "");
    EXPECT_EQ(GearSAttValue(once->Next, "ROGUECHAR"), "+");
    // The range is not in the gun's statistics line, so a matching value can only have come from
    // the kind's initial values.
    EXPECT_EQ(once->SubCom->Stat[STAT_RANGE], gun->Stat[STAT_RANGE]);
    GearPtr twice = Read(Write(once), &truncated);
    EXPECT_EQ(Write(twice), first);
    DisposeGear(once);
    DisposeGear(twice);
    // The gears go while the modules are still up, and the modules are finished in the reverse
    // order of their initialisation. TearDown gets the same variable again, so it must not be left
    // pointing at freed gears.
    DisposeGear(list);
    FinishHvPropModule();
    FinishHvWeaponModule();
    FinishHvMechaModule();
}

TEST_F(SavedGears, EdgeCasesOfWriting) {
    // An empty list is still a list in the file: its end mark alone, which reads back as null and
    // counts as complete.
    EXPECT_EQ(Write(nullptr), "-1\r\n");
    bool truncated = true;
    EXPECT_EQ(Read("-1\r\n", &truncated), nullptr);
    EXPECT_FALSE(truncated);

    GearPtr g = AddBare(list, nullptr, GG_SWAG);
    g->Stat[8] = 5;
    StoreSAtt(g->SA, "a plain line without a value");
    SetSAtt(g->SA, "GONE <x>");
    SetSAtt(g->SA, "GONE <>");  // removed: purged before writing
    SetNAtt(g->NA, 3, 3, 3);
    SetNAtt(g->NA, 3, 3, 0);
    const std::string text = Write(list);
    // Position 0 pins the whole record: no line is left for the removed GONE and 3 3 attributes or
    // for the plain line, which has no "<value>" part.
    EXPECT_EQ(text.find("0 12 0 0 0\r\nStats 8 5 \r\n-1\r\n" + GuidLine(g) + "\r\nZ\r\n"), 0u);
    EXPECT_EQ(text.find("plain"), std::string::npos);
    EXPECT_EQ(g->NA, nullptr);  // the purge freed the removed nodes in memory
    for (SAttPtr s = g->SA; s; s = s->Next) EXPECT_NE(s->Info, "@");
}

// The marked gear takes its component (S 3) with it. A gear of type GG_ABSOLUTELYNOTHING is
// written all the same, so it is the mark that counts and not the lack of a real kind.
TEST_F(SavedGears, GearsMarkedForDisposalAreNotWritten) {
    AddBare(list, nullptr, GG_SWAG, 1);
    GearPtr gone = AddBare(list, nullptr, GG_SWAG, 2);
    AddBare(gone->SubCom, gone, GG_SWAG, 3);
    Mark_GG_DisposeGear(gone);
    AddBare(list, nullptr, GG_ABSOLUTELYNOTHING, 4);
    GearPtr back = Read(Write(list));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->S, 1);
    ASSERT_NE(back->Next, nullptr);
    EXPECT_EQ(back->Next->G, GG_ABSOLUTELYNOTHING);
    EXPECT_EQ(back->Next->Next, nullptr);
    DisposeGear(back);
}

TEST_F(SavedGears, ReadingInitialisesTheKindFirstAndKeepsOnlyTheFileAttributes) {
    EditRulesOfKind(GG_WEAPON)->Init = [](GearPtr g) {
        // Depends on S, so it shows that the reader has filled in the header before it runs Init:
        // S 2 gives 20.
        g->Stat[1] = (int16_t)(g->S * 10);
        g->Stat[2] = 1;
        SetSAtt(g->SA, "NAME <Default Gun>");
        SetSAtt(g->SA, "SDL_SPRITE <gun.png>");
        SetNAtt(g->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_BIOTECH);
    };
    // The file sets slot 2 and NAME and is silent on the rest. Statistics it does not mention keep
    // the kind's value, while attributes it does not mention are dropped.
    other = Read("0 4 2 5 0\r\nStats 2 7 \r\n-1\r\nNAME <Mine>\r\nZ\r\n-1\r\n-1\r\n-1\r\n");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(std::tie(other->G, other->S, other->V), std::make_tuple(GG_WEAPON, int16_t{2}, int16_t{5}));
    EXPECT_EQ(other->Stat[1], 20);  // from the kind
    EXPECT_EQ(other->Stat[2], 7);   // from the file
    EXPECT_EQ(GearSAttValue(other, "NAME"), "Mine");
    EXPECT_EQ(GearSAttValue(other, "SDL_SPRITE"), "");  // given by the kind, not in the file
    EXPECT_EQ(NAttValue(other->NA, NAG_GEAROPS, NAS_MATERIAL), 0);
    EXPECT_EQ(other->SA->Next->Info, GuidLine(other));  // a new identifier, appended

    // The writer leaves out what the kind gives back.
    const std::string text = Write(other);
    EXPECT_NE(text.find("\r\nStats 2 7 \r\n"), std::string::npos);
    // A zero is normally left out, but here the kind would give 20 back, so the writer has to
    // store "1 0". What decides is the difference from the initial value, not whether the value is
    // zero.
    other->Stat[1] = 0;
    EXPECT_NE(Write(other).find("\r\nStats 1 0 2 7 \r\n"), std::string::npos);
}

TEST_F(SavedGears, IdentifiersSurviveAndBadOnesAreReplaced) {
    PlatformGuid g;
    g.Data1 = 0x01234567;
    g.Data2 = 0x89AB;
    g.Data3 = 0xCDEF;
    // The last two groups of the text are these bytes in order: the first two make "0123", the
    // other six "456789ABCDEF".
    const uint8_t d4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::copy(d4, d4 + 8, g.Data4);
    EXPECT_EQ(GUIDToString(g), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
    PlatformGuid back;
    // Lower-case digits are accepted, although GUIDToString writes capitals.
    EXPECT_TRUE(StringToGUID("{01234567-89ab-cdef-0123-456789abcdef}", back));
    EXPECT_TRUE(back == g);
    // In turn: empty, no braces, a digit that is not hex, a trailing blank, and dashes in the
    // wrong places. The last has the right length of 38, so a check of the length alone would let
    // it through.
    for (const char* bad : {"", "01234567-89AB-CDEF-0123-456789ABCDEF", "{01234567-89AB-CDEF-0123-456789ABCDEG}",
                            "{01234567-89AB-CDEF-0123-456789ABCDEF} ", "{0123456789AB-CDEF-0123-456789ABCDEF-}"}) {
        // A failed parse must leave the target as it was, so a caller can keep the identifier it
        // already had.
        PlatformGuid unchanged = g;
        EXPECT_FALSE(StringToGUID(bad, unchanged)) << bad;
        EXPECT_TRUE(unchanged == g);
    }

    other = Read("0 12 0 0 0\r\nStats\r\n-1\r\nQRL_GUID <{01234567-89AB-CDEF-0123-456789ABCDEF}>\r\nZ\r\n-1\r\n-1\r\n"
                 "0 12 0 0 0\r\nStats\r\n-1\r\nQRL_GUID <not an id>\r\nZ\r\n-1\r\n-1\r\n-1\r\n");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->GUID == g);
    ASSERT_NE(other->Next, nullptr);
    // The replacement goes into both places: the gear's GUID and its QRL_GUID line, which would
    // otherwise still say "not an id".
    EXPECT_EQ(GearSAttValue(other->Next, "QRL_GUID"), GUIDToString(other->Next->GUID));
}

TEST_F(SavedGears, EveryCutOffFileReadsAndIsReported) {
    GearPtr mek = AddBare(list, nullptr, GG_MECHA, 0, 5, 2);
    SetNAtt(mek->NA, 1, 2, 3);
    SetSAtt(mek->SA, "NAME <Kite>");
    GearPtr body = AddBare(mek->SubCom, mek, GG_MODULE, 1, 5, 2);
    AddBare(body->InvCom, body, GG_WEAPON, 1, 3, 2);
    AddBare(list, nullptr, GG_SWAG, 1, 1);
    const std::string text = Write(list);
    // The content ends with the last "-1"; only its line end may be missing.
    const size_t complete = text.size() - 2;
    // Cuts at each byte, so inside headers, numbers, names and end marks; n = 0 is the empty file,
    // which also counts as cut off. Each prefix gets a log capture of its own, so the count shows
    // one error per damaged read and not a sum.
    for (size_t n = 0; n < text.size(); ++n) {
        hvtest::LogCapture log;
        bool truncated = false;
        GearPtr got = Read(text.substr(0, n), &truncated);
        EXPECT_EQ(truncated, n < complete) << "prefix of " << n << " bytes";
        EXPECT_EQ(log.CountPrefix("ERROR: ReadCGears:"), n < complete ? 1 : 0) << n;
        DisposeGear(got);
    }
    // The gears read before the cut are kept.
    const size_t cut = text.find("0 12 1 1 0");
    bool truncated = false;
    // Four characters past the start of the last gear's header leave "0 12", half a header. The
    // mecha and its parts stand before it and must be there in full.
    other = Read(text.substr(0, cut + 4), &truncated);
    EXPECT_TRUE(truncated);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GearSAttValue(other, "NAME"), "Kite");
    ASSERT_NE(other->SubCom, nullptr);
    EXPECT_NE(other->SubCom->InvCom, nullptr);
}

TEST_F(SavedGears, DamagedLinesAreSkippedOrClamped) {
    const std::string longName(300, 'x');
    // Mixes line ends on purpose: the header line ends in a bare "\r". In the statistics, slots 0,
    // 9 and -2 lie out of range, but their values are still consumed as pairs, so 3 gets 8.
    // Reading that line stops at "junk".
    const std::string text =
        "7 ignored line\n"
        "0 12 1 99999 -70000 extra\r"
        "Stats 0 5 9 5 3 8 -2 400000 junk\n"
        "5 1 1 1\n"          // neither a record nor the end: skipped
        "0 70000 -3 5\n"
        "-1\n"
        "NAME <" + longName + ">\n"
        "Z\n"
        "-1\n"
        "-1\n"
        "\n"                 // an empty line ends the list
        "0 13 0 0 0\n";
    bool truncated = true;
    std::istringstream in(text);
    other = ReadCGears(in, &truncated);
    EXPECT_FALSE(truncated);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Next, nullptr);
    // Header numbers are clamped to 16 bits, not wrapped: 99999 becomes 32767 and -70000 becomes
    // -32768. The attribute's group 70000 is treated the same way below.
    EXPECT_EQ(other->V, 32767);
    EXPECT_EQ(other->Scale, -32768);
    EXPECT_EQ(other->Stat[3], 8);
    EXPECT_EQ(other->Stat[5], 0);  // slots 0, 9 and -2 are skipped, not shifted
    EXPECT_EQ(NAttValue(other->NA, 32767, -3), 5);
    ASSERT_NE(other->SA, nullptr);
    // The line would be 307 characters long (6 + 300 + 1) and is cut to 255.
    EXPECT_EQ(other->SA->Info.size(), 255u);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "0 13 0 0 0");  // the caller reads on after the list
}

TEST_F(SavedGears, NestingTooDeepStopsTheRead) {
    std::string text;
    // No record closes its lists, so each next one is read as an item carried by the one before.
    for (int i = 0; i < SAVEFILE_MAXDEPTH + 5; ++i) text += "0 12 0 0 0\r\nStats\r\n-1\r\nZ\r\n";
    hvtest::LogCapture log;
    bool truncated = false;
    other = Read(text, &truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(log.CountPrefix("ERROR: ReadCGears: gear lists nested deeper"), 1);
    int depth = 0;
    for (GearPtr g = other; g != nullptr; g = g->InvCom) ++depth;
    // The top list is level 0, so a bound of 200 allows 201 gears in a chain; the other four
    // records are not read into the tree.
    EXPECT_EQ(depth, SAVEFILE_MAXDEPTH + 1);
}

// A chain of gears, each the only carried item of the one before.
GearPtr Chain(GearPtr& list, int levels) {
    GearPtr g = AddBare(list, nullptr, GG_SWAG);
    GearPtr top = g;
    // Starts at 1 because the top gear is already there: "levels" is the number of gears in the
    // chain. V holds each gear's depth below the top.
    for (int i = 1; i < levels; ++i) g = AddBare(g->InvCom, g, GG_SWAG, 0, static_cast<int16_t>(i));
    return top;
}

// Follows the first carried item of each gear, ignoring siblings and components; null gives 0.
int ChainLength(GearPtr g) {
    int n = 0;
    for (; g != nullptr; g = g->InvCom) ++n;
    return n;
}

TEST_F(SavedGears, ATreeAtTheDepthBoundReadsBackWhole) {
    // Gears on SAVEFILE_MAXDEPTH + 1 levels (the deepest with its two empty
    // lists), and a sibling after the chain that must not be lost.
    Chain(list, SAVEFILE_MAXDEPTH + 1);
    // Its V of 77 tells the sibling from the chain's gears. It comes after all the lists the chain
    // closes, so a reader that miscounted the end marks would lose it.
    AddBare(list, nullptr, GG_PROP, 0, 77);
    hvtest::LogCapture log;
    bool truncated = true;
    other = Read(Write(list), &truncated);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(log.CountPrefix("ERROR"), 0);
    EXPECT_EQ(ChainLength(other), SAVEFILE_MAXDEPTH + 1);
    ASSERT_NE(other->Next, nullptr);
    EXPECT_EQ(other->Next->V, 77);
    // The seed of the fuzz target is this file.
    const std::string seed = hvtest::ReadFile(hvtest::TestDataDir() + "/../fuzz/corpus/savedgears/depth201.txt");
    // The first result has to be freed before the variable is used again, since TearDown frees
    // just what it holds last.
    DisposeGear(other);
    other = Read(seed, &truncated);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(ChainLength(other), SAVEFILE_MAXDEPTH + 1);
    EXPECT_NE(other->Next, nullptr);
}

TEST_F(SavedGears, NestingPastTheBoundIsReportedAndNeverWritten) {
    // A complete file whose gears nest one level past the bound.
    std::string text;
    for (int i = 0; i < SAVEFILE_MAXDEPTH + 2; ++i) text += "0 12 0 0 0\r\nStats\r\n-1\r\nZ\r\n";
    // Each of the 202 gears closes two lists and the top list closes once: 405 end marks. With the
    // file complete, "truncated" can only come from the nesting.
    for (int i = 0; i < 2 * (SAVEFILE_MAXDEPTH + 2) + 1; ++i) text += "-1\r\n";
    {
        hvtest::LogCapture log;
        bool truncated = false;
        other = Read(text, &truncated);
        EXPECT_TRUE(truncated);
        EXPECT_EQ(log.CountPrefix("ERROR: ReadCGears: gear lists nested deeper than 200 levels"), 1);
        EXPECT_EQ(ChainLength(other), SAVEFILE_MAXDEPTH + 1);
    }
    // The writer leaves the gears past the bound out (and says so), so what
    // it writes reads back whole.
    Chain(list, SAVEFILE_MAXDEPTH + 3);
    hvtest::LogCapture log;
    const std::string written = Write(list);
    // The chain has 203 gears, two past the bound. They hang in one another, so leaving out the
    // first drops the second too, and there is one message.
    EXPECT_EQ(log.CountPrefix("ERROR: WriteCGears: gear lists nested deeper than 200 levels"), 1);
    DisposeGear(other);
    bool truncated = true;
    other = Read(written, &truncated);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(ChainLength(other), SAVEFILE_MAXDEPTH + 1);
}

TEST_F(SavedGears, TheReaderLeavesTheStreamAfterTheListInEveryKindOfStream) {
    // The text after the final "-1" belongs to the caller. A reader that buffers ahead has to hand
    // back what it took beyond the list.
    const std::string text = "0 12 0 0 0\r\nStats \r\n-1\r\nZ\r\n-1\r\n-1\r\n-1\r\nnext section\r\n";
    // A file stream (seekable) and a stream that cannot seek.
    const std::string path = hvtest::Root() + "/stream.txt";
    hvtest::WriteFile(path, text);
    // Binary mode keeps the "\r\n" as written on platforms that translate line ends, so the rest
    // compares with its "\r".
    std::ifstream file(path, std::ios::binary);
    other = ReadCGears(file);
    ASSERT_NE(other, nullptr);
    std::string rest;
    std::getline(file, rest);
    EXPECT_EQ(rest, "next section\r");

    // Reports failure for relative seeks, and so for tellg(), as a pipe does. A reader that reads
    // ahead and then seeks back would lose "next section" here.
    struct NoSeek : std::stringbuf {
        explicit NoSeek(const std::string& s) : std::stringbuf(s) {}
        pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override { return pos_type(off_type(-1)); }
    } buf(text);
    std::istream pipe(&buf);
    DisposeGear(other);
    other = ReadCGears(pipe);
    ASSERT_NE(other, nullptr);
    std::getline(pipe, rest);
    EXPECT_EQ(rest, "next section\r");
}

TEST_F(SavedGears, NameLinesAreRegisteredAsUsedNames) {
    // Static, so that the lambda below can use it without a capture; cleared because it outlives a
    // single run of the test.
    static std::vector<std::string> names;
    names.clear();
    KIND_HOOKS.SetCheckDuplicateNames = [](const std::string& name) { names.push_back(name); };
    // Keys match without regard to case, so name_i18n counts. NAME_OLD is not a name key, and
    // "NAME<Nope>" lacks the blank before the bracket, so neither is registered.
    other = Read("0 2 0 0 0\nStats\n-1\nNAME <Ada>\nname_i18n <Eida>\nNAME_RENAME <Ace>\nNAME_OLD <No>\n"
                 "NAME<Nope>\nZ\n-1\n-1\n-1\n");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Eida", "Ace"}));
}

// A written tree of every shape the writer meets (statistics, both
// attribute kinds, removed attributes, plain lines, carried items and
// components, nesting) and what the reader makes of damaged text: both are
// compared with files written before the writer and reader were reworked.
TEST_F(SavedGears, OutputMatchesTheGoldenFiles) {
    // Numbers the parts from 0 to 89 (3 x 6 x 5), and their values derive from it. Changing a loop
    // bound or the place of ++k changes the golden text.
    int k = 0;
    for (int top = 0; top < 3; ++top) {
        GearPtr root = AddBare(list, nullptr, static_cast<int16_t>(top == 2 ? -3 : top * 2), top, 5 - top, top);
        for (int m = 0; m < 6; ++m) {
            GearPtr mod = AddBare(m % 2 ? root->InvCom : root->SubCom, root, static_cast<int16_t>(m % 12), m,
                                  static_cast<int16_t>(-m * 1000), 2);
            for (int p = 0; p < 5; ++p) {
                GearPtr part = AddBare(mod->SubCom, mod, static_cast<int16_t>((p + m) % 21), static_cast<int16_t>(p - 2),
                                       static_cast<int16_t>(k * 37 - 32000), static_cast<int16_t>(p % 3));
                // Mixes stored and omitted slots: part 1 gets -39 in slot 1, 0 in slot 7 and -32
                // in slot 8, while part 0 has zeros throughout.
                for (int i = 1; i <= NUMGEARSTATS; ++i) part->Stat[i] = static_cast<int16_t>((k * i) % 7 == 0 ? 0 : k * i - 40);
                // The group stays within -2 to 2, so it cannot meet the entries under 3 and 4
                // below. The value stays within 32 bits: part 89 gets -1991099733.
                SetNAtt(part->NA, static_cast<int16_t>(k % 5 - 2), static_cast<int16_t>(k), k * 100003 - 2000000000);
                SetNAtt(part->NA, 3, 3, -k - 1);
                SetNAtt(part->NA, 4, 4, 9);
                SetNAtt(part->NA, 4, 4, 0);  // removed: purged before writing
                SetSAtt(part->SA, "NAME <Part " + std::to_string(k) + ">");
                SetSAtt(part->SA, "DESIG <P-" + std::to_string(k) + ">");
                SetSAtt(part->SA, "MEMO <gone>");
                SetSAtt(part->SA, "MEMO <>");
                StoreSAtt(part->SA, "a plain line without an angle bracket");
                if (k % 4 == 0) AddBare(part->InvCom, part, GG_AMMO, 1, 2, 0);
                ++k;
            }
        }
    }
    // The identifiers are part of the written text, so they are numbered before writing to keep it
    // the same from run to run.
    uint32_t guid = 100;
    hvtest::NumberGuids(list, guid);
    const std::string written = Write(list);
    hvtest::ExpectGolden("saved_tree.txt", written);
    // Numeric attributes come back in reverse order, so the file written
    // from the read tree has its own golden file.
    other = Read(written);
    hvtest::ExpectGolden("saved_tree_again.txt", Write(other));
    DisposeGear(other);

    // A gear without an identifier line gets a new one on reading, so a fixed one is put into the
    // damaged text to keep the result repeatable.
    const std::string g = "QRL_GUID <{00000001-0002-0003-0405-060708090A0B}>\n";
    // Besides the clamping cases tested above, this has numeric lines that are too short, a key
    // repeated in another case, keys with missing or extra blanks, a doubled "\r", and stray lines
    // where a list is expected.
    const std::string damaged =
        "0 12 1 99999 -70000 extra\r" "Stats 0 5 9 5 3 8 -2 400000 junk 7\n" "5 1 1 1\n" "0 70000 -3 5\n"
        "0 1 1\n" "0 1 1 0\n" "-1\n" "NAME <" + std::string(300, 'x') + ">\n" "name <twice>\n" "KEY<v>\n"
        "KEY <w>\n" "  spaced key  <s>\n" + g + "Z\n" "-1\n" "0 4 2 5 0\r\n" "Stats 8 3\r\n" "-1\r\n" + g +
        "junk\r\n" "-1\r\n" "-1\r\n" "-1\r\n" "0 2 0 0 0\r\r\n" "Stats \n" "-1\n" + g + "Z\n" "\n" "0 13 0 0 0\n" "Stats\n" "-1\n" + g +
        "Z\n" "-1\n" "-1\n" "-1\n" "-1\n" "0 13 0 0 0\n";
    std::string dump;
    std::istringstream in(damaged);
    bool truncated = false;
    other = ReadCGears(in, &truncated);
    hvtest::DumpGears(dump, other);
    // The flag and the first unread line go into the dump as well, so the golden file also fixes
    // where the reader stops and whether it calls the input complete.
    dump += truncated ? "truncated\n" : "complete\n";
    std::string rest;
    std::getline(in, rest);
    dump += "rest " + rest + "\n";
    hvtest::ExpectGolden("saved_damaged.txt", dump);
}

}  // namespace

namespace {

// Keeps the list's order, unlike ExpectSameTree, which sorts: here the order of the attributes is
// part of what is compared.
std::string NAttLines(GearPtr g) {
    std::string out;
    for (NAttPtr a = g->NA; a != nullptr; a = a->Next) {
        out += std::to_string(a->G) + " " + std::to_string(a->S) + " " + std::to_string(a->V) + "\n";
    }
    return out;
}

}  // namespace

TEST_F(SavedGears, LongAttributeListsReadAsTheyWouldAttributeByAttribute) {
    // Many numeric and string lines on one gear, with repeats, removals and
    // the removed mark as a key: the reader's lists are the ones SetNAtt
    // and SetSAtt give line by line.
    std::string text = "0 12 0 0 0\r\nStats \r\n";
    // Not held by the fixture, so it is disposed of at the end of the test.
    GearPtr expected = NewGear(nullptr);
    SeedRandom(5);
    std::vector<std::string> saLines;
    for (int i = 0; i < 300; ++i) {
        // Five groups of 40 slots give 200 keys for 300 lines, so keys must repeat. A zero value,
        // more likely than the others, removes the attribute again.
        const int g = Random(5) - 2;
        const int s = Random(40);
        const int v = Random(4) == 0 ? 0 : Random(1000) - 500;
        const bool removedMark = Random(50) == 0;
        const int16_t gg = removedMark ? NAG_DISPOSENA : static_cast<int16_t>(g);
        const int16_t ss = removedMark ? NAS_DISPOSENA : static_cast<int16_t>(s);
        text += "0 " + std::to_string(gg) + " " + std::to_string(ss) + " " + std::to_string(v) + "\r\n";
        SetNAtt(expected->NA, gg, ss, v);
    }
    text += "-1\r\n";
    for (int i = 0; i < 300; ++i) {
        // The line is built once and given to both sides, so they see the same random draws. The
        // number in the value tells which of several lines with one key won.
        const std::string line = "K" + std::to_string(Random(60)) + (Random(5) == 0 ? " <>" : " <v" + std::to_string(i) + ">");
        text += line + "\r\n";
        SetSAtt(expected->SA, line);
    }
    // Both sides get the same identifier as their last line; without it in the text, the reader
    // would add a new one and the lists could not match.
    SetSAtt(expected->SA, "QRL_GUID <{00000001-0002-0003-0405-060708090A0B}>");
    text += "QRL_GUID <{00000001-0002-0003-0405-060708090A0B}>\r\nZ\r\n-1\r\n-1\r\n-1\r\n";
    other = Read(text);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(NAttLines(other), NAttLines(expected));
    std::vector<std::string> a, b;
    for (SAttPtr x = other->SA; x; x = x->Next) a.push_back(x->Info);
    for (SAttPtr x = expected->SA; x; x = x->Next) b.push_back(x->Info);
    EXPECT_EQ(a, b);
    DisposeGear(expected);
}
