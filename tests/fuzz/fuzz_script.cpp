// libFuzzer target for the event-script interpreter.  The input is read line
// by line: leading lines "S NAME <expansion>" become script macros and "V
// NAME <expansion>" value macros; every further line (at most eight, each
// cut to 255 bytes as a stored script is) runs as a script on a fixed
// adventure and board, from a source that changes line by line (the scene,
// a character, a door, a persona of a plot, none, a story with an arc).  The interpreter must
// never crash, hang or index out of range, whatever the scripts and macros
// hold; runaway scripts end at their bounds.  After each script the triggers
// it queued are drained.
//
// Inputs whose first byte is odd run with the debug-build behaviour (error
// lines to the captured debugger channel, the debug traces of the grabbed
// gear and the pending encounter), the others as a release build.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "platform/console.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "tests/support/kindmodules.h"
#include "tests/support/frontend_stubs.h"
#include "ui/frontend.h"

// Script errors are shown to the player; here there is no screen.
void DialogMSG(const std::string&) {}

namespace {

GearPtr Add(GearPtr& list, GearPtr parent, int16_t g, int16_t s, const std::string& name) {
    GearPtr gear = AddGear(list, parent);
    gear->G = g;
    gear->S = s;
    SetSAtt(gear->SA, "name <" + name + ">");
    return gear;
}

void Place(GearPtr g, int16_t team, int16_t x, int16_t y, int32_t uid) {
    SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team);
    SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
    SetNAtt(g->NA, NAG_EPISODEDATA, NAS_UID, uid);
}

// The world every input runs on.
struct World {
    GearPtr Adventure = nullptr;
    GameBoard* GB = nullptr;
    GearPtr Sources[6] = {};

    World() {
        Adventure = Add(Adventure, nullptr, GG_ADVENTURE, 0, "Fuzz Reach");
        GearPtr scene = Add(Adventure->SubCom, Adventure, GG_SCENE, 1, "Harbor");
        SetSAtt(scene->SA, "Loop <GOTO Loop>");
        SetSAtt(scene->SA, "Jump <EXIT 7>");
        Add(Adventure->SubCom, Adventure, GG_SCENE, 2, "Mine");
        Add(Adventure->InvCom, Adventure, GG_SCENE, 12, "Ambush");
        GearPtr faction = Add(Adventure->InvCom, Adventure, GG_FACTION, 3, "Guard");
        SetSAtt(faction->SA, "TYPE <MILITARY>");
        SetNAtt(faction->NA, NAG_FACTIONSCORE, 3, -5);
        GearPtr plot = Add(Adventure->InvCom, Adventure, GG_PLOT, 0, "Cargo");
        SetSAtt(plot->SA, "ELEMENT1 <C>");
        plot->Stat[1] = 7;
        GearPtr persona = Add(plot->SubCom, plot, GG_PERSONA, 1, "Talk");
        SetSAtt(persona->SA, "Next <GRABPLOT EXIT GNATT 0 1>");
        // Scripts the queued triggers reach: messages with conditions and
        // variants, a trigger that queues itself, one that blocks.
        SetSAtt(plot->SA, "FUZZ1 <PRINT 1 TRIGGER FUZZ 1>");
        SetSAtt(plot->SA, "FUZZ2 <BLOCK MEMO 2>");
        SetSAtt(plot->SA, "msg1 <\\PC \\VAL 3 \\SOURCE>");
        SetSAtt(plot->SA, "Cmsg1 <PRINT 1 ACCEPT>");
        SetSAtt(plot->SA, "msg1_1 <\\FACRANK 3 9 \\SPR 7>");
        SetSAtt(scene->SA, "FUZZ2 <PRINT 1>");
        // Pattern keys for the story words, a plain one and one reaching
        // outside the series folder.
        SetSAtt(scene->SA, "Arc <PLOT*.txt>");
        SetSAtt(scene->SA, "Bad <../*.txt>");
        SetSAtt(scene->SA, "Crit <TOWN>");
        SetSAtt(scene->SA, "TYPE <TOWN>");
        GearPtr story = Add(Adventure->InvCom, Adventure, GG_STORY, 0, "Saga");
        SetSAtt(story->SA, "ELEMENT1 <S>");
        story->Stat[1] = 1;
        SetSAtt(story->SA, "Arc <PLOT*.txt>");
        SetSAtt(story->SA, "Bad <../*.txt>");
        GearPtr arc = Add(story->InvCom, story, GG_PLOT, 0, "Arc");
        SetSAtt(arc->SA, "ELEMENT1 <G 1>");
        SetSAtt(arc->SA, "FUZZ1 <ADVANCEPLOT 1>");
        SetSAtt(arc->SA, "FUZZ2 <ENDSTORY>");
        GearPtr next = Add(arc->SubCom, arc, GG_PLOT, 1, "Arc Two");
        SetSAtt(next->SA, "Init_Start <PRINT 1 ADVANCEPLOT 0>");

        GB = NewMap();
        GB->Scene = scene;
        GearPtr pc = Add(GB->Meks, nullptr, GG_CHARACTER, 0, "Rell");
        Place(pc, 1, 5, 5, 1);
        SetNAtt(pc->NA, 0, 5, 42);
        GearPtr warden = Add(GB->Meks, nullptr, GG_CHARACTER, 0, "Warden");
        Place(warden, 2, 9, 9, 2);
        SetNAtt(warden->NA, NAG_PERSONAL, NAS_CID, 7);
        SetNAtt(warden->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
        GearPtr door = Add(GB->Meks, nullptr, GG_METATERRAIN, 1, "Door");
        Place(door, 0, 6, 6, 3);
        GearPtr crate = Add(GB->Meks, nullptr, GG_PROP, 0, "Crate");
        Place(crate, 0, 7, 7, 4);
        SetNAtt(crate->NA, NAG_NARRATIVE, NAS_NID, 31);
        Sources[0] = scene;
        Sources[1] = warden;
        Sources[2] = door;
        Sources[3] = persona;
        Sources[4] = nullptr;
        Sources[5] = story;
    }
    ~World() {
        GB->Scene = nullptr;  // the scene belongs to the adventure
        DisposeMap(GB);
        DisposeGear(Adventure);
    }
};

void Setup() {
    // VICTORY writes its record into the user folder: a folder of its own.
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "hv_fuzz_script_user";
    std::error_code ec;
    std::filesystem::create_directories(user, ec);
    CONFIG_DIRECTORY = user.string() + "/";
    DEBUG_MEMORYLEAK = false;
    DEBUG_TRACEMACRO = false;
    SetProgramKind(ProgramKind::Gdi);
    hvtest::StartKindModules();
    InitArenaScriptModule();
    InitPlaywrightModule();
}

// Adds a macro line to the list when it has the "S " or "V " head.
bool TakeMacroLine(const std::string& line) {
    if (line.size() < 2 || line[1] != ' ' || (line[0] != 'S' && line[0] != 'V')) return false;
    SAttPtr& list = line[0] == 'S' ? Script_Macros : Value_Macros;
    StoreSAtt(list, line.substr(2));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    const bool debug = size > 0 && (data[0] & 1) != 0;
    SetDebugBuildForTests(debug);
    DEBUG_GRABBED_GEAR = debug;
    DEBUG_SCRIPT_DYNAMICENCOUNTER = debug;
    ResetArenaScriptModule();
    SeedRandom(1);

    World world;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    bool macros = true;
    int scripts = 0;
    while (scripts < 8 && std::getline(in, line)) {
        if (macros && TakeMacroLine(line)) continue;
        macros = false;
        std::string trigger = "FUZZ";
        world.GB->QuitTheGame = false;
        // A script may have freed a gear the next one would run from (an
        // encounter it was lent to, replaced).
        GearPtr source = world.Sources[scripts % 6];
        if (source != nullptr && !IsLiveGear(source)) source = nullptr;
        InvokeEvent(CutText(line), world.GB, source, trigger);
        HandleTriggers(world.GB);
        ++scripts;
    }
    ResetArenaScriptModule();
    PlatformResetConsole();
    return 0;
}
