// Applied skills: the skill menu of the ApplySkill command and the skills
// that act on the world without another command of their own (taming an
// animal, picking a pocket).
#include <string>

#include "board/locale.h"
#include "combat/action.h"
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
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/menus.h"

namespace {

constexpr int16_t NAS_PICKPOCKETRESTOCK = 5;  // personal slot: clock time of the next restock
constexpr int16_t NAS_DOMINATEANIMAL = 40;
constexpr int16_t REP_LAWFUL = 2;
constexpr int16_t REP_RENOWNED = 6;

bool Usable(GearPtr g) { return g != nullptr && g->G > GG_DISPOSEGEAR; }
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }
int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }

// The good target next to the actor: the last one found within one tile;
// with several, the last one on the tile the player points at.
template <typename Good>
GearPtr ChooseAdjacent(GameBoard* GB, GearPtr actor, const std::string& prompt, Good good) {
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
    if (count <= 1) return last;
    DialogMSG(prompt);
    const int16_t d = DirKey(p, TextProgram() ? nullptr : PCActionRedraw);
    if (d < 0 || d > 8) return nullptr;
    const int32_t x = p.X + DIRKEYANGDIR[d].X, y = p.Y + DIRKEYANGDIR[d].Y;
    GearPtr found = nullptr;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next)
        if (good(g) && Loc(g, NAS_X) == x && Loc(g, NAS_Y) == y) found = g;
    return found;
}

// Five mental points, the drain message when there is one, two reaction
// times.
void SpendTheEffort(GameBoard* GB, GearPtr PC) {
    const int32_t maxHP = GearOperational(PC) ? GearMaxDamage(PC) : 0;
    AddMentalDown(PC, 5);
    std::string msg;
    if (Check_DrainMaxHP(GB, PC, maxHP, msg)) DialogMSG(msg);
    WaitAMinute(GB, PC, static_cast<int16_t>(2 * ReactionTime(PC)));
}

int32_t Clock(GameBoard* GB) { return GB != nullptr ? GB->ComTime : 0; }

}  // namespace

void PCActivateSkill(GameBoard* GB, GearPtr PC) {
    PC = LocatePilot(PC);
    if (!Usable(PC)) return;
    const bool text = TextProgram();
    RPGMenu* menu =
        CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, text ? UIZone::ZONE_MENU2 : UIZone::ZONE_MENU2RIGHT);
    if (menu == nullptr) return;
    AttachMenuDesc(menu, text ? UIZone::ZONE_MENU1 : UIZone::ZONE_MENU1RIGHT);
    const bool jack = HasTalent(PC, NAS_JACKOFALL);
    for (int16_t i = 1; i <= NUMSKILL; ++i) {
        if (SKILLMAN[i].Usage == 0) continue;
        if (TeamHasSkill(GB, NAV_DEFPLAYERTEAM, i) || jack || HasSkill(PC, i))
            AddRPGMenuItem(menu, I18N_Name("SkillMan", SKILLMAN[i].Name), i, SkillDesc(i));
    }
    RPMSortAlpha(menu);
    AlphaKeyMenu(menu);
    AddRPGMenuItem(menu, MsgString("PCAS_Cancel"), -1);
    DialogMSG(MsgString("PCAS_Prompt"));
    const int32_t skill = SelectMenu(menu, text ? nullptr : MenuRightControlRedraw);
    DisposeRPGMenu(menu);
    if (skill < 1 || skill > NUMSKILL) {
        DialogMSG(MsgString("Cancelled"));
        return;
    }
    const auto s = static_cast<int16_t>(skill);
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

void DominateAnimal(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC) || GB == nullptr) return;
    if (CurrentMental(PC) <= 0) {
        DialogMSG(MsgString("DOMINATE_TOO_TIRED"));
        return;
    }
    DialogMSG(ReplaceHash(MsgString("DOMINATE_Announce"), PilotName(PC)));
    auto good = [&](GearPtr g) {
        if (!Usable(g) || !GearActive(g) || NAttValue(g->NA, NAG_PERSONAL, NAS_CID) != 0) return false;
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
    const bool room = LancematesPresent(GB) < LancematePoints(PC);
    if (AreEnemies(GB, target, PC)) {
        const int32_t tn = NAttValue(target->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET);
        SetNAtt(target->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET, 0);  // one try per creature
        if (tn < 1) {
            DialogMSG(ReplaceHash(MsgString("DOMINATE_Fail"), name));
        } else {
            const int16_t r = RollStep(SkillValue(PC, NAS_DOMINATEANIMAL));
            if (r > tn && room) {
                DialogMSG(ReplaceHash(MsgString("DOMINATE_OK"), name));
                AddLancemate(GB, target);
                SetNAtt(target->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTLANCEMATE);
                if (HasTalent(PC, NAS_ANIMALTRAINER))
                    DoleExperience(target, 50 * CStat(LocatePilot(PC), STAT_KNOWLEDGE));
                DoleSkillExperience(PC, NAS_DOMINATEANIMAL, 2 * tn);
                DoleExperience(PC, target, tn);
            } else if (r < tn / 3) {
                DialogMSG(ReplaceHash(MsgString("DOMINATE_Enraged"), name));
                for (int16_t sk = 6; sk <= 10; ++sk) AddNAtt(target->NA, NAG_SKILL, sk, Random(5));
            } else {
                DialogMSG(ReplaceHash(MsgString("DOMINATE_Fail"), name));
                DoleSkillExperience(PC, NAS_DOMINATEANIMAL, 1 + Random(5));
            }
        }
    } else if (room) {
        DialogMSG(ReplaceHash(MsgString("DOMINATE_OK"), name));
        AddLancemate(GB, target);
    } else {
        DialogMSG(ReplaceHash(MsgString("DOMINATE_DontWant"), name));
    }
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
        if (!Usable(g) || g->G != GG_CHARACTER || !GearActive(g)) return false;
        const int32_t team = Loc(g, NAS_TEAM);
        return NAttValue(g->NA, NAG_PERSONAL, NAS_CID) != 0 && team != NAV_DEFPLAYERTEAM && team != NAV_LANCEMATETEAM;
    };
    GearPtr target = ChooseAdjacent(GB, PC, MsgString("PICKPOCKET_Prompt"), good);
    if (target == nullptr) {
        DialogMSG(MsgString("PICKPOCKET_NotFound"));
        return;
    }
    GearPtr thief = LocatePilot(PC);
    if (!Usable(thief)) return;
    if (Clock(GB) < NAttValue(target->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK) && target->InvCom == nullptr) {
        DialogMSG(ReplaceHash(MsgString("PICKPOCKET_EMPTY"), GearName(target)));
        return;
    }
    const int16_t tn = static_cast<int16_t>(CStat(target, STAT_PERCEPTION) + 5);
    const int16_t r = RollStep(SkillValue(thief, NAS_PICKPOCKETS));
    const int32_t cid = NAttValue(target->NA, NAG_PERSONAL, NAS_CID);
    if (r > tn) {
        int32_t cash = Calculate_Threat_Points(2 * NAttValue(target->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED),
                                               1 + Random(5)) / 20 + Random(10);
        if (cash < 10) cash = Random(8) + Random(8) + 2;
        AddNAtt(thief->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);
        GearPtr item = SelectRandomGear(target->InvCom);
        if (item != nullptr) {
            SetSAtt(item->SA, "TYPE <" + GearSAttValue(item, "TYPE") + " STOLEN>");
            DelinkGear(target->InvCom, item);
            InsertInvCom(thief, item);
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
    SetNAtt(target->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK, Clock(GB) + 43200 + Random(86400));
    SpendTheEffort(GB, PC);
}
