#include "modes/navigate.h"

#include <algorithm>
#include <cstdint>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/notices.h"
#include "core/pseudosmartpointer.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/userfiles.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "modes/arenaplay.h"
#include "modes/campaignsave.h"
#include "modes/randchar.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/userfile.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/menus.h"
#include "ui/sprites.h"
#include "ui/title.h"

namespace {

// Shortest chosen name taken for a compressed save ("RPG" + "x.txt.gz").
constexpr size_t MIN_COMPRESSED_NAME = 11;

const char* const GZ_SUFFIX = ".gz";
const char* const TXT_SUFFIX = ".txt";

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool SceneUsable(GearPtr scene) { return GearPresent(scene); }

// A refusal that ends a mode of the title menu: in the message log, and a
// notice on the next title screen, since the title loop empties the log.
void TellOnTitle(const std::string& msg) {
    DialogMSG(msg);
    QueueTitleNotice(msg);
}

void CannotLoad() { TellOnTitle(I18N_MsgString("RestoreCampaign", "Cannot load")); }

// The character leaves the campaign healed, unaffiliated and without ties:
// lancemates are freed, everything else loses its campaign attributes.
void StripForcesForSaving(GearPtr& forces) {
    static constexpr int16_t STRIPPED[] = {NAG_VISIBILITY, NAG_EPISODEDATA,    NAG_WEAPONMODIFIER,
                                           NAG_ACTION,     NAG_LOCATION,       NAG_DAMAGE,
                                           NAG_REACTIONSCORE, NAG_FACTIONSCORE, NAG_CONDITION,
                                           NAG_STATUSEFFECT, NAG_NARRATIVE};
    GearPtr g = forces;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTLANCEMATE) {
            RemoveGear(forces, g);
        } else if (GearPresent(g)) {
            for (const int16_t group : STRIPPED) StripNAtt(g, group);
            SetNAtt(g->NA, NAG_PERSONAL, NAS_FACTIONID, 0);
        }
        g = next;
    }
}

// The end of every campaign, restored or new: after play the adventure's S
// (or ALWAYS_SAVE_CHARACTER) keeps a living player character, written back
// as a character file (the player asked again while it cannot be written);
// then the campaign and the forces are freed.
void EndCampaign(Campaign*& camp, GearPtr& forces, bool played) {
    const bool keepCharacter = camp != nullptr && camp->Source != nullptr && camp->Source->S != 0;
    DisposeCampaign(camp);
    if (played && forces != nullptr && (keepCharacter || ALWAYS_SAVE_CHARACTER) && !NoLivingPlayers(forces)) {
        StripForcesForSaving(forces);
        SaveCharUntilDone(forces);
    }
    DisposeGear(forces);
}

// The chosen save read whole (a compressed one unpacked in memory) and
// parsed, its scene checked to be a scene of its adventure; none (logged)
// when it cannot be read or is damaged.  compressed tells whether it came
// from a ".gz" file.
Campaign* LoadChosenSave(const std::string& chosen, bool& compressed) {
    const std::string path = SAVE_GAME_DIRECTORY + TextEncode(chosen);
    compressed = chosen.size() >= MIN_COMPRESSED_NAME && EndsWith(chosen, GZ_SUFFIX);
    std::string text;
    if (compressed) {
        if (!Decompress(NativePath(path), text)) return nullptr;
    } else if (!ReadUserFile("RestoreCampaign", path, CAMPAIGN_SAVE_CAP, text)) {
        return nullptr;
    }
    Campaign* camp = nullptr;
    {
        TextViewStream in(text);
        camp = ReadCampaign(in);
    }
    if (camp == nullptr) return nullptr;
    GearPtr scene = camp->GB->Scene;
    if (scene == nullptr || scene->G != GG_SCENE || scene == camp->Source || FindGearIndex(camp->Source, scene) < 1) {
        ErrorMessage("ERROR: RestoreCampaign(): the save " + Quoted(chosen) +
                     " holds no scene of its adventure; it is not entered.");
        DisposeCampaign(camp);
        return nullptr;
    }
    return camp;
}

}  // namespace


bool NoLivingPlayers(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == GG_CHARACTER && NotDestroyed(g) &&
            NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTPRIMARY) {
            return false;
        }
    }
    return true;
}

void CampaignUpkeep(Campaign* camp) {
    if (camp == nullptr || camp->Source == nullptr) return;
    GearPtr adv = camp->Source;
    GearPtr g = adv->InvCom;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (g->G == GG_SCENE) RemoveGear(adv->InvCom, g);
        g = next;
    }
}

void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces, bool restore) {
    if (camp == nullptr) return;
    // The campaign's log begins with its own lines, not with the prompts of
    // the title menu's screens that led to it.
    ClearConsoleHistory();
    int16_t n = 0;
    bool restoreFlag = restore;
    do {
        if (SceneUsable(scene)) n = ScenePlayer(camp, scene, forces, restoreFlag);
        restoreFlag = false;
        const bool pending = GearPresent(SCRIPT_DynamicEncounter);
        if (n > 0 && pending) {
            const std::string line = "ERROR: ReturnCode flag duplicated. N:" + BStr(n) +
                                     ", SCRIPT_DynamicEncounter:" + GearName(SCRIPT_DynamicEncounter) + ".";
            ErrorMessage_Fork(line);
            DialogMSG(line);
        }
        if (n > 0) {
            CampaignUpkeep(camp);
            scene = camp->Source != nullptr ? SeekGear(camp->Source, GG_SCENE, n) : nullptr;
        } else if (pending) {
            Show_DebugMessage_SCRIPT_DynamicEncounter("Navigator()");
            scene = SCRIPT_DynamicEncounter;
            SCRIPT_DynamicEncounter = nullptr;
            if (camp->Source != nullptr) {
                InsertInvCom(camp->Source, scene);
            }
            n = 1;
        }
    } while (n >= 1 && !NoLivingPlayers(forces) && SceneUsable(scene));
    if (NoLivingPlayers(forces)) EndOfGameMoreKey();
}

void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces) { Navigator(camp, scene, forces, false); }

bool Decompress(const std::string& source, std::string& text) {
    text.clear();
    std::string packed;
    const UserFileStatus status = PlatformReadUserFile(source, CAMPAIGN_SAVE_CAP, packed);
    if (status != UserFileStatus::Whole) {
        ErrorMessage("RestoreCampaign Failed " + Quoted(source) + ": " + UserFileProblem(status) + ".");
        return false;
    }
    std::string problem;
    if (UnpackSave(std::move(packed), text, problem)) return true;
    ErrorMessage("RestoreCampaign Failed : " + problem + " in " + Quoted(source) + ".");
    return false;
}

void RestoreCampaign(RedrawProcedureType redraw) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TITLESCREENMENU);
    const int32_t next = BuildFileMenu(menu, SAVE_CAMPAIGN_BASE + "*.txt");
    BuildFileMenu(menu, SAVE_CAMPAIGN_BASE + "*.txt.gz", next);
    if (menu->NumItem == 0) {
        DialogMSG(MsgString("NEWRPGCAMP_NoCamps"));
        DisposeRPGMenu(menu);
        return;
    }
    RPMSortAlpha(menu);
    DialogMSG(I18N_MsgString("RestoreCampaign", "Select campaign"));
    const std::string chosen = SelectFile(menu, redraw);
    DisposeRPGMenu(menu);
    if (chosen.empty()) return;
    ErrorMessage_Fork("RestoreCampaign: " + Quoted(chosen) + ".");

    bool compressed = false;
    Campaign* camp = LoadChosenSave(chosen, compressed);
    if (camp == nullptr) {
        CannotLoad();
        return;
    }
    const size_t tail = compressed ? 7 : 4;
    camp->GB->CampaignFileName = chosen.size() >= 3 + tail ? chosen.substr(3, chosen.size() - 3 - tail) : "";
    // A book that cannot be read (logged) leaves the player with none.
    if (!LoadAddressBook(SAVE_CAMPAIGN_ADDRESSBOOK_BASE + TextEncode(chosen.substr(3)))) {
        DialogMSG(I18N_MsgString("RestoreCampaign", "No address book"));
    }

    GearPtr forces = nullptr;
    Navigator(camp, camp->GB->Scene, forces, true);
    EndCampaign(camp, forces, true);
}

// ---------------------------------------------------------------------------
// Campaign start

namespace {

bool Graphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

// The value of the menu's "new character" item.
constexpr int32_t NEW_CHARACTER = -2;
// The overwrite question's answers.
constexpr int32_t ANSWER_CANCEL = 1;
constexpr int32_t ANSWER_OVERWRITE = 0;

std::string StartText(const std::string& key) { return I18N_MsgString("StartRPGCampaign", key); }

// The chosen adventure file's name; empty when there is none or the player
// cancels the menu.
std::string ChooseAdventureFile() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU);
    BuildFileMenu(menu, std::string(SERIES_DIRECTORY) + "ADV_*.txt");
    std::string chosen;
    if (menu->NumItem > 1) {
        RPMSortAlpha(menu);
        DialogMSG(MsgString("SelectCampaignFile"));
        chosen = SelectFile(menu, nullptr);
    } else if (menu->NumItem == 1) {
        chosen = menu->FirstItem->Msg;
    }
    DisposeRPGMenu(menu);
    return chosen;
}

// The adventure of the file (Series\ + name); none, shown to the player,
// when it cannot be read or ends inside a line (a file cut short).
GearPtr ReadAdventure(const std::string& name) {
    const std::string path = std::string(SERIES_DIRECTORY) + TextEncode(name);
    std::string text;
    if (!ReadUserFile("EnterCampaign", path, GEAR_FILE_CAP, text)) {
        TellOnTitle(ReplaceHash(I18N_MsgString("EnterCampaign", "Cannot load"), name));
        return nullptr;
    }
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        const std::string line = BStr(static_cast<int64_t>(std::count(text.begin(), text.end(), '\n') + 1));
        ErrorMessage_Fork("ERROR: EnterCampaign(): " + Quoted(path) + " ends inside line " + line +
                          "; the file is cut short and is not played.");
        TellOnTitle(ReplaceHash(I18N_MsgString("EnterCampaign", "Cut short"), name, line));
        return nullptr;
    }
    TextViewStream in(text);
    return ReadGear(in, path);
}

// A new campaign for the forces.  characterFile (a game path, may be empty)
// is the file the character was read from: it goes only once the adventure
// is read and the campaign is about to be played, so a character whose
// campaign never starts keeps its file.
void EnterCampaignWith(GearPtr forces, const std::string& characterFile) {
    Campaign* camp = NewCampaign();
    if (camp == nullptr) {
        DisposeGear(forces);
        return;
    }
    const std::string adventure = ChooseAdventureFile();
    if (!adventure.empty()) camp->Source = ReadAdventure(adventure);
    const bool played = forces != nullptr && GearPresent(camp->Source);
    if (played) {
        for (GearPtr g = forces; g != nullptr; g = g->Next) {
            if (g->G == GG_CHARACTER) ExpandCharacter(g);
        }
        if (!characterFile.empty() && !PlatformRemoveFile(NativePath(characterFile))) {
            ErrorMessage("ERROR: StartRPGCampaign(): cannot delete " + Quoted(characterFile) + ".");
        }
        Navigator(camp, camp->Source->SubCom, forces);
    }
    EndCampaign(camp, forces, played);
}

// True when a campaign save of the character's name exists.
bool CampaignSaveExists(GearPtr pc) {
    RPGMenu* saves = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TITLESCREENMENU);
    BuildFileMenu(saves, SaveFileName(SAVE_CAMPAIGN_BASE, TextEncode(GearName(pc)), TXT_SUFFIX));
    const bool found = saves->NumItem > 0;
    DisposeRPGMenu(saves);
    return found;
}

// "Do you overwrite?": true for "Overwrite"; "Cancel" and Escape say no.
bool OverwriteConfirmed() {
    DialogMSG(StartText("Do you overwrite?"));
    if (Graphical()) {
        InfoBox(UIZone::ZONE_DIALOG);
        RedrawConsole();
    }
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TITLESCREENMENU);
    AddRPGMenuItem(menu, StartText("Cancel"), ANSWER_CANCEL);
    AddRPGMenuItem(menu, StartText("Overwrite"), ANSWER_OVERWRITE);
    const int32_t answer = SelectMenu(menu, Graphical() ? SRPGCRedraw : nullptr);
    DisposeRPGMenu(menu);
    return answer == ANSWER_OVERWRITE;
}

// The character of the chosen file, stamped with the version that starts
// its campaign; none, shown to the player, when the file cannot be read or
// is not a whole character file (the file stays as it is).
GearPtr ReadCharacterFile(const std::string& path) {
    std::string text;
    GearPtr pc = nullptr;
    bool truncated = false;
    if (ReadUserFile("StartRPGCampaign", path, GEAR_FILE_CAP, text)) {
        TextViewStream in(text);
        pc = ReadCGears(in, &truncated);
    }
    if (pc == nullptr || truncated) {
        if (!text.empty()) {
            ErrorMessage_Fork("ERROR: StartRPGCampaign(): " + Quoted(MaskControlBytes(path)) +
                              " holds no whole character; it is not used and stays as it is.");
        }
        DisposeGear(pc);
        TellOnTitle(StartText("Cannot load"));
        return nullptr;
    }
    SetSAtt(pc->SA, std::string(VERSION_START_TAG) + " <" + VERSION_ALL + ">");
    return pc;
}

void StartWithCharacterFile(const std::string& chosen) {
    const std::string path = SAVE_GAME_DIRECTORY + TextEncode(chosen);
    GearPtr pc = ReadCharacterFile(path);
    if (pc == nullptr) return;
    if (CampaignSaveExists(pc) && !OverwriteConfirmed()) {
        DisposeGear(pc);
        return;
    }
    EnterCampaignWith(pc, path);
}

// ---------------------------------------------------------------------------
// Design browser state, alive while the browser runs.

GearPtr DDB_DESIGNS = nullptr;
RPGMenu* DDB_MENU = nullptr;
RedrawProcedureType DDB_REDRAW = nullptr;

}  // namespace

void EnterCampaign(GearPtr forces) { EnterCampaignWith(forces, std::string()); }

// A new campaign starts with an empty address book: the names of an earlier
// campaign of this run are not carried over.
void StartRPGCampaign(RedrawProcedureType redraw) {
    ClearAddressBook();
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TITLESCREENMENU);
    BuildFileMenu(menu, SAVE_CHARACTER_BASE + "*.txt");
    if (menu->NumItem == 0) {
        DisposeRPGMenu(menu);
        EnterCampaign(CharacterCreator());
        return;
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, MsgString("STARTRPG_NewChar"), NEW_CHARACTER);
    DialogMSG(StartText("Select"));
    const std::string chosen = SelectFile(menu, redraw);
    ErrorMessage_Fork("StartRPGCampaign: " + Quoted(chosen) + ".");
    const bool newCharacter = !chosen.empty() && CurrentMenuItemValue(menu) == NEW_CHARACTER;
    DisposeRPGMenu(menu);
    if (newCharacter) {
        EnterCampaign(CharacterCreator());
    } else if (!chosen.empty()) {
        StartWithCharacterFile(chosen);
    }
}

void SRPGCRedraw() { InfoBox(UIZone::ZONE_TITLESCREENMENU); }

void DesignDirBrowser(RedrawProcedureType redraw) {
    DDB_REDRAW = redraw;
    DDB_DESIGNS = AggregatePattern("*.txt", DESIGN_DIRECTORY);
    DDB_MENU = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
    int32_t n = 0;
    for (GearPtr g = DDB_DESIGNS; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;  // numbered as RetrieveGearSib counts
        ++n;
        if (g->G == GG_MECHA) AddRPGMenuItem(DDB_MENU, FullGearName(g), n);
    }
    RPMSortAlpha(DDB_MENU);
    AddRPGMenuItem(DDB_MENU, "  Exit", -1);
    int32_t choice = 0;
    do {
        choice = SelectMenu(DDB_MENU, Graphical() ? DDBRedraw : nullptr);
        if (choice >= 0) {
            GearPtr design = RetrieveGearSib(DDB_DESIGNS, choice);
            if (design != nullptr) MechaPartBrowser(design, DDB_REDRAW);
        }
    } while (choice != -1);
    DisposeRPGMenu(DDB_MENU);
    DisposeGear(DDB_DESIGNS);
    DDB_REDRAW = nullptr;
    CleanSpriteList();
}

void DDBRedraw() {
    if (DDB_REDRAW != nullptr) DDB_REDRAW();
    InfoBox(UIZone::ZONE_FHQMENU);
    InfoBox(UIZone::ZONE_FHQINFO);
    if (DDB_MENU == nullptr) return;
    GearPtr shown = RetrieveGearSib(DDB_DESIGNS, CurrentMenuItemValue(DDB_MENU));
    if (shown != nullptr) LongformGearInfo(shown, nullptr, UIZone::ZONE_FHQINFO);
}

void InitNavigateModule() {
    LogModuleStart("navigate");
    Attach_SmartPointer("DDB_DESIGNS: GearPtr", &DDB_DESIGNS);
    Attach_SmartPointer("DDB_MENU: RPGMenuPtr", &DDB_MENU);
}

void FinishNavigateModule() { LogModuleFinish("navigate"); }
