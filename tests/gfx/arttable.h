// The table of every sprite sheet the front end loads: file, frame size,
// frame count and drawing convention.  Rows that depend on the data (jobs,
// designs' pictures, monsters' sprites) are read from a data folder, so a
// new job or design without sheets shows up as a missing file.
#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace arttest {

// C: drawn with colours (greys plus red, yellow and green shades, alpha);
// A: alpha, drawn without colours (no opaque pixel with R = G = 0);
// K: may turn translucent, RGB with the blue key (no alpha channel).
enum class Conv { C, A, K };

struct SheetRow {
    std::string file;  // relative to the data folder
    int w, h, frames;
    Conv conv;
};

inline std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

inline std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

inline std::string LowerCase(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Value of a "KEY <value>" line (key in any case), or empty.
inline std::string LineValue(const std::string& line, const std::string& key) {
    std::string t = Trimmed(line);
    if (LowerCase(t.substr(0, key.size())) != LowerCase(key) || t.size() <= key.size() || t[key.size()] != ' ')
        return "";
    size_t a = t.find('<'), b = t.find('>', a == std::string::npos ? 0 : a);
    return a == std::string::npos || b == std::string::npos ? "" : t.substr(a + 1, b - a - 1);
}

// The job names of the data: the NPC archetypes (whose copies carry their
// name as JOB) and the character creator's job list.
inline std::vector<std::string> DataJobs(const std::string& data) {
    std::vector<std::string> jobs;
    std::set<std::string> seen;
    auto add = [&](const std::string& j) {
        if (!j.empty() && seen.insert(LowerCase(j)).second) jobs.push_back(j);
    };
    for (const std::string& l : FileLines(data + "/Series/ANPCdefault.txt")) {
        std::string t = Trimmed(l);
        if (t.rfind("ARCH ", 0) == 0) add(Trimmed(t.substr(5)));
    }
    std::vector<std::string> list = FileLines(data + "/Series/RCJobs.txt");
    for (size_t i = 1; i < list.size(); ++i) {
        size_t b = list[i].find('<');
        if (b != std::string::npos) add(Trimmed(list[i].substr(0, b)));
    }
    return jobs;
}

inline std::vector<SheetRow> ArtTable(const std::string& data) {
    using C = Conv;
    std::vector<SheetRow> t = {
        {"Image/cursor.png", 8, 16, 1, C::A},
        {"Image/sys_boxborder.png", 8, 8, 10, C::A},
        {"Image/sys_boxbackdrop.png", 16, 16, 1, C::A},
        {"Image/cosplay_pointer.png", 16, 24, 1, C::K},
        {"Image/sys_logo.png", 500, 218, 1, C::A},
        {"Image/color_menu.png", 600, 456, 1, C::A},
        {"Image/color_menu_bits.png", 16, 24, 2, C::A},
        {"Image/color_menu_swatch.png", 16, 24, 1, C::C},
        {"Image/big_terrain.png", 64, 96, 42, C::K},
        {"Image/meta_terrain.png", 64, 96, 15, C::A},
        {"Image/iso_64b.png", 64, 64, 5, C::A},
        {"Image/target64.png", 64, 64, 3, C::A},
        {"Image/default_items.png", 64, 64, 6, C::A},
        {"Image/pointanimation.png", 64, 64, 70, C::A},
        {"Image/blast64.png", 64, 64, 10, C::A},
        {"Image/nodamage64.png", 64, 64, 10, C::A},
        {"Image/misc_parry.png", 64, 64, 5, C::A},
        {"Image/misc_miss.png", 64, 64, 5, C::A},
        {"Image/terrain_water1.png", 64, 64, 24, C::A},
        {"Image/terrain_water2.png", 64, 64, 24, C::A},
        {"Image/wall_cap.png", 64, 96, 15, C::K},
        {"Image/off_map.png", 16, 16, 6, C::A},
        {"Image/terrain_door.png", 64, 64, 4, C::A},
        {"Image/minimap.png", 3, 3, 52, C::A},
        {"Image/modules.png", 16, 16, 188, C::A},
        {"Image/sys_altimeter.png", 26, 48, 9, C::A},
        {"Image/sys_speedometer.png", 26, 48, 10, C::A},
        {"Image/statusfx.png", 10, 12, 50, C::A},
        {"Image/otherfx.png", 10, 12, 14, C::A},
        {"Image/interact.png", 4, 16, 14, C::A},
        {"Image/backdrops.png", 100, 150, 1, C::A},
        {"Image/por_x_silhouette.png", 100, 150, 1, C::C},
        {"Image/mecha_noimage.png", 160, 160, 1, C::A},
        {"Image/scene_default.png", 250, 150, 1, C::A},
        {"Image/cha_pilot.png", 64, 64, 8, C::C},
        {"Image/cha_m_citizen.png", 64, 64, 8, C::C},
        {"Image/cha_f_citizen.png", 64, 64, 8, C::C},
        {"Image/monster_drone.png", 64, 64, 8, C::C},
        {"Image.vovadiru/cursor_focus.png", 64, 64, 1, C::A},
        {"Image.vovadiru/cursor_select.png", 64, 64, 1, C::A},
        {"Image.vovadiru/cursor_highlight.png", 64, 64, 1, C::A},
    };
    for (const char* w : {"earth", "rustysteel", "stone", "industrial", "residential", "wood", "default", "fortress"})
        t.push_back({std::string("Image/wall_") + w + ".png", 64, 96, 16, C::K});
    for (const char* w : {"hospital", "gold", "commercial", "stainless", "neon", "restaurant", "garage", "organic"})
        t.push_back({std::string("Image/wall_") + w + ".png", 64, 64, 16, C::K});
    for (int n = 1; n <= 3; ++n) t.push_back({"Image/hill_" + std::to_string(n) + ".png", 64, 96, 16, C::K});
    // The default sheet of each mecha form, and one more of every prefix.
    for (const char* f : {"btr_buruburu", "zoa_scylla", "ghu_ultari", "ara_kojedo", "aer_wraith", "orn_wasp", "ger_harpy",
                          "aer_bluebird", "gca_rover", "btr_sentinel", "zoa_lynx", "ghu_rampart", "ara_weaver",
                          "aer_falcon", "orn_heron", "ger_kite", "hov_skimmer", "gca_jackal"})
        t.push_back({std::string("Image/") + f + ".png", 64, 64, 8, C::C});
    for (const std::string& job : DataJobs(data))
        for (const char* head : {"cha_m_", "cha_f_"}) t.push_back({std::string("Image/") + head + LowerCase(job) + ".png", 64, 64, 8, C::C});
    // Designs name their map sheet and their picture.
    std::error_code ec;
    std::vector<std::string> designs;
    for (const auto& e : std::filesystem::directory_iterator(data + "/Design", ec))
        if (e.path().extension() == ".txt") designs.push_back(e.path().string());
    std::sort(designs.begin(), designs.end());
    for (const std::string& d : designs)
        for (const std::string& l : FileLines(d)) {
            std::string v = LineValue(l, "SDL_SPRITE");
            if (!v.empty()) t.push_back({"Image/" + v, 64, 64, 8, C::C});
            // A transformable design's sheet of each form.
            const std::string line = Trimmed(l);
            if (line.rfind("TRANSFORM_SDL_SPRITE_", 0) == 0) {
                v = LineValue(l, line.substr(0, line.find(' ')));
                if (!v.empty()) t.push_back({"Image/" + v, 64, 64, 8, C::C});
            }
            v = LineValue(l, "SDL_PORTRAIT");
            if (!v.empty()) t.push_back({"Image/" + v, 160, 160, 1, C::C});
        }
    for (const std::string& l : FileLines(data + "/Series/WMONdefault.txt")) {
        std::string v = LineValue(l, "SDL_SPRITE");
        if (!v.empty()) t.push_back({"Image/" + v, 64, 64, 8, C::C});
    }
    // Portraits: every file of the catalogue.
    std::vector<std::string> portraits;
    for (const auto& e : std::filesystem::directory_iterator(data + "/Image", ec)) {
        std::string n = e.path().filename().string();
        if (n.rfind("por_", 0) == 0 && n != "por_x_silhouette.png") portraits.push_back(n);
    }
    std::sort(portraits.begin(), portraits.end());
    for (const std::string& p : portraits) t.push_back({"Image/" + p, 100, 150, 1, C::C});
    return t;
}

}  // namespace arttest
