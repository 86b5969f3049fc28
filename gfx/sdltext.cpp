// Text drawing: measuring, rendering, word wrapping and the rectangle
// operations.
#include "gfx/sdltext.h"

#include <algorithm>
#include <unordered_map>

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

// Rendered text kept between frames: a screen draws mostly the same texts
// on every frame, and rendering a text (the font engine, a new texture, a
// drawing target for a block) costs far more than copying it.  Entries are
// keyed by everything the picture depends on and belong to the cache; it is
// emptied when it outgrows its bound, when the renderer changes and when
// the fonts are closed.
struct KeptText {
    SDL_Texture* Texture = nullptr;
    int W = 0;
    int H = 0;
};
constexpr size_t KEPT_LINES_MAX = 2048;
constexpr size_t KEPT_BLOCKS_MAX = 256;
std::unordered_map<std::string, KeptText> keptLines;
std::unordered_map<std::string, KeptText> keptBlocks;
SDL_Renderer* keptFor = nullptr;

void DropKept(std::unordered_map<std::string, KeptText>& kept) {
    for (auto& [key, text] : kept) {
        if (text.Texture != nullptr) SDL_DestroyTexture(text.Texture);
    }
    kept.clear();
}

// The cache for the current renderer, made room in.
std::unordered_map<std::string, KeptText>& KeptFor(std::unordered_map<std::string, KeptText>& kept, size_t bound) {
    if (keptFor != GAME_RENDERER) {
        ForgetRenderedText();
        keptFor = GAME_RENDERER;
    }
    if (kept.size() >= bound) DropKept(kept);
    return kept;
}

std::string TextKey(TTF_Font* font, SDL_Color fg, const std::string& text, int32_t width, bool center) {
    // A font opened where a closed one was is told apart by its face.
    std::string key(reinterpret_cast<const char*>(&font), sizeof(font));
    const int32_t metrics[] = {TTF_FontHeight(font), TTF_FontAscent(font), TTF_GetFontStyle(font)};
    key.append(reinterpret_cast<const char*>(metrics), sizeof(metrics));
    if (const char* family = TTF_FontFaceFamilyName(font)) key += family;
    key += '\0';
    const char head[] = {(char)fg.r, (char)fg.g, (char)fg.b, (char)(SDL_AAFONT_SHADED ? 1 : 0),
                         (char)(SDL_AAFONT ? 1 : 0), (char)(TERMINAL_BIDIRTL ? 1 : 0), (char)(center ? 1 : 0)};
    key.append(head, sizeof(head));
    key.append(reinterpret_cast<const char*>(&width), sizeof(width));
    return key + text;
}

KeptText Measured(SDL_Texture* texture) {
    KeptText k{texture, 0, 0};
    if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &k.W, &k.H);
    return k;
}

// One line rendered once and kept; none for an empty line.
const KeptText* KeptLine(TTF_Font* font, const std::string& line, SDL_Color fg) {
    if (font == nullptr || line.empty() || GAME_RENDERER == nullptr) return nullptr;
    auto& kept = KeptFor(keptLines, KEPT_LINES_MAX);
    const std::string key = TextKey(font, fg, line, 0, false);
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(key, Measured(I18N_TTF_RenderText(font, line, fg))).first;
    return it->second.Texture != nullptr ? &it->second : nullptr;
}

void CopyKept(const KeptText* text, int x, int y) {
    if (text == nullptr) return;
    const SDL_Rect dest{x, y, text->W, text->H};
    SDL_RenderCopy(GAME_RENDERER, text->Texture, nullptr, &dest);
}

SDL_Texture* RenderBlock(const std::string& msg, int16_t width, SDL_Color fg, bool doCenter, TTF_Font* font);

// A wrapped block rendered once and kept.
const KeptText* KeptBlock(const std::string& msg, int16_t width, SDL_Color fg, bool doCenter, TTF_Font* font) {
    if (width < 1 || font == nullptr || GAME_RENDERER == nullptr) return nullptr;
    auto& kept = KeptFor(keptBlocks, KEPT_BLOCKS_MAX);
    const std::string key = TextKey(font, fg, msg, width, doCenter);
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(key, Measured(RenderBlock(msg, width, fg, doCenter, font))).first;
    return it->second.Texture != nullptr ? &it->second : nullptr;
}

}  // namespace

void ForgetRenderedText() {
    DropKept(keptLines);
    DropKept(keptBlocks);
    keptFor = nullptr;
}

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
    return RenderBlock(msg, width, fg, doCenter, font);
}

namespace {

SDL_Texture* RenderBlock(const std::string& msg, int16_t width, SDL_Color fg, bool doCenter, TTF_Font* font) {
    if (width < 1 || font == nullptr || GAME_RENDERER == nullptr) return nullptr;
    const std::vector<std::string> lines = WrapText(msg, width, FontMeasure(font));
    if (lines.empty()) return nullptr;
    const int skip = LineSkip(font);
    SDL_Texture* target = SDL_CreateTexture(GAME_RENDERER, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width,
                                            std::max(1, skip * (int)lines.size()));
    if (target == nullptr) return nullptr;
    const DrawingInto into(target);
    // Additive: the black background adds nothing where the block is drawn.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(target, 255);
    SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 0);
    SDL_RenderClear(GAME_RENDERER);
    int y = 0;
    for (const std::string& line : lines) {
        if (const KeptText* rendered = KeptLine(font, line, fg)) {
            int x = 0;
            if (doCenter) {
                x = (width - TextLength(font, line)) / 2;
            } else if (TERMINAL_BIDIRTL) {
                x = width - rendered->W;
            }
            CopyKept(rendered, x, y);
        }
        y += skip;
    }
    return target;
}

}  // namespace

void QuickText(const std::string& msg, const SDL_Rect& dest, SDL_Color color) {
    CopyKept(KeptLine(GAME_FONT, msg, Opaque(color)), dest.x, dest.y);
}

void QuickTinyText(const std::string& msg, const SDL_Rect& dest, SDL_Color color) {
    const KeptText* text = KeptLine(INFO_FONT, msg, Opaque(color));
    if (text == nullptr) return;
    CopyKept(text, dest.x - text->W / 2, dest.y);
}

void CMessage(const std::string& msg, const SDL_Rect& z, SDL_Color c) {
    const KeptText* block = KeptBlock(msg, (int16_t)z.w, Opaque(c), true, GAME_FONT);
    if (block == nullptr) return;
    SDL_RenderSetClipRect(GAME_RENDERER, &z);
    CopyKept(block, z.x, z.y + (z.h - block->H) / 2);
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

SDL_Rect GameMsgArea(const SDL_Rect& z) {
    return SDL_Rect{z.x + PAD_LEFT, z.y + PAD_TOP, z.w - PAD_LEFT, z.h - PAD_TOP};
}

void GameMsg(const std::string& msg, const SDL_Rect& z, SDL_Color c, TTF_Font* font) {
    const SDL_Rect area = GameMsgArea(z);
    const KeptText* block = KeptBlock(msg, (int16_t)area.w, Opaque(c), false, font);
    if (block == nullptr) return;
    SDL_RenderSetClipRect(GAME_RENDERER, &area);
    CopyKept(block, area.x, area.y);
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

void GameMsg(const std::string& msg, const SDL_Rect& z, SDL_Color c) { GameMsg(msg, z, c, GAME_FONT); }

void GameMsg(const std::string& text, UIZone zone, UIColor color) {
    GameMsg(text, ZoneRect(zone), ColorOf(color));
}

void CMessage(const std::string& text, UIZone zone, UIColor color) {
    CMessage(text, ZoneRect(zone), ColorOf(color));
}
