// Numeric and string attribute lists: lazy removal, clamping, key matching,
// value extraction, numbered attributes, counting and picking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gears_base.h"
#include "core/rnd.h"

namespace {

// A list built from lines, freed at the end of the test.
struct Lines {
    SAttPtr list = nullptr;
    // StoreSAtt appends without looking at keys, so duplicates, empty lines and removal marks stay
    // in the list exactly as a test gives them.
    explicit Lines(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) StoreSAtt(list, l);
    }
    ~Lines() { DisposeSAtt(list); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (SAttPtr s = list; s != nullptr; s = s->Next) out.push_back(s->Info);
        return out;
    }
};

struct NList {
    NAttPtr list = nullptr;
    ~NList() { DisposeNAtt(list); }
    // Nodes marked as removed are counted too, which lets a test tell marking apart from freeing.
    int Nodes() const {
        int n = 0;
        for (NAttPtr a = list; a != nullptr; a = a->Next) ++n;
        return n;
    }
};

// Removal is recorded by overwriting group, slot and value together, while the node stays linked
// until the list is purged.
bool Removed(NAttPtr n) { return n->G == NAG_DISPOSENA && n->S == NAS_DISPOSENA && n->V == NAV_DISPOSENA; }

TEST(Attributes, SetNAttWritesOverwritesAndRemovesLazily) {
    NList a;
    EXPECT_EQ(SetNAtt(a.list, 2, 0, 0), nullptr) << "0 on an absent attribute makes no node";
    EXPECT_EQ(a.list, nullptr);

    NAttPtr n = SetNAtt(a.list, 2, 0, 7);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(NAttValue(a.list, 2, 0), 7);
    // The same node comes back, so a pointer to an attribute stays good across a change of its
    // value.
    EXPECT_EQ(SetNAtt(a.list, 2, 0, -3), n) << "overwritten in place";
    EXPECT_EQ(NAttValue(a.list, 2, 0), -3);
    EXPECT_EQ(a.Nodes(), 1);

    EXPECT_EQ(SetNAtt(a.list, 2, 0, 0), n);
    EXPECT_TRUE(Removed(n)) << "the node stays, marked";
    EXPECT_EQ(a.Nodes(), 1);
    EXPECT_EQ(NAttValue(a.list, 2, 0), 0);
    // Marking overwrites the group and slot, so a search for the old pair no longer finds the
    // node.
    EXPECT_EQ(FindNAtt(a.list, 2, 0), nullptr);

    // Purging frees the node and updates the head, so n must not be used from here on.
    PurgeNAtt(a.list);
    EXPECT_EQ(a.list, nullptr);
}

TEST(Attributes, AddNAttClampsAndRemovesAtZero) {
    struct Case {
        const char* what;
        bool present;
        int32_t start;
        int32_t delta;
        int32_t value;  // NAttValue afterwards
        bool removed;   // the node is left marked removed
    };
    // The sums stop at the ends of the 32-bit range instead of wrapping. The lowest value is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus sign is
    // applied.
    const Case cases[] = {
        {"plain sum", true, 5, 3, 8, false},
        {"clamped at the top", true, 2147483647, 1, 2147483647, false},
        {"clamped at the bottom", true, -2147483647 - 1, -1, -2147483647 - 1, false},
        {"sum of 0 removes", true, 5, -5, 0, true},
        {"absent, delta", false, 0, 4, 4, false},
        {"absent, delta 0 leaves a removed node", false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NList a;
        if (c.present) SetNAtt(a.list, 9, 1, c.start);
        NAttPtr n = AddNAtt(a.list, 9, 1, c.delta);
        // AddNAtt returns a node in every case, even for a delta of 0 on an absent attribute,
        // where SetNAtt makes none. That node is already marked, so it reads as 0.
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(NAttValue(a.list, 9, 1), c.value);
        EXPECT_EQ(Removed(n), c.removed);
        EXPECT_EQ(a.Nodes(), 1);
    }
}

TEST(Attributes, FindNAttTakesTheFirstAndNAttValueTheLastMatch) {
    NList a;
    // Two nodes with the same group and slot are built by hand, since SetNAtt would overwrite the
    // first instead of adding another.
    NAttPtr first = CreateNAtt(a.list);  // pushed at the head: ends up last
    first->G = 3;
    first->S = 3;
    first->V = 11;
    NAttPtr second = CreateNAtt(a.list);
    second->G = 3;
    second->S = 3;
    second->V = 22;
    EXPECT_EQ(a.list, second);
    // The list runs 22, 11. FindNAtt stops at the first match, while NAttValue goes on to the end
    // and keeps the last, so the two disagree when a pair is duplicated.
    EXPECT_EQ(FindNAtt(a.list, 3, 3), second);
    EXPECT_EQ(NAttValue(a.list, 3, 3), 11);
    EXPECT_EQ(NAttValue(a.list, 3, 4), 0);
}

TEST(Attributes, PurgeNAttFreesOnlyRemovedNodes) {
    NList a;
    SetNAtt(a.list, 1, 1, 1);
    SetNAtt(a.list, 1, 2, 2);
    SetNAtt(a.list, 1, 3, 3);
    SetNAtt(a.list, 1, 2, 0);
    SetNAtt(a.list, 1, 3, 0);
    // Setting two of the three to 0 only marks them, so the count falls from 3 to 1 at the purge
    // and not before.
    EXPECT_EQ(a.Nodes(), 3);
    PurgeNAtt(a.list);
    EXPECT_EQ(a.Nodes(), 1);
    EXPECT_EQ(NAttValue(a.list, 1, 1), 1);
}

TEST(Attributes, StripNAttMarksTheGroupThroughTheWholeSubtree) {
    GearPtr root = NewGear(nullptr);
    GearPtr part = AddGear(root->SubCom, root);
    GearPtr part2 = AddGear(root->SubCom, root);
    GearPtr item = AddGear(root->InvCom, root);
    GearPtr deep = AddGear(item->SubCom, item);
    // Passing root itself as the list links the new gear beside it, whereas the calls above pass
    // the head of a child list.
    GearPtr sibling = AddGear(root, nullptr);  // a sibling of the root is not below it
    for (GearPtr g : {root, part, part2, item, deep, sibling}) {
        SetNAtt(g->NA, 5, 1, 10);
        SetNAtt(g->NA, 6, 1, 20);
    }
    // Stripping goes down through both SubCom and InvCom, including a part inside an item, but
    // does not follow the root's own sibling link.
    StripNAtt(root, 5);
    for (GearPtr g : {root, part, part2, item, deep}) {
        EXPECT_EQ(NAttValue(g->NA, 5, 1), 0);
        EXPECT_EQ(NAttValue(g->NA, 6, 1), 20);
    }
    EXPECT_EQ(NAttValue(sibling->NA, 5, 1), 10);
    DisposeGear(root);
}

TEST(Attributes, LabelsMatchComparesKeysWithoutCaseOrBlanks) {
    struct Case {
        const char* line;
        const char* label;
        bool match;
    };
    // The key is the text before the first "<", compared with blanks and tabs left out and case
    // ignored. It has to be equal in full, so NAMES and NAME_I18N do not match NAME. A line
    // without "<" matches nothing, and neither does an empty label, even against "<x>".
    const Case cases[] = {
        {"NAME <x>", "name", true},
        {"N A M E<x>", "NAME", true},
        {"name  <x>", "NAME", true},
        {"\tNaMe\t<x>", "n a m e", true},
        {"NAME<>", "NAME", true},
        {"NAMES <x>", "NAME", false},
        {"NAME_I18N <x>", "NAME", false},
        {"NAME", "NAME", false},
        {"NAME ", "NAME", false},
        {"NAM <x>", "NAME", false},
        {"", "NAME", false},
        {"NAME <x>", "", false},
        {"<x>", "", false},
        {"@", "@", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LabelsMatch(c.line, c.label), c.match) << '"' << c.line << "\" / \"" << c.label << '"';
    }
}

TEST(Attributes, FindSAttSkipsLongerKeysAndValuelessLines) {
    // The first line has a longer key and the second has no value, so the third is the first real
    // match and hides the fourth.
    Lines l({"NAME_RENAME <y>", "NAME", "NAME <x>", "NAME <z>"});
    SAttPtr found = FindSAtt(l.list, "Name");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Info, "NAME <x>");
    EXPECT_EQ(SAttValue(l.list, "name"), "x");
    EXPECT_EQ(SAttValue(l.list, "DESIG"), "");
    EXPECT_EQ(FindSAtt(l.list, "DESIG"), nullptr);
}

TEST(Attributes, RetrieveAStringTakesTheTextBetweenTheFirstBrackets) {
    struct Case {
        const char* line;
        const char* value;
    };
    // The value starts after the first "<" and ends at the first ">" of the line, or at the line's
    // end if there is none. A ">" that comes before the "<" gives an empty value, as in "A > <b>".
    // A second "<" is part of the value, so "K <<x>" gives "<x".
    const Case cases[] = {
        {"A <b", "b"},  {"A > <b>", ""}, {"A", ""},         {"A <b> c>", "b"},
        {"A <>", ""},   {"<a b>", "a b"}, {"K < x >", " x "}, {"K <<x>", "<x"},
    };
    for (const Case& c : cases) EXPECT_EQ(RetrieveAString(c.line), c.value) << c.line;
}

TEST(Attributes, SAttValueToIntReadsADecimalValue) {
    Lines l({"A <12>", "B <-7>", "C <abc>", "D <>", "E <99999>", "F <-99999>", "G < 5 >"});
    struct Case {
        const char* label;
        int16_t value;
    };
    // Results are limited to the 16-bit range, so 99999 reads as 32767 and -99999 as -32768.
    // Blanks around the number are ignored, while text, an empty value and a missing key all read
    // as 0.
    const Case cases[] = {{"A", 12}, {"B", -7}, {"C", 0}, {"D", 0}, {"E", 32767}, {"F", -32768}, {"G", 5}, {"Z", 0}};
    for (const Case& c : cases) EXPECT_EQ(SAttValueToInt(l.list, c.label), c.value) << c.label;
}

TEST(Attributes, SetSAttReplacesInPlaceAppendsNewKeysAndRemovesOnEmptyValue) {
    Lines l({"NAME <Bob>", "DESIG <X1>"});
    SAttPtr bob = l.list;
    // The key is matched without regard to case, but the whole line is replaced, so the new
    // spelling "name" is what remains.
    EXPECT_EQ(SetSAtt(l.list, "name <Ann>"), bob) << "a replaced attribute keeps its place";
    EXPECT_EQ(SetSAtt(l.list, "TYPE <CYBER>")->Info, "TYPE <CYBER>");
    EXPECT_EQ(l.Texts(), (std::vector<std::string>{"name <Ann>", "DESIG <X1>", "TYPE <CYBER>"}));

    EXPECT_EQ(SetSAtt(l.list, "NAME <>"), bob);
    // An empty value turns the line into the mark "@" and leaves the node linked, so pointers to
    // it hold until PurgeSAtt.
    EXPECT_EQ(bob->Info, "@");
    EXPECT_EQ(NumSAtts(l.list), 2);
    EXPECT_EQ(SAttValue(l.list, "NAME"), "");
    EXPECT_EQ(SetSAtt(l.list, "NOTHING <>"), nullptr) << "empty value, no node: nothing made";
    // A line without brackets has no value to store, so it is treated like an empty one.
    EXPECT_EQ(SetSAtt(l.list, "NOVALUE"), nullptr);

    PurgeSAtt(l.list);
    EXPECT_EQ(l.Texts(), (std::vector<std::string>{"DESIG <X1>", "TYPE <CYBER>"}));
}

TEST(Attributes, AddSAttNumbersOneAboveTheHighest) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* added;
    };
    // The new number is one above the highest in use: 1 and 7 give 8. Only keys count, so "memo9"
    // inside a value is ignored, as is MEMORY, which has no number. Case is ignored in matching,
    // and the new key is written in capitals.
    const Case cases[] = {
        {"gaps are not refilled", {"MEMO1 <a>", "MEMO7 <b>"}, "MEMO8 <v>"},
        {"empty list", {}, "MEMO1 <v>"},
        {"other keys ignored", {"MEMORY <a>", "NAME <memo9>", "memo2 <c>"}, "MEMO3 <v>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines l(c.lines);
        SAttPtr added = AddSAtt(l.list, "memo", "v");
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Info, c.added);
        EXPECT_EQ(LastSAtt(l.list), added);
    }
}

TEST(Attributes, CountingAndRetrievalSkipRemovedAndEmptyLines) {
    Lines l({"a", "", "@", "@gone", "b", "c"});
    // Only three of the six lines count: empty lines and any line starting with "@" are skipped.
    // Positions start at 1 and follow the counted lines, so position 2 is "b", the fifth line of
    // the list.
    EXPECT_EQ(NumSAtts(l.list), 3);
    EXPECT_EQ(RetrieveSAtt(l.list, 0), nullptr);
    EXPECT_EQ(RetrieveSAtt(l.list, -1), nullptr);
    EXPECT_EQ(RetrieveSAtt(l.list, 1)->Info, "a");
    EXPECT_EQ(RetrieveSAtt(l.list, 2)->Info, "b");
    EXPECT_EQ(RetrieveSAtt(l.list, 3)->Info, "c");
    EXPECT_EQ(RetrieveSAtt(l.list, 4), nullptr);
}

TEST(Attributes, RandomPicksReturnACountedLineOrNone) {
    {
        Lines l({"@"});
        EXPECT_EQ(SelectRndXSAtt(l.list), nullptr) << "a removed line is not a pick";
        EXPECT_EQ(SelectRandomSAtt(l.list), nullptr);
    }
    EXPECT_EQ(SelectRndXSAtt(nullptr), nullptr);
    EXPECT_EQ(SelectRandomSAtt(nullptr), nullptr);

    Lines l({"@", "a", "", "b", "c"});
    // The generator is reset first so that the draw count checked below starts from zero.
    ResetRandomForTests();
    // A draw of n picks the counted line n + 1, so 0, 2 and 1 give "a", "c" and "b" out of the
    // three that count.
    QueueRandomDraws({0, 2, 1});
    EXPECT_EQ(SelectRandomSAtt(l.list)->Info, "a");
    EXPECT_EQ(SelectRandomSAtt(l.list)->Info, "c");
    EXPECT_EQ(SelectRandomSAtt(l.list)->Info, "b");
    // Each pick uses exactly one draw. A change here would shift every later random result of a
    // seeded run.
    EXPECT_EQ(RandomDrawCount(), 3u);

    Set_RndX(8049);
    const uint16_t r = RndX(3);
    // Restoring the same state makes the pick repeat the draw just taken. RndX(3) gives 0 to 2 and
    // RetrieveSAtt counts from 1, hence r + 1.
    Set_RndX(8049);
    EXPECT_EQ(SelectRndXSAtt(l.list), RetrieveSAtt(l.list, r + 1));
}

TEST(Attributes, CloneSAttCopiesThroughSetSAtt) {
    Lines l({"NAME <a>", "plain line", "@", "EMPTY <>", "DESIG <d>", "name <b>"});
    SAttPtr copy = CloneSAtt(l.list);
    std::vector<std::string> texts;
    for (SAttPtr s = copy; s != nullptr; s = s->Next) texts.push_back(s->Info);
    // Each line is applied in turn to a new list. The plain line, the mark and the empty value add
    // nothing, and "name <b>" replaces "NAME <a>" in its first place, so a copy can be shorter
    // than its source.
    EXPECT_EQ(texts, (std::vector<std::string>{"name <b>", "DESIG <d>"}));
    DisposeSAtt(copy);
    EXPECT_EQ(copy, nullptr);
}

TEST(Attributes, StoredLinesAreCutTo255Bytes) {
    Lines l({std::string(300, 'x')});
    EXPECT_EQ(l.list->Info, std::string(255, 'x'));
    SetSAtt(l.list, "LONG <" + std::string(300, 'y') + ">");
    EXPECT_EQ(LastSAtt(l.list)->Info.size(), 255u);
    // "LONG <" takes 6 of the 255 bytes, which leaves 255 - 6 = 249 for the value. The closing
    // bracket is cut off, so the value runs to the end of the line.
    EXPECT_EQ(SAttValue(l.list, "LONG"), std::string(249, 'y'));
}

TEST(Attributes, GearSAttValueOfNoGearIsEmpty) {
    // The gear itself may be null here, whereas reading gear->SA directly would need a check
    // first.
    EXPECT_EQ(GearSAttValue(nullptr, "NAME"), "");
    GearPtr g = NewGear(nullptr);
    SetSAtt(g->SA, "NAME <Hero>");
    EXPECT_EQ(GearSAttValue(g, "name"), "Hero");
    DisposeGear(g);
}

}  // namespace

namespace {

// The lines of a list, in order.
std::vector<std::string> LinesOf(SAttPtr list) {
    std::vector<std::string> out;
    for (SAttPtr s = list; s != nullptr; s = s->Next) out.push_back(s->Info);
    return out;
}

}  // namespace

TEST(Attributes, TheIndexedSetSAttGivesTheSameListsAndLookups) {
    // Lines drawn from keys that share prefixes, hold blanks, "<" or case
    // differences, with values that are present or empty, applied to a
    // plain list with SetSAtt and to an indexed one: after every step both
    // lists hold the same lines and every label finds the same node place.
    const std::vector<std::string> keys = {"NAME", "name", "NA ME", "NAME2", "A", "A<B", "A <B", "\tA", "KEY<V>",
                                           "Q<R<S", "Q<R<S<T<U", "x"};
    const std::vector<std::string> values = {" <v>", "<w>", " <>", "<", " <a<b>", "<<c>", " <" + std::string(300, 'z') + ">"};
    SeedRandom(11);
    for (int round = 0; round < 20; ++round) {
        SAttPtr plain = nullptr;
        SAttPtr indexed = nullptr;
        // Both start from the same lines, stored without a key check.
        for (int i = 0; i < round % 4; ++i) {
            const std::string line = keys[static_cast<size_t>(Random(static_cast<int32_t>(keys.size())))] + " <pre>";
            StoreSAtt(plain, line);
            // The line is drawn once and given to both lists; a draw for each would make them
            // differ from the start.
            StoreSAtt(indexed, line);
        }
        // The index is made after the first lines were stored without it, so it has to cope with a
        // list that is already filled. It belongs to this one list and is not carried into the
        // next round.
        SAttIndex index;
        for (int step = 0; step < 200; ++step) {
            // Which of the two draws comes first is left open by the language, but both lists get
            // the same finished line, so the comparison holds either way.
            const std::string line = keys[static_cast<size_t>(Random(static_cast<int32_t>(keys.size())))] +
                                     values[static_cast<size_t>(Random(static_cast<int32_t>(values.size())))];
            SetSAtt(plain, line);
            SetSAttIndexed(indexed, index, line);
            ASSERT_EQ(LinesOf(plain), LinesOf(indexed)) << "round " << round << " step " << step << ": " << line;
            for (const std::string& label : keys) {
                // The lists have separate nodes, so pointers cannot be compared and positions are
                // used instead. A label that is not found leaves -1, and both lookups then have to
                // miss.
                int plainAt = -1, indexedAt = -1, n = 0;
                SAttPtr a = FindSAtt(plain, label);
                SAttPtr b = FindSAttIndexed(indexed, index, label);
                for (SAttPtr s = plain; s != nullptr; s = s->Next, ++n) {
                    if (s == a) plainAt = n;
                }
                n = 0;
                for (SAttPtr s = indexed; s != nullptr; s = s->Next, ++n) {
                    if (s == b) indexedAt = n;
                }
                ASSERT_EQ(plainAt, indexedAt) << label;
            }
        }
        DisposeSAtt(plain);
        DisposeSAtt(indexed);
    }
}
