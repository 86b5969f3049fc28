// The player of a whole run once its script runs dry (gamerun.h), goal by
// goal: walk to a gear of the board by name and bump it; in a conversation
// take the first reply, then say goodbye; in a shop buy a melee weapon and
// equip it from the backpack; travel through a gate; drive a mecha off the
// map; fight (searching beside a foe out of sight); save and quit the scene
// (once the next second is quiet, or at once); quit at the title menu.
// Each goal is done when its own condition holds.
//
// A newcomer's walkthrough (SightOnly) walks only toward what the hero
// sees: a way out (a gate) must be in sight when the walk sets out for it,
// and a person or foe not yet seen is waited for a while, as a player
// looks about; the walk fails when neither comes.
#pragma once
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
#include "tests/support/scripted_frontend.h"
#include "tests/support/walker.h"
#include "ui/menus.h"

namespace hvtest {

// The walk is given up after this many steps asked of the walker.
inline constexpr int MAX_WALKER_KEYS = 2000;
// A newcomer looks about this many seconds for someone not yet seen.
inline constexpr int MAX_UNSEEN_WAITS = 120;
// The weapons worth buying, best first: blades and batons need no
// ammunition, and a bump swings them.
inline constexpr const char* MELEE_WEAPONS[] = {"Arc Blade", "Machete", "Steel Baton", "Combat Knife"};

class Walkthrough {
public:
    struct Goal {
        enum class Kind { Talk, Shop, Travel, Pilot, Fight, SaveQuit, SaveQuitAtOnce, Title } What;
        std::string Target;  // a gear's name (Talk, Shop, Travel, Fight; none: the nearest enemy)
        std::string Scene = {};  // a fight's scene: elsewhere the hero waits for it (none: any)
    };
    explicit Walkthrough(std::vector<Goal> goals, bool sightOnly = false)
        : goals_(std::move(goals)), sightOnly_(sightOnly) {}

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
                } else if (call == "SelectMenu" && I_NPC != nullptr) {
                    scripted::PushMenuCancel();  // someone stepped into the way: goodbye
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
        const Point here = GearCurrentLocation(mecha);
        if (sightOnly_) {
            DriveToTheEdgeInSight(mecha, here);
            return;
        }
        // A cruise that ended without leaving its tile met a blocked way.
        const bool moving = NAttValue(mecha->NA, NAG_ACTION, NAS_MOVEACTION) == NAV_NORMSPEED;
        const bool blocked = !moving && cruisedFrom_.X == here.X && cruisedFrom_.Y == here.Y;
        cruisedFrom_ = blocked ? Point{0, 0} : here;
        scripted::PushMenuValue(blocked ? NAV_TURNRIGHT : NAV_NORMSPEED);
    }
    // A newcomer drives straight for the nearest map edge whose tile ahead
    // the player sees: turning (the shorter way) until the mecha faces it,
    // then forward.
    void DriveToTheEdgeInSight(GearPtr mecha, Point here) {
        int16_t wanted = -1;
        int best = 1 << 30;
        for (int16_t d = 0; d < 8; d += 2) {
            const int x = ANGDIR[d].X > 0 ? XMAX : ANGDIR[d].X < 0 ? 1 : here.X;
            const int y = ANGDIR[d].Y > 0 ? YMAX : ANGDIR[d].Y < 0 ? 1 : here.Y;
            const int range = std::abs(x - here.X) + std::abs(y - here.Y);
            if (PCACTIONRD_GB->Map(x, y).Visible && range < best) {
                best = range;
                wanted = d;
            }
        }
        if (wanted < 0) {
            ADD_FAILURE() << "no edge of " << from_ << " is in sight";
            next_ = goals_.size() - 1;
            scripted::PushMenuValue(-5);  // the options menu
            scripted::PushMenuValue(-2);  // quit the game
            return;
        }
        const int32_t facing = NAttValue(mecha->NA, NAG_LOCATION, NAS_D);
        const int32_t clockwise = ((wanted - facing) % 8 + 8) % 8;
        scripted::PushMenuValue(clockwise == 0 ? NAV_NORMSPEED : clockwise <= 4 ? NAV_TURNRIGHT : NAV_TURNLEFT);
    }
    void Walk(const std::string& target) {
        // On a gate's tile the portal key takes the hero through.
        if (goals_[next_].What == Goal::Kind::Travel && hvtest::HeroStandsOn(target)) {
            scripted::PushKeyCommand("Enter");
            return;
        }
        // A fight against whoever is nearest goes as any player's would.
        if (sightOnly_ && !goals_[next_].Target.empty() && !LookedFor(target)) return;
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
    // A newcomer sets out only for what the hero sees: a gate out of sight
    // fails the walk at once, a person is waited for; false while the hero
    // waits (the wait key was given) or when the walk was given up.
    bool LookedFor(const std::string& target) {
        if (hvtest::InSight(target)) {
            unseenWaits_ = 0;
            return true;
        }
        const bool gate = goals_[next_].What == Goal::Kind::Travel;
        if (!gate && ++unseenWaits_ <= MAX_UNSEEN_WAITS) {
            scripted::PushKeyCommand("Stop");
            return false;
        }
        ADD_FAILURE() << "the hero does not see " << target << " in " << SceneName();
        next_ = goals_.size() - 1;
        scripted::PushKeyCommand("QuitGame");
        return false;
    }
    static std::string SceneName() {
        return PCACTIONRD_GB != nullptr && PCACTIONRD_GB->Scene != nullptr ? GearName(PCACTIONRD_GB->Scene)
                                                                           : std::string();
    }
    std::vector<Goal> goals_;
    bool sightOnly_ = false;
    int unseenWaits_ = 0;
    size_t next_ = 0;
    bool talking_ = false;
    std::string chosen_;
    bool bought_ = false, equipping_ = false, equipped_ = false, shopLeft_ = false;
    std::string from_;
    int walked_ = 0;
    int menusInFight_ = 0;
    bool fought_ = false;  // the hero has stood in the fight's scene
    Point cruisedFrom_{0, 0};  // where the pilot's last cruise began
};

// Every step of a regular run of the creator: mode, gender, age, the
// history accepted, the statistics and skills as offered, the job (the
// place in the creator's list), romance, one trait pick declined, the
// portrait kept (graphical program only) and the name.
inline void PushCreatorRun(ProgramKind kind, const std::string& name, int job = 1) {
    scripted::PushMenuValue(MODE_REGULAR);
    scripted::PushMenuValue(NAV_FEMALE);
    scripted::PushMenuValue(5);  // 25 years old
    scripted::PushMenuValue(1);  // the family history accepted
    scripted::PushMenuValue(2);  // statistics done
    scripted::PushMenuValue(job);
    scripted::PushMenuValue(-2);  // skills done
    scripted::PushMenuValue(NAV_RT_ANYONE);
    scripted::PushMenuValue(-1);  // no traits
    if (kind == ProgramKind::Graphical) scripted::PushMenuValue(-1);  // the portrait shown is kept
    scripted::PushString(name);
}

}  // namespace hvtest
