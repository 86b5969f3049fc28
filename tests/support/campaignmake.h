// Campaigns for tests and benchmarks: an adventure of numbered, named scenes,
// the board of one of them with the player's side on it, stored maps of
// other scenes, and as many filler gears as asked for.  Every gear gets a
// GUID from a counter, so a written campaign is the same on every run.  The
// kind modules must be started (the characters are initialised by kind).
#pragma once
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"

namespace hvtest {

struct CampaignShape {
    int16_t Scenes = 3;          // scenes 1..Scenes, named "Scene 1" ...
    int16_t BoardScene = 2;      // the board plays this scene (0: none)
    bool Lancemate = true;       // a lancemate beside the player character
    int16_t StoredMaps = 2;      // maps of "Scene 1", "Scene 3", ... (wrapping)
    int32_t FillerGears = 0;     // items carried by scene 1, in crates of 50
    int16_t AdventureSubtype = 1;
    bool NoisyMaps = false;      // every tile its own terrain (long map records)
    // The characters get no position or team (with no lancemate, every gear
    // then holds at most one numeric attribute, whose order the saved-gear
    // reader cannot change: it reverses a gear's attributes).
    bool OneAttributeEach = false;
};

// Gives every gear of the list and below a GUID from the counter.
inline void NumberCampaignGuids(GearPtr list, uint32_t& next) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        g->GUID = PlatformGuid{};
        g->GUID.Data1 = next;
        g->GUID.Data2 = static_cast<uint16_t>(next * 7u);
        g->GUID.Data4[7] = static_cast<uint8_t>(next);
        ++next;
        NumberCampaignGuids(g->InvCom, next);
        NumberCampaignGuids(g->SubCom, next);
    }
}

// A gear of the kind initialised as the game makes it, then given S and V.
inline GearPtr MakeCampaignGear(GearPtr parent, int16_t kind, int16_t s, int16_t v) {
    GearPtr g = NewGear(parent);
    g->G = kind;
    g->S = s;
    g->V = v;
    InitGear(g);
    g->S = s;
    g->V = v;
    return g;
}

inline GearPtr AddCharacterBody(GearPtr pc) {
    InsertSubCom(pc, MakeCampaignGear(pc, GG_MODULE, GS_HEAD, 2));
    InsertSubCom(pc, MakeCampaignGear(pc, GG_MODULE, GS_BODY, 4));
    return pc;
}

// A character with a head and a body (alive), named, of the character type,
// placed at 5, 7 on its team unless told otherwise.
inline GearPtr MakeCampaignCharacter(const std::string& name, int16_t charType, int32_t team, bool placed = true) {
    GearPtr pc = MakeCampaignGear(nullptr, GG_CHARACTER, 0, 0);
    for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = 10;
    SetSAtt(pc->SA, "NAME <" + name + ">");
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, charType);
    if (!placed) return AddCharacterBody(pc);
    SetNAtt(pc->NA, NAG_LOCATION, NAS_X, 5);
    SetNAtt(pc->NA, NAG_LOCATION, NAS_Y, 7);
    SetNAtt(pc->NA, NAG_LOCATION, NAS_TEAM, team);
    return AddCharacterBody(pc);
}

// The player's forces between two scenes, as the scene player takes them:
// no positions or teams.  The player character "Ann", then (when asked) the
// lancemate "Bo", the mecha given (it is told to name Ann as its pilot) and
// items "Item 1" ... in that order.
struct ForcesShape {
    bool Lancemate = true;
    GearPtr Mecha = nullptr;  // taken over by the list
    int16_t Items = 1;
};
inline GearPtr MakeCampaignForces(const ForcesShape& shape = ForcesShape()) {
    GearPtr forces = MakeCampaignCharacter("Ann", NAV_CTPRIMARY, NAV_DEFPLAYERTEAM, false);
    if (shape.Lancemate) AppendGear(forces, MakeCampaignCharacter("Bo", NAV_CTLANCEMATE, NAV_LANCEMATETEAM, false));
    if (shape.Mecha != nullptr) {
        SetSAtt(shape.Mecha->SA, "PILOT <Ann>");
        AppendGear(forces, shape.Mecha);
    }
    for (int16_t i = 1; i <= shape.Items; ++i) {
        GearPtr item = MakeCampaignGear(nullptr, GG_SWAG, 0, 1);
        SetSAtt(item->SA, "NAME <Item " + std::to_string(i) + ">");
        AppendGear(forces, item);
    }
    return forces;
}

// A map with terrain and a seen corner that depend on the seed: blocks of
// ten tiles of one terrain, or (noisy) a terrain drawn for every tile.
inline void PatternMap(Location& map, uint32_t seed, bool noisy = false) {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            if (noisy) {
                seed = seed * 1103515245u + 12345u;
                map(x, y).Terr = static_cast<int16_t>(1 + (seed >> 16) % NUMTERR);
            } else {
                map(x, y).Terr = static_cast<int16_t>(1 + (static_cast<uint32_t>((x - 1) / 10 + (y - 1) / 10) + seed) % 5u);
            }
            map(x, y).Visible = x + y < 20;
        }
    }
}

inline Campaign* BuildCampaign(const CampaignShape& shape = CampaignShape()) {
    Campaign* camp = NewCampaign();
    GearPtr adv = MakeCampaignGear(nullptr, GG_ADVENTURE, shape.AdventureSubtype, 0);
    SetSAtt(adv->SA, "NAME <Test Adventure>");
    camp->Source = adv;
    GearPtr boardScene = nullptr;
    for (int16_t s = 1; s <= shape.Scenes; ++s) {
        GearPtr scene = MakeCampaignGear(adv, GG_SCENE, s, 0);
        SetSAtt(scene->SA, "NAME <Scene " + std::to_string(s) + ">");
        SetSAtt(scene->SA, "TYPE <TOWN>");
        InsertSubCom(adv, scene);
        InsertSubCom(scene, MakeCampaignGear(scene, GG_TEAM, 1, 0));
        if (s == shape.BoardScene) boardScene = scene;
    }
    GearPtr first = adv->SubCom;
    for (int32_t made = 0; first != nullptr && made < shape.FillerGears;) {
        GearPtr crate = MakeCampaignGear(first, GG_SWAG, 0, 1);
        InsertInvCom(first, crate);
        SetSAtt(crate->SA, "NAME <Crate " + std::to_string(made) + ">");
        ++made;
        for (int i = 0; i < 49 && made < shape.FillerGears; ++i, ++made) {
            GearPtr item = MakeCampaignGear(crate, GG_SWAG, 0, 1);
            SetSAtt(item->SA, "NAME <Item " + std::to_string(made) + ">");
            SetNAtt(item->NA, NAG_LOCATION, NAS_X, static_cast<int32_t>(1 + made % 50));
            InsertInvCom(crate, item);
        }
    }

    GameBoard* gb = NewMap();
    camp->GB = gb;
    gb->ComTime = 3661;
    camp->ComTime = gb->ComTime;
    gb->Scale = 0;
    PatternMap(gb->Map, 7, shape.NoisyMaps);
    gb->Scene = boardScene;
    AppendGear(gb->Meks, MakeCampaignCharacter("Ann", NAV_CTPRIMARY, NAV_DEFPLAYERTEAM, !shape.OneAttributeEach));
    if (shape.Lancemate) AppendGear(gb->Meks, MakeCampaignCharacter("Bo", NAV_CTLANCEMATE, NAV_LANCEMATETEAM, !shape.OneAttributeEach));
    for (int16_t i = 0; i < shape.StoredMaps; ++i) {
        FrozenLocationPtr fl = CreateFrozenLocation(camp->Maps);
        const int16_t s = shape.Scenes > 0 ? static_cast<int16_t>(1 + (2 * i) % shape.Scenes) : 1;
        fl->Name = "Scene " + std::to_string(s) + (i >= shape.Scenes ? " " + std::to_string(i) : "");
        PatternMap(fl->Map, 100u + static_cast<uint32_t>(i), shape.NoisyMaps);
    }
    uint32_t next = 1;
    NumberCampaignGuids(camp->Source, next);
    NumberCampaignGuids(gb->Meks, next);
    return camp;
}

}  // namespace hvtest
