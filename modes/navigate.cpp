#include "modes/navigate.h"

#include <fstream>
#include <sys/stat.h>
#include <zlib.h>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "modes/arenaplay.h"
#include "modes/campaignsave.h"
#include "modes/randchar.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

// Unpacking reads the compressed save in blocks of this size.
constexpr int LOAD_GAME_ARCHIVE_BUF_SIZE = 16384;
char LOAD_GAME_ARCHIVE_BUF[LOAD_GAME_ARCHIVE_BUF_SIZE];
// The unpacked text is held whole before it is written; a save never comes
// near this, a crafted archive could.
constexpr size_t MAX_UNPACKED_BYTES = 256u << 20;
// "_2" ... before ".txt": the last number tried for a free copy name.
constexpr int MAX_COPY_NUMBER = 9999;
// Shortest chosen name taken for a compressed save ("RPG" + "x.txt.gz").
constexpr size_t MIN_COMPRESSED_NAME = 11;

const char* const GZ_SUFFIX = ".gz";
const char* const TXT_SUFFIX = ".txt";

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool SceneUsable(GearPtr scene) { return GearPresent(scene); }

bool PathTaken(const std::string& nativePath) {
    struct stat st {};
    return lstat(nativePath.c_str(), &st) == 0;
}

// The name of the unpacked copy (a decoded name in the save folder): the
// compressed name without ".gz", or with "_2", "_3" ... before ".txt" when
// that is taken, so that no save is replaced.  Empty when all are taken.
std::string UnpackedName(const std::string& chosen) {
    const std::string plain = chosen.substr(0, chosen.size() - 3);
    const std::string stem = plain.substr(0, plain.size() - 4);
    for (int n = 1; n <= MAX_COPY_NUMBER; ++n) {
        const std::string name = n == 1 ? plain : stem + "_" + BStr(n) + TXT_SUFFIX;
        if (!PathTaken(NativePath(SAVE_GAME_DIRECTORY + TextEncode(name)))) return name;
    }
    return std::string();
}

void CannotLoad() { DialogMSG(I18N_MsgString("RestoreCampaign", "Cannot load")); }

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

// Reads the save at the native path; none (logged) when it cannot be opened
// or is damaged.
Campaign* ReadSaveFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ErrorMessage("ERROR: RestoreCampaign(): cannot open " + Quoted(path) + ".");
        return nullptr;
    }
    return ReadCampaign(in);
}

// The chosen save read and checked: its scene must be a scene of its
// adventure.  compressed tells whether it came from a ".gz" file.
Campaign* LoadChosenSave(const std::string& chosen, bool& compressed) {
    std::string path = NativePath(SAVE_GAME_DIRECTORY + TextEncode(chosen));
    compressed = false;
    if (chosen.size() >= MIN_COMPRESSED_NAME && EndsWith(chosen, GZ_SUFFIX)) {
        const std::string copy = UnpackedName(chosen);
        if (copy.empty()) {
            ErrorMessage("RestoreCampaign Failed " + Quoted(path) + ": no free name for its unpacked copy.");
            return nullptr;
        }
        const std::string target = NativePath(SAVE_GAME_DIRECTORY + TextEncode(copy));
        if (!Decompress(path, target)) return nullptr;
        path = target;
        compressed = true;
    }
    Campaign* camp = ReadSaveFile(path);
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

// A new campaign starts with an empty address book: the names of an earlier
// campaign of this run are not carried over.
void StartRPGCampaign(RedrawProcedureType) { ClearAddressBook(); }
void DesignDirBrowser(RedrawProcedureType) {}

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

bool Decompress(const std::string& source, const std::string& target) {
    const std::string failure = "RestoreCampaign Failed " + Quoted(source) + ".";
    gzFile gz = gzopen(source.c_str(), "r");
    if (gz == nullptr) {
        ErrorMessage(failure);
        return false;
    }
    std::string text;
    bool ok = true;
    for (;;) {
        const int n = gzread(gz, LOAD_GAME_ARCHIVE_BUF, LOAD_GAME_ARCHIVE_BUF_SIZE);
        if (n == 0) break;
        if (n < 0) {
            int code = 0;
            const char* why = gzerror(gz, &code);
            ErrorMessage(std::string("RestoreCampaign Failed : ") + (why != nullptr ? why : "?"));
            ok = false;
            break;
        }
        if (text.size() + static_cast<size_t>(n) > MAX_UNPACKED_BYTES) {
            ErrorMessage(failure);
            ok = false;
            break;
        }
        text.append(LOAD_GAME_ARCHIVE_BUF, static_cast<size_t>(n));
    }
    if (gzclose(gz) != Z_OK && ok) {
        ErrorMessage(failure);
        ok = false;
    }
    if (!ok) return false;
    if (!PlatformWriteFileAtomic(target, text)) {
        ErrorMessage(failure);
        return false;
    }
    return true;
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
    LoadAddressBook(SAVE_CAMPAIGN_ADDRESSBOOK_BASE + TextEncode(chosen.substr(3)));

    GearPtr forces = nullptr;
    Navigator(camp, camp->GB->Scene, forces, true);
    const bool keepCharacter = camp->Source != nullptr && camp->Source->S != 0;
    DisposeCampaign(camp);
    if (forces != nullptr && (keepCharacter || ALWAYS_SAVE_CHARACTER) && !NoLivingPlayers(forces)) {
        StripForcesForSaving(forces);
        SaveChar(forces);
    }
    DisposeGear(forces);
}

void InitNavigateModule() { LogModuleStart("navigate"); }

void FinishNavigateModule() { LogModuleFinish("navigate"); }
