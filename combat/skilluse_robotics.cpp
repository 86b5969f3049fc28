// Robotics: a character turns a heap of salvaged parts into a robot with a
// random machine name, statistics bought with the parts' value, a body and
// skills that follow the player team's Robotics skill and, at best, a mind
// of its own.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/skilluse.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvholder.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// Builds one robot from a chain of parts, which is used up whether or not the work succeeds.
// UseRobotics creates the bare character, buys statistics with RobotStats, lets SettleStats judge
// them and Awaken decide between person and machine, and then has Finish add body, skills, weapons
// and extras. The flags viable and good carry the verdict between these steps, and the order
// matters because each step reads what the one before left in the robot. Parts that are built in
// leave the chain; the rest are freed at the end.
constexpr int16_t SKILL_ROBOTICS = 38;
constexpr int16_t SKILL_ATHLETICS = 26;
constexpr int16_t SKILL_CONCENTRATION = 30;
constexpr int16_t NUM_BOUGHT_STATS = 7;
// Bounds both the random draws and the numbered suffixes in RandomRobotName, so the search for a
// name ends even when every candidate is taken.
constexpr int32_t NAME_TRIES = 10000;

// LETTERS is indexed from 1 here, so the draw covers positions 1 to 30.
std::string Letter() { return std::string(1, LETTERS[Random(30) + 1]); }
std::string Digit() { return BStr(Random(10)); }

// Two draws of 0 to 498 and 0 to 488 plus 10 give 10 to 996, with middle values more frequent than
// the ends. Separate statements fix the order of the draws, which a single expression would leave
// open.
std::string JustNum() {
    const int32_t a = Random(499);
    const int32_t b = Random(489);
    return BStr(a + b + 10);
}

// One or two letters with a digit before or after them, then at most one more character, so the
// result has two to four characters, such as 7A or AB71. Each later chance is rolled only when the
// ones before it failed.
std::string AlphaNum() {
    std::string s = Letter();
    if (Random(2) == 1) s += Letter();
    const bool after = Random(2) == 1;
    const std::string d = Digit();
    s = after ? s + d : d + s;
    if (Random(10) == 1) s += Digit();
    else if (Random(9) == 1) s = Digit() + s;
    else if (Random(8) == 1) s += Letter();
    else if (Random(8) == 1) s = Letter() + s;
    return s;
}

// A name has at least two parts joined by a dash. The length is tested before a part is added, so
// a name of 10 characters can still grow by a dash and four more to 15.
std::string TryName() {
    std::string name = AlphaNum();
    do {
        name += "-";
        name += Random(2) == 1 ? AlphaNum() : JustNum();
    } while (name.size() <= 10 && Random(2) != 1);
    return name;
}

}  // namespace

std::string RandomRobotName() {
    std::string name;
    int32_t tries = 0;
    do {
        ++tries;
        name = TryName();
    } while (Check_DuplicateNames(name) && tries <= NAME_TRIES);
    // The loop also ends when the tries run out, so the name has to be checked again. The fallback
    // appends 2, 3 and so on to the last candidate; only if all of these are taken does the player
    // see a message, and the last one is then used anyway.
    if (Check_DuplicateNames(name)) {
        const std::string base = name;
        bool free = false;
        for (int32_t k = 2; k <= NAME_TRIES && !free; ++k) {
            name = base + BStr(k);
            free = !Check_DuplicateNames(name);
        }
        if (free) {
            ErrorMessage_Fork("ERROR: RandomName( " + base + " , " + name + " ) generated a duplicate name.");
        } else {
            const std::string line = "ERROR: RandomName( " + base + " ) could not generate a unique name.";
            ErrorMessage_Fork(line);
            DialogMSG(line);
        }
    }
    Set_Check_DuplicateNames(name);
    return name;
}

// Values up to 9 cost 1 point; from there the price climbs by one each step, so 10 costs 2 and 15
// costs 7.
int16_t StatImprovementCost(int16_t currentVal) { return currentVal < 10 ? 1 : Clamp16(int32_t{currentVal} - 8); }

// Spends pts on randomly chosen statistics and returns what is left. A purchase needs only one
// remaining point, so the result can be negative: with 1 point left and a price of 3 it is -2.
int16_t RobotStats(GearPtr robot, int32_t pts, int16_t maxStat) {
    int32_t bought[NUM_BOUGHT_STATS + 1] = {};
    int32_t failures = 0;
    int64_t left = pts;
    while (left >= 1 && failures < 100) {
        const int32_t s = Random(NUM_BOUGHT_STATS) + 1;
        // Failures are counted over the whole run and never reset. They end the loop once the
        // statistics sit at maxStat and points remain that nothing can absorb.
        if (int64_t{robot->Stat[s]} + bought[s] >= maxStat) {
            ++failures;
        } else {
            // The price follows the points bought in this call and not the robot's total, so the
            // first ten points in a statistic cost 1 each and the eleventh costs 2.
            left -= StatImprovementCost(Clamp16(bought[s]));
            ++bought[s];
        }
    }
    for (int32_t s = 1; s <= NUM_BOUGHT_STATS; ++s) robot->Stat[s] = Clamp16(int64_t{robot->Stat[s]} + bought[s]);
    return Clamp16(left);
}

namespace {

// One robot being built, with the player team's Robotics skill.
struct Workshop {
    // Belongs to the workshop until UseRobotics returns it or disposes of it.
    GearPtr Robot = nullptr;
    int16_t SkRk = 0;
};

void NameMount(GearPtr module, GearPtr mount) {
    SetSAtt(mount->SA, "NAME <" + GearName(module) + " " + GearName(mount) + ">");
}

GearPtr Fitting(GearPtr module, int16_t kind, int16_t sub, int16_t v) {
    GearPtr f = AddGear(module->SubCom, module);
    f->G = kind;
    f->S = sub;
    f->V = v;
    InitGear(f);
    return f;
}

void NamedMountIf(GearPtr module, bool fitted) {
    if (fitted) NameMount(module, Fitting(module, GG_HOLDER, GS_MOUNT, 0));
}

void InstallLimb(Workshop& w, int16_t n, int16_t size) {
    // InstallLimbs may ask for one size less than the robot's, which is 0 for a robot of size 1.
    size = std::max<int16_t>(size, 1);
    GearPtr m = AddGear(w.Robot->SubCom, w.Robot);
    m->G = GG_MODULE;
    m->S = n;
    m->V = size;
    InitGear(m);
    m->Stat[1] = size;
    switch (n) {
        case GS_BODY: break;
        case GS_ARM:
            if (RollStep(w.SkRk) > 5) Fitting(m, GG_HOLDER, GS_HAND, 0);
            break;
        case GS_WING:
            // Jets are twice the size of their wing, so a wing of size 3 carries jets of 6.
            Fitting(m, GG_MOVESYS, GS_FLIGHTJETS, Clamp16(int32_t{size} * 2));
            NamedMountIf(m, RollStep(w.SkRk) > 16);
            break;
        case GS_STORAGE: Fitting(m, GG_MOVESYS, GS_TRACKS, size); break;
        // Legs, heads, tails and turrets end up here and get a named mount on a roll of 12 or
        // more.
        default: NamedMountIf(m, RollStep(w.SkRk) >= 12); break;
    }
}

void InstallLimbs(Workshop& w, int16_t n, int16_t count, int16_t sizeDelta) {
    for (int16_t i = 0; i < count; ++i) InstallLimb(w, n, Clamp16(int32_t{MasterSize(w.Robot)} + sizeDelta));
}

GearPtr NewRobot() {
    GearPtr r = NewGear(nullptr);
    if (r == nullptr) return nullptr;
    r->G = GG_CHARACTER;
    InitGear(r);
    SetNAtt(r->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_METAL);
    SetSAtt(r->SA, "TYPE <ROBOT>");
    SetSAtt(r->SA, "JOB <ROBOT>");
    SetSAtt(r->SA, "NAME <" + RandomRobotName() + ">");
    SetNAtt(r->NA, NAG_CHARDESCRIPTION, NAS_DAGE, -19);
    SetSAtt(r->SA, "ROGUECHAR <R>");
    SetNAtt(r->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_UNDEFINED);
    // The robot starts as a monster without gender; Awaken replaces both values when it becomes a
    // person.
    SetNAtt(r->NA, NAG_CHARDESCRIPTION, NAS_SENTIENCE, NAV_ISMONSTER);
    SetSAtt(r->SA, "SDL_COLORS <" + RandomColorString(1) + " " + RandomColorString(4) + " " +
                       RandomColorString(6) + ">");
    return r;
}

int32_t BuildingPoints(GearPtr ingredients) {
    int64_t bp = 0;
    for (GearPtr g = ingredients; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // Repair fuel counts in full and other parts at a tenth of their value: fuel of 200 and a
        // part worth 1500 make 350 points.
        bp += g->G == GG_REPAIRFUEL ? int64_t{g->V} : int64_t{GearValue(g)} / 10;
    }
    return Clamp32(bp);
}

// Statistics capped by the builder's own rank; a missing one is paid for
// with the builder's mental points.  Sets viable and good.
void SettleStats(GearPtr robot, GearPtr pc, int32_t baseSkill, bool& viable, bool& good) {
    // Rank 5 allows statistics up to 11. Rank 4 allows only 9, which is below the 10 that good
    // requires, so a builder under rank 5 cannot produce a person.
    const int64_t cap = int64_t{baseSkill} * 2 + 1;
    for (int16_t t = 1; t <= NUM_BOUGHT_STATS; ++t) {
        if (robot->Stat[t] > cap) robot->Stat[t] = Clamp16(cap);
        if (robot->Stat[t] < 1) {
            // A statistic of -3 costs 6 mental points and becomes 1 to 3, while one of 0 costs
            // nothing. The points are read anew each time because earlier repairs have already
            // drained some.
            const int32_t cost = std::abs(int32_t{robot->Stat[t]}) * 2;
            if (CurrentMental(pc) >= cost) {
                AddMentalDown(pc, Clamp16(cost));
                robot->Stat[t] = Clamp16(Random(3) + 1);
            } else {
                viable = false;
            }
        }
        if (robot->Stat[t] < 10) good = false;
    }
}

// A robot of good statistics may wake up as a person.
void Awaken(GameBoard* gb, Workshop& w, GearPtr pc, bool& good) {
    GearPtr robot = w.Robot;
    if (!good) {
        robot->Stat[STAT_CHARM] = 1;
        return;
    }
    // The roll must reach 21: a roll of 25 gives a charm of 15, but 20 gives 10 and the robot
    // stays a machine. Clearing good then makes BuildBody choose a machine body.
    const int32_t charm = int32_t{RollStep(w.SkRk)} - 10;
    if (charm <= 10) {
        robot->Stat[STAT_CHARM] = 1;
        good = false;
        return;
    }
    robot->Stat[STAT_CHARM] = Clamp16(charm);
    const int32_t cid = NewCID(gb, FindRoot(gb->Scene));
    SetNAtt(robot->NA, NAG_PERSONAL, NAS_CID, cid);
    SetNAtt(robot->NA, NAG_CHARDESCRIPTION, NAS_GENDER, Random(3));
    SetNAtt(robot->NA, NAG_CHARDESCRIPTION, NAS_SENTIENCE, NAV_ISCHARACTER);
    AddNAtt(pc->NA, NAG_REACTIONSCORE, Clamp16(cid), 50);
    DoleSkillExperience(pc, SKILL_ROBOTICS, 50);
    DoleExperience(pc, 100);
}

void BuildBody(Workshop& w, bool good) {
    GearPtr robot = w.Robot;
    if (good) {
        ExpandCharacter(robot);
        for (int16_t s = 1; s <= 5; ++s) SetNAtt(robot->NA, NAG_SKILL, s, w.SkRk / 2);
        return;
    }
    InstallLimb(w, GS_BODY, MasterSize(robot));
    // Wings and legs are tried with separate rolls, so a failed wing roll does not decide the
    // second one. When both fail, the robot runs on tracks.
    if (RollStep(w.SkRk) > 20) {
        InstallLimbs(w, GS_WING, 2, 0);
    } else if (RollStep(w.SkRk) > 10) {
        if (Random(5) == 1) InstallLimbs(w, GS_LEG, 3, -1);
        else if (Random(3) == 1) InstallLimbs(w, GS_LEG, 2, 0);
        else InstallLimbs(w, GS_LEG, 4, -1);
    } else {
        InstallLimbs(w, GS_STORAGE, 2, 0);
    }
    SetSAtt(robot->SA, "SDL_SPRITE <monster_drone.png>");
}

// Weapons the builder manages to mount go into the robot; the best sensor,
// computer and armour of the rest improve it.
void UseIngredients(Workshop& w, GearPtr& ingredients, int32_t& baseSkill) {
    GearPtr robot = w.Robot;
    int16_t sensor = 0, electronics = 0, armor = 0;
    for (GearPtr g = ingredients; g != nullptr;) {
        // Taken before the weapon is unlinked, because DelinkGear clears its Next.
        GearPtr next = g->Next;
        if (GearPresent(g)) {
            GearPtr slot = nullptr;
            // The roll is made only for weapons and only while baseSkill lasts. A weapon that
            // fails stays in the chain and is freed with the leftovers.
            if (g->G == GG_WEAPON && baseSkill > 0 && RollStep(w.SkRk) > g->V) slot = SelectRandomGear(robot->SubCom);
            if (slot != nullptr) {
                DelinkGear(ingredients, g);
                InsertSubCom(slot, g);
                // Each mounted weapon uses up one point that would otherwise count towards the
                // rounds in Extras.
                --baseSkill;
            } else if (g->G == GG_SENSOR) {
                sensor = std::max(sensor, g->V);
            } else if (g->G == GG_ELECTRONICS) {
                electronics = std::max(electronics, g->V);
            } else if (g->G == GG_EXARMOR) {
                armor = std::max(armor, g->V);
            }
        }
        g = next;
    }
    // Only the best part of a kind counts: sensors of 4 and 7 add 7 / 2 = 3.
    robot->Stat[STAT_PERCEPTION] = Clamp16(int32_t{robot->Stat[STAT_PERCEPTION]} + sensor / 2);
    robot->Stat[STAT_KNOWLEDGE] = Clamp16(int32_t{robot->Stat[STAT_KNOWLEDGE]} + electronics / 2);
    AddNAtt(robot->NA, NAG_SKILL, NAS_VITALITY, armor);
}

void ExtraLimb(Workshop& w) {
    const int16_t size = MasterSize(w.Robot);
    // The nested chances come to 50% for an arm, 10% for a head, 8% for a tail and 32% for a
    // turret.
    if (Random(2) == 1) InstallLimb(w, GS_ARM, size);
    else if (Random(5) == 2) InstallLimb(w, GS_HEAD, size);
    else if (Random(5) == 2) InstallLimb(w, GS_TAIL, size);
    else InstallLimb(w, GS_TURRET, size);
}

void Extras(Workshop& w, int32_t baseSkill) {
    // Each round gives a limb, a skill or a point in a statistic. The cap from SettleStats is not
    // applied again, so these points may exceed it.
    for (int32_t i = 0; i < baseSkill; ++i) {
        if (Random(3) == 1) {
            ExtraLimb(w);
        } else if (Random(5) == 1) {
            const int16_t skill = ROBOT_SKILL[Random(NUM_ROBOT_SKILL) + 1];
            AddNAtt(w.Robot->NA, NAG_SKILL, skill, Random(baseSkill) + 1);
        } else {
            const int32_t s = Random(NUM_BOUGHT_STATS) + 1;
            w.Robot->Stat[s] = Clamp16(int32_t{w.Robot->Stat[s]} + 1);
        }
    }
}

void Finish(Workshop& w, GearPtr& ingredients, int32_t baseSkill, bool good) {
    GearPtr robot = w.Robot;
    // The body comes first because UseIngredients needs modules to mount weapons on. The fixed
    // skills are set before the later steps add to skills, as setting them afterwards would
    // overwrite any bonus on the same skill.
    BuildBody(w, good);
    for (int16_t s = 6; s <= 10; ++s) SetNAtt(robot->NA, NAG_SKILL, s, w.SkRk / 3 + 1);
    SetNAtt(robot->NA, NAG_SKILL, NAS_WEIGHTLIFTING, 10);
    SetNAtt(robot->NA, NAG_SKILL, SKILL_ATHLETICS, 5);
    SetNAtt(robot->NA, NAG_SKILL, SKILL_CONCENTRATION, 5);
    UseIngredients(w, ingredients, baseSkill);
    // Builder rank 9 with three mounted weapons leaves 6, which makes three rounds.
    Extras(w, baseSkill / 2);
}

}  // namespace

GearPtr UseRobotics(GameBoard* gb, GearPtr pc, GearPtr& ingredients) {
    // The chain is the builder's from here on: whatever is not built in is
    // freed on every path, and the caller's pointer ends up cleared.
    GearPtr pilot = GearPresent(pc) ? LocatePilot(pc) : nullptr;
    if (gb == nullptr || !GearPresent(pilot)) {
        DisposeGear(ingredients);
        return nullptr;
    }
    const int32_t maxHPBefore = GearOperational(pc) ? GearMaxDamage(pc) : 0;
    if (CurrentMental(pc) < 1) {
        DisposeGear(ingredients);
        return nullptr;
    }
    Workshop w;
    w.Robot = NewRobot();
    w.SkRk = TeamSkill(gb, 1, SKILL_ROBOTICS);
    pc = pilot;
    int32_t baseSkill = NAttValue(pc->NA, NAG_SKILL, SKILL_ROBOTICS);
    AddMentalDown(pc, 10);
    DoleSkillExperience(pc, SKILL_ROBOTICS, NumSiblingGears(ingredients));
    DoleExperience(pc, 5);

    if (w.Robot != nullptr) {
        // 350 building points give 350 / 20 = 17, plus a roll on the team's skill.
        RobotStats(w.Robot, Clamp32(int64_t{BuildingPoints(ingredients)} / 20 + RollStep(w.SkRk)),
                   Clamp16(int32_t{w.SkRk} - 2));
        bool viable = true, good = true;
        SettleStats(w.Robot, pc, baseSkill, viable, good);
        // Running this before the viable test is harmless: a statistic that makes the robot
        // unviable is also below 10, so good is already false and no person is created.
        Awaken(gb, w, pc, good);
        if (viable) {
            Finish(w, ingredients, baseSkill, good);
            DoleSkillExperience(pc, SKILL_ROBOTICS, 10);
            DoleExperience(pc, 50);
        } else {
            // DisposeGear also clears w.Robot, so the return below yields null for a failed robot.
            DisposeGear(w.Robot);
        }
    }
    std::string msg;
    if (Check_DrainMaxHP(gb, pc, maxHPBefore, msg)) DialogMSG(msg);
    WaitAMinute(gb, pc, Clamp16(int32_t{ReactionTime(pc)} * 10));
    DisposeGear(ingredients);
    return w.Robot;
}
