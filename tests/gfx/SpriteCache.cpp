// The sprite cache: one entry per file name and colour scheme, the cleaning
// and removal rules, the "not found" line once per entry, frame drawing
// (read back through the recording seam and from the screen), and the
// guards: frame sizes and frames that cannot be drawn, references that
// outlive their entry, and file names that leave the data folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

using arttest::R;

// Tests begin with an empty cache and a black screen, so entry counts start at zero and a lit
// pixel comes from the test's own drawing.
class SpriteCache : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        gfxtest::OpenGraphics();
        // Opening the graphics may already have filled the cache; emptying it afterwards is what
        // makes the exact NumSprites values below hold.
        DisposeSpriteList(GAME_SPRITES);
        arttest::ClearToBlack();
    }
    void TearDown() override { DisposeSpriteList(GAME_SPRITES); }

    // The name is part of the counted line, so misses of other files do not enter the count.
    static int NotFoundLines(const hvtest::LogCapture& log, const std::string& name) {
        return log.Count("Sprite data \"" + name + "\" is not found.");
    }
    // The frame a pixel of the screen shows; -1 for none.
    static int FrameAt(int x, int y, bool lowerHalf = false) {
        return arttest::FrameOfColor(arttest::ReadPixel(x, y), lowerHalf);
    }
};

// Both strings hold the same three colour triplets in reverse order, so a cache key that ignored
// their order would merge the two entries.
const char* const RED_BLUE_GREEN = "200 0 0 0 200 0 0 0 200";
const char* const BLUE_GREEN_RED = "0 0 200 0 200 0 200 0 0";

}  // namespace

TEST_F(SpriteCache, EachColourStringGetsItsOwnEntryAndARepeatOnlySetsTheFrameSize) {
    arttest::WriteSheet("mecha.png", 64, 64, 2, 1, true);
    const SpriteRef a = ConfirmSprite("mecha.png", RED_BLUE_GREEN, 64, 64);
    const SpriteRef b = ConfirmSprite("mecha.png", BLUE_GREEN_RED, 64, 64);
    ASSERT_NE(SpriteEntry(a), nullptr);
    ASSERT_NE(SpriteEntry(b), nullptr);
    EXPECT_NE(SpriteEntry(a), SpriteEntry(b));
    EXPECT_EQ(NumSprites(), 2);
    // Kept so that the repeated request can be shown to leave the very same texture in place.
    SDL_Texture* texture = SpriteEntry(a)->IMG;
    ASSERT_NE(texture, nullptr);

    // The size belongs to the entry and not to the reference: after this call the older reference
    // a sees 32 x 48 too.
    const SpriteRef again = ConfirmSprite("mecha.png", RED_BLUE_GREEN, 32, 48);
    EXPECT_EQ(SpriteEntry(again), SpriteEntry(a));
    EXPECT_EQ(NumSprites(), 2) << "no third entry";
    EXPECT_EQ(SpriteEntry(a)->W, 32);
    EXPECT_EQ(SpriteEntry(a)->H, 48);
    EXPECT_EQ(SpriteEntry(a)->IMG, texture) << "not loaded again";
    EXPECT_EQ(LocateSpriteByNameColor("MECHA.png", RED_BLUE_GREEN), nullptr) << "names match with their case";
    // Entry b was added last and heads the list; the repeated request for a did not move a to the
    // front.
    EXPECT_EQ(GAME_SPRITES, SpriteEntry(b)) << "newest first";
}

TEST_F(SpriteCache, CleanKeepsThePlainPictureAndDropsTheRecolouredOne) {
    arttest::WriteSheet("pilot.png", 64, 64, 1, 1, true);
    const SpriteRef plain = ConfirmSprite("pilot.png", "", 64, 64);
    const SpriteRef grey = ConfirmSprite("pilot.png", "100 100 100 100 100 100 100 100 100", 64, 64);
    EXPECT_EQ(NumSprites(), 2);
    // Both entries have a picture here, so the colour string alone decides which one goes.
    CleanSpriteList();
    EXPECT_EQ(NumSprites(), 1);
    EXPECT_NE(SpriteEntry(plain), nullptr);
    EXPECT_EQ(SpriteEntry(grey), nullptr) << "the reference to the freed entry is stale";
    EXPECT_EQ(LocateSpriteByNameColor("pilot.png", "100 100 100 100 100 100 100 100 100"), nullptr);
}

TEST_F(SpriteCache, AMissingFileIsLoggedOncePerEntryAndSearchedAgainAfterAClean) {
    hvtest::LogCapture log;
    // The entry without a picture remembers the failed search. That is what keeps a sprite
    // requested again and again from filling the log.
    const SpriteRef first = ConfirmSprite("ghost.png", "", 64, 64);
    ASSERT_NE(SpriteEntry(first), nullptr) << "the entry exists without a picture";
    EXPECT_EQ(SpriteEntry(first)->IMG, nullptr);
    EXPECT_EQ(NotFoundLines(log, "ghost.png"), 1);
    ConfirmSprite("ghost.png", "", 64, 64);
    EXPECT_EQ(NotFoundLines(log, "ghost.png"), 1) << "the second request finds the entry";
    // An entry without a picture is dropped even though its colour string is empty, which opens
    // the way for a new search if the file turns up later.
    CleanSpriteList();
    EXPECT_EQ(SpriteEntry(first), nullptr);
    ConfirmSprite("ghost.png", "", 64, 64);
    EXPECT_EQ(NotFoundLines(log, "ghost.png"), 2) << "a new search after the clean";
    ConfirmSprite("", "", 8, 8);
    EXPECT_EQ(log.CountPrefix("Sprite data \"\""), 0) << "an empty name logs nothing";
}

TEST_F(SpriteCache, RemoveSpriteFreesOneEntryAndLogsAForeignOne) {
    arttest::WriteSheet("a.png", 8, 8, 1, 1, true);
    const SpriteRef a = ConfirmSprite("a.png", "", 8, 8);
    const SpriteRef b = ConfirmSprite("b.png", "", 8, 8);
    hvtest::LogCapture log;
    // This object lives on the stack and was never linked into the list, so RemoveSprite has to
    // look for it there before freeing anything.
    SensibleSprite foreign;
    RemoveSprite(&foreign);
    EXPECT_TRUE(log.Has("ERROR- RemoveLink asked to remove a link that doesnt exist."));
    EXPECT_EQ(NumSprites(), 2) << "nothing freed";
    RemoveSprite(SpriteEntry(a));
    EXPECT_EQ(NumSprites(), 1);
    EXPECT_EQ(SpriteEntry(a), nullptr);
    EXPECT_NE(SpriteEntry(b), nullptr);
    log.Clear();
    // SpriteEntry gives null for the stale reference, so this passes null to RemoveSprite, which
    // logs the same line once and frees nothing.
    RemoveSprite(SpriteEntry(a));
    EXPECT_EQ(log.Count("ERROR- RemoveLink asked to remove a link that doesnt exist."), 1)
        << "a stale reference names no entry";
}

TEST_F(SpriteCache, FramesRunLeftToRightThenRowByRow) {
    arttest::WriteSheet("sheet.png", 64, 64, 4, 2, true);
    const SpriteRef s = ConfirmSprite("sheet.png", "", 64, 64);
    arttest::DrawRecorder rec;
    // The sheet has four columns, so frame 5 is column 5 % 4 = 1 and row 5 / 4 = 1, cut at x 64, y
    // 64. Only the position of the target rectangle counts; its 7 x 7 is ignored.
    DrawSprite(s, SDL_Rect{100, 50, 7, 7}, 5);
    ASSERT_EQ(rec.All().size(), 1u);
    EXPECT_EQ(R(rec.All()[0].Source), R(SDL_Rect{64, 64, 64, 64}));
    EXPECT_EQ(R(rec.All()[0].Dest), R(SDL_Rect{100, 50, 64, 64})) << "the frame's own size, not the rectangle's";
    EXPECT_EQ(rec.All()[0].Sheet, "sheet.png");
    EXPECT_EQ(FrameAt(100, 50), 5);
    // The last pixel of the frame: 100 + 63 and 50 + 63.
    EXPECT_EQ(FrameAt(163, 113), 5);
    EXPECT_EQ(FrameAt(164, 50), -1) << "nothing right of the frame";
}

TEST_F(SpriteCache, ASheetNarrowerThanTheFrameDrawsItsWidth) {
    arttest::WriteSheet("narrow.png", 32, 64, 1, 1, true);
    const SpriteRef s = ConfirmSprite("narrow.png", "", 64, 64);
    arttest::DrawRecorder rec;
    // In whole numbers 32 / 64 gives 0 columns, so a plain division of the sheet by the frame size
    // cannot place this frame; it is drawn cut to the 32 pixels that exist.
    DrawSprite(s, SDL_Rect{0, 0, 0, 0}, 0);
    ASSERT_EQ(rec.All().size(), 1u);
    EXPECT_EQ(R(rec.All()[0].Source), R(SDL_Rect{0, 0, 32, 64}));
    EXPECT_EQ(R(rec.All()[0].Dest), R(SDL_Rect{0, 0, 32, 64}));
    EXPECT_EQ(FrameAt(31, 10), 0);
    EXPECT_EQ(FrameAt(32, 10), -1);
}

TEST_F(SpriteCache, TranslucentDrawingTakesTheLowerHalfOrTheAlphaLevel) {
    // The first sheet has an alpha channel and a second, translucent set of frames below the
    // first, 32 pixels high in all. The other sheet has neither, so the two take different paths
    // through DrawAlphaSprite.
    arttest::WriteSheet("wall.png", 16, 16, 2, 1, true, true);
    arttest::WriteSheet("plainwall.png", 16, 16, 2, 1, false);
    const SpriteRef alphaSheet = ConfirmSprite("wall.png", "", 16, 16);
    const SpriteRef rgbSheet = ConfirmSprite("plainwall.png", "", 16, 16);
    ASSERT_TRUE(SpriteEntry(alphaSheet)->ALPHA_BLENDING);
    ASSERT_FALSE(SpriteEntry(rgbSheet)->ALPHA_BLENDING);
    arttest::DrawRecorder rec;
    DrawAlphaSprite(alphaSheet, SDL_Rect{0, 0, 0, 0}, 1);
    ASSERT_EQ(rec.All().size(), 1u);
    EXPECT_TRUE(rec.All()[0].LowerHalf);
    // Frame 1 lies at x 16 in row 0, and half of the sheet's height of 32 moves the cut down to y
    // 16.
    EXPECT_EQ(R(rec.All()[0].Source), R(SDL_Rect{16, 16, 16, 16})) << "row 0 plus half the sheet's height";
    EXPECT_EQ(FrameAt(5, 5, true), 1);

    // A sheet without alpha has no lower half to take, so this level becomes the alpha modulation
    // of its texture for the one draw.
    ALPHA_LEVEL = 135;
    DrawAlphaSprite(rgbSheet, SDL_Rect{40, 0, 0, 0}, 1);
    ASSERT_EQ(rec.All().size(), 2u);
    EXPECT_FALSE(rec.All()[1].LowerHalf);
    EXPECT_EQ(rec.All()[1].Alpha, 135);
    uint8_t alpha = 0;
    // The modulation belongs to the texture, which later draws of this entry share; left at 135 it
    // would make the plain DrawSprite below translucent as well.
    SDL_GetTextureAlphaMod(SpriteEntry(rgbSheet)->IMG, &alpha);
    EXPECT_EQ(alpha, 255) << "the modulation is set back";
    DrawSprite(rgbSheet, SDL_Rect{80, 0, 0, 0}, 0);
    EXPECT_EQ(rec.All()[2].Alpha, 255);
}

// Frame sizes of 0 or less and negative frames draw nothing at all.
TEST_F(SpriteCache, FramesThatCannotBeCutFromTheSheetDrawNothing) {
    arttest::WriteSheet("tiles.png", 16, 16, 2, 2, true);
    struct Case {
        int16_t w, h, frame;
    };
    arttest::DrawRecorder rec;
    // Zero sizes would be divisors when the frame is located, negative ones would give cuts
    // outside the sheet, and -32768 is the lowest int16_t value, which has no positive counterpart
    // in that type.
    for (const Case& c : {Case{0, 16, 0}, Case{16, 0, 0}, Case{-16, 16, 1}, Case{16, -1, 1}, Case{16, 16, -1},
                          Case{16, 16, -32768}}) {
        // Every case names the same entry, and the ConfirmSprite call puts the size of the case
        // into it just before the draw.
        DrawSprite(ConfirmSprite("tiles.png", "", c.w, c.h), SDL_Rect{0, 0, 0, 0}, c.frame);
        DrawAlphaSprite(ConfirmSprite("tiles.png", "", c.w, c.h), SDL_Rect{0, 0, 0, 0}, c.frame);
        FillRectWithSprite(SDL_Rect{0, 0, 40, 40}, ConfirmSprite("tiles.png", "", c.w, c.h), c.frame, 3, 3);
        EXPECT_TRUE(rec.All().empty()) << c.w << " x " << c.h << " frame " << c.frame;
        // Cleared so that an unexpected draw fails its own case and not the ones after it.
        rec.Clear();
    }
    // These two calls go to the lower function directly, so it has to refuse a zero size and a
    // null texture by itself, without a cache entry in between.
    DrawAnimImage(SpriteEntry(ConfirmSprite("tiles.png", "", 16, 16))->IMG, 0, 0, 0, SDL_Rect{0, 0, 0, 0});
    DrawAnimImage(nullptr, 16, 16, 0, SDL_Rect{0, 0, 0, 0});
    EXPECT_TRUE(rec.All().empty());
    EXPECT_EQ(FrameAt(0, 0), -1) << "nothing reached the screen";
    // A frame past the last one lies outside the sheet: the library clips
    // it away and the screen stays empty.
    DrawSprite(ConfirmSprite("tiles.png", "", 16, 16), SDL_Rect{0, 0, 0, 0}, 9);
    // With two columns, frame 9 is column 1 of row 4, at y 64 on a sheet 32 pixels high. Only the
    // screen is checked, since the copy may still be issued.
    EXPECT_EQ(FrameAt(0, 0), -1);
    // Frame 3 is the last of the sheet, and its appearing shows that the blank results above are
    // not due to a sheet that cannot be drawn.
    DrawSprite(ConfirmSprite("tiles.png", "", 16, 16), SDL_Rect{0, 0, 0, 0}, 3);
    EXPECT_EQ(FrameAt(0, 0), 3);
}

// The box sheets are kept as references; when their file was missing,
// a clean frees the entry and the boxes draw nothing instead of reading
// freed memory (the test runs under AddressSanitizer).
TEST_F(SpriteCache, ReferencesKeptAcrossACleanNeverReachAFreedEntry) {
    // Removed before the start, so the border gets its entry then but no picture, which is what
    // makes the clean free it.
    std::remove("Image/sys_boxborder.png");
    arttest::WriteSheet("sys_boxbackdrop.png", 16, 16, 1, 1, true);
    gfxtest::StartGraphics();
    ASSERT_NE(SpriteEntry(INFOBOX_BORDER), nullptr);
    EXPECT_EQ(SpriteEntry(INFOBOX_BORDER)->IMG, nullptr);
    CleanSpriteList();
    EXPECT_EQ(SpriteEntry(INFOBOX_BORDER), nullptr);
    EXPECT_NE(SpriteEntry(INFOBOX_BACKDROP), nullptr) << "the plain backdrop stays";
    // New entries may reuse the freed address; the old reference stays stale.
    for (int i = 0; i < 50; ++i) AddSprite("sys_boxbackdrop.png", std::to_string(i) + " 0 0", 16, 16);
    // If a reference were judged by address alone, one of the fifty new entries could now pass for
    // the border.
    EXPECT_EQ(SpriteEntry(INFOBOX_BORDER), nullptr);
    arttest::DrawRecorder rec;
    InfoBox(SDL_Rect{100, 100, 20, 12});
    EXPECT_TRUE(rec.Of("sys_boxborder.png").empty()) << "no border drawn";
    EXPECT_FALSE(rec.Of("sys_boxbackdrop.png").empty());
    // This takes the backdrop too, so the box and the pointer below are drawn through stale
    // references only.
    DisposeSpriteList(GAME_SPRITES);
    rec.Clear();
    InfoBox(SDL_Rect{100, 100, 20, 12});
    DrawSprite(CURSOR_SPRITE, SDL_Rect{0, 0, 0, 0}, 0);
    EXPECT_TRUE(rec.All().empty()) << "after the whole cache went";
}

// Names that are absolute or step out with ".." are refused.
TEST_F(SpriteCache, NamesThatLeaveTheDataFoldersAreRefused) {
    arttest::WriteSheet("ok.png", 8, 8, 1, 1, true);
    arttest::WriteSheet("sub/inner.png", 8, 8, 1, 1, true);
    // The file really exists outside, so a null picture below comes from the refusal and not from
    // a failed search.
    arttest::WriteSheet("../../outside.png", 8, 8, 1, 1, true);  // beside the data folder
    const std::string absolute = hvtest::DataDir() + "/Image/ok.png";
    hvtest::LogCapture log;
    // The list covers an absolute path, steps upwards with either separator, a leading backslash
    // and a drive prefix. The last name never leaves the folder, yet it is refused as well: a
    // \"..\" step is enough.
    for (const std::string& name : {absolute, std::string("../outside.png"), std::string("Image/../../outside.png"),
                                    std::string("..\\Image\\ok.png"), std::string("\\Image\\ok.png"),
                                    std::string("C:ok.png"), std::string("sub/..")}) {
        const SpriteRef s = ConfirmSprite(name, "", 8, 8);
        // A refused name still gets an entry, without a picture, so its reference resolves just as
        // that of a missing file does.
        ASSERT_NE(SpriteEntry(s), nullptr) << name;
        EXPECT_EQ(SpriteEntry(s)->IMG, nullptr) << name;
        EXPECT_EQ(log.Count("WARNING: AddSprite() refuses the file name \"" + name + "\""), 1) << name;
        // The refusal comes instead of the search, so the two kinds of line do not appear together
        // for one name.
        EXPECT_EQ(NotFoundLines(log, name), 0) << name;
    }
    for (const char* name : {"ok.png", "Image\\ok.png", "Image/ok.png", "sub/inner.png", "sub\\inner.png"}) {
        const SpriteRef s = ConfirmSprite(name, "", 8, 8);
        EXPECT_NE(SpriteEntry(s)->IMG, nullptr) << "relative names with a folder still work: " << name;
    }
    // One for each of the seven refused names; the five accepted ones add none.
    EXPECT_EQ(log.CountPrefix("WARNING"), 7);
}
