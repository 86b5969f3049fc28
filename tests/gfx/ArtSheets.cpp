// The generated sprite sheets: each one of the table loads with SDL_image,
// holds its frames, and follows the drawing convention its loader relies
// on (recoloured sheets use only greys and the three swap hues; plain
// alpha sheets have no opaque pixel that the loader would drop as blue;
// translucent sheets carry no alpha channel).  Portraits leave every kind
// of character a candidate.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "tests/gfx/arttable.h"
#include "tests/support/sandbox.h"

namespace {

using arttest::Conv;
using arttest::SheetRow;

struct Loaded {
    SDL_Surface* s = nullptr;
    ~Loaded() {
        if (s != nullptr) SDL_FreeSurface(s);
    }
};

// Hue in sixths of a turn (0 red, 1 yellow, 2 green) and saturation, as the
// recolouring computes them.
void HueSat(int R, int G, int B, double& h, double& s) {
    double r = R / 255.0, g = G / 255.0, b = B / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    h = 0;
    if (d > 0) {
        if (mx == r) h = std::fmod((g - b) / d + 6, 6);
        else if (mx == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
    }
    s = mx > 0 ? d / mx : 0;
}

// The first pixel that breaks the row's convention, as text; empty if none.
std::string ConventionFault(const SheetRow& row, SDL_Surface* loaded) {
    const bool hasAlpha = loaded->format->Amask != 0;
    if (row.conv == Conv::K) return hasAlpha ? "keyed sheet has an alpha channel" : "";
    if (!hasAlpha) return "sheet has no alpha channel";
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    std::string fault;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && fault.empty(); ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (p[3] == 0) continue;
            std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
            if (row.conv == Conv::A) {
                if (p[3] == 255 && p[0] == 0 && p[1] == 0) fault = "opaque pixel with R = G = 0" + at;
            } else {
                // Every coloured pixel lies on a key ramp (pure red, yellow
                // or green shades), so each recolouring treats it alike.
                double h, sat;
                HueSat(p[0], p[1], p[2], h, sat);
                const bool ramp = p[2] == 0 && (p[1] == 0 || p[0] == 0 || p[0] == p[1]);
                if (sat >= 0.5 && !ramp)
                    fault = "saturated pixel off the key ramps (hue " + std::to_string(h) + ")" + at;
            }
            if (!fault.empty()) break;
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return fault;
}

class ArtSheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    std::string data = hvtest::SourceDataDir();
};

}  // namespace

TEST_F(ArtSheets, EverySheetLoadsHoldsItsFramesAndKeepsItsConvention) {
    const std::vector<SheetRow> table = arttest::ArtTable(data);
    ASSERT_GT(table.size(), 100u);
    for (const SheetRow& row : table) {
        SCOPED_TRACE(row.file);
        Loaded img;
        img.s = IMG_Load((data + "/" + row.file).c_str());
        ASSERT_NE(img.s, nullptr) << IMG_GetError();
        EXPECT_EQ(img.s->w % row.w, 0);
        EXPECT_EQ(img.s->h % row.h, 0);
        const int cols = img.s->w / row.w, rows = img.s->h / row.h;
        EXPECT_GE(cols * rows, row.frames);
        EXPECT_EQ(ConventionFault(row, img.s), "");
    }
}

TEST_F(ArtSheets, EveryJobOfTheDataHasAMaleAndAFemaleSheet) {
    const std::vector<std::string> jobs = arttest::DataJobs(data);
    ASSERT_FALSE(jobs.empty());
    for (const std::string& job : jobs)
        for (const char* head : {"cha_m_", "cha_f_"}) {
            // The name keeps the job's blanks, in lower case.
            const std::string file = data + "/Image/" + head + arttest::LowerCase(job) + ".png";
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }
    // A job added to the data without sheets is noticed.
    hvtest::ResetDataCopy();
    std::string list = hvtest::ReadFile("Series/ANPCdefault.txt");
    hvtest::WriteFile("Series/ANPCdefault.txt", list + "\nARCH Lamplighter\nName <Lamplighter>\n");
    bool missing = false;
    for (const SheetRow& row : arttest::ArtTable("."))
        if (!std::filesystem::exists(row.file)) missing = missing || row.file == "Image/cha_m_lamplighter.png";
    EXPECT_TRUE(missing);
}

TEST_F(ArtSheets, KeyedAndRecolouredSamplesReadAsTheirLoaderExpects) {
    // The swatch's colour area is red of value 200, the swap value.
    Loaded sw;
    sw.s = IMG_Load((data + "/Image/color_menu_swatch.png").c_str());
    ASSERT_NE(sw.s, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(sw.s, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<uint8_t*>(s->pixels) + 10 * s->pitch + 6 * 4;
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    SDL_FreeSurface(s);
    // A keyed sheet's empty corner is the blue key.
    Loaded wall;
    wall.s = IMG_Load((data + "/Image/wall_stone.png").c_str());
    ASSERT_NE(wall.s, nullptr);
    Uint32 corner = 0;
    std::memcpy(&corner, wall.s->pixels, wall.s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(corner, wall.s->format, &r, &g, &b);
    EXPECT_EQ((int(r) << 16) | (int(g) << 8) | b, 0x0000FF);
}

TEST_F(ArtSheets, PortraitsLeaveEveryKindOfCharacterACandidate) {
    // Bracket criteria: age (A not young, J not old, O old, Y young), looks
    // (A not unattractive, C charming, P not charming, U unattractive),
    // mecha (N without, Y with).
    auto fits = [](const std::string& name, int age, int looks, bool mecha) {
        size_t a = name.find('('), b = name.find(')', a == std::string::npos ? 0 : a);
        if (a == std::string::npos) return true;
        std::string c = name.substr(a + 1, (b == std::string::npos ? name.size() : b) - a - 1);
        if (c.size() < 3) return true;
        const char ag = c[0], lk = c[1], me = c[2];
        if ((ag == 'A' && age == 0) || (ag == 'J' && age == 2) || (ag == 'O' && age != 2) || (ag == 'Y' && age != 0))
            return false;
        if ((lk == 'A' && looks == 0) || (lk == 'C' && looks != 2) || (lk == 'P' && looks == 2) || (lk == 'U' && looks != 0))
            return false;
        return !((me == 'N' && mecha) || (me == 'Y' && !mecha));
    };
    std::map<char, std::vector<std::string>> byGender;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data + "/Image", ec)) {
        std::string n = e.path().filename().string();
        if (n.rfind("por_", 0) == 0 && n.size() > 6 && n[5] == '_' && n[4] != 'x') byGender[n[4]].push_back(n);
    }
    // Men and women find several faces in every class, so the people of
    // one place seldom share one.
    const std::map<char, int> least = {{'m', 3}, {'f', 3}, {'n', 1}};
    for (char g : {'m', 'f', 'n'}) {
        ASSERT_GE(byGender[g].size(), 2u) << g;
        int withCriteria = 0;
        for (const std::string& n : byGender[g]) withCriteria += n.find('(') != std::string::npos;
        EXPECT_GT(withCriteria, 0) << g;
        for (int age = 0; age < 3; ++age)
            for (int looks = 0; looks < 3; ++looks)
                for (bool mecha : {false, true}) {
                    int n = 0;
                    for (const std::string& p : byGender[g]) n += fits(p, age, looks, mecha);
                    EXPECT_GE(n, least.at(g)) << g << " age " << age << " looks " << looks << " mecha " << mecha;
                }
    }
}

// No two portraits of the catalogue show the same face: any two differ
// clearly in a good share of their pixels.
TEST_F(ArtSheets, EveryPortraitIsAFaceOfItsOwn) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> faces;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data + "/Image", ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("por_", 0) != 0) continue;
        Loaded img;
        img.s = IMG_Load(e.path().string().c_str());
        ASSERT_NE(img.s, nullptr) << n;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(img.s, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_EQ(s->w * s->h, 100 * 150) << n;
        std::vector<uint8_t> px(static_cast<size_t>(s->w * s->h * 4));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(px.data() + static_cast<size_t>(y * s->w * 4), static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w * 4));
        SDL_FreeSurface(s);
        faces.emplace_back(n, std::move(px));
    }
    ASSERT_GE(faces.size(), 30u);
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b) {
            const std::vector<uint8_t>&p = faces[a].second, &q = faces[b].second;
            int differ = 0;
            for (size_t i = 0; i < p.size(); i += 4) {
                int d = 0;
                for (size_t c = 0; c < 4; ++c) d = std::max(d, std::abs(int(p[i + c]) - int(q[i + c])));
                differ += d > 40;
            }
            EXPECT_GE(differ, 100 * 150 / 20) << faces[a].first << " and " << faces[b].first << " look alike";
        }
}

namespace {

// Whether the pixel (x, y) of frame f of a keyed sheet of W x H frames is
// drawn (not the blue key).
struct KeyedSheet {
    SDL_Surface* s = nullptr;
    int w = 64, h = 96;
    explicit KeyedSheet(const std::string& path, int H) : h(H) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw != nullptr) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        if (raw != nullptr) SDL_FreeSurface(raw);
    }
    ~KeyedSheet() {
        if (s != nullptr) SDL_FreeSurface(s);
    }
    bool Drawn(int f, double x, double y) const {
        int cols = s->w / w, px = (f % cols) * w + int(x), py = (f / cols) * h + int(y);
        const uint8_t* p = static_cast<uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        return !(p[0] == 0 && p[1] == 0 && p[2] == 255);
    }
};

// The map's projection inside a frame whose floor diamond has its top
// corner at (32, top): tile coordinates 0..32 on both axes, height z.
double FrameX(double X, double Y) { return 32 + (X - Y); }
double FrameY(double X, double Y, double z, int top) { return top + (X + Y) / 2 - z; }

}  // namespace

TEST_F(ArtSheets, WallPiecesReachTheTileBorderTowardsEveryWallNeighbour) {
    const char* styles[16] = {"earth",    "rustysteel", "stone",      "industrial", "residential", "wood",
                              "default",  "fortress",   "hospital",   "gold",       "commercial",  "stainless",
                              "neon",     "restaurant", "garage",     "organic"};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(styles[i]);
        const int H = i < 8 ? 96 : 64, top = H - 32;
        KeyedSheet sh(data + "/Image/wall_" + styles[i] + ".png", H);
        ASSERT_NE(sh.s, nullptr);
        // Along the middle of each arm at half height, from the tile centre
        // to the border: the arm of frame W1 + E4 (or N2 + S8) is drawn all
        // the way, so two neighbours' arms meet.
        for (double t = 0.5; t < 32; t += 1.0) {
            EXPECT_TRUE(sh.Drawn(5, FrameX(t, 16), FrameY(t, 16, 16, top))) << "east-west at " << t;
            EXPECT_TRUE(sh.Drawn(10, FrameX(16, t), FrameY(16, t, 16, top))) << "north-south at " << t;
        }
        // A lone piece stops short of the border.
        EXPECT_FALSE(sh.Drawn(0, FrameX(31, 16), FrameY(31, 16, 16, top)));
    }
}

TEST_F(ArtSheets, HillsKeepTheirHeightTowardsHillNeighbours) {
    for (int alt = 1; alt <= 3; ++alt) {
        SCOPED_TRACE(alt);
        KeyedSheet sh(data + "/Image/hill_" + std::to_string(alt) + ".png", 96);
        ASSERT_NE(sh.s, nullptr);
        const double z = 20.0 * alt - 3;  // just under the hill's top
        // Frame bits: west 1, north 2, east 4, south 8.
        EXPECT_TRUE(sh.Drawn(4, FrameX(31.5, 16), FrameY(31.5, 16, z, 64)));
        EXPECT_TRUE(sh.Drawn(1, FrameX(0.5, 16), FrameY(0.5, 16, z, 64)));
        EXPECT_TRUE(sh.Drawn(8, FrameX(16, 31.5), FrameY(16, 31.5, z, 64)));
        EXPECT_TRUE(sh.Drawn(2, FrameX(16, 0.5), FrameY(16, 0.5, z, 64)));
        // Without that neighbour the slope is down at the border: the hill
        // stands lower in the columns over the east and west borders.
        auto top = [&](int f, int x) {
            for (int y = 0; y < 96; ++y)
                if (sh.Drawn(f, x, y)) return y;
            return 96;
        };
        EXPECT_LT(top(4, 47), top(0, 47) - 4);
        EXPECT_LT(top(1, 16), top(0, 16) - 4);
    }
}
