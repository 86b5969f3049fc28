// The sprite cache: one texture per file name and colour scheme, made when
// first requested and kept until a clean, a removal or the module end.  An
// entry whose file is missing stays (without a texture), so the file is
// searched for once until the next clean.
//
// References handed out carry the entry's serial; the cache keeps the
// serials of its live entries by address, so checking a reference never
// reads the entry it names and a freed entry (even one whose address a new
// entry reuses) is never drawn.
#include <SDL_image.h>

#include <new>
#include <unordered_map>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlzones.h"
#include "platform/paths.h"

// Head of a singly linked list through NEXT, newest entry first. AddSprite puts each entry both
// here and in LIVE_SPRITES, and the two must stay in step: code that drops an entry unlinks it
// here and leaves the map to FreeSprite.
SensibleSprite* GAME_SPRITES = nullptr;
SpriteRef CURSOR_SPRITE;
SpriteRef INFOBOX_BORDER;
SpriteRef INFOBOX_BACKDROP;

namespace {

constexpr int16_t POISON_SIZE = -32767;
constexpr const char* IMAGE_DIRECTORY = "Image\\";

std::unordered_map<const SensibleSprite*, uint64_t> LIVE_SPRITES;
// Counts up with each AddSprite and is never set back, so if the entry with serial 5 is freed and
// a later one gets the same address with serial 6, a reference holding 5 no longer matches.
uint64_t NEXT_SERIAL = 1;
SpriteDrawHook DRAW_HOOK;

template <typename T>
T* AllBitsSet() {
    return reinterpret_cast<T*>(~uintptr_t{0});
}

// Names from data and saves may carry folders below the working directory,
// but never a root, a drive or a step up out of it.
bool IsRelativeImageName(const std::string& name) {
    // A NUL would end the path early once it is passed on as a C string, so the file opened would
    // not be the one checked here.
    if (name.find('\0') != std::string::npos || name.find(':') != std::string::npos) return false;
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
    size_t start = 0;
    // Walks the name part by part between separators of either kind. For "a/../b" the parts are
    // "a", then "..", which is refused, while "a..b" is a single part and passes. A part that runs
    // to the end sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

void WarnRefusedName(const std::string& name) {
    std::string shown = name;
    // Control characters, line breaks among them, become question marks so that the name cannot
    // break up the message.
    for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 32) ch = '?';
    }
    ErrorMessage_Fork("WARNING: AddSprite() refuses the file name \"" + shown + "\"");
}

// The native path of the file: the name as given, then in Image\.
bool FindSpriteFile(const std::string& name, std::string& found) {
    // The order matters: a file that matches the name as given hides one of the same name in the
    // image folder. When neither exists, found keeps its old value.
    for (const std::string& candidate : {NativePath(name), NativePath(IMAGE_DIRECTORY + name)}) {
        if (PlatformFileExists(candidate)) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// The surface the texture is made from, recoloured as the file's alpha
// channel, its colour string and its name ask; the loaded image is freed
// whenever a routine replaces it.
SDL_Surface* Treat(SDL_Surface* image, const std::string& path, const std::string& color, bool& alpha) {
    // Takes over the image: the caller gets back either the same surface or a new one and frees
    // only that. A null result means the recolouring failed and the image is already freed.
    SDL_Color rSwap{};
    SDL_Color ySwap{};
    SDL_Color gSwap{};
    if (!color.empty()) {
        // Each GenerateColor call works on the same string by reference, so the order of the three
        // calls decides which numbers become the red, the yellow and the green swap. The copy
        // keeps the entry's own colour string, its search key, unchanged.
        std::string rest = color;
        GenerateColor(rest, rSwap);
        GenerateColor(rest, ySwap);
        GenerateColor(rest, gSwap);
    }
    alpha = image->format->Amask != 0;
    const bool neverSwap = path.find(".nsc.") != std::string::npos;
    SDL_Surface* result = image;
    if (alpha) {
        if (neverSwap) return image;
        // Without colours there is nothing to swap, but pixels with neither red nor green, which
        // means black and all pure blues, still become fully transparent.
        if (color.empty()) {
            result = MakeSwapBitmapBA(image);
        } else if (path.find(".psc.") != std::string::npos) {
            result = MakeSwapBitmapRYGA(image, rSwap, ySwap, gSwap);
        } else {
            result = MakeSwapBitmapHSVA(image, rSwap, ySwap, gSwap);
        }
    } else {
        // On a paletted image the key is an index, so it has to be looked up before
        // RedefinePalette replaces the colours; afterwards the nearest match to blue could be
        // another entry.
        SDL_SetColorKey(image, SDL_TRUE, SDL_MapRGB(image->format, 0, 0, 255));
        SDL_SetSurfaceRLE(image, 1);
        if (color.empty()) return image;
        if (USEADVANCEDCOLORING && image->format->palette != nullptr) {
            // Changes the palette in place and leaves the pixel indices alone, so it suits only
            // sheets whose indices follow the layout of the reference palette.
            RedefinePalette(image, rSwap, ySwap, gSwap);
            return image;
        }
        result = MakeSwapBitmap(image, rSwap, ySwap, gSwap);
    }
    if (result != image) SDL_FreeSurface(image);
    return result;
}

// Each early return leaves the entry without a texture, which AddSprite then reports. No renderer
// has the same effect, although the picture itself was read.
void LoadPicture(SensibleSprite* spr) {
    std::string path;
    if (!FindSpriteFile(spr->NAME, path)) return;
    SDL_Surface* image = IMG_Load(path.c_str());
    if (image == nullptr) return;
    bool alpha = false;
    SDL_Surface* treated = Treat(image, path, spr->COLOR, alpha);
    if (treated == nullptr) return;
    spr->ALPHA_BLENDING = alpha;
    if (GAME_RENDERER != nullptr) spr->IMG = SDL_CreateTextureFromSurface(GAME_RENDERER, treated);
    // The texture holds its own copy of the pixels, so the surface is no longer needed, whether or
    // not the texture could be made.
    SDL_FreeSurface(treated);
}

// Does not touch the list: the caller must have unlinked the entry, or be dropping the whole list,
// and must have read NEXT beforehand, because it is overwritten here. Leaving the map comes first,
// so SpriteEntry turns down old references from then on.
void FreeSprite(SensibleSprite* spr) {
    LIVE_SPRITES.erase(spr);
    if (spr->IMG != nullptr) {
        Trace_MemoryLeak("DisposeSpriteList() Dispose Img", spr->IMG);
        CheckAndNil_Pointer("DisposeSpriteList() Dispose Img", spr->IMG, true);
        SDL_DestroyTexture(spr->IMG);
    }
    Trace_MemoryLeak("DisposeSpriteList() Dispose", spr);
    CheckAndNil_Pointer("DisposeSpriteList() Dispose", spr, true);
    if (!spr->NAME.empty()) spr->NAME[0] = '@';
    if (!spr->COLOR.empty()) spr->COLOR[0] = '@';
    spr->W = POISON_SIZE;
    spr->H = POISON_SIZE;
    spr->ALPHA_BLENDING = false;
    spr->IMG = AllBitsSet<SDL_Texture>();
    spr->NEXT = AllBitsSet<SensibleSprite>();
    delete spr;
}

// An empty rectangle stands for no clipping; the result only goes into the draw record.
SDL_Rect CurrentClip() {
    SDL_Rect clip{0, 0, 0, 0};
    if (GAME_RENDERER != nullptr && SDL_RenderIsClipEnabled(GAME_RENDERER) == SDL_TRUE) {
        SDL_RenderGetClipRect(GAME_RENDERER, &clip);
    }
    return clip;
}

// One frame of a sheet: the frame's place in the grid of W x H cells, the
// lower half of the sheet for translucent alpha frames.
void DrawFrame(const SensibleSprite* spr, SDL_Texture* image, int16_t w, int16_t h, int16_t frame,
               const SDL_Rect& myDest, bool lowerHalf) {
    if (image == nullptr || w <= 0 || h <= 0 || frame < 0 || GAME_RENDERER == nullptr) return;
    int iw = 0;
    int ih = 0;
    if (SDL_QueryTexture(image, nullptr, nullptr, &iw, &ih) != 0 || iw <= 0) return;
    // A sheet narrower than one cell is drawn at its own width, which also keeps columns at 1 or
    // more for the divisions below. With a texture 200 wide and cells 64 wide there are 3 columns,
    // so frame 4 lies in column 1 of row 1, at x 64 and y h.
    int32_t fw = w;
    if (iw < fw) fw = iw;
    const int32_t columns = iw / fw;
    SDL_Rect src{(frame % columns) * fw, (frame / columns) * (int32_t)h, fw, h};
    if (lowerHalf) src.y += ih / 2;
    // Only the position of myDest counts. The size is that of the source frame, so nothing is
    // scaled.
    const SDL_Rect dest{myDest.x, myDest.y, fw, h};
    // The hook runs just before the frame is rendered and sees the values used for it, including
    // the alpha that DrawAlphaSprite sets for a moment. Sheet and Color are filled in only when
    // the frame comes from a cache entry.
    if (DRAW_HOOK) {
        SpriteDrawRecord record;
        if (spr != nullptr) {
            record.Sheet = spr->NAME;
            record.Color = spr->COLOR;
        }
        record.Frame = frame;
        record.Source = src;
        record.Dest = dest;
        record.Clip = CurrentClip();
        SDL_GetTextureAlphaMod(image, &record.Alpha);
        record.LowerHalf = lowerHalf;
        DRAW_HOOK(record);
    }
    SDL_RenderCopy(GAME_RENDERER, image, &src, &dest);
}

}  // namespace

SensibleSprite* SpriteEntry(SpriteRef ref) {
    if (ref.Entry == nullptr) return nullptr;
    const auto live = LIVE_SPRITES.find(ref.Entry);
    if (live == LIVE_SPRITES.end() || live->second != ref.Serial) return nullptr;
    return ref.Entry;
}

// The pointer is only looked up, not followed, so an entry that is already gone, or null, gives an
// empty reference.
SpriteRef SpriteRefOf(const SensibleSprite* entry) {
    const auto live = LIVE_SPRITES.find(entry);
    if (live == LIVE_SPRITES.end()) return SpriteRef{};
    return SpriteRef{const_cast<SensibleSprite*>(entry), live->second};
}

SensibleSprite* LocateSpriteByNameColor(const std::string& name, const std::string& color) {
    for (SensibleSprite* s = GAME_SPRITES; s != nullptr; s = s->NEXT) {
        if (s->NAME == name && s->COLOR == color) return s;
    }
    return nullptr;
}

// Makes a new entry without looking for an existing one; ConfirmSprite does that search. The entry
// is linked before its picture is loaded, so a refused name or a failed load still leaves one to
// be found next time. Null is returned only when the allocation fails.
SensibleSprite* AddSprite(const std::string& name, const std::string& color, int16_t w, int16_t h) {
    auto* spr = new (std::nothrow) SensibleSprite;
    if (spr == nullptr) return nullptr;
    Trace_MemoryLeak("NewSprite() New", spr);
    spr->SERIAL = NEXT_SERIAL++;
    spr->NEXT = GAME_SPRITES;
    GAME_SPRITES = spr;
    LIVE_SPRITES[spr] = spr->SERIAL;
    spr->NAME = name;
    spr->COLOR = color;
    spr->W = w;
    spr->H = h;
    if (!IsRelativeImageName(name)) {
        WarnRefusedName(name);
        return spr;
    }
    LoadPicture(spr);
    if (!name.empty() && spr->IMG == nullptr) ErrorMessage_Fork("Sprite data \"" + name + "\" is not found.");
    return spr;
}

SpriteRef ConfirmSprite(const std::string& name, const std::string& color, int16_t w, int16_t h) {
    SensibleSprite* spr = LocateSpriteByNameColor(name, color);
    if (spr == nullptr) spr = AddSprite(name, color, w, h);
    if (spr == nullptr) return SpriteRef{};
    // The size is not part of the search key. Asking again with another size changes the shared
    // entry, and so the frames drawn through references handed out earlier.
    spr->W = w;
    spr->H = h;
    return SpriteRef{spr, spr->SERIAL};
}

// The member is compared by address only, so a null or unknown pointer ends in the message and
// changes nothing.
void RemoveSprite(const SensibleSprite* member) {
    SensibleSprite* prev = nullptr;
    SensibleSprite* cur = GAME_SPRITES;
    while (cur != nullptr && cur != member) {
        prev = cur;
        cur = cur->NEXT;
    }
    if (cur == nullptr) {
        ErrorMessage_Fork("ERROR- RemoveLink asked to remove a link that doesnt exist.");
        return;
    }
    if (prev == nullptr) {
        GAME_SPRITES = cur->NEXT;
    } else {
        prev->NEXT = cur->NEXT;
    }
    FreeSprite(cur);
}

// Drops entries that have a colour string or no texture and keeps uncoloured ones with a picture.
// References to kept entries stay valid; a dropped one is loaded afresh when next confirmed.
void CleanSpriteList() {
    SensibleSprite* prev = nullptr;
    SensibleSprite* cur = GAME_SPRITES;
    while (cur != nullptr) {
        SensibleSprite* next = cur->NEXT;
        if (!cur->COLOR.empty() || cur->IMG == nullptr) {
            if (prev == nullptr) {
                GAME_SPRITES = next;
            } else {
                prev->NEXT = next;
            }
            FreeSprite(cur);
        } else {
            // Moves on only past kept entries, so after several removals in a row prev still
            // points to the last entry that remains in the list.
            prev = cur;
        }
        cur = next;
    }
}

// The caller's head is cleared before anything is freed, so it never points to a freed entry.
void DisposeSpriteList(SensibleSprite*& list) {
    SensibleSprite* cur = list;
    list = nullptr;
    while (cur != nullptr) {
        SensibleSprite* next = cur->NEXT;
        FreeSprite(cur);
        cur = next;
    }
}

int NumSprites() {
    int n = 0;
    for (const SensibleSprite* s = GAME_SPRITES; s != nullptr; s = s->NEXT) ++n;
    return n;
}

// Reads three components in the order red, green, blue and leaves the string to the next call.
// Values are held to 0 to 255, so 300 becomes 255 and -5 becomes 0.
void GenerateColor(std::string& colorString, SDL_Color& color) {
    const auto component = [&colorString]() {
        const int32_t v = ExtractValue(colorString);
        return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    color.r = component();
    color.g = component();
    color.b = component();
}

std::vector<std::string> ColorSetMembers(SAtt* list, int16_t colorSet) {
    std::vector<std::string> members;
    if (colorSet < 1) return members;
    for (SAtt* line = list; line != nullptr; line = line->Next) {
        const std::string& text = line->Info;
        // The set number is a column counted from 1: for set 2 the second character must be '+'.
        // Lines of six characters or fewer, or shorter than the column, are passed over.
        if (text.size() > 6 && (size_t)colorSet <= text.size() && text[(size_t)colorSet - 1] == '+') {
            members.push_back(RetrieveAString(text));
        }
    }
    return members;
}

std::string RandomColorString(int16_t colorSet) {
    const std::vector<std::string> members = ColorSetMembers(MASTERCOLORLIST, colorSet);
    // Tested first because an empty list has no member to index.
    if (members.empty()) return "100 100 100";
    return members[(size_t)Random((int32_t)members.size())];
}

void DrawAnimImage(SDL_Texture* image, int16_t w, int16_t h, int16_t frame, const SDL_Rect& myDest) {
    DrawFrame(nullptr, image, w, h, frame, myDest, false);
}

void DrawAnimImageRGBA(SDL_Texture* image, int16_t w, int16_t h, int16_t frame, const SDL_Rect& myDest) {
    DrawFrame(nullptr, image, w, h, frame, myDest, true);
}

void DrawSprite(SpriteRef spr, const SDL_Rect& myDest, int16_t frame) {
    const SensibleSprite* s = SpriteEntry(spr);
    if (s == nullptr || s->IMG == nullptr) return;
    DrawFrame(s, s->IMG, s->W, s->H, frame, myDest, false);
}

void DrawSprite(SpriteRef spr, UIZone zone, int16_t frame) { DrawSprite(spr, ZoneRect(zone), frame); }

void DrawAlphaSprite(SpriteRef spr, const SDL_Rect& myDest, int16_t frame) {
    const SensibleSprite* s = SpriteEntry(spr);
    if (s == nullptr || s->IMG == nullptr) return;
    // Sheets with an alpha channel carry their translucent frames in the lower half; others are
    // faded as a whole through the texture's alpha.
    if (s->ALPHA_BLENDING) {
        DrawFrame(s, s->IMG, s->W, s->H, frame, myDest, true);
        return;
    }
    SDL_SetTextureAlphaMod(s->IMG, ALPHA_LEVEL);
    DrawFrame(s, s->IMG, s->W, s->H, frame, myDest, false);
    // The texture is shared by all users of the entry, so without this reset later ordinary draws
    // would be faded too.
    SDL_SetTextureAlphaMod(s->IMG, 255);
}

// Replaces the previous hook; an empty one turns recording off, since DrawFrame tests it before
// each call.
void SetSpriteDrawHook(SpriteDrawHook hook) { DRAW_HOOK = std::move(hook); }

bool SpriteDrawHookInstalled() { return (bool)DRAW_HOOK; }
