// An arena unit from founding to its first paid battle, headless against
// the scripted front end in a fresh copy of the shipped data: the unit
// "Red" is founded, hires two characters from files written from a shipped
// archetype, buys two shipped designs and gives each a pilot, and enters
// combat at Regular on a named shipped map style with both mecha.  The
// shipped default chip drives every mecha until one side has no active
// master (one key ends the chip pause at the start, frame ticks the rest);
// then the headquarters is left.  The unit file must hold what the outcome
// pays for the battle's budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/arenahq.h"
#include "modes/arenaplay.h"
#include "modes/randchar.h"
#include "modes/services.h"
#include "platform/paths.h"
#include "player/gflooker.h"
#include "script/playwright.h"
#include "tests/modes/arenafixture.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/keys.h"

namespace fs = std::filesystem;

namespace {

// Game seconds after which the battle is taken to be stuck.
constexpr int32_t BATTLE_BOUND = 30000;

struct UnitState {
    int32_t Credits = 0;
    int32_t Restock = 0;
    int64_t Value = 0;
    std::map<std::string, int32_t> XP;
};

UnitState StateOf(GearPtr unit) {
    UnitState s;
    s.Credits = NAttValue(unit->NA, NAG_EXPERIENCE, NAS_CREDITS);
    s.Restock = NAttValue(unit->NA, NAG_PERSONAL, NAS_RESTOCKTIME);
    for (GearPtr m = unit->InvCom; m != nullptr; m = m->Next) {
        if (m->G == GG_MECHA) s.Value += GearValue(m);
    }
    for (GearPtr c = unit->SubCom; c != nullptr; c = c->Next) {
        s.XP[GearName(c)] = NAttValue(c->NA, NAG_EXPERIENCE, NAS_TOTALXP);
    }
    return s;
}

// The number in a shown message made from the template's "#", or -1.
int64_t ShownAmount(const std::string& templ) {
    const size_t hash = templ.find('#');
    const std::string head = "> " + templ.substr(0, hash);
    const std::string tail = templ.substr(hash + 1);
    for (const std::string& line : scripted::MessageLog()) {
        if (line.rfind(head, 0) != 0 || line.size() < head.size() + tail.size()) continue;
        if (line.compare(line.size() - tail.size(), tail.size(), tail) != 0) continue;
        const std::string number = line.substr(head.size(), line.size() - head.size() - tail.size());
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) return std::stoll(number);
    }
    return -1;
}

class ArenaEndToEnd : public hvtest::ArenaBattleTest {
protected:
    ArenaEndToEnd() : ArenaBattleTest(3) {}
    void SetUp() override {
        ArenaBattleTest::SetUp();
        CHEAT_ARENAMODE_MAPSELECT = true;
    }

    // A character file made from the shipped mecha pilot archetype.
    static void WriteCharacterFile(const std::string& name) {
        GearPtr pc = LoadNewNPC("Mecha Pilot");
        ASSERT_NE(pc, nullptr);
        SetSAtt(pc->SA, "NAME <" + name + ">");
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTPRIMARY);
        EXPECT_TRUE(SaveChar(pc));
        DisposeGear(pc);
    }

};

TEST_F(ArenaEndToEnd, AUnitIsFoundedArmedAndFightsAPaidBattle) {
    WriteCharacterFile("Ann");
    WriteCharacterFile("Bo");

    scripted::PushString("Red");
    // Hire both characters: hiring the last file ends the hiring.
    scripted::PushMenuValue(3);
    for (const char* file : {"CHAAnn.txt", "CHABo.txt"}) {
        scripted::PushMenuItem(file);
        scripted::PushMenuItem(I18N_MsgString("AddPilotToUnit", "Hire Character"));
    }
    // Buy two designs.
    scripted::PushMenuValue(2);
    for (const char* file : {"Kestrel.txt", "Wisp.txt"}) {
        scripted::PushMenuItem(file);
        scripted::PushMenuValue(1);
    }
    scripted::PushMenuValue(-1);
    // Give each mecha its pilot.
    scripted::PushMenuValue(1);
    for (int32_t n : {1, 2}) {
        scripted::PushMenuValue(n);
        scripted::PushMenuItem(I18N_MsgString("ExamineUnitMecha", "Assign Pilot"));
        scripted::PushMenuValue(n);
        scripted::PushMenuValue(-1);
    }
    scripted::PushMenuCancel();
    // The battle.
    UnitState before;
    scripted::PushAction([&before] {
        ASSERT_NE(INFOHQ, nullptr);
        before = StateOf(INFOHQ);
    });
    scripted::PushMenuItem(I18N_MsgString("HQMain", "Enter Combat"));
    scripted::PushMenuItem(I18N_MsgString("EnterCombat", "Regular"));
    // Open ground inside a ring of walls, so the sides meet in the open.
    scripted::PushMenuItem("Ruins");
    scripted::PushMenuItem("Kestrel (Ann)");
    scripted::PushMenuItem("Wisp (Bo)");
    scripted::PushKey(KBD_ESC);  // the chip pause at the start runs on
    // The key after the battle and the way out go in once the battle ends,
    // so that the chip pause reads frame ticks until then; the pilots'
    // experience is taken then too, before the battle's own share (what
    // they earned in the fight itself is not that share).
    bool over = false;
    std::map<std::string, int32_t> xpAtEnd;
    SCENELOOP_BEFOREDRAIN = [&over, &xpAtEnd](GameBoard* gb) {
        if (!over && gb->ComTime > BATTLE_BOUND) {
            ADD_FAILURE() << "no side lost its last master within " << BATTLE_BOUND << " s";
            gb->QuitTheGame = true;
        }
        if (over || KeepPlayingSC(gb)) return;
        over = true;
        for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
            if (NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) != NAV_DEFPLAYERTEAM) continue;
            GearPtr pilot = LocatePilot(g);
            if (pilot != nullptr) xpAtEnd[GearName(pilot)] = NAttValue(pilot->NA, NAG_EXPERIENCE, NAS_TOTALXP);
        }
        scripted::PushKey(' ');
        scripted::PushMenuItem(I18N_MsgString("HQMain", "Exit"));
    };
    CreateNewUnit();
    EXPECT_TRUE(over);

    ASSERT_EQ(before.XP.size(), 2u);
    ASSERT_GT(before.Value, 0);
    // One outcome, and the reward it brings for B = 3 V div 2.
    const std::pair<const char*, int16_t> outcomes[] = {{"Player won", 1}, {"Computer won", -1}, {"Draw", 0}};
    int shown = 0;
    int16_t result = 0;
    for (const auto& [key, r] : outcomes) {
        const std::string text = "> " + I18N_MsgString("DecideCombatOutcome", key);
        for (const std::string& line : scripted::MessageLog()) {
            if (line == text) {
                ++shown;
                result = r;
            }
        }
    }
    ASSERT_EQ(shown, 1) << "one outcome line";
    EXPECT_NE(result, 0) << "the chips fought it out";
    const int64_t budget = 3 * before.Value / 2;
    const int64_t reward = result >= 1 ? budget / 50 : result < 0 ? budget / 150 : 0;
    EXPECT_EQ(ShownAmount(I18N_MsgString("ExamineUnitPilots", "Earned")), reward);
    int64_t recovery = ShownAmount(I18N_MsgString("FixEntireUnit", "Recovery"));
    if (recovery < 0) recovery = 0;

    const std::string path = NativePath(SAVE_UNIT_BASE + "Red.txt");
    std::ifstream in(path, std::ios::binary);
    bool truncated = false;
    GearPtr unit = ReadUnit(in, path, truncated);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(truncated);
    const UnitState after = StateOf(unit);
    EXPECT_EQ(after.Credits, before.Credits + reward - recovery);
    EXPECT_EQ(after.Restock, before.Restock + 86400);
    const int32_t xp = result >= 1 ? 35 : result < 0 ? 16 : 0;
    EXPECT_GE(after.XP.size(), 1u) << "someone came back";
    for (const auto& [name, xpNow] : after.XP) {
        ASSERT_EQ(before.XP.count(name), 1u) << name << " was in the unit";
        ASSERT_EQ(xpAtEnd.count(name), 1u) << name << " fought";
        const int32_t gained = xpNow - xpAtEnd.at(name);
        EXPECT_TRUE(gained == xp || gained == xp / 2) << name << " gained " << gained;
    }
    DisposeGear(unit);
    EXPECT_TRUE(h->Log.LinesStartingWith("ERROR:").empty()) << h->Log.LinesStartingWith("ERROR:").front();
    for (const std::string& line : h->Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
