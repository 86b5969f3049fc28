// Text drawing: measuring, rendering, word wrapping and the rectangle
// operations.
#include "gfx/sdltext.h"

#include <algorithm>

#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlzones.h"

namespace {

// Marks a line that took a character which may not begin the next one.
constexpr char LINE_END_MARK = '\r';

SDL_Color Opaque(SDL_Color c) {
    c.a = 255;
    return c;
}

int LineSkip(TTF_Font* font) { return font != nullptr ? TTF_FontLineSkip(font) : 0; }

// Draws a texture in its natural size at (x, y) and destroys it.
void CopyAndDestroy(SDL_Texture* texture, int x, int y) {
    if (texture == nullptr) return;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect dest{x, y, w, h};
    SDL_RenderCopy(GAME_RENDERER, texture, nullptr, &dest);
    SDL_DestroyTexture(texture);
}

}  // namespace

std::unique_ptr<uint16_t[]> New_Conv_ToUni16(const std::string& msg) {
    auto buffer = std::make_unique<uint16_t[]>(WCLEN / 2);
    const auto length = (int16_t)std::min<size_t>(msg.size(), 32767);
    Conv_ToUni16(msg.data(), length, reinterpret_cast<char*>(buffer.get()), WCLEN);
    // Control characters have no glyph in any font: they are left out, so
    // none shows as a missing-glyph box or counts in a width.
    size_t out = 0;
    for (size_t i = 0; i < WCLEN / 2 && buffer[i] != 0; ++i) {
        if (buffer[i] >= 32) buffer[out++] = buffer[i];
    }
    if (out < WCLEN / 2) buffer[out] = 0;
    return buffer;
}

int32_t TextLength(TTF_Font* font, const std::string& msg) {
    if (font == nullptr) return 0;
    const auto text = New_Conv_ToUni16(msg);
    int w = 0;
    int h = 0;
    if (TTF_SizeUNICODE(font, text.get(), &w, &h) != 0) return 0;
    return w;
}

TextMeasure FontMeasure(TTF_Font* font) {
    return [font](const std::string& s) { return TextLength(font, s); };
}

SDL_Texture* I18N_TTF_RenderText(TTF_Font* font, const std::string& line, SDL_Color fg) {
    if (font == nullptr || line.empty() || GAME_RENDERER == nullptr) return nullptr;
    const auto text = New_Conv_ToUni16(TERMINAL_BIDIRTL ? Conv_bidiRTL(line) : line);
    if (text[0] == 0) return nullptr;
    fg = Opaque(fg);
    SDL_Surface* surface = nullptr;
    if (SDL_AAFONT_SHADED) {
        surface = TTF_RenderUNICODE_Shaded(font, text.get(), fg, SDL_Color{0, 0, 0, 255});
    } else if (SDL_AAFONT) {
        surface = TTF_RenderUNICODE_Blended(font, text.get(), fg);
    } else {
        surface = TTF_RenderUNICODE_Solid(font, text.get(), fg);
    }
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GAME_RENDERER, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void GetNextLine(std::string& theLine, std::string& msg, std::string& nextWord, int16_t width,
                 const TextMeasure& measure) {
    if (theLine == " ") theLine.clear();
    bool hadBlank = false;
    bool multibyte = false;
    for (;;) {
        nextWord = ExtractWordForPrint(msg, hadBlank, multibyte);
        if (nextWord.empty()) break;
        const std::string candidate = theLine + " " + nextWord + I18N_WIDTH_OF_ONE_CHARACTER + " ";
        if (measure(candidate) < width) {
            theLine += hadBlank ? " " + nextWord : nextWord;
            continue;
        }
        // The line is full.
        if (multibyte) {
            if (PROHIBITATIONHEAD.find(nextWord) != std::string::npos) {
                // May not begin a line: it ends this one although it overflows.
                theLine += nextWord;
                theLine += LINE_END_MARK;
                break;
            }
            const std::string last = TailMBChar(theLine);
            if (!last.empty() && PROHIBITATIONTRAIL.find(last) != std::string::npos) {
                // May not end a line: it moves on to begin the next one.
                theLine.erase(theLine.size() - last.size());
                nextWord = last + nextWord;
            }
        }
        if (theLine.empty()) {
            // A word wider than the whole width stands alone on its line
            // (rather than leaving an empty line before it).
            theLine = nextWord;
            nextWord = ExtractWordForPrint(msg, hadBlank, multibyte);
        }
        break;
    }
    if (!theLine.empty() && theLine.back() == LINE_END_MARK) {
        theLine.back() = ' ';
        nextWord = ExtractWordForPrint(msg, hadBlank, multibyte);
    }
}

void GetNextLine(std::string& theLine, std::string& msg, std::string& nextWord, int16_t width, TTF_Font* font) {
    GetNextLine(theLine, msg, nextWord, width, FontMeasure(font));
}

namespace {

void WrapParagraph(std::string rest, int16_t width, const TextMeasure& measure, std::vector<std::string>& lines) {
    DeleteWhiteSpace(rest);
    if (rest.empty()) return;
    std::string theLine = " ";
    std::string nextWord;
    while (!theLine.empty()) {
        GetNextLine(theLine, rest, nextWord, width, measure);
        lines.push_back(theLine);
        theLine = nextWord;
    }
}

}  // namespace

std::vector<std::string> WrapText(const std::string& msg, int16_t width, const TextMeasure& measure) {
    // A carriage return in the text ends its line (texts of several lines
    // are joined by one); the font has no glyph for it.
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t cr = msg.find(LINE_END_MARK, start);
        WrapParagraph(msg.substr(start, cr == std::string::npos ? std::string::npos : cr - start), width, measure,
                      lines);
        if (cr == std::string::npos) break;
        start = cr + 1;
    }
    return lines;
}

SDL_Texture* PrettyPrint(const std::string& msg, int16_t width, SDL_Color fg, bool doCenter, TTF_Font* font) {
    if (width < 1 || font == nullptr || GAME_RENDERER == nullptr) return nullptr;
    const std::vector<std::string> lines = WrapText(msg, width, FontMeasure(font));
    if (lines.empty()) return nullptr;
    const int skip = LineSkip(font);
    SDL_Texture* target = SDL_CreateTexture(GAME_RENDERER, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width,
                                            std::max(1, skip * (int)lines.size()));
    if (target == nullptr) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(GAME_RENDERER);
    SDL_SetRenderTarget(GAME_RENDERER, target);
    // Additive: the black background adds nothing where the block is drawn.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(target, 255);
    SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 0);
    SDL_RenderClear(GAME_RENDERER);
    int y = 0;
    for (const std::string& line : lines) {
        SDL_Texture* rendered = I18N_TTF_RenderText(font, line, fg);
        if (rendered != nullptr) {
            int w = 0;
            SDL_QueryTexture(rendered, nullptr, nullptr, &w, nullptr);
            int x = 0;
            if (doCenter) {
                x = (width - TextLength(font, line)) / 2;
            } else if (TERMINAL_BIDIRTL) {
                x = width - w;
            }
            CopyAndDestroy(rendered, x, y);
        }
        y += skip;
    }
    SDL_SetRenderTarget(GAME_RENDERER, previous);
    return target;
}

void QuickText(const std::string& msg, const SDL_Rect& dest, SDL_Color color) {
    CopyAndDestroy(I18N_TTF_RenderText(GAME_FONT, msg, color), dest.x, dest.y);
}

void QuickTinyText(const std::string& msg, const SDL_Rect& dest, SDL_Color color) {
    SDL_Texture* texture = I18N_TTF_RenderText(INFO_FONT, msg, color);
    if (texture == nullptr) return;
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    CopyAndDestroy(texture, dest.x - w / 2, dest.y);
}

void CMessage(const std::string& msg, const SDL_Rect& z, SDL_Color c) {
    SDL_Texture* block = PrettyPrint(msg, (int16_t)z.w, c, true, GAME_FONT);
    if (block == nullptr) return;
    int h = 0;
    SDL_QueryTexture(block, nullptr, nullptr, nullptr, &h);
    SDL_RenderSetClipRect(GAME_RENDERER, &z);
    CopyAndDestroy(block, z.x, z.y + (z.h - h) / 2);
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

SDL_Rect GameMsgArea(const SDL_Rect& z) {
    return SDL_Rect{z.x + PAD_LEFT, z.y + PAD_TOP, z.w - PAD_LEFT, z.h - PAD_TOP};
}

void GameMsg(const std::string& msg, const SDL_Rect& z, SDL_Color c, TTF_Font* font) {
    const SDL_Rect area = GameMsgArea(z);
    SDL_Texture* block = PrettyPrint(msg, (int16_t)area.w, c, false, font);
    if (block == nullptr) return;
    SDL_RenderSetClipRect(GAME_RENDERER, &area);
    CopyAndDestroy(block, area.x, area.y);
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

void GameMsg(const std::string& msg, const SDL_Rect& z, SDL_Color c) { GameMsg(msg, z, c, GAME_FONT); }

void GameMsg(const std::string& text, UIZone zone, UIColor color) {
    GameMsg(text, ZoneRect(zone), ColorOf(color));
}

void CMessage(const std::string& text, UIZone zone, UIColor color) {
    CMessage(text, ZoneRect(zone), ColorOf(color));
}
