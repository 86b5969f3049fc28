// Saves the map sample of the generated art as map-sample.png in the
// folder; answers how many pictures were saved.  Needs the game window open.
#pragma once
#include <string>

int SaveArtSamples(const std::string& folder);
// Draws the map view of a sample board with the shipped art (not presented).
void DrawBoardMapSample();
