// artgen: draws every picture and synthesises every sound the game loads,
// from fixed seeds, into <data>/Image, <data>/Image.vovadiru and
// <data>/Sound.  The build runs it; the output is not kept in the
// repository.
//
//   artgen <data folder> [stamp file]
//
// The job list, the designs' pictures and the monsters' sprites are read
// from the data, so a new job or design gets its sheets on the next build.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

// Reads the game's data folder to learn which pictures are needed, then runs the generators on it.
// main starts SDL, has ReadDataLists gather jobs, design sheets and monster sprites from the text
// files, and hands those lists to the gear and portrait makers; the map, panel and sound makers
// need only a path. The two wall functions chain from terrain number to style to file name, where
// style 0 stands for a terrain without an entry.
int WallStyleOfTerrain(int t) {
    static const std::map<int, int> styles = {{13, 5},  {15, 3},  {18, 9},  {23, 7},  {24, 10}, {27, 6},
                                              {29, 2},  {31, 1},  {32, 11}, {33, 8},  {34, 12}, {35, 4},
                                              {36, 13}, {37, 14}, {38, 15}, {42, 16}};
    auto it = styles.find(t);
    return it == styles.end() ? 0 : it->second;
}

// Terrain 13 has style 5 and so gives wall_residential.png. s is used as an index unchecked and
// must be 0 to 16; style 0 has an empty name, so callers should test for it first.
std::string WallFileOfStyle(int s) {
    static const char* names[17] = {"",           "earth",      "rustysteel", "stone",   "industrial", "residential",
                                    "wood",       "default",    "fortress",   "hospital", "gold",      "commercial",
                                    "stainless",  "neon",       "restaurant", "garage",   "organic"};
    return std::string("wall_") + names[s] + ".png";
}

namespace {

// A file that can't be opened gives an empty list, so its entries are simply absent. The carriage
// return is cut so files with Windows line ends parse the same elsewhere.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos ? "" : s.substr(i);
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 may be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value between < and > of a line whose first word is key (any case).
bool KeyValue(const std::string& line, const std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (Lower(t.substr(0, key.size())) != Lower(key)) return false;
    size_t a = t.find('<'), b = t.find('>', a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return false;
    value = t.substr(a + 1, b - a - 1);
    return true;
}

// The position in the table is the form number, the same 0 to 8 that TRANSFORM_GS_n values are
// checked against, so the order must not change.
int FormWord(const std::string& w) {
    static const char* forms[9] = {"battroid", "zoanoid", "groundhugger", "arachnoid", "aerofighter",
                                   "ornithoid", "gerwalk", "hoverfighter", "groundcar"};
    for (int i = 0; i < 9; ++i)
        if (Lower(w) == forms[i]) return i;
    return -1;
}

}  // namespace

DataLists ReadDataLists(const std::string& data) {
    DataLists d;
    std::set<std::string> seen;
    auto addJob = [&](const std::string& j) {
        // Duplicates are found without regard to case, and the first spelling met is the one kept,
        // in reading order.
        if (!j.empty() && seen.insert(Lower(j)).second) d.jobs.push_back(j);
    };
    for (const std::string& l : Lines(data + "/Series/ANPCdefault.txt")) {
        std::string t = Trim(l);
        if (t.rfind("ARCH ", 0) == 0) addJob(Trim(t.substr(5)));
    }
    // The character creator's job list: the text before the bracket of
    // every line after the first.
    std::vector<std::string> jobs = Lines(data + "/Series/RCJobs.txt");
    for (size_t i = 1; i < jobs.size(); ++i) {
        size_t b = jobs[i].find('<');
        if (b != std::string::npos) addJob(Trim(jobs[i].substr(0, b)));
    }
    std::error_code ec;
    std::vector<std::filesystem::path> designs;
    // With ec, a Design folder that can't be opened gives an empty range instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(data + "/Design", ec))
        if (e.path().extension() == ".txt") designs.push_back(e.path());
    // Directory order is unspecified; sorting gives the same list on each machine.
    std::sort(designs.begin(), designs.end());
    for (const auto& p : designs) {
        // Holds the latest form word met so far, so a sprite or portrait line takes the form named
        // above it. Before the first one, -1 becomes form 0.
        int form = -1;
        // A transformable design names a sheet for each of its forms
        // (TRANSFORM_SDL_SPRITE_n), drawn in that form (TRANSFORM_GS_n).
        std::map<std::string, int> formOf;
        std::vector<std::pair<std::string, std::string>> formSheets;
        for (const std::string& l : Lines(p.string())) {
            std::string t = Trim(l), v;
            size_t sp = t.find(' ');
            std::string word = t.substr(0, sp);
            int f = FormWord(word);
            if (f >= 0) form = f;
            if (KeyValue(t, "SDL_SPRITE ", v)) d.designSprites.emplace_back(v, std::max(form, 0));
            if (KeyValue(t, "SDL_PORTRAIT ", v)) d.designPortraits.emplace_back(v, std::max(form, 0));
            const std::string gs = "TRANSFORM_GS_", sheet = "TRANSFORM_SDL_SPRITE_";
            // The rest of the word after the prefix is the number that pairs a form with its
            // sheet, so a space is needed before the bracket. It is kept as text: 1 and 01 would
            // not match.
            if (Lower(word).rfind(Lower(gs), 0) == 0 && KeyValue(t, word, v)) formOf[word.substr(gs.size())] = std::atoi(v.c_str());
            if (Lower(word).rfind(Lower(sheet), 0) == 0 && KeyValue(t, word, v)) formSheets.emplace_back(word.substr(sheet.size()), v);
        }
        // Paired only after the whole file is read, since a sheet may be named before its form.
        // TRANSFORM_GS_1 <6> with TRANSFORM_SDL_SPRITE_1 <x.png> gives x.png in form 6; a missing
        // or out-of-range form falls back to the last form word.
        for (const auto& [n, file] : formSheets) {
            auto it = formOf.find(n);
            const int f = it != formOf.end() && it->second >= 0 && it->second <= 8 ? it->second : std::max(form, 0);
            d.designSprites.emplace_back(file, f);
        }
    }
    for (const std::string& l : Lines(data + "/Series/WMONdefault.txt")) {
        std::string v;
        // Only names starting with monster_ are listed; other sprites named in this file are
        // passed over.
        if (KeyValue(l, "SDL_SPRITE", v) && v.rfind("monster_", 0) == 0) d.monsterSprites.push_back(v);
    }
    return d;
}

}  // namespace art

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen <data folder> [stamp file]\n");
        return 1;
    }
    const std::string data = argv[1];
    // Has to come before SDL starts; the dummy driver needs no display, as on a build machine.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    art::SetFontDir(data + "/Image");
    const art::DataLists lists = art::ReadDataLists(data);
    // getenv returns null for an unset variable, which must not reach the string constructor.
    const std::string only = std::getenv("ARTGEN_ONLY") ? std::getenv("ARTGEN_ONLY") : "";
    // A plain substring test, so ARTGEN_ONLY=map,sound runs those two parts and an unset or empty
    // value runs them all.
    auto want = [&](const char* part) { return only.empty() || only.find(part) != std::string::npos; };
    if (want("map")) art::MakeMapArt(data + "/Image");
    if (want("gear")) art::MakeGearArt(data + "/Image", lists);
    if (want("portrait")) art::MakePortraits(data + "/Image", lists);
    if (want("panel")) art::MakePanelArt(data);
    if (want("sound")) art::MakeSounds(data + "/Sound");
    // Written last, so a run that stops in a generator leaves no new stamp. A run limited by
    // ARTGEN_ONLY writes it too.
    if (argc > 2) {
        std::ofstream(argv[2]) << "art generated\n";
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
