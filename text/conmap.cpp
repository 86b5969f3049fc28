// The glyph map view of the text programs.
#include "text/conmap.h"

#include <algorithm>
#include <cstdlib>

#include "combat/effects.h"
#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "text/congfx.h"
#include "text/context.h"
#include "ui/keys.h"
#include "ui/mapview.h"

int16_t ORIGINX = 1;
int16_t ORIGINY = 1;

namespace {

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
constexpr TermColor kLightRed{12, 255, 0, 0};
constexpr TermColor kLightMagenta{13, 255, 0, 255};
constexpr TermColor kYellow{14, 255, 255, 127};
constexpr TermColor kWhite{15, 255, 255, 255};

// The board gear is usable: present and not marked for disposal.
bool Valid(GearPtr g) { return GearPresent(g); }

int32_t TeamOf(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

bool TileSeen(const GameBoard* gb, int16_t x, int16_t y) { return DEBUG_CANSEEALL || gb->Map(x, y).Visible; }

const TermColor& BlackCell() {
    static const TermColor black = ColorOf(UIColor::StdBlack);
    return black;
}

// The terrain glyphs as strings, for writing without building one a cell.
const std::array<std::string, NUMTERR + 1>& TerrainGlyphs() {
    static const std::array<std::string, NUMTERR + 1> glyphs = [] {
        std::array<std::string, NUMTERR + 1> g;
        g[0] = " ";
        for (int t = 1; t <= NUMTERR; ++t) g[(size_t)t] = std::string(1, TERRGFX[t - 1]);
        return g;
    }();
    return glyphs;
}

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

static bool KnownTerrain(int32_t terr) { return terr >= 1 && terr <= NUMTERR; }

std::string TerrainGlyph(int32_t terr) {
    return KnownTerrain(terr) ? std::string(1, TERRGFX[terr - 1]) : std::string(" ");
}

TermColor TerrainColor(int32_t terr) { return KnownTerrain(terr) ? TERRCOLOR[(size_t)terr] : TermColor{}; }

const std::array<TermColor, NUMBLASTCOLOR> BLASTCOLOR = {
    kRed, kLightRed, kLightRed, kLightMagenta, kYellow, kWhite, kLightRed, kYellow,
};

// ---------------------------------------------------------------------------
// Geometry and scrolling

int16_t ScreenX(int16_t x) { return (int16_t)(x - ORIGINX + ScreenZone[ZONE_MAP].X1); }
int16_t ScreenY(int16_t y) { return (int16_t)(y - ORIGINY + ScreenZone[ZONE_MAP].Y1); }
int16_t MapDisplayWidth() { return (int16_t)(ScreenZone[ZONE_MAP].X2 - ScreenZone[ZONE_MAP].X1 + 1); }
int16_t MapDisplayHeight() { return (int16_t)(ScreenZone[ZONE_MAP].Y2 - ScreenZone[ZONE_MAP].Y1 + 1); }

bool OnTheScreen(int16_t x, int16_t y) {
    const ZoneRect& z = ScreenZone[ZONE_MAP];
    const int16_t sx = ScreenX(x), sy = ScreenY(y);
    return sx >= z.X1 && sx <= z.X2 && sy >= z.Y1 && sy <= z.Y2;
}

bool OnTheScreen(Gear* gear) {
    if (!Valid(gear)) return false;
    return OnTheScreen((int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_X),
                       (int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_Y));
}

void RecenterDisplay(int16_t x, int16_t y) {
    const int16_t w = MapDisplayWidth(), h = MapDisplayHeight();
    int16_t ox = (int16_t)(x - w / 2), oy = (int16_t)(y - h / 2);
    if (ox > XMAX - w) ox = (int16_t)(XMAX + 1 - w);
    if (oy > YMAX - h) oy = (int16_t)(YMAX + 1 - h);
    ORIGINX = std::max<int16_t>(ox, 1);
    ORIGINY = std::max<int16_t>(oy, 1);
}

bool NeedsRecentering(int16_t x, int16_t y) {
    const int16_t w = MapDisplayWidth(), h = MapDisplayHeight();
    return (ScreenX(x) <= 3 && ORIGINX > 1) || (ScreenX(x) >= w - 3 && ORIGINX < XMAX + 1 - w) ||
           (ScreenY(y) <= 3 && ORIGINY > 1) || (ScreenY(y) >= h - 3 && ORIGINY < YMAX + 1 - h);
}

// ---------------------------------------------------------------------------
// Glyphs

void DrawMapImage(const std::string& glyph, int16_t x, int16_t y, const TermColor& color) {
    if (!OnTheScreen(x, y)) return;
    GotoXY(ScreenX(x), ScreenY(y));
    TextColor(color);
    TextBackground(BlackCell());
    Write(glyph);
}
void DrawMapImage(const std::string& glyph, int16_t x, int16_t y, UIColor color) {
    DrawMapImage(glyph, x, y, ColorOf(color));
}

// The background goes back to black after the reversed cell: the GDI
// window paints every empty cell in the background current at the repaint,
// and the key read after a marked tile repaints, so a mark on grass would
// turn every cleared zone green.
void DrawRvsImage(const std::string& glyph, int16_t x, int16_t y, const TermColor& color) {
    if (!OnTheScreen(x, y)) return;
    GotoXY(ScreenX(x), ScreenY(y));
    TextColor(UIColor::StdBlack);
    TextBackground(color);
    Write(glyph);
    TextBackground(BlackCell());
}
void DrawRvsImage(const std::string& glyph, int16_t x, int16_t y, UIColor color) {
    DrawRvsImage(glyph, x, y, ColorOf(color));
}

void PlotTerrainX(GameBoard* board, int16_t x, int16_t y, bool highlight) {
    if (board == nullptr || !OnTheMap(x, y) || !OnTheScreen(x, y)) return;
    if (TileSeen(board, x, y)) {
        const int16_t t = board->Map(x, y).Terr;
        // A terrain number from a damaged map shows as a blank cell.
        if (t < 1 || t > NUMTERR) {
            DrawMapImage(" ", x, y, UIColor::Black);
            return;
        }
        const std::string glyph = TerrainGlyph(t);
        const TermColor& c = TERRCOLOR[(size_t)t];
        if (highlight) DrawRvsImage(glyph, x, y, c);
        else DrawMapImage(glyph, x, y, c);
    } else if (highlight) {
        DrawRvsImage("?", x, y, UIColor::Blue);
    } else {
        DrawMapImage(" ", x, y, UIColor::Black);
    }
}

void PlotTerrain(GameBoard* board, int16_t x, int16_t y) { PlotTerrainX(board, x, y, false); }

UIColor TeamColor(GameBoard* board, Gear* gear) {
    if (board == nullptr || !Valid(gear)) return UIColor::NeutralGrey;
    if (!GearOperational(gear)) return UIColor::DarkGray;
    const int32_t team = TeamOf(gear);
    if (team == 1) return UIColor::PlayerBlue;
    if (AreEnemies(board, 1, team)) return UIColor::EnemyRed;
    if (AreAllies(board, 1, team)) return UIColor::AllyPurple;
    return UIColor::NeutralBrown;
}

namespace {

std::string MekGlyph(GameBoard* board, GearPtr gear) {
    if (gear->Scale < board->Scale - 3) return ",";
    if (gear->Scale < board->Scale) return "o";
    const std::string rogue = GearSAttValue(gear, "ROGUECHAR");
    if (!rogue.empty()) return rogue.substr(0, 1);
    if (TeamOf(gear) == 1 && NumActiveMasters(board, 1) == 1) return "@";
    const char initial = InitialGearName(gear);
    return initial == '\0' ? std::string(" ") : std::string(1, initial);
}

UIColor MekColor(GameBoard* board, GearPtr gear) {
    if (gear->G != GG_METATERRAIN) return TeamColor(board, gear);
    if (gear->S == GS_METACLOUD) return GearSAttValue(gear, "EFFECT").empty() ? UIColor::LightGray : UIColor::LightGreen;
    if (gear->S == GS_METAFIRE) return Random(3) == 2 ? UIColor::Yellow : UIColor::LightRed;
    return UIColor::Yellow;
}

}  // namespace

void DrawMekX(GameBoard* board, GearPtr gear, bool highlight) {
    if (board == nullptr || !Valid(gear) || !OnTheScreen(gear) || !OnTheMap(gear)) return;
    if (!DEBUG_CANSEEALL && !MekVisible(board, gear)) return;
    const int16_t x = (int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_X);
    const int16_t y = (int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_Y);
    std::string glyph;
    UIColor color;
    if (!IsMasterGear(gear) && gear->G != GG_METATERRAIN) {
        glyph = "-";
        color = UIColor::NeutralGrey;
    } else if (Destroyed(gear)) {
        glyph = "%";
        color = UIColor::NeutralGrey;
    } else {
        glyph = MekGlyph(board, gear);
        color = MekColor(board, gear);
    }
    DrawMapImage(glyph, x, y, highlight ? UIColor::StdWhite : color);
}

void DrawMek(GameBoard* board, GearPtr gear) { DrawMekX(board, gear, false); }

// ---------------------------------------------------------------------------
// Repaints

void RedrawTileX(GameBoard* board, int16_t x, int16_t y, bool highlight) {
    if (board == nullptr || !OnTheMap(x, y) || !OnTheScreen(x, y)) return;
    if (GearPtr blocker = FindVisibleBlockerAtSpot(board, x, y)) {
        DrawMekX(board, blocker, highlight);
        return;
    }
    if (board->Map(x, y).Visible) {
        if (GearPtr item = FindVisibleItemAtSpot(board, x, y)) {
            DrawMekX(board, item, highlight);
            return;
        }
    }
    PlotTerrainX(board, x, y, highlight);
}

void RedrawTile(GameBoard* board, int16_t x, int16_t y) { RedrawTileX(board, x, y, false); }

void RedrawTile(GameBoard* board, Gear* gear) {
    if (board == nullptr || !Valid(gear)) return;
    const Point p = GearCurrentLocation(gear);
    if (TeamOf(gear) == 1 && NeedsRecentering(p.X, p.Y)) {
        RecenterDisplay(p.X, p.Y);
        DisplayMap(board);
    } else {
        RedrawTile(board, p.X, p.Y);
    }
}

// The looker's marks: the primary mark centres the view as the cursor does;
// any other mark is drawn only where it needs no scrolling.  There is one
// height on the text map.
void IndicateTile(GameBoard* board, int16_t x, int16_t y, int16_t, bool primary) {
    if (primary) {
        IndicateTile(board, x, y);
        return;
    }
    if (board == nullptr || !OnTheMap(x, y) || NeedsRecentering(x, y)) return;
    RedrawTileX(board, x, y, true);
}

void IndicateTile(GameBoard* board, int16_t x, int16_t y) {
    if (board == nullptr || !OnTheMap(x, y)) return;
    if (NeedsRecentering(x, y)) {
        RecenterDisplay(x, y);
        DisplayMap(board);
    }
    RedrawTileX(board, x, y, true);
    GotoXY(ScreenX(x), ScreenY(y));
}

void IndicateTile(GameBoard* board, GearPtr gear) {
    if (board == nullptr || !Valid(gear) || !MekVisible(board, gear)) return;
    if (!OnTheScreen(gear) && TeamOf(gear) != 1) return;
    IndicateTile(board, (int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_X),
                 (int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_Y));
}

// The map view's mouse services and the marked tile of the graphical
// program, as the text programs answer them: the terminal has no pointer on
// the map, and a gear's tile is marked the one way there is.
void IndicateTile(GameBoard* board, GearPtr gear, bool) { IndicateTile(board, gear); }

Point MouseMapPos() { return Point{0, 0, 0}; }

bool IsMouseOnMap() { return false; }

void MouseAtTile(GameBoard*, int16_t, int16_t) {}

void DisplayMap(GameBoard* board) {
    if (board == nullptr) return;
    const int16_t w = MapDisplayWidth(), h = MapDisplayHeight();
    DrawMapBorder(ORIGINY > 1, ORIGINX <= XMAX - w, ORIGINY <= YMAX - h, ORIGINX > 1);
    // Every cell of the zone shows a tile of the view; tiles off the board
    // (never with a recentred view) are skipped as PlotTerrain skips them.
    // The cells are written here directly, as PlotTerrain writes them.
    const int16_t sx0 = ScreenZone[ZONE_MAP].X1, sy0 = ScreenZone[ZONE_MAP].Y1;
    const std::array<std::string, NUMTERR + 1>& glyphs = TerrainGlyphs();
    const TermColor black = BlackCell();
    const TermColor unseen = ColorOf(UIColor::Black);
    const bool seeAll = DEBUG_CANSEEALL;
    for (int16_t cx = 0; cx < w; ++cx) {
        const int16_t x = (int16_t)(ORIGINX + cx);
        if (x < 1 || x > XMAX) continue;
        for (int16_t cy = 0; cy < h; ++cy) {
            const int16_t y = (int16_t)(ORIGINY + cy);
            if (y < 1 || y > YMAX) continue;
            const Tile& tile = board->Map(x, y);
            const bool known = (seeAll || tile.Visible) && tile.Terr >= 1 && tile.Terr <= NUMTERR;
            GotoXY((int16_t)(sx0 + cx), (int16_t)(sy0 + cy));
            TextColor(known ? TERRCOLOR[(size_t)tile.Terr] : unseen);
            TextBackground(black);
            Write(glyphs[known ? (size_t)tile.Terr : 0]);
        }
    }
    // Items first, so that master gears on the same tile overwrite them.
    for (GearPtr g = board->Meks; g != nullptr; g = g->Next) {
        if (!Valid(g) || IsMasterGear(g) || !OnTheMap(g)) continue;
        const int16_t x = (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_X);
        const int16_t y = (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_Y);
        if (TileSeen(board, x, y)) DrawMek(board, g);
    }
    for (GearPtr g = board->Meks; g != nullptr; g = g->Next) {
        if (Valid(g) && IsMasterGear(g)) DrawMek(board, g);
    }
    UpdateShadowMap(board);
}

void UpdateCombatDisplay(GameBoard* board) {
    if (board == nullptr) return;
    CMessage(TimeString(board->ComTime), ZONE_CLOCK, UIColor::White);
}

// The gear the view follows on a full repaint: the first operational master
// gear of team 1 on the board.
GearPtr PlayerFocus(GameBoard* board) {
    for (GearPtr g = board->Meks; g != nullptr; g = g->Next) {
        if (Valid(g) && IsMasterGear(g) && TeamOf(g) == 1 && OnTheMap(g) && GearOperational(g)) return g;
    }
    return nullptr;
}

void GFCombatDisplay(GameBoard* board) {
    // The view keeps its origin from scene to scene; a scene whose hero
    // stands near an edge of that view, or outside it, is recentred on the
    // hero at its first repaint, as its first step would do it, rather than
    // showing an empty stretch of the board until then.
    if (board != nullptr) {
        if (GearPtr hero = PlayerFocus(board)) {
            const Point p = GearCurrentLocation(hero);
            if (NeedsRecentering(p.X, p.Y)) RecenterDisplay(p.X, p.Y);
        }
    }
    DisplayMap(board);
    UpdateCombatDisplay(board);
}

// The in-play screen of the text programs is the map and, for a board whose
// clock runs (0 or more), the clock.
void SDLCombatDisplay(GameBoard* board) {
    if (board == nullptr) return;
    DisplayMap(board);
    if (board->ComTime >= 0) UpdateCombatDisplay(board);
}

void FocusOnMek(GameBoard* board, Gear* mek) {
    if (board == nullptr || !Valid(mek)) return;
    const Point p = GearCurrentLocation(mek);
    RecenterDisplay(p.X, p.Y);
    DisplayMap(board);
}

// ---------------------------------------------------------------------------
// Attack animations

bool ProcessShotAnimation(GameBoard* board, GearPtr& anims, GearPtr shot) {
    const int32_t x1 = shot->Stat[1], y1 = shot->Stat[2], x2 = shot->Stat[4], y2 = shot->Stat[5];
    Point p = SolveLine(x1, y1, x2, y2, shot->V);
    RedrawTile(board, p.X, p.Y);
    shot->V = (int16_t)(shot->V + 1);
    p = SolveLine(x1, y1, x2, y2, shot->V);
    if (SKIPANIM && shot->V > 1) p = Point{(int16_t)x2, (int16_t)y2, 0};
    // A line that never meets its end tile still ends after its longest
    // distance, as the graphical shot does.
    const int32_t longest = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    if ((p.X == x2 && p.Y == y2) || shot->V > longest + 1) {
        // The target's own mark (drawn at once when skipping) goes with it.
        RedrawTile(board, (int16_t)x2, (int16_t)y2);
        RemoveGear(anims, shot);
        return false;
    }
    DrawMapImage("+", p.X, p.Y, UIColor::LightRed);
    if (SKIPANIM) DrawMapImage("+", (int16_t)x2, (int16_t)y2, UIColor::LightRed);
    return OnTheScreen(p.X, p.Y);
}

bool ProcessPointAnimation(GameBoard* board, GearPtr& anims, GearPtr point) {
    const int16_t x = point->Stat[1], y = point->Stat[2];
    if (point->V >= 3) {
        RedrawTile(board, x, y);
        RemoveGear(anims, point);
        return false;
    }
    std::string glyph = "*";
    TermColor color = ColorOf(UIColor::LightRed);
    switch (point->S) {
        case GS_ARMORDEFHIT: color = ColorOf(UIColor::DarkGray); break;
        case GS_PARRY: glyph = "!"; color = ColorOf(UIColor::DarkGray); break;
        case GS_DODGE: glyph = "-"; color = ColorOf(UIColor::DarkGray); break;
        case GS_BACKLASH: color = ColorOf(UIColor::Yellow); break;
        case GS_AREAATTACK: color = BLASTCOLOR[(size_t)Random(NUMBLASTCOLOR)]; break;
        default: break;
    }
    DrawMapImage(glyph, x, y, color);
    point->V = SKIPANIM ? 10 : (int16_t)(point->V + 1);
    return OnTheScreen(x, y);
}

void ProcessAnimations(GameBoard* board, GearPtr& anims) {
    while (anims != nullptr) {
        bool wait = false;
        GearPtr a = anims;
        while (a != nullptr) {
            GearPtr next = a->Next;
            if (a->S == GS_SHOT) wait = ProcessShotAnimation(board, anims, a) || wait;
            else if (a->S >= GS_DAMAGINGHIT && a->S <= GS_AREAATTACK) wait = ProcessPointAnimation(board, anims, a) || wait;
            else RemoveGear(anims, a);
            a = next;
        }
        TermPresent();
        if (FRAMEDELAY > 0 && wait) Delay(FRAMEDELAY);
    }
}

bool DisplayEffectAnimations(GameBoard* board, int16_t n) {
    const std::string head = "ANIM_" + std::to_string(n) + "_";
    GearPtr anims = nullptr;
    bool any = false;
    for (SAttPtr s = Attack_History; s != nullptr; s = s->Next) {
        if (!HeadMatchesString(head, s->Info)) continue;
        any = true;
        GearPtr a = NewGear(nullptr);
        const std::string value = RetrieveAString(s->Info);
        // The numbers run up to the first word that is none (a sprite name
        // may follow them); missing ones stay 0.
        const char* p = value.c_str();
        for (int i = 0; i <= NUMGEARSTATS; ++i) {
            char* end = nullptr;
            const long v = std::strtol(p, &end, 10);
            if (end == p || (*end != '\0' && *end != ' ')) break;
            if (i == 0) a->S = Clamp16(v);
            else a->Stat[i] = Clamp16(v);
            p = end;
        }
        AppendGear(anims, a);
    }
    if (any) ProcessAnimations(board, anims);
    return any;
}

// ---------------------------------------------------------------------------
// History and turn notice

void DisplayConsoleHistory(GameBoard* board) {
    MoreText(Console_History, -1, nullptr);
    GFCombatDisplay(board);
    RedrawConsole();
}

void BeginTurn(GameBoard* board, Gear* mek) {
    if (!Valid(mek)) return;
    SetupMemoDisplay();
    GameMsg("Begin " + PilotName(mek) + " turn", ZONE_MEMOTEXT, UIColor::InfoHiLight);
    EndOfGameMoreKey();
}

// The text programs draw no character panel beside the map: the panel of a
// tactics turn and the scene player's registration of it are for the
// graphical program only.
void InitMapDisplay(GameBoard*, Gear*) {}
void FinalizeMapDisplay() {}

void InitConMapModule() { LogModuleStart("conmap"); }
void FinishConMapModule() { LogModuleFinish("conmap"); }
