// The shipped art and sound on a copy of the data: the graphics start-up
// and the information panels' start report nothing missing and no sound
// that cannot be decoded; every name of the default sound list is there and
// decodes; every sound lasts 0.05 to 3 seconds, is audible and not clipped;
// the list has a key for each event alone, with each kind word and with
// each subkind word.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/gears_base.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlmap.h"
#include "tests/gfx/arttable.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

class ShippedArt : public ::testing::Test {
protected:
    void SetUp() override { hvtest::ResetDataCopy(); }
    void TearDown() override {
        FinishSdlMapModule();
        gfxtest::CloseGraphics();
    }
};

// Key and value of each line of Sound/sound.txt after its header.
std::vector<std::pair<std::string, std::string>> SoundList() {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> lines = arttest::FileLines("Sound/sound.txt");
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string t = arttest::Trimmed(lines[i]);
        size_t sp = t.find(' '), a = t.find('<'), b = t.find('>');
        if (sp == std::string::npos || a == std::string::npos || b == std::string::npos) continue;
        out.emplace_back(t.substr(0, sp), t.substr(a + 1, b - a - 1));
    }
    return out;
}

struct Pcm {
    int rate = 0, bits = 0, channels = 0;
    std::vector<int16_t> samples;
};

bool ReadWav(const std::string& path, Pcm& w) {
    std::string b = hvtest::ReadFile(path);
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    auto u16 = [&](size_t at) { return int(uint8_t(b[at])) | (int(uint8_t(b[at + 1])) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16); };
    size_t at = 12;
    bool fmt = false;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t len = u32(at + 4);
        if (id == "fmt ") {
            if (u16(at + 8) != 1) return false;  // PCM only
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            w.bits = u16(at + 22);
            fmt = true;
        } else if (id == "data" && fmt && w.bits == 16) {
            size_t n = std::min<size_t>(len, b.size() - at - 8) / 2;
            w.samples.resize(n);
            std::memcpy(w.samples.data(), b.data() + at + 8, n * 2);
            return true;
        }
        at += 8 + len + (len & 1);
    }
    return false;
}

}  // namespace

TEST_F(ShippedArt, GraphicsStartUpFindsEverythingAndDecodesEverySound) {
    {
        hvtest::LogCapture log;
        gfxtest::StartGraphics();
        InitSdlMapModule();  // the map view's sprites, after the graphics module
        // The information panels' sheets and the portrait catalogue too.
        InitSdlInfoModule();
        EXPECT_GT(NumSAtts(MASTER_PORTRAIT_LIST), 0) << "no portraits listed";
        FinishSdlInfoModule();
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("is not found."), std::string::npos) << line;
            EXPECT_EQ(line.find("SDL_mixer error"), std::string::npos) << line;
        }
    }
    // Every file of the folder that the sound loader decodes (all but .txt
    // and .bak), and every name the default list gives, decodes.
    std::error_code ec;
    int decoded = 0;
    for (const auto& e : std::filesystem::directory_iterator("Sound", ec)) {
        std::string n = e.path().filename().string();
        if (n.size() >= 4 && (n.substr(n.size() - 4) == ".txt" || n.substr(n.size() - 4) == ".bak")) continue;
        Mix_Chunk* c = Mix_LoadWAV(("Sound/" + n).c_str());
        EXPECT_NE(c, nullptr) << n << ": " << Mix_GetError();
        if (c != nullptr) Mix_FreeChunk(c), ++decoded;
    }
    EXPECT_GE(decoded, 10);
    for (const auto& [key, file] : SoundList()) {
        EXPECT_TRUE(std::filesystem::exists("Sound/" + file)) << key << " names " << file;
    }
}

TEST_F(ShippedArt, EverySoundIsShortAudibleAndNotClipped) {
    std::error_code ec;
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("Sound", ec)) {
        if (e.path().extension() != ".wav") continue;
        SCOPED_TRACE(e.path().filename().string());
        Pcm w;
        ASSERT_TRUE(ReadWav(e.path().string(), w));
        EXPECT_EQ(w.rate, 22050);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GE(w.channels, 1);
        const double seconds = double(w.samples.size()) / w.channels / w.rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 3.0);
        int peak = 0, railed = 0;
        for (int16_t s : w.samples) {
            peak = std::max(peak, std::abs(int(s)));
            railed += s >= 32767 || s <= -32767;
        }
        EXPECT_GT(peak, 3000) << "silent";
        EXPECT_EQ(railed, 0) << "clipped";
        ++n;
    }
    EXPECT_GE(n, 10);
}

TEST_F(ShippedArt, SoundListNamesEveryEventKindAndSubkind) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"Mecha", {}},
        {"Module", {"Body", "Head", "Arm", "Leg", "Wing", "Tail", "Turret", "Storage", "Conversion"}},
        {"Char", {}},
        {"Cockpit", {}},
        {"Weapon", {"Melee", "EMelee", "Ballistic", "BeamGun", "Missile", "Grenade"}},
        {"Ammo", {"Melee", "EMelee", "Ballistic", "BeamGun", "Missile", "Grenade"}},
        {"MoveSys", {}}, {"Holder", {}}, {"Sensor", {}}, {"Support", {}}, {"Shield", {}}, {"ExArmor", {}},
        {"Swag", {}}, {"Prop", {}}, {"Electronics", {}}, {"Usable", {}}, {"RepairFuel", {}}, {"Consumable", {}},
        {"Modifier", {}}, {"WeaponAddOn", {}},
    };
    std::set<std::string> keys;
    for (const auto& [key, file] : SoundList()) keys.insert(key);
    for (const char* ev : {"Fire", "Destroyed", "AmmoExplosion"}) {
        const std::string head = std::string("DefaultSE_") + ev;
        EXPECT_TRUE(keys.count(head)) << head;
        for (const auto& [kind, subs] : kinds) {
            EXPECT_TRUE(keys.count(head + "_" + kind)) << head << "_" << kind;
            for (const std::string& sub : subs) EXPECT_TRUE(keys.count(head + "_" + kind + "_" + sub)) << kind << sub;
        }
    }
    // Weapon kinds, blasts and destroyed mecha, parts and people sound apart.
    const auto list = SoundList();
    std::map<std::string, std::string> v(list.begin(), list.end());
    std::set<std::string> fire;
    for (const char* s : {"Melee", "EMelee", "Ballistic", "BeamGun", "Missile", "Grenade"})
        fire.insert(v["DefaultSE_Fire_Weapon_" + std::string(s)]);
    EXPECT_EQ(fire.size(), 6u);
    std::set<std::string> gone = {v["DefaultSE_Destroyed_Mecha"], v["DefaultSE_Destroyed_Module"],
                                  v["DefaultSE_Destroyed_Char"], v["DefaultSE_AmmoExplosion"]};
    EXPECT_EQ(gone.size(), 4u);
}

// Every sprite row of the art table is found by the sprite cache, and every
// sound the default list names plays; neither logs its not-found line.
// (The chip viewer's cursors live beside Image/, outside the cache's folder;
// the sheet test checks those.)
TEST_F(ShippedArt, EverySheetIsFoundByTheCacheAndEverySoundPlays) {
    gfxtest::StartGraphics();
    hvtest::LogCapture log;
    int confirmed = 0;
    for (const arttest::SheetRow& row : arttest::ArtTable(".")) {
        if (row.file.rfind("Image/", 0) != 0) continue;
        const SpriteRef ref = ConfirmSprite(row.file.substr(6), "", (int16_t)row.w, (int16_t)row.h);
        EXPECT_NE(SpriteEntry(ref), nullptr) << row.file;
        ++confirmed;
    }
    EXPECT_GE(confirmed, 100);
    int played = 0;
    for (const auto& [key, file] : SoundList()) {
        PlaySoundEffect_Direct(file);
        ++played;
    }
    EXPECT_GE(played, 10);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("is not found."), std::string::npos) << line;
        EXPECT_EQ(line.find("was not found."), std::string::npos) << line;
    }
    CleanSpriteList();
}
