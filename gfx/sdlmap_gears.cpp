// How a gear looks on the map: its sprite sheet, its colour swap string and
// the interface colour of its side.  A choice made for a gear without one
// is stored on it (SDL_SPRITE, SDL_COLORS) and saved with it.
#include "core/gears_base.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"

const std::array<const char*, 10> FORM_DEFAULT = {
    "",
    "btr_buruburu.png", "zoa_scylla.png", "ghu_ultari.png", "ara_kojedo.png", "aer_wraith.png",
    "orn_wasp.png",     "ger_harpy.png",  "aer_bluebird.png", "gca_rover.png",
};

namespace {

constexpr int16_t NAV_FEMALE = 1;
constexpr int16_t PLAYER_TEAM = 1;

bool Removed(GearPtr g) { return g == nullptr || g->G <= -32767; }

// A job names a file pattern inside Image\; one that could reach outside
// the folder (a separator, a drive colon, "..") matches nothing.
bool SafeJobPattern(const std::string& job) {
    return job.find_first_of("/\\:") == std::string::npos && job.find("..") == std::string::npos &&
           job.find('\0') == std::string::npos;
}

std::string LowerCase(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    }
    return s;
}

std::string CharacterSheet(GearPtr m) {
    const int32_t gender = NAttValue(m->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
    const char* head = gender == NAV_MALE     ? DEFAULTMALESPRITEHEAD
                       : gender == NAV_FEMALE ? DEFAULTFEMALESPRITEHEAD
                                              : DEFAULTNONBINARYSPRITEHEAD;
    const std::string job = LowerCase(SAttValue(m->SA, "JOB"));
    if (SafeJobPattern(job)) {
        SAttPtr list = CreateFileList(std::string(GRAPHICS_DIRECTORY) + head + job + ".*");
        if (list != nullptr) {
            SAttPtr pick = SelectRandomSAtt(list);
            std::string name = pick != nullptr ? pick->Info : list->Info;
            DisposeSAtt(list);
            return name;
        }
    }
    if (gender == NAV_MALE) return DEFAULTMALESPRITENAME;
    if (gender == NAV_FEMALE) return DEFAULTFEMALESPRITENAME;
    return Random(2) == 1 ? DEFAULTMALESPRITENAME : DEFAULTFEMALESPRITENAME;
}

const std::string& DefaultTeamColors(const GameBoard* gb, GearPtr m, int32_t team) {
    const bool character = m->G == GG_CHARACTER;
    if (team == PLAYER_TEAM) {
        return character ? SDL_COLORS_TEAMCOLOR_CHARACTER_DEFPLAYERTEAM : SDL_COLORS_TEAMCOLOR_MECHA_DEFPLAYERTEAM;
    }
    if (AreEnemies(gb, team, PLAYER_TEAM)) {
        return character ? SDL_COLORS_TEAMCOLOR_CHARACTER_ENEMIES : SDL_COLORS_TEAMCOLOR_MECHA_ENEMIES;
    }
    if (AreAllies(gb, team, PLAYER_TEAM)) {
        return character ? SDL_COLORS_TEAMCOLOR_CHARACTER_ALLIES : SDL_COLORS_TEAMCOLOR_MECHA_ALLIES;
    }
    return character ? SDL_COLORS_TEAMCOLOR_CHARACTER_OTHERS : SDL_COLORS_TEAMCOLOR_MECHA_OTHERS;
}

// A scheme of a gear's own, for a picture drawn where no board gives a
// team colour: three colours of the primary, secondary and detail paint of
// a machine, or of the clothing, skin and hair of anything else (without a
// board only people and machines are pictured, and gears shown by a
// portrait, such as a headquarters' unit keeping its shop).
std::string OwnColorScheme(GearPtr m) {
    const int16_t first = m->G == GG_MECHA ? CS_PRIMARYMECHA : CS_CLOTHING;
    return RandomColorString(first) + " " + RandomColorString((int16_t)(first + 1)) + " " +
           RandomColorString((int16_t)(first + 2));
}

}  // namespace

std::string GearSpriteName(GameBoard* gb, Gear* m) {
    if (Removed(m)) return "";
    if (m->G == GG_CHARACTER && gb != nullptr && m->Scale < gb->Scale) return MINI_SPRITE;
    std::string name = SAttValue(m->SA, "SDL_SPRITE");
    if (!name.empty()) return name;
    if (m->G == GG_CHARACTER) {
        name = CharacterSheet(m);
    } else if (m->G == GG_MECHA && m->S >= 0 && m->S <= 8) {
        name = FORM_DEFAULT[(size_t)(m->S + 1)];
    } else {
        name = ITEMS_SPRITE_NAME;
    }
    SetSAtt(m->SA, "SDL_SPRITE <" + name + ">");
    return name;
}

std::string TeamColorString(GameBoard* gb, Gear* m) {
    if (Removed(m)) return "";
    std::string colors = SAttValue(m->SA, "SDL_COLORS");
    if (!colors.empty()) return colors;
    if (gb == nullptr) {
        // Without a board (the creator, the design browser, a headquarters'
        // shop) a picture still needs colours, or it shows the bare
        // recolouring keys.
        colors = OwnColorScheme(m);
        SetSAtt(m->SA, "SDL_COLORS <" + colors + ">");
        return colors;
    }
    const int32_t team = NAttValue(m->NA, NAG_LOCATION, NAS_TEAM);
    if (GearPtr t = LocateTeam(gb, team)) colors = SAttValue(t->SA, "TEAM_COLORS");
    if (colors.empty()) colors = DefaultTeamColors(gb, m, team);
    if (m->G == GG_CHARACTER) colors += " " + RandomColorString(CS_SKIN) + " " + RandomColorString(CS_HAIR);
    SetSAtt(m->SA, "SDL_COLORS <" + colors + ">");
    return colors;
}

UIColor TeamColor(GameBoard* gb, Gear* g) {
    if (Removed(g) || gb == nullptr) return UIColor::NeutralGrey;
    if (!GearOperational(g)) return UIColor::DarkGrey;
    const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
    if (team == PLAYER_TEAM) return UIColor::PlayerBlue;
    // The player's attitude towards the gear's team, the opposite order of
    // TeamColorString's.
    if (AreEnemies(gb, PLAYER_TEAM, team)) return UIColor::EnemyRed;
    if (AreAllies(gb, PLAYER_TEAM, team)) return UIColor::AllyPurple;
    return UIColor::NeutralBrown;
}
