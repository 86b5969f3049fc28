// The art generator's parts and the lists it reads from the game data.
#pragma once
#include <string>
#include <vector>

namespace art {

// Wall style (1..16) of a terrain number, 0 for terrains that are not walls.
int WallStyleOfTerrain(int terrain);
std::string WallFileOfStyle(int style);

// What the data asks to be pictured.
struct DataLists {
    std::vector<std::string> jobs;                          // job names as written
    std::vector<std::pair<std::string, int>> designSprites; // SDL_SPRITE, mecha form
    std::vector<std::pair<std::string, int>> designPortraits;  // SDL_PORTRAIT, form
    std::vector<std::string> monsterSprites;                // SDL_SPRITE of monsters
};
DataLists ReadDataLists(const std::string& data);

void MakeMapArt(const std::string& img);
void MakeMetaTerrain(const std::string& img);
void MakeMapIndicators(const std::string& img);
void MakeGearArt(const std::string& img, const DataLists& lists);
void MakePortraits(const std::string& img, const DataLists& lists);
void MakePanelArt(const std::string& data);
void MakeSounds(const std::string& sound);

}  // namespace art
