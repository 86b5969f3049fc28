// The glyph map view: terrain glyphs and colours, and side colours.
#include "text/conmap.h"

#include "kinds/ability.h"

namespace {

// The terrain palette: byte for the GDI terminal, RGB for the SDL2 one.
constexpr TermColor kBlue{1, 0, 0, 192};
constexpr TermColor kGreen{2, 0, 192, 0};
constexpr TermColor kCyan{3, 0, 192, 192};
constexpr TermColor kRed{4, 192, 0, 0};
constexpr TermColor kMagenta{5, 192, 0, 192};
constexpr TermColor kBrown{6, 192, 192, 0};
constexpr TermColor kLightGrey{7, 192, 192, 192};
constexpr TermColor kDarkGrey{8, 127, 127, 127};
constexpr TermColor kLightBlue{9, 127, 127, 255};
constexpr TermColor kLightGreen{10, 127, 255, 127};
constexpr TermColor kLightCyan{11, 127, 255, 255};
constexpr TermColor kLightMagenta{13, 255, 0, 255};
constexpr TermColor kYellow{14, 255, 255, 127};
constexpr TermColor kWhite{15, 255, 255, 255};

bool KnownTerrain(int32_t terr) { return terr >= 1 && terr <= NUMTERR; }

}  // namespace

const std::array<TermColor, NUMTERR + 1> TERRCOLOR{{
    TermColor{},
    kGreen, kLightGreen, kLightGreen, kLightBlue, kDarkGrey,         // 1..5
    kLightGrey, kCyan, kDarkGrey, kLightGrey, kWhite,                // 6..10
    kDarkGrey, kLightGrey, kLightGrey, kDarkGrey, kDarkGrey,         // 11..15
    kLightGrey, kBrown, kRed, kCyan, kLightBlue,                     // 16..20
    kBlue, kBlue, kWhite, kYellow, kRed,                             // 21..25
    kBrown, kBrown, kBlue, kCyan, kLightGrey,                        // 26..30
    kBrown, kLightGreen, kMagenta, kLightCyan, kBlue,                // 31..35
    kLightMagenta, kBrown, kCyan, kYellow, kBrown,                   // 36..40
    kMagenta, kLightMagenta,                                         // 41..42
}};

std::string TerrainGlyph(int32_t terr) {
    return KnownTerrain(terr) ? std::string(1, TERRGFX[terr - 1]) : std::string(" ");
}

TermColor TerrainColor(int32_t terr) { return KnownTerrain(terr) ? TERRCOLOR[(size_t)terr] : TermColor{}; }

UIColor TeamColor(GameBoard* gb, Gear* gear) {
    if (gb == nullptr || !GearPresent(gear)) return UIColor::NeutralGrey;
    if (!GearOperational(gear)) return UIColor::DarkGray;
    const int32_t team = NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM);
    if (team == NAV_DEFPLAYERTEAM) return UIColor::PlayerBlue;
    if (AreEnemies(gb, NAV_DEFPLAYERTEAM, team)) return UIColor::EnemyRed;
    if (AreAllies(gb, NAV_DEFPLAYERTEAM, team)) return UIColor::AllyPurple;
    return UIColor::NeutralBrown;
}
