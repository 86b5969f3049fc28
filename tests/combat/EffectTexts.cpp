// The shipped effect texts and attack messages: every key the attacks look
// up is there, with its fillers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "core/i18nmsg.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"

namespace {

// Looks up message keys by name and checks the form of each text as well as its presence. One test
// reads the effect texts straight from FX_MESSAGES through Fx; the other goes through
// I18N_MsgString with a table of sections, keys and the filler each text must hold. The form
// matters because the attack code joins these pieces with names and numbers, so a lost blank or
// filler would spoil the finished sentence.
class EffectTexts : public hvtest::CombatTest {
protected:
    static std::string Fx(const std::string& key) { return SAttValue(FX_MESSAGES, key); }
};

TEST_F(EffectTexts, EveryEffectKeyIsShipped) {
    const char* results[] = {"CFE_CritHit",   "CFE_NormHit",    "CFE_MultiHit",   "CFE_Destroyed", "CFE_NoDamage",
                             "CFE_EasyParry", "CFE_HardParry",  "CFE_Parry",      "CFE_EasyResist", "CFE_HardResist",
                             "CFE_Resist",    "CFE_EasyEvade",  "CFE_HardEvade",  "CFE_Evade"};
    for (const char* key : results) {
        const std::string t = Fx(key);
        // This must stop the test, since the checks below read the first or last character and an
        // empty text has neither.
        ASSERT_FALSE(t.empty()) << key;
        const std::string k = key;
        // A hit, and the count of hits after it, are followed by a count or
        // the damage: they end with a blank.  What follows a hit starts
        // without one; the rest follow a name and bring their own.
        if (k == "CFE_CritHit" || k == "CFE_NormHit" || k == "CFE_MultiHit") {
            EXPECT_EQ(t.back(), ' ') << key;
        } else if (k == "CFE_NoDamage") {
            EXPECT_NE(t[0], ' ') << key;
        } else {
            EXPECT_TRUE(t[0] == ' ' || t[0] == ',' || t[0] == '!' || t[0] == '.') << key;
        }
    }
    for (int i = 1; i <= 25; ++i) {
        const std::string t = Fx("Status_Announce" + std::to_string(i));
        // Exactly one # is allowed, so a text that lost its filler counts 0 and one with a spare
        // counts 2, and both fail.
        EXPECT_EQ(std::count(t.begin(), t.end(), '#'), 1) << i << ": " << t;
    }
    const std::string overload = Fx("Status_Overload");
    EXPECT_EQ(std::count(overload.begin(), overload.end(), '#'), 1);
    for (const char* kind : {"Punch", "Kick", "Misc"}) {
        for (int i = 1; i <= 10; ++i) {
            const std::string t = Fx(std::string("FMA_Name_") + kind + "_" + std::to_string(i));
            // One of the two markers is enough; a name that holds neither fails.
            EXPECT_TRUE(t.find("%A") != std::string::npos || t.find("%N") != std::string::npos) << kind << i;
        }
    }
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(Fx("FMAFT_A" + std::to_string(i)).empty()) << i;
        EXPECT_FALSE(Fx("FMAFT_N" + std::to_string(i)).empty()) << i;
    }
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(Fx("FMAFT_MISCA" + std::to_string(i)).empty()) << i;
        EXPECT_FALSE(Fx("FMAFT_MISCN" + std::to_string(i)).empty()) << i;
    }
    for (SAttPtr s = FX_MESSAGES; s != nullptr; s = s->Next) {
        // This covers the whole list, including keys not named above. Only 32 to 126 pass; a byte
        // above that range fails whether char is signed or not, being either negative or at least
        // 128.
        for (char c : s->Info) EXPECT_TRUE(c >= 32 && c < 127) << s->Info;
    }
}

TEST_F(EffectTexts, EveryAttackMessageIsShipped) {
    struct Section {
        const char* name;
        std::vector<const char*> keys;
        const char* filler;  // every text holds it
    };
    const std::vector<const char*> defences = {"Dodge",  "ECM",     "Shield",  "Intercept",
                                               "Parry",  "Resist",  "HapKiDo", "StuntDriving"};
    // The filler is matched as a substring, so the bare # of the DR section would also accept #1,
    // while #1 and #2 demand that very number.
    const Section sections[] = {
        {"AttemptDefenses", defences, "#1"},
        {"AttemptDefenses", {"Ready", "Misfire", "Fail", "Success"}, ""},
        {"AttemptDefenses_DR", defences, "#"},
        {"AttemptDefenses_with_DefGear", {"ECM", "Shield", "Intercept", "Parry"}, "#2"},
        {"INDICATE_Latest_Attack", {"damaged", "AmmoExplosion", "destroyed", "didnot eject", "ejected", "died"}, "#1"},
        {"Check_DrainMaxHP", {"Drained", "Drained_and", "Died", "Destroyed"}, "#1"},
    };
    hvtest::LogCapture log;
    int checked = 0;
    for (const Section& s : sections) {
        for (const char* key : s.keys) {
            const std::string t = I18N_MsgString(s.name, key);
            EXPECT_FALSE(t.empty()) << s.name << " " << key;
            // A lookup that merely hands the key back is not empty, so it has to be ruled out
            // separately.
            EXPECT_NE(t, key) << s.name << " " << key;
            EXPECT_NE(t.find(s.filler), std::string::npos) << s.name << " " << key << ": " << t;
            ++checked;
        }
    }
    // The total of 34 shows that the loops really went through the whole table.
    EXPECT_EQ(checked, 8 + 4 + 8 + 4 + 6 + 4);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
