// Talking to other characters face to face, by telephone and through the
// address book.  Every way ends in DoTalkingWithNPC, which decides whether
// the character is willing and hands over to the conversation engine.
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "player/gflooker.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/menus.h"
#include "ui/textentry.h"
#include "ui/title.h"

// Finds the character the player wants to reach, by a look around the map, a typed name or a menu,
// and decides whether a conversation starts. The address book is PHONE_NAME_LIST, a list of "name
// <description>" strings; its menu hands back an entry's position, which the callers turn into the
// entry again. The last name tried is kept in the caller's REDIAL attribute, so telephone and
// address book share it. The string below carries the menu's prompt to a redraw callback that
// takes no arguments.
std::string PHONE_ADDRESSBOOK_MSG;

namespace {

constexpr int16_t SKILL_INTIMIDATION = 28;
constexpr int16_t PHONE_RATING = 3;

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }
bool Usable(GearPtr g) { return g != nullptr && g->G > GG_DISPOSEGEAR; }
std::string Talk(const std::string& key) { return I18N_MsgString("DoTalkingWithNPC", key); }
std::string Book(const std::string& key) { return I18N_MsgString("PCAddressBook", key); }
bool HasPhone(GearPtr PC) { return HasPCommCapability(PC, PHONE_RATING); }
std::string Redial(GearPtr PC) { return GearSAttValue(PC, "REDIAL"); }
void SetRedial(GearPtr PC, const std::string& name) { SetSAtt(PC->SA, "REDIAL <" + name + ">"); }
GearPtr ByName(GameBoard* GB, const std::string& name) {
    return GB == nullptr ? nullptr : SeekGearByName(GB->Meks, name);
}

void PhoneRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    InfoBox(UIZone::ZONE_PHONEINSTRUCTIONS);
    CMessage(MsgString("PHONE_INSTRUCTIONS"), UIZone::ZONE_PHONEINSTRUCTIONS, UIColor::InfoGreen);
}

void AddressBookControlRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    InfoBox(UIZone::ZONE_MENURIGHT);
    if (!PHONE_ADDRESSBOOK_MSG.empty())
        CMessage(PHONE_ADDRESSBOOK_MSG, UIZone::ZONE_MENU11RIGHT, UIColor::InfoHiLight);
}

// The name of an address-book entry: the text before " <".
std::string EntryName(const std::string& line) { return RetrieveAPreamble(line); }

// Counts just as PCSelectNameFromAddressBook numbers its menu, so both must pass over "@" lines.
// With "Ann <x>", "@", "Bo <y>" the number 2 gives Bo; a number beyond the list gives null.
SAttPtr EntryNumber(int32_t n) {
    int32_t i = 0;
    for (SAttPtr s = PHONE_NAME_LIST; s != nullptr; s = s->Next) {
        if (s->Info == "@") continue;
        if (++i == n) return s;
    }
    return nullptr;
}

void PCAddressBookCall(GameBoard* GB, GearPtr PC) {
    const int16_t n = PCSelectNameFromAddressBook(MsgString("PHONE_GetName"));
    SAttPtr entry = n > 0 ? EntryNumber(n) : nullptr;
    if (entry == nullptr) return;
    std::string name = EntryName(entry->Info);
    if (name.empty()) return;
    GearPtr npc = ByName(GB, name);
    if (npc == nullptr) {
        // A name of several words may be known by its first word alone.
        std::string rest = name;
        // Only the first word is kept from here on: "Ann Lee" becomes "Ann", and that shorter name
        // is what the redial and the not-found message use.
        name = ExtractWord(rest);
        npc = FindNPCByKeyword(GB, name);
    }
    if (npc != nullptr) {
        SetRedial(PC, name);
        DoTalkingWithNPC(GB, PC, npc, true);
    } else {
        DialogMSG(ReplaceHash(MsgString("PHONE_NotFound"), name));
    }
}

void PCAddressBookAdd(GameBoard*, GearPtr PC) {
    const std::string name =
        GetStringFromUser(I18N_MsgString("PCAddressBookAdd", "PHONE_AddName"), PCActionRedraw_WO_Flip, Redial(PC));
    // An empty name cancels, but an empty description is accepted: "Ann" alone is stored as "Ann
    // <>".
    if (name.empty()) return;
    const std::string desc =
        GetStringFromUser(I18N_MsgString("PCAddressBookAdd", "PHONE_AddDesc"), PCActionRedraw_WO_Flip, "");
    DialogMSG(name);
    DialogMSG(desc);
    StoreSAtt(PHONE_NAME_LIST, name + " <" + desc + ">");
}

void PCAddressBookDelete(GameBoard*, GearPtr) {
    const int16_t n = PCSelectNameFromAddressBook(MsgString("PHONE_GetNameToDelete"));
    SAttPtr entry = n > 0 ? EntryNumber(n) : nullptr;
    if (entry == nullptr) return;
    RemoveSAtt(PHONE_NAME_LIST, entry);
    PurgeSAtt(PHONE_NAME_LIST);
}

void PCAddressBookRedial(GameBoard* GB, GearPtr PC) {
    const std::string name = Redial(PC);
    if (name.empty()) return;
    GearPtr npc = ByName(GB, name);
    if (npc != nullptr) DoTalkingWithNPC(GB, PC, npc, true);
    else DialogMSG(ReplaceHash(MsgString("PHONE_NotFound"), name));
}

}  // namespace

// Settles who is meant before anything else, then tests in turn placement, distance, identity and
// mood. A failed test gives its own message and returns, so the later steps can count on a present
// npc with a nonzero CID.
void DoTalkingWithNPC(GameBoard* GB, GearPtr PC, GearPtr target, bool byPhone) {
    if (!Usable(PC)) return;
    GearPtr npc = nullptr, vehicle = nullptr;
    if (Usable(target) && target->G == GG_CHARACTER) {
        npc = target;
        // A character who is its own root stands on the map by itself; otherwise the root is taken
        // as the vehicle and vouches for its place.
        vehicle = FindRoot(target);
        if (vehicle == target) vehicle = nullptr;
    } else if (Usable(target)) {
        vehicle = target;
        npc = LocatePilot(target);
    }
    // Someone inside a working vehicle needs no coordinates. Without one both X and Y must be
    // nonzero, so a 0 in either counts as not on the map.
    const bool placed = Usable(npc) && GearActive(npc) &&
                        ((vehicle != nullptr && GearOperational(vehicle)) ||
                         (NAttValue(npc->NA, NAG_LOCATION, NAS_X) != 0 && NAttValue(npc->NA, NAG_LOCATION, NAS_Y) != 0));
    if (!placed) {
        DialogMSG(Talk("Not found"));
        return;
    }
    const std::string name = GearName(npc);
    // Distance matters only for a face-to-face talk with a character on foot: a range of 4 passes,
    // 5 does not, unless CHEAT_CHAT is on and the speaker has a phone.
    const bool nearEnough = byPhone || vehicle != nullptr || Range(GB, PC, npc) < 5 || (CHEAT_CHAT && HasPhone(PC));
    if (!nearEnough) {
        DialogMSG(ReplaceHash(Talk("too far away"), name));
        return;
    }
    const int32_t cid = NAttValue(npc->NA, NAG_PERSONAL, NAS_CID);
    if (cid == 0) {
        DialogMSG(Talk("No response"));
        return;
    }
    const int16_t react = ReactionScore(GB != nullptr ? GB->Scene : nullptr, PC, npc);
    SetRedial(PC, name);
    GearPtr persona = NAttValue(npc->NA, NAG_LOCATION, NAS_TEAM) == NAV_LANCEMATETEAM ? Lancemate_Tactics_Persona
                                                                                    : SeekPersona(GB, cid);
    const int32_t clock = GB != nullptr ? GB->ComTime : 0;
    // A sum of 0 or more cannot fail the roll. At -40 the character refuses when Random(120) gives
    // 0 to 39, one time in three; enemies refuse whatever the roll.
    if (react + RollStep(SkillValue(PC, SKILL_INTIMIDATION)) < -Random(120) || AreEnemies(GB, npc, PC)) {
        DialogMSG(ReplaceHash(Talk("doesnt talk"), name));
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_RETALK, clock + 1500);
        return;
    }
    // One of three is enough: the waiting time is over, the mood roll succeeds, or there is a
    // persona. With reaction 0 the roll passes for 0 to 19 out of 50; at 30 it cannot fail, at -20
    // it cannot pass. A character with a persona therefore never gives the "doesnt talk now"
    // answer.
    if (clock > NAttValue(npc->NA, NAG_PERSONAL, NAS_RETALK) || Random(50) < react + 20 || persona != nullptr) {
        DialogMSG(ReplaceHash(Talk("conversation"), name));
        HandleInteract(GB, PC, npc, persona);
        if (TextProgram() && GB != nullptr) {
            SDLCombatDisplay(GB);
            DisplayGearInfo(PC, GB, false);
        }
    } else {
        DialogMSG(ReplaceHash(Talk("doesnt talk now"), name));
    }
}

void PCTalk(GameBoard* GB, GearPtr PC) {
    DialogMSG(I18N_MsgString("PCTalk", "Select"));
    if (LookAround(GB, PC) && LOOKER_GEAR != nullptr) DoTalkingWithNPC(GB, PC, LOOKER_GEAR, false);
    else DialogMSG(I18N_MsgString("PCTalk", "cancelled"));
}

void PCTelephone(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC)) return;
    if (!HasPhone(PC)) {
        DialogMSG(MsgString("PHONE_NoPhone"));
        return;
    }
    DialogMSG(MsgString("PHONE_Prompt"));
    std::string name = GetStringFromUser(MsgString("PHONE_GetName"), TextProgram() ? nullptr : PhoneRedraw, Redial(PC));
    // "*" stands for the last name and is not stored itself, or the next redial would look for
    // "*". With no earlier name it yields an empty string and the call ends without a message.
    if (name == "*") name = Redial(PC);
    else if (!name.empty()) SetRedial(PC, name);
    if (name.empty()) return;
    GearPtr npc = ByName(GB, name);
    if (npc == nullptr) npc = FindNPCByKeyword(GB, name);
    if (npc != nullptr) {
        SetRedial(PC, name);
        DoTalkingWithNPC(GB, PC, npc, true);
    } else {
        DialogMSG(ReplaceHash(MsgString("PHONE_NotFound"), name));
    }
}

// Returns the entry's place in the list, from 1, or -1 when the menu cannot be made, the player
// cancels or the choice is out of range. The number holds only until the list changes.
int16_t PCSelectNameFromAddressBook(const std::string& prompt) {
    const bool text = TextProgram();
    RPGMenu* menu =
        CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, text ? UIZone::ZONE_MENU2 : UIZone::ZONE_MENU2RIGHT);
    if (menu == nullptr) return -1;
    const UIZone descZone = text ? UIZone::ZONE_MENU1 : UIZone::ZONE_MENU12RIGHT;
    AttachMenuDesc(menu, descZone);
    CMessage(prompt, descZone, UIColor::InfoHiLight);
    PHONE_ADDRESSBOOK_MSG = prompt.substr(0, 255);
    int16_t n = 0;
    for (SAttPtr s = PHONE_NAME_LIST; s != nullptr; s = s->Next) {
        if (s->Info == "@") continue;
        ++n;
        AddRPGMenuItem(menu, EntryName(s->Info), n, RetrieveAString(s->Info));
    }
    AddRPGMenuItem(menu, " [cancel]", -1);
    const int32_t choice = SelectMenu(menu, text ? nullptr : AddressBookControlRedraw);
    DisposeRPGMenu(menu);
    return choice >= 1 && choice <= n ? static_cast<int16_t>(choice) : -1;
}

void PCAddressBook(GameBoard* GB, GearPtr PC) {
    if (!Usable(PC)) return;
    if (!HasPhone(PC)) {
        DialogMSG(MsgString("PHONE_NoPhone"));
        return;
    }
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect,
                                  TextProgram() ? UIZone::ZONE_MENU : UIZone::ZONE_MENURIGHT);
    if (menu == nullptr) return;
    AddRPGMenuItem(menu, Book("call"), 1);
    AddRPGMenuItem(menu, Book("add"), 2);
    AddRPGMenuItem(menu, Book("delete"), 4);
    if (!Redial(PC).empty()) AddRPGMenuItem(menu, Book("redial"), 5);
    AddRPGMenuItem(menu, Book("cancel"), -1);
    AlphaKeyMenu(menu);
    for (;;) {
        // Both values are read afresh each round, so a call whose conversation changes either one
        // is noticed after the choice and closes the book instead of showing the menu again.
        const int16_t code = GB != nullptr ? GB->ReturnCode : 0;
        const int16_t gate = SCRIPT_GATE_TO_SEEK;
        const int32_t choice = SelectMenu(menu, TextProgram() ? nullptr : MenuRightControlRedraw);
        if (choice == 1) PCAddressBookCall(GB, PC);
        else if (choice == 2) PCAddressBookAdd(GB, PC);
        else if (choice == 4) PCAddressBookDelete(GB, PC);
        else if (choice == 5) PCAddressBookRedial(GB, PC);
        if (choice == -1 || (GB != nullptr && GB->ReturnCode != code) || SCRIPT_GATE_TO_SEEK != gate ||
            !Usable(PC) || !HasPhone(PC))
            break;
    }
    DisposeRPGMenu(menu);
}
