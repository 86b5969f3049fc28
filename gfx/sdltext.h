// Text drawing of the graphical front end.  Texts are byte strings in the
// system encoding; before they reach the font engine they are converted to
// UTF-16 and, on a right-to-left terminal encoding, reordered.  This module
// measures text, renders single lines, word-wraps paragraphs to a width
// (with the line-breaking rules of languages written without blanks) and
// draws text into rectangles: centred, top-left aligned, and unwrapped.
//
// Word wrapping works over a measuring function, so it can run with any
// font, or with none at all in tests.  The drawing operations keep what
// they rendered (lines and wrapped blocks, keyed by font, drawing mode,
// colour, width and text), so a text drawn again on the next frame is only
// copied; the textures the header says belong to the caller are always
// made anew.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/colors.h"
#include "ui/zones.h"

// Drops the kept renderings (the renderer or the fonts are going).
void ForgetRenderedText();

// Size in bytes of the UTF-16 buffer a text is converted into.
inline constexpr int WCLEN = 576;

// The width in pixels of a text.
using TextMeasure = std::function<int32_t(const std::string&)>;

// A newly allocated zero-terminated UTF-16 copy of a system-encoded text
// (WCLEN bytes); the caller owns it.
std::unique_ptr<uint16_t[]> New_Conv_ToUni16(const std::string& msg);
// Width in pixels of the text in the font (no right-to-left reordering);
// 0 without a font.
int32_t TextLength(TTF_Font* font, const std::string& msg);
// The measuring function of a font.
TextMeasure FontMeasure(TTF_Font* font);
// One line rendered in the configured mode as a texture of GAME_RENDERER,
// reordered first on a right-to-left terminal; none for an empty line.  The
// caller destroys the texture.
SDL_Texture* I18N_TTF_RenderText(TTF_Font* font, const std::string& line, SDL_Color fg);

// Fills theLine with the words of msg that fit in width and leaves the first
// word of the next line in nextWord and the rest in msg.  A word wider than
// the width stands alone on its line.
void GetNextLine(std::string& theLine, std::string& msg, std::string& nextWord, int16_t width,
                 const TextMeasure& measure);
void GetNextLine(std::string& theLine, std::string& msg, std::string& nextWord, int16_t width, TTF_Font* font);
// The display lines of a paragraph wrapped to the width (leading blanks
// dropped); none for an empty or all-blank text.
std::vector<std::string> WrapText(const std::string& msg, int16_t width, const TextMeasure& measure);

// The paragraph word-wrapped into a texture of the given width, lines
// centred or left-aligned (right-aligned on a right-to-left terminal); none
// for an empty text or a width below 1.  The caller destroys the texture.
SDL_Texture* PrettyPrint(const std::string& msg, int16_t width, SDL_Color fg, bool doCenter, TTF_Font* font);
// One unwrapped line in GAME_FONT with its top-left corner at (dest.x, dest.y).
void QuickText(const std::string& msg, const SDL_Rect& dest, SDL_Color color);
// One unwrapped line in INFO_FONT centred on dest.x, top at dest.y.
void QuickTinyText(const std::string& msg, const SDL_Rect& dest, SDL_Color color);
// The text wrapped to the rectangle's width, each line centred, the block
// centred vertically, clipped to the rectangle.
void CMessage(const std::string& msg, const SDL_Rect& z, SDL_Color c);
// The text wrapped and left-aligned in the rectangle less the text margins
// PAD_LEFT and PAD_TOP, clipped; in GAME_FONT unless a font is given.
void GameMsg(const std::string& msg, const SDL_Rect& z, SDL_Color c);
void GameMsg(const std::string& msg, const SDL_Rect& z, SDL_Color c, TTF_Font* font);
// The area GameMsg draws in: the rectangle moved right and down by the text
// margins, its right and bottom edges kept.
SDL_Rect GameMsgArea(const SDL_Rect& z);
