// Applied skills: the skill menu of the ApplySkill command and the skills
// it dispatches to: repairs and medicine, clue skills on props or the scene,
// playing an instrument, building a robot, taming an animal and picking a
// pocket.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/skilluse.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "modes/randchar.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/keys.h"
#include "ui/mapdisplay.h"
#include "ui/menus.h"

namespace {

constexpr int16_t NAS_PICKPOCKETRESTOCK = 5;  // personal slot: clock time of the next restock
// A skill number, unlike the attribute slot above: DominateAnimal passes it to SkillValue and
// DoleSkillExperience.
constexpr int16_t NAS_DOMINATEANIMAL = 40;
// Indexes for AddReputation, both used by PickPockets: a noticed theft costs 2 on this one, a
// badly failed one also costs 1 on the next.
constexpr int16_t REP_LAWFUL = 2;
constexpr int16_t REP_RENOWNED = 6;

// Gears marked for disposal can still be met through a pointer or in the map's list, so a null
// test alone is not enough.
bool Usable(GearPtr g) { return g != nullptr && g->G > GG_DISPOSEGEAR; }
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }
int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }

// The good target next to the actor: the last one found within one tile;
// with several, the last one on the tile the player points at.
template <typename Good>
GearPtr ChooseAdjacent(GameBoard* GB, GearPtr actor, const std::string& prompt, Good good) {
    // The first pass only counts, so the player is asked for a direction only when there is a real
    // choice. Candidates are the top-level gears of the map's list, and the actor's own tile
    // counts as adjacent.
    const Point p = GearCurrentLocation(actor);
    int count = 0;
    GearPtr last = nullptr;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!good(g)) continue;
        const int32_t dx = Loc(g, NAS_X) - p.X, dy = Loc(g, NAS_Y) - p.Y;
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
            ++count;
            last = g;
        }
    }
    // Covers both plain cases: no candidate returns null, a single one is returned without a
    // prompt.
    if (count <= 1) return last;
    DialogMSG(prompt);
    const int16_t d = DirKey(p, TextProgram() ? nullptr : PCActionRedraw);
    // Only 0 to 8 may index DIRKEYANGDIR. A cancelled prompt returns null, which the callers
    // report just like finding nobody.
    if (d < 0 || d > 8) return nullptr;
    const int32_t x = p.X + DIRKEYANGDIR[d].X, y = p.Y + DIRKEYANGDIR[d].Y;
    GearPtr found = nullptr;
    // The test is repeated here because the tile may also hold gears that are no valid target, or
    // hold none that are.
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next)
        if (good(g) && Loc(g, NAS_X) == x && Loc(g, NAS_Y) == y) found = g;
    return found;
}

// Five mental points, the drain message when there is one, two reaction
// times.
void SpendTheEffort(GameBoard* GB, GearPtr PC) {
    // Read before the mental points are spent, so that Check_DrainMaxHP receives the figure from
    // before the effort. A gear that is not operational counts as 0.
    const int32_t maxHP = GearOperational(PC) ? GearMaxDamage(PC) : 0;
    AddMentalDown(PC, 5);
    std::string msg;
    if (Check_DrainMaxHP(GB, PC, maxHP, msg)) DialogMSG(msg);
    WaitAMinute(GB, PC, static_cast<int16_t>(2 * ReactionTime(PC)));
}

int32_t Clock(GameBoard* GB) { return GB != nullptr ? GB->ComTime : 0; }

// The tile in the direction the player chooses from the actor; false, with
// the cancel message, when none is chosen.
bool AskTile(GearPtr PC, const std::string& prompt, int16_t& x, int16_t& y) {
    DialogMSG(prompt);
    const Point p = GearCurrentLocation(PC);
    const int16_t d = DirKey(p, TextProgram() ? nullptr : PCActionRedraw);
    // On this path x and y are left unwritten, so callers must return on false before using them.
    if (d < 0 || d > 8) {
        DialogMSG(I18N_MsgString("pcaction", "Cancelled"));
        return false;
    }
    x = static_cast<int16_t>(p.X + DIRKEYANGDIR[d].X);
    y = static_cast<int16_t>(p.Y + DIRKEYANGDIR[d].Y);
    return true;
}

// Skill 12 gives "CLUE12"; props and the scene are both asked with this same text.
std::string ClueTrigger(int16_t skill) { return "CLUE" + BStr(skill); }

// The gear at the tile, not an enemy, with the most damage the skill can
// mend (an earlier one wins a tie); none when nothing there is damaged.
GearPtr MostRepairableAt(GameBoard* GB, GearPtr PC, int16_t x, int16_t y, int16_t skill) {
    GearPtr best = nullptr;
    // Starting at 0 with a strict comparison below is what keeps undamaged gears from being
    // chosen.
    int32_t most = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!Usable(g) || AreEnemies(GB, g, PC) || Loc(g, NAS_X) != x || Loc(g, NAS_Y) != y) continue;
        const int32_t dmg = TotalRepairableDamage(g, skill);
        if (dmg > most) {
            most = dmg;
            best = g;
        }
    }
    return best;
}

// The scene's own answer to a clue trigger.  A scene already marked for
// disposal is an internal fault: it is logged for the developer, never
// shown to the player, and counts as no scene.
bool SceneAnswersClue(GameBoard* GB, const std::string& trigger, int16_t skill) {
    GearPtr scene = GB->Scene;
    if (scene == nullptr) return false;
    if (scene->G == GG_DISPOSEGEAR) {
        char handle[24];
        // Room for the 16 hexadecimal digits and the closing null.
        std::snprintf(handle, sizeof handle, "%016" PRIXPTR, reinterpret_cast<uintptr_t>(scene));
        ErrorMessage_Fork("ERROR: GB^.Scene is GG_DisposeGear in PCUseSkillOnProp " + std::string(handle) +
                          ", Skill:" + BStr(skill) + ".");
        return false;
    }
    // The script call gets a local copy, so the caller's text stays as it was.
    std::string t = trigger;
    return TriggerGearScript(GB, scene, t);
}

// The new robot joins the lance and takes the field; one the pilot cannot
// lead is let go at once and stays on the map with another team.
void EnlistRobot(GameBoard* GB, GearPtr pilot, GearPtr robot) {
    // Team, relationship and character type are set before deployment, so the robot enters the map
    // already as a lancemate. The lance is counted only afterwards, hence "more than" in the last
    // test: with 3 points, a count of 3 keeps the robot and 4 lets it go. DominateAnimal counts
    // before the newcomer joins and so tests "less than".
    SetNAtt(robot->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
    SetNAtt(robot->NA, NAG_RELATIONSHIP, 0, 1);
    SetNAtt(robot->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTLANCEMATE);
    DeployMek(GB, robot, true);
    if (LancematesPresent(GB) > LancematePoints(pilot)) RemoveLancemate(GB, robot);
}

void AnnounceRobot(GearPtr robot) {
    const std::string name = GearName(robot);
    // A nonzero character ID is what marks the robot as sentient here.
    const bool sentient = NAttValue(robot->NA, NAG_PERSONAL, NAS_CID) != 0;
    DialogMSG(ReplaceHash(MsgString(sentient ? "BUILD_ROBOT_SENTIENT" : "BUILD_ROBOT_SUCCESS"), name));
    // ROBOT_SKILL is read from index 1 up to and including NUM_ROBOT_SKILL; skills the robot lacks
    // get no line.
    for (int16_t i = 1; i <= NUM_ROBOT_SKILL; ++i) {
        const int16_t s = ROBOT_SKILL[i];
        if (NAttValue(robot->NA, NAG_SKILL, s) > 0)
            DialogMSG(ReplaceHash(I18N_MsgString("BUILD_ROBOT_SKILL"), name, I18N_Name("SkillMan", SKILLMAN[s].Name)));
    }
}

}  // namespace

void PCActivateSkill(GameBoard* GB, GearPtr PC) {
    // From here on the pilot acts, even when the command was given for the mecha he sits in.
    PC = LocatePilot(PC);
    if (!Usable(PC)) return;
    const bool text = TextProgram();
    RPGMenu* menu =
        CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, text ? UIZone::ZONE_MENU2 : UIZone::ZONE_MENU2RIGHT);
    if (menu == nullptr) return;
    AttachMenuDesc(menu, text ? UIZone::ZONE_MENU1 : UIZone::ZONE_MENU1RIGHT);
    // This talent lists every skill that has a usage, whether or not anyone on the team has
    // learned it.
    const bool jack = HasTalent(PC, NAS_JACKOFALL);
    for (int16_t i = 1; i <= NUMSKILL; ++i) {
        // A usage of 0 means the skill cannot be applied by command, so it is left out even for
        // those who have it.
        if (SKILLMAN[i].Usage == 0) continue;
        if (TeamHasSkill(GB, NAV_DEFPLAYERTEAM, i) || jack || HasSkill(PC, i))
            AddRPGMenuItem(menu, I18N_Name("SkillMan", SKILLMAN[i].Name), i, SkillDesc(i));
    }
    RPMSortAlpha(menu);
    AlphaKeyMenu(menu);
    // Added after sorting and key assignment, so Cancel stays at the bottom and takes no letter
    // from the skills.
    AddRPGMenuItem(menu, MsgString("PCAS_Cancel"), -1);
    DialogMSG(MsgString("PCAS_Prompt"));
    const int32_t skill = SelectMenu(menu, text ? nullptr : MenuRightControlRedraw);
    DisposeRPGMenu(menu);
    // Catches Cancel's -1 as well as anything else outside the table, before the value is narrowed
    // and used as an index into SKILLMAN.
    if (skill < 1 || skill > NUMSKILL) {
        DialogMSG(MsgString("Cancelled"));
        return;
    }
    const auto s = static_cast<int16_t>(skill);
    // Dispatch goes by usage, not by skill, so several skills can share a routine; only repair and
    // clue skills need to be told which one was chosen.
    switch (SKILLMAN[s].Usage) {
        case USAGE_REPAIR: DoPCRepair(GB, PC, s); break;
        case USAGE_CLUE: PCUseSkillOnProp(GB, PC, s); break;
        case USAGE_PERFORMANCE: StartPerforming(GB, PC); break;
        case USAGE_ROBOTICS: BuildRobot(GB, PC); break;
        case USAGE_DOMINATEANIMAL: DominateAnimal(GB, PC); break;
        case USAGE_PICKPOCKETS: PickPockets(GB, PC); break;
        default: break;
    }
}

void DoPCRepair(GameBoard* GB, GearPtr PC, int16_t skill) {
    if (!Usable(PC) || GB == nullptr) return;
    int16_t x = 0, y = 0;
    if (!AskTile(PC, MsgString("PCREPAIR_Prompt"), x, y)) return;
    GearPtr patient = MostRepairableAt(GB, PC, x, y, skill);
    // Damage comes first: the clue trigger is tried on the tile only when nothing there can be
    // mended with this skill.
    if (patient != nullptr) {
        DoFieldRepair(GB, PC, FindRoot(patient), skill);
        if (TextProgram()) DisplayGearInfo(PC, GB, false);
    } else if (!ActivatePropAtSpot(GB, PC, x, y, ClueTrigger(skill))) {
        DialogMSG(MsgString("PCREPAIR_NoDamageDone"));
    }
}

void PCUseSkillOnProp(GameBoard* GB, GearPtr PC, int16_t skill) {
    if (!Usable(PC) || GB == nullptr) return;
    int16_t x = 0, y = 0;
    if (!AskTile(PC, MsgString("PCUSOP_Prompt"), x, y)) return;
    const std::string trigger = ClueTrigger(skill);
    // A visible gear that answers to the trigger shuts out the scene: if activating it fails, the
    // player gets the "not found" message and the scene is not asked. The scene's script gets its
    // chance only when the count is zero.
    if (NumVisibleUsableGearsXY(GB, x, y, trigger) > 0) {
        if (ActivatePropAtSpot(GB, PC, x, y, trigger)) return;
    } else if (SceneAnswersClue(GB, trigger, skill)) {
        return;
    }
    DialogMSG(MsgString("PCUS_NotFound"));
}

void StartPerforming(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC)) return;
    GearPtr instrument = SeekBestInstrument(PC);
    if (instrument != nullptr) StartContinuousUseItem(GB, PC, instrument);
    else DialogMSG(MsgString("PERFORMANCE_NoInstrument"));
}

void BuildRobot(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC) || GB == nullptr) return;
    // Either refusal ends the command before any part leaves the pack.
    if (CurrentMental(PC) <= 0) {
        DialogMSG(MsgString("BUILD_ROBOT_TOO_TIRED"));
        return;
    }
    if (!IsSafeArea(GB)) {
        DialogMSG(MsgString("BUILD_ROBOT_NOT_SAFE"));
        return;
    }
    GearPtr pilot = LocatePilot(PC);
    if (!Usable(pilot)) return;
    DialogMSG(MsgString("BUILD_ROBOT_START"));
    // The selected parts are out of the pack and belong to this routine until they are used, put
    // back or disposed of.
    GearPtr parts = SelectRobotParts(GB, pilot);
    if (TextProgram()) GFCombatDisplay(GB);
    if (parts == nullptr) {
        DialogMSG(MsgString("BUILD_ROBOT_NO_PARTS"));
        return;
    }
    GearPtr robot = UseRobotics(GB, pilot, parts);
    // Parts the workshop handed back untouched go back into the pack.
    if (parts != nullptr) {
        // The pilot is tested again after the work, since parts can only be returned to a usable
        // gear; otherwise they are disposed of rather than leaked.
        if (Usable(pilot)) InsertInvCom(pilot, parts);
        else DisposeGear(parts);
    }
    // Tested only after the leftovers are settled, so a failed build still returns them.
    if (robot == nullptr) {
        DialogMSG(MsgString("BUILD_ROBOT_FAILED"));
        return;
    }
    EnlistRobot(GB, pilot, robot);
    AnnounceRobot(robot);
}

void DominateAnimal(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC) || GB == nullptr) return;
    if (CurrentMental(PC) <= 0) {
        DialogMSG(MsgString("DOMINATE_TOO_TIRED"));
        return;
    }
    DialogMSG(ReplaceHash(MsgString("DOMINATE_Announce"), PilotName(PC)));
    auto good = [&](GearPtr g) {
        // A nonzero character ID marks an individual, who cannot be tamed.
        if (!Usable(g) || !GearActive(g) || NAttValue(g->NA, NAG_PERSONAL, NAS_CID) != 0) return false;
        // A former lancemate keeps its character type after leaving the team, which is how it can
        // be won back without being an enemy.
        const bool formerMate = NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTLANCEMATE &&
                                Loc(g, NAS_TEAM) != NAV_LANCEMATETEAM;
        return AreEnemies(GB, g, PC) || formerMate;
    };
    GearPtr target = ChooseAdjacent(GB, PC, MsgString("DOMINATE_Prompt"), good);
    if (target == nullptr) {
        DialogMSG(MsgString("DOMINATE_NotFound"));
        return;
    }
    const std::string name = GearName(target);
    // Taken before anyone joins; both ways of gaining the animal depend on it.
    const bool room = LancematesPresent(GB) < LancematePoints(PC);
    if (AreEnemies(GB, target, PC)) {
        // Read before the next line clears it. A creature tried before therefore shows 0 and fails
        // without a roll, though the effort is still spent.
        const int32_t tn = NAttValue(target->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET);
        SetNAtt(target->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET, 0);  // one try per creature
        if (tn < 1) {
            DialogMSG(ReplaceHash(MsgString("DOMINATE_Fail"), name));
        } else {
            const int16_t r = RollStep(SkillValue(PC, NAS_DOMINATEANIMAL));
            // With a target of 10 and room in the lance, 11 or more tames, 2 or less enrages (10 /
            // 3 is 3) and 3 to 10 merely fails. Without room, a winning roll ends as a plain
            // failure.
            if (r > tn && room) {
                DialogMSG(ReplaceHash(MsgString("DOMINATE_OK"), name));
                AddLancemate(GB, target);
                // This mark lets the animal be recognised as a former lancemate should it leave
                // the team later.
                SetNAtt(target->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTLANCEMATE);
                // The trainer's bonus goes to the animal: a pilot with Knowledge 12 gives it 600
                // experience.
                if (HasTalent(PC, NAS_ANIMALTRAINER))
                    DoleExperience(target, 50 * CStat(LocatePilot(PC), STAT_KNOWLEDGE));
                DoleSkillExperience(PC, NAS_DOMINATEANIMAL, 2 * tn);
                DoleExperience(PC, target, tn);
            } else if (r < tn / 3) {
                DialogMSG(ReplaceHash(MsgString("DOMINATE_Enraged"), name));
                // Rage is lasting: skills 6 to 10 of the creature are raised, each by its own
                // random amount.
                for (int16_t sk = 6; sk <= 10; ++sk) AddNAtt(target->NA, NAG_SKILL, sk, Random(5));
            } else {
                DialogMSG(ReplaceHash(MsgString("DOMINATE_Fail"), name));
                DoleSkillExperience(PC, NAS_DOMINATEANIMAL, 1 + Random(5));
            }
        }
    } else if (room) {
        // Only a former lancemate that is no enemy gets here; it needs no roll, just room.
        DialogMSG(ReplaceHash(MsgString("DOMINATE_OK"), name));
        AddLancemate(GB, target);
    } else {
        DialogMSG(ReplaceHash(MsgString("DOMINATE_DontWant"), name));
    }
    // Every outcome with a target costs the effort, refusals included; the earlier returns cost
    // nothing.
    SpendTheEffort(GB, PC);
}

void PickPockets(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC) || GB == nullptr) return;
    if (CurrentMental(PC) <= 0) {
        DialogMSG(MsgString("PICKPOCKET_TOO_TIRED"));
        return;
    }
    DialogMSG(ReplaceHash(MsgString("PICKPOCKET_Announce"), PilotName(PC)));
    auto good = [](GearPtr g) {
        // Only a character standing on the map itself qualifies, not a mecha. The nonzero ID is
        // needed because the thief's reaction score is stored under it.
        if (!Usable(g) || g->G != GG_CHARACTER || !GearActive(g)) return false;
        const int32_t team = Loc(g, NAS_TEAM);
        return NAttValue(g->NA, NAG_PERSONAL, NAS_CID) != 0 && team != NAV_DEFPLAYERTEAM && team != NAV_LANCEMATETEAM;
    };
    GearPtr target = ChooseAdjacent(GB, PC, MsgString("PICKPOCKET_Prompt"), good);
    if (target == nullptr) {
        DialogMSG(MsgString("PICKPOCKET_NotFound"));
        return;
    }
    // Gains and penalties go to the pilot, not to the mecha he may be in.
    GearPtr thief = LocatePilot(PC);
    if (!Usable(thief)) return;
    // Both conditions must hold: before the restock time a target that still carries something can
    // be robbed again, and after it even one with no items yields cash.
    if (Clock(GB) < NAttValue(target->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK) && target->InvCom == nullptr) {
        DialogMSG(ReplaceHash(MsgString("PICKPOCKET_EMPTY"), GearName(target)));
        return;
    }
    // Perception 10 gives 15. A roll of 16 or more then steals, and below 5 raises the alarm.
    // Anything below 25 is noticed, so a theft on 16 to 24 succeeds but still costs reaction and
    // reputation.
    const int16_t tn = static_cast<int16_t>(CStat(target, STAT_PERCEPTION) + 5);
    const int16_t r = RollStep(SkillValue(thief, NAS_PICKPOCKETS));
    const int32_t cid = NAttValue(target->NA, NAG_PERSONAL, NAS_CID);
    if (r > tn) {
        // The division applies to the threat points alone, before the random part is added: 400
        // points give 20 plus Random(10). Sums under 10 are replaced by the next line. The cash is
        // created for the thief, not deducted from the target.
        int32_t cash = Calculate_Threat_Points(2 * NAttValue(target->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED),
                                               1 + Random(5)) / 20 + Random(10);
        if (cash < 10) cash = Random(8) + Random(8) + 2;
        AddNAtt(thief->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);
        GearPtr item = SelectRandomGear(target->InvCom);
        if (item != nullptr) {
            // The existing type is kept and extended: "BLADE" becomes "BLADE STOLEN".
            SetSAtt(item->SA, "TYPE <" + GearSAttValue(item, "TYPE") + " STOLEN>");
            // Unlinked before it is inserted, because a gear still chained to the target's
            // inventory would tangle the two lists.
            DelinkGear(target->InvCom, item);
            InsertInvCom(thief, item);
            // An item with a narrative ID announces its new owner to the scripts: ID 7 sets
            // "GET7".
            const int32_t nid = NAttValue(item->NA, NAG_NARRATIVE, NAS_NID);
            if (nid != 0) SetTrigger(GB, "GET" + BStr(nid));
            DialogMSG(ReplaceHash(I18N_MsgString("PICKPOCKET", "CASH+ITEM"), BStr(cash), GearName(item)));
        } else {
            DialogMSG(ReplaceHash(MsgString("PICKPOCKET_CASH"), BStr(cash)));
        }
        DoleSkillExperience(thief, NAS_PICKPOCKETS, tn / 2);
        DoleExperience(thief, target, tn);
    } else {
        DialogMSG(MsgString("PICKPOCKET_FAIL"));
        DoleSkillExperience(thief, NAS_PICKPOCKETS, 1);
        // This case also meets the wider test below, so the target's reaction falls by 20 and then
        // by the further random amount.
        if (r < tn - 10) {
            SetTrigger(GB, "THIEF!");
            AddReputation(thief, REP_RENOWNED, -1);
            AddNAtt(thief->NA, NAG_REACTIONSCORE, cid, -20);
        }
    }
    if (r < tn + 10) {
        AddNAtt(thief->NA, NAG_REACTIONSCORE, cid, -(5 + Random(10)));
        AddReputation(thief, REP_LAWFUL, -2);
    }
    // Set after success and failure alike, so each attempt moves the restock time on: at clock
    // 1000 it becomes 44200 plus the random part.
    SetNAtt(target->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK, Clock(GB) + 43200 + Random(86400));
    SpendTheEffort(GB, PC);
}
