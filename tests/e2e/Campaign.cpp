// The campaign end to end from the title menu: a character made through
// every step of the creator with a typed name holding a blank, then the
// demo adventure played to its victory record with saves and restores on
// the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/hvarena.h"
#include "modes/randchar.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/walker.h"
#include "ui/menus.h"

namespace {

constexpr const char* PC_NAME = "Ada Vale";
constexpr const char* PC_FILE = "CHAAda%20Vale.txt";
constexpr const char* SAVE_FILE = "RPGAda%20Vale.txt";
// The job of the creator's list trained in armed combat, small arms and
// dodging: a hero who must win fights on foot.
constexpr int TROOPER_JOB = 5;
// The walk is given up after this many steps asked of the walker.
constexpr int MAX_WALKER_KEYS = 2000;
// The weapons worth buying, best first: blades and batons need no
// ammunition, and a bump swings them.
constexpr const char* MELEE_WEAPONS[] = {"Arc Blade", "Machete", "Steel Baton", "Combat Knife"};

// The player once the script runs dry, goal by goal: walk to a gear of the
// board by name and bump it; in a conversation take the first reply, then
// say goodbye; in a shop buy a melee weapon and equip it from the backpack;
// travel through a gate; drive a mecha off the map; fight (searching beside
// a foe out of sight); save and quit the scene (once the next second is
// quiet, or at once); quit at the title menu.
// Each goal is done when its own condition holds.
class Walkthrough {
public:
    struct Goal {
        enum class Kind { Talk, Shop, Travel, Pilot, Fight, SaveQuit, SaveQuitAtOnce, Title } What;
        std::string Target;  // a gear's name (Talk, Shop, Travel, Fight; none: the nearest enemy)
        std::string Scene = {};  // a fight's scene: elsewhere the hero waits for it (none: any)
    };
    explicit Walkthrough(std::vector<Goal> goals) : goals_(std::move(goals)) {}

    void operator()(const std::string& call) {
        if (next_ >= goals_.size()) return;
        const bool key = call == "RPGKey" || call == "DirKey";
        const Goal& goal = goals_[next_];
        switch (goal.What) {
            case Goal::Kind::Talk:
                if (call == "SelectMenu" && !talking_ && !TalkingWith(goal.Target)) {
                    scripted::PushMenuCancel();  // someone else stepped into the way
                } else if (call == "SelectMenu") {
                    if (!talking_) {
                        talking_ = true;
                        scripted::PushMenuValue(1);  // the first reply
                    } else {
                        talking_ = false;
                        scripted::PushMenuCancel();  // goodbye
                        ++next_;
                    }
                } else if (key) {
                    Walk(goal.Target);
                }
                break;
            case Goal::Kind::Shop:
                if (call == "SelectMenu" && !talking_ && !TalkingWith(goal.Target)) {
                    scripted::PushMenuCancel();
                } else if (call == "SelectMenu") {
                    AnswerShop();
                } else if (key) {
                    Walk(goal.Target);
                }
                break;
            case Goal::Kind::Travel:
            case Goal::Kind::Pilot:
                // Either is done once the scene has changed.
                if ((key || call == "SelectMenu") && PCACTIONRD_GB != nullptr && PCACTIONRD_GB->Scene != nullptr &&
                    GearName(PCACTIONRD_GB->Scene) != from_ && !from_.empty()) {
                    ++next_;
                    from_.clear();
                    (*this)(call);
                    return;
                }
                if (goal.What == Goal::Kind::Pilot) {
                    if (call == "SelectMenu") Pilot();
                } else if (key) {
                    if (from_.empty() && PCACTIONRD_GB != nullptr && PCACTIONRD_GB->Scene != nullptr) {
                        from_ = GearName(PCACTIONRD_GB->Scene);
                    }
                    Walk(goal.Target);
                } else if (call == "SelectMenu") {
                    scripted::PushMenuValue(1);
                }
                break;
            case Goal::Kind::Fight:
                if (key && !goal.Scene.empty() && !InScene(goal.Scene)) {
                    // The fight's scene comes after this one; once it was
                    // played, the fight is lost.
                    if (!fought_) {
                        scripted::PushKeyCommand("Stop");
                        break;
                    }
                    ADD_FAILURE() << "the hero left " << goal.Scene << " before the fight was won";
                    next_ = goals_.size() - 1;
                    scripted::PushKeyCommand("QuitGame");
                } else if (key) {
                    fought_ = fought_ || !goal.Scene.empty();
                    const std::string target = goal.Target.empty() ? NearestEnemy() : goal.Target;
                    if (target.empty() || NamedOnBoard(target) == nullptr) {
                        ++next_;
                        (*this)(call);
                        return;
                    }
                    Walk(target);
                } else if (call == "SelectMenu") {
                    ++menusInFight_;
                    // The title menu again: the campaign ended with the fight.
                    if (TitleMenuOpen()) {
                        next_ = goals_.size() - 1;
                        (*this)(call);
                        return;
                    }
                    scripted::PushMenuCancel();
                }
                break;
            case Goal::Kind::SaveQuit:
            case Goal::Kind::SaveQuitAtOnce:
                if (!key) break;
                // A restored game plays the second after the save: the hero
                // waits until nothing happens in it (no ten-minute upkeep, no
                // master due to move) so the re-save can equal the save.
                if (goal.What == Goal::Kind::SaveQuit && PCACTIONRD_GB != nullptr &&
                    ((PCACTIONRD_GB->ComTime + 1) % 600 == 0 || SomeoneMovesInTheNextSecond())) {
                    scripted::PushKeyCommand("Stop");
                    break;
                }
                scripted::PushKeyCommand("SaveGame");
                scripted::PushKeyCommand("QuitGame");
                ++next_;
                break;
            case Goal::Kind::Title:
                if (call == "SelectMenu") {
                    scripted::PushMenuValue(TITLE_QUIT);
                    ++next_;
                }
                break;
        }
    }

    int MenusInFight() const { return menusInFight_; }

private:
    static bool SomeoneMovesInTheNextSecond() {
        for (GearPtr g = PCACTIONRD_GB->Meks; g != nullptr; g = g->Next) {
            if (GearPresent(g) && IsMasterGear(g) && OnTheMap(g) && NotDestroyed(g) &&
                NAttValue(g->NA, NAG_ACTION, NAS_MOVEETA) <= PCACTIONRD_GB->ComTime + 1) {
                return true;
            }
        }
        return false;
    }
    // The conversation under way is with the gear of that name.
    static bool TalkingWith(const std::string& name) { return I_NPC != nullptr && GearName(I_NPC) == name; }
    static bool TitleMenuOpen() {
        const scripted::MenuRecord* m = scripted::OpenMenu();
        return m != nullptr && m->Mode == RPMNOCANCEL && ItemHolding(m, "Quit Game") != nullptr;
    }
    static bool InScene(const std::string& name) {
        return PCACTIONRD_GB != nullptr && PCACTIONRD_GB->Scene != nullptr && GearName(PCACTIONRD_GB->Scene) == name;
    }
    static GearPtr NamedOnBoard(const std::string& name) {
        if (PCACTIONRD_GB == nullptr) return nullptr;
        for (GearPtr g = PCACTIONRD_GB->Meks; g != nullptr; g = g->Next) {
            if (GearPresent(g) && OnTheMap(g) && GearActive(g) && GearName(g) == name) return g;
        }
        return nullptr;
    }
    // The name of the nearest active enemy master on the map; empty when
    // there is none.
    static std::string NearestEnemy() {
        if (PCACTIONRD_GB == nullptr || !GearPresent(PCACTIONRD_PC)) return std::string();
        const Point hero = GearCurrentLocation(PCACTIONRD_PC);
        std::string best;
        int bestRange = 1 << 30;
        for (GearPtr g = PCACTIONRD_GB->Meks; g != nullptr; g = g->Next) {
            if (!GearPresent(g) || !OnTheMap(g) || !IsMasterGear(g) || !GearActive(g)) continue;
            if (!AreEnemies(PCACTIONRD_GB, PCACTIONRD_PC, g)) continue;
            const Point p = GearCurrentLocation(g);
            const int range = std::max(std::abs(p.X - hero.X), std::abs(p.Y - hero.Y));
            if (range < bestRange) {
                bestRange = range;
                best = GearName(g);
            }
        }
        return best;
    }
    static const scripted::MenuItemRecord* ItemHolding(const scripted::MenuRecord* m, const std::string& text) {
        for (const scripted::MenuItemRecord& i : m->Items) {
            if (i.Msg.find(text) != std::string::npos) return &i;
        }
        return nullptr;
    }
    // The shopkeeper's conversation, the shop, the wares, the purchase,
    // the backpack, the item menu and the slot menu, told apart by what
    // they hold.
    void AnswerShop() {
        const scripted::MenuRecord* m = scripted::OpenMenu();
        if (m == nullptr) return;
        if (!talking_) {
            talking_ = true;
            scripted::PushMenuValue(1);  // the first reply opens the shop
            return;
        }
        if (ItemHolding(m, I18N_MsgString("OpenShop", "Browse Wares")) != nullptr ||
            ItemHolding(m, I18N_MsgString("OpenShop", "Exit Shop")) != nullptr) {
            if (equipped_) shopLeft_ = true;
            scripted::PushMenuValue(!bought_ ? 0 : equipped_ ? -1 : -6);  // wares, inventory, exit
            return;
        }
        const bool wares = ItemHolding(m, " $") != nullptr;
        if (!bought_ && wares) {
            for (const char* name : MELEE_WEAPONS) {
                if (const scripted::MenuItemRecord* i = ItemHolding(m, name)) {
                    chosen_ = name;
                    scripted::PushMenuValue(i->Value);
                    return;
                }
            }
            ADD_FAILURE() << "the shop sells no melee weapon";
        } else if (!bought_ && !chosen_.empty() && !m->Items.empty() && m->Items.front().Value == 1) {
            bought_ = true;
            scripted::PushMenuValue(1);  // buy it
            return;
        } else if (bought_ && !equipped_ && !wares) {
            const scripted::MenuItemRecord* equip = ItemHolding(m, "Equip " + chosen_);
            if (!equipping_ && equip != nullptr && equip->Value == -2) {
                equipping_ = true;
                scripted::PushMenuValue(-2);
                return;
            }
            if (equipping_) {
                for (const scripted::MenuItemRecord& i : m->Items) {
                    if (i.Value >= 0) {
                        equipped_ = true;
                        scripted::PushMenuValue(i.Value);  // the first slot offered
                        return;
                    }
                }
            } else if (const scripted::MenuItemRecord* i = ItemHolding(m, chosen_); i != nullptr && i->Value > 0) {
                scripted::PushMenuValue(i->Value);
                return;
            }
        }
        // Anything else is left; the conversation after the shop ends the goal.
        scripted::PushMenuCancel();
        if (shopLeft_) {
            talking_ = false;
            ++next_;
        }
    }
    // A mecha answers the movement menu, one decision a tile: cruise
    // straight on, turning right where the way is blocked, until the mecha
    // drives off the map.
    void Pilot() {
        if (scripted::OpenMenu() == nullptr || PCACTIONRD_GB == nullptr || !GearPresent(PCACTIONRD_PC)) return;
        GearPtr mecha = PCACTIONRD_PC;
        if (from_.empty() && PCACTIONRD_GB->Scene != nullptr) from_ = GearName(PCACTIONRD_GB->Scene);
        if (++walked_ > MAX_WALKER_KEYS) {
            ADD_FAILURE() << "the pilot never gets out of " << from_;
            next_ = goals_.size() - 1;
            scripted::PushMenuValue(-5);  // the options menu
            scripted::PushMenuValue(-2);  // quit the game
            return;
        }
        // A cruise that ended without leaving its tile met a blocked way.
        const Point here = GearCurrentLocation(mecha);
        const bool moving = NAttValue(mecha->NA, NAG_ACTION, NAS_MOVEACTION) == NAV_NORMSPEED;
        const bool blocked = !moving && cruisedFrom_.X == here.X && cruisedFrom_.Y == here.Y;
        cruisedFrom_ = blocked ? Point{0, 0} : here;
        scripted::PushMenuValue(blocked ? NAV_TURNRIGHT : NAV_NORMSPEED);
    }
    void Walk(const std::string& target) {
        // On a gate's tile the portal key takes the hero through.
        if (goals_[next_].What == Goal::Kind::Travel && hvtest::HeroStandsOn(target)) {
            scripted::PushKeyCommand("Enter");
            return;
        }
        // A gear beside the hero but out of sight only blocks the bump: a
        // search finds it.
        if (hvtest::BesideButUnseen(target)) {
            ++walked_;
            scripted::PushKeyCommand("Search");
            return;
        }
        const uint8_t step = hvtest::NextStepKey(target);
        if (step == 0 || ++walked_ > MAX_WALKER_KEYS) {
            ADD_FAILURE() << "the walker finds no way to " << target;
            next_ = goals_.size() - 1;
            scripted::PushKeyCommand("QuitGame");
            return;
        }
        scripted::PushKey(step);
    }
    std::vector<Goal> goals_;
    size_t next_ = 0;
    bool talking_ = false;
    std::string chosen_;
    bool bought_ = false, equipping_ = false, equipped_ = false, shopLeft_ = false;
    std::string from_;
    int walked_ = 0;
    int menusInFight_ = 0;
    bool fought_ = false;
    Point cruisedFrom_{0, 0};  // where the pilot's last cruise began  // the hero has stood in the fight's scene
};


// A campaign save without its first line (the clock) and the lines of the
// visibility group.
std::string WithoutClockAndVision(const std::string& save) {
    std::string out;
    bool first = true;
    for (const std::string& line : hvtest::SplitLines(save)) {
        if (first || line.rfind("0 -5 ", 0) == 0) {
            first = false;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

class Campaign : public hvtest::GameRun {
protected:
    // Runs the program over the script pushed so far, the walkthrough
    // answering once it runs dry.
    hvtest::GameRunReport Walk(Walkthrough& walk, ProgramKind kind = ProgramKind::Graphical) {
        scripted::SetStepSource([&walk](const std::string& call) { walk(call); });
        return Play(kind);
    }
    // Loads the campaign and saves it again at once: the re-save holds the
    // lines of the save (the restored scene plays one second before the
    // save, the clock of the first line, and checks vision afresh, the
    // visibility group -5; the reader gives numeric attributes back in
    // reverse order).  The run's report comes back.
    hvtest::GameRunReport ExpectRestoredAlike(const std::string& saved, ProgramKind kind = ProgramKind::Graphical) {
        using Goal = Walkthrough::Goal;
        scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
        scripted::PushMenuItem("RPGAda Vale.txt");
        Walkthrough again({{Goal::Kind::SaveQuitAtOnce, ""}, {Goal::Kind::Title, ""}});
        const hvtest::GameRunReport restored = Walk(again, kind);
        const std::string resaved = hvtest::ReadFile(SaveGame(SAVE_FILE));
        EXPECT_EQ(hvtest::SplitLines(resaved).front(),
                  std::to_string(std::stoi(hvtest::SplitLines(saved).front()) + 1) + "\r");
        EXPECT_TRUE(hvtest::SameLines(WithoutClockAndVision(resaved), WithoutClockAndVision(saved)))
            << "the restored game is not the one saved";
        return restored;
    }
    // The market part of the demo, saved and restored (below).
    // The hero is made with the job of that place in the list.
    std::string PlayToTheMarketSaveAndRestore(int job = 1);
    // Every step of a regular run of the creator: mode, gender, age, the
    // history accepted, the statistics and skills as offered, the job,
    // romance, one trait pick declined, the portrait kept (graphical
    // program only) and the name.
    static void PushCreatorRun(ProgramKind kind, int job = 1) {
        scripted::PushMenuValue(MODE_REGULAR);
        scripted::PushMenuValue(NAV_FEMALE);
        scripted::PushMenuValue(5);   // 25 years old
        scripted::PushMenuValue(1);   // the family history accepted
        scripted::PushMenuValue(2);   // statistics done
        scripted::PushMenuValue(job);  // the first job of the list unless told
        scripted::PushMenuValue(-2);  // skills done
        scripted::PushMenuValue(NAV_RT_ANYONE);
        scripted::PushMenuValue(-1);  // no traits
        if (kind == ProgramKind::Graphical) scripted::PushMenuValue(-1);  // the portrait shown is kept
        scripted::PushString(PC_NAME);
    }
};

TEST_F(Campaign, CreatorMakesACharacterThroughEveryStepInEachProgram) {
    for (ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal, ProgramKind::Gdi}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
        PushCreatorRun(kind);
        scripted::PushMenuValue(TITLE_QUIT);
        const hvtest::GameRunReport run = Play(kind);
        ASSERT_TRUE(hvtest::Exists(SaveGame(PC_FILE))) << "the character file is named after the typed name";
        const std::string text = hvtest::ReadFile(SaveGame(PC_FILE));
        EXPECT_NE(text.find("name <Ada Vale>"), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find("BIO1 <"), std::string::npos) << "the family history is written";
        EXPECT_EQ(run.Menus.size(), 2u + 9u + (kind == ProgramKind::Graphical ? 1u : 0u))
            << "title, nine creator steps, the portrait (graphical), title";
    }
}

TEST_F(Campaign, DemoStartedWalkedTalkedJobTakenTravelledSavedAndRestoredInEachProgram) {
    using Goal = Walkthrough::Goal;
    for (ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal, ProgramKind::Gdi}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        // The character made, the campaign started with it; then the road's
        // guide, the gate to the market, the dispatch officer's courier job
        // (taken with the first reply), the save.
        scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
        PushCreatorRun(kind);
        scripted::PushMenuValue(TITLE_START_CAMPAIGN);
        scripted::PushMenuItem("CHAAda Vale.txt");
        Walkthrough walk({{Goal::Kind::Talk, "Mira"},
                          {Goal::Kind::Travel, "Greyhaven Gate"},
                          {Goal::Kind::Talk, "Renna"},
                          {Goal::Kind::SaveQuit, ""},
                          {Goal::Kind::Title, ""}});
        const hvtest::GameRunReport run = Walk(walk, kind);
        EXPECT_TRUE(run.Said("Well met. First time on the Greyhaven road?")) << "the guide spoke";
        EXPECT_TRUE(run.Said("I have a sealed parcel for the outpost up the road.")) << "the courier job was offered";
        EXPECT_TRUE(run.Showed("Job done. You are paid 200 credits.")) << "the courier job was taken";
        ASSERT_TRUE(hvtest::Exists(SaveGame(SAVE_FILE)));
        EXPECT_FALSE(hvtest::Exists(SaveGame(PC_FILE))) << "the character went into the campaign";
        const std::string saved = hvtest::ReadFile(SaveGame(SAVE_FILE));
        EXPECT_NE(saved.find("name <Greyhaven Market>"), std::string::npos);

        // Restored and saved at once, the game is the one saved.
        EXPECT_TRUE(ExpectRestoredAlike(saved, kind).Pagers.empty()) << "no introduction on a restore";
    }
}

// Start RPG Campaign with the character just made: through the gate to the
// market, a blade bought from the shopkeeper and equipped from the backpack
// in his shop (a new character owns nothing but money), the courier job
// taken, the game saved; then restored and saved at once, the same game.
// The name of the blade comes back (the run is a child process: from its
// messages).
std::string Campaign::PlayToTheMarketSaveAndRestore(int job) {
    using Goal = Walkthrough::Goal;
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    PushCreatorRun(ProgramKind::Graphical, job);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuItem("CHAAda Vale.txt");
    Walkthrough market({{Goal::Kind::Travel, "Greyhaven Gate"},
                        {Goal::Kind::Shop, "Oda"},
                        {Goal::Kind::Talk, "Renna"},
                        {Goal::Kind::SaveQuit, ""},
                        {Goal::Kind::Title, ""}});
    const hvtest::GameRunReport first = Walk(market);
    std::string blade;
    for (const char* name : MELEE_WEAPONS) {
        if (first.Showed(std::string("You equip ") + name + ".")) blade = name;
    }
    EXPECT_FALSE(blade.empty()) << "a blade was bought and equipped";
    EXPECT_TRUE(first.Showed("Job done. You are paid 200 credits."));
    EXPECT_TRUE(hvtest::Exists(SaveGame(SAVE_FILE)));
    const std::string saved = hvtest::ReadFile(SaveGame(SAVE_FILE));
    EXPECT_NE(saved.find("<" + blade + ">"), std::string::npos) << "the blade is saved with the hero";

    ExpectRestoredAlike(saved);
    return blade;
}

TEST_F(Campaign, BladeBoughtAndEquippedAtTheMarketJobTakenSavedAndRestored) {
    EXPECT_FALSE(PlayToTheMarketSaveAndRestore().empty());
}

// From the market save on: to the port by the road's landing, where the
// port lends its Wisp, out to the flats in it and back, saved there and
// restored; then back to the road, the bandit scout and the ambush it
// calls, fought on foot, and the victory record.  The hero is a trooper,
// trained for fights on foot.
TEST_F(Campaign, DemoAdventurePlayedToItsVictoryRecord) {
    using Goal = Walkthrough::Goal;
    ASSERT_FALSE(PlayToTheMarketSaveAndRestore(TROOPER_JOB).empty());
    scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
    scripted::PushMenuItem("RPGAda Vale.txt");
    Walkthrough port({{Goal::Kind::Travel, "Road Gate"},
                      {Goal::Kind::Travel, "Saltmarsh Landing"},
                      {Goal::Kind::Travel, "Hangar Road"},
                      {Goal::Kind::Pilot, ""},
                      {Goal::Kind::SaveQuit, ""},
                      {Goal::Kind::Title, ""}});
    const hvtest::GameRunReport flats = Walk(port);
    EXPECT_TRUE(flats.Showed("The harbour master points to the hangar"));
    // Only a mecha is driven through the movement menu.
    EXPECT_TRUE(flats.Offered("Weapons Menu")) << "a mecha was driven through the movement menu";
    EXPECT_TRUE(flats.Showed("Ada Vale has left the battlefield.")) << "the Wisp drove off the flats";
    const std::string saved = hvtest::ReadFile(SaveGame(SAVE_FILE));
    EXPECT_NE(saved.find("name <Saltmarsh>"), std::string::npos);

    ExpectRestoredAlike(saved);

    scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
    scripted::PushMenuItem("RPGAda Vale.txt");
    Walkthrough road({{Goal::Kind::Travel, "Dock Road"},
                      {Goal::Kind::Fight, "Bandit Scout"},
                      {Goal::Kind::Fight, "", "Ambush in the Woods"},
                      {Goal::Kind::Title, ""}});
    const hvtest::GameRunReport run = Walk(road);
    EXPECT_TRUE(run.Showed("The scout falls, and a shout goes up from the trees: an ambush!"));
    EXPECT_TRUE(run.Showed("The last of the bandits falls."));
    EXPECT_TRUE(run.Showed("You have won!"));
    ASSERT_TRUE(hvtest::Exists(User() + "/Ada%20Vale.txt")) << "the victory record";
    const std::string record = hvtest::ReadFile(User() + "/Ada%20Vale.txt");
    EXPECT_NE(record.find("You broke the bandit gang on the Greyhaven road."), std::string::npos);
    ASSERT_FALSE(run.Pagers.empty());
    EXPECT_EQ(run.Pagers.back().rfind(PC_NAME, 0), 0u) << "the record is shown";
}

}  // namespace
