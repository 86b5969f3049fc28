// Pictures game logic asks the front end for by file name: a sheet of
// frames from Image\, recoloured by a colour-scheme string, drawn frame by
// frame into a zone.  The front end keeps one cached picture per file name
// and colour scheme; a caller holds a SpriteRef, which the cache checks on
// every use, so a reference kept across a clean of the cache never reaches
// a freed picture (it draws nothing instead).
#pragma once
#include <cstdint>
#include <string>

#include "ui/types.h"
#include "ui/zones.h"

struct SensibleSprite;  // a cached picture; owned by the front end's cache

// A reference to a cached picture.  Entry and Serial together name one
// cache entry; once that entry is freed the reference is stale for good.
struct SpriteRef {
    SensibleSprite* Entry = nullptr;
    uint64_t Serial = 0;
};

// The cached picture of the file in this colour scheme (empty: no
// recolouring), made on first request; every request sets its frame size.
SpriteRef ConfirmSprite(const std::string& name, const std::string& color, int16_t w, int16_t h);
// Draws one frame with its top-left corner at the zone's top-left corner;
// nothing for a stale reference or a picture without a file.
void DrawSprite(SpriteRef spr, UIZone zone, int16_t frame);
// Frees every recoloured picture and every picture whose file was missing
// (those are searched for again on their next request).
void CleanSpriteList();
