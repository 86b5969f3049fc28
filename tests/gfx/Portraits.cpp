// Portraits over a temporary set of portrait files: the bracket criteria,
// animals and monsters, a stable and a kept choice, the map sprite for
// characters that are not sentient or have no portrait, the placement in a
// rectangle of size 0, a failed search that is not repeated on later frames
// (until the next start), and on the shipped portraits a candidate for
// every gender, age, looks and mecha combination.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/locale.h"
#include "gfx/sdlinfo.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/sandbox.h"

namespace {

// Checks which portrait file a character gets and how it is drawn, using small generated pictures
// in place of the shipped ones. A test first arranges the files in Image/, then calls
// InitSdlInfoModule, then asks PortraitName or draws through DrawPortrait while a recorder notes
// the sheets and rectangles. The choice is kept in the character's own SDL_PORTRAIT attribute, so
// later calls depend on earlier ones. The last test leaves the shipped portraits in place and
// tries many kinds of character on them.
constexpr const char* ACCEPT_FULL = "por_m_x(AAN).png";
constexpr const char* ACCEPT_PLAIN = "por_m_y.png";
constexpr const char* ACCEPT_SHORT = "por_m_v(A).png";
// Differs from the accepted (AAN) in the first letter alone, so a refusal can only come from that
// criterion.
constexpr const char* REJECT_OLD = "por_m_z(OAN).png";
// Differs from (AAN) in the third letter alone; it fits as soon as the character has a MECHA
// attribute.
constexpr const char* REJECT_MECHA = "por_m_w(AAY).png";

// SetUp leaves InitSdlInfoModule to the tests, since they must place their files before it runs.
// TearDown ends the module for all of them.
class Portraits : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        hvtest::ResetDataCopy();
        gfxtest::StartGraphics();
    }
    void TearDown() override {
        FinishSdlInfoModule();
        gfxtest::CloseGraphics();
        GearTreeTest::TearDown();
    }
    // Image/ without the shipped portraits, with these instead.
    static void OnlyPortraits(const std::vector<std::string>& names) {
        // The path is relative, so the working directory must be the data copy; anywhere else this
        // loop would delete that folder's portraits.
        for (const auto& e : std::filesystem::directory_iterator("Image")) {
            // Searching from position 0 only makes rfind a prefix test.
            if (e.path().filename().string().rfind("por_", 0) == 0) std::filesystem::remove(e.path());
        }
        for (const std::string& n : names) arttest::WriteSheet(n, 100, 150, 1, 1, true);
    }
    // A 30-year-old male with Charm 12 and no mecha.
    GearPtr Adult() {
        GearPtr pc = Character(12);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_MALE);
        // The age is stored as an offset from 20, so 10 means 30 years.
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 10);
        return pc;
    }
};

TEST_F(Portraits, BracketCriteriaOfTheFileNames) {
    GearPtr pc = Adult();
    EXPECT_TRUE(PortraitFits(ACCEPT_FULL, pc));
    EXPECT_TRUE(PortraitFits(ACCEPT_PLAIN, pc));
    EXPECT_TRUE(PortraitFits(ACCEPT_SHORT, pc)) << "a bracket text under three letters sets nothing";
    EXPECT_FALSE(PortraitFits(REJECT_OLD, pc));
    EXPECT_FALSE(PortraitFits(REJECT_MECHA, pc));

    OnlyPortraits({ACCEPT_FULL, ACCEPT_PLAIN, ACCEPT_SHORT, REJECT_OLD, REJECT_MECHA});
    InitSdlInfoModule();
    // Several files fit, so many new characters are tried; a single one could get a fitting name
    // by luck.
    for (int i = 0; i < 20; ++i) {
        GearPtr npc = Adult();
        const std::string name = PortraitName(npc);
        EXPECT_TRUE(name == ACCEPT_FULL || name == ACCEPT_PLAIN || name == ACCEPT_SHORT) << name;
        EXPECT_EQ(PortraitName(npc), name) << "the first call stores the choice";
        EXPECT_EQ(SAttValue(npc->SA, "SDL_PORTRAIT"), name);
    }
}

TEST_F(Portraits, AStoredPortraitInTheCatalogueStaysAfterTheCriteriaChange) {
    OnlyPortraits({ACCEPT_FULL, REJECT_MECHA});
    InitSdlInfoModule();
    GearPtr pc = Adult();
    EXPECT_EQ(PortraitName(pc), ACCEPT_FULL);
    SetSAtt(pc->SA, "MECHA <Kestrel>");
    // The file no longer fits a character with a mecha, yet the stored name wins because it is
    // still in the catalogue.
    EXPECT_EQ(PortraitName(pc), ACCEPT_FULL);
    // A stored name that is not in the catalogue is chosen anew.
    SetSAtt(pc->SA, "SDL_PORTRAIT <por_m_gone.png>");
    // A new choice does apply the criteria, and with a mecha only the (AAY) file passes.
    EXPECT_EQ(PortraitName(pc), REJECT_MECHA);
}

TEST_F(Portraits, AnimalsGetNoPortraitAndShowTheirMapSprite) {
    OnlyPortraits({ACCEPT_PLAIN});
    arttest::WriteSheet("cha_dog.png", 64, 64, 8, 1, true);
    InitSdlInfoModule();
    GearPtr dog = Adult();
    SetSAtt(dog->SA, "JOB <ANIMAL>");
    SetSAtt(dog->SA, "SDL_SPRITE <cha_dog.png>");
    EXPECT_EQ(PortraitName(dog), "");
    arttest::DrawRecorder rec;
    DrawPortrait(nullptr, dog, SDL_Rect{10, 20, 0, 0}, true);
    ASSERT_EQ(rec.All().size(), 1u) << "the map sprite alone, no backdrop";
    EXPECT_EQ(rec.All()[0].Sheet, "cha_dog.png");
    // A size of 0 stands for the portrait's 100 x 150, and the 64 x 64 sprite is centred in it: 10
    // + (100 - 64) / 2 = 28 and 20 + (150 - 64) / 2 = 63.
    EXPECT_EQ(rec.All()[0].Dest.x, 28);
    EXPECT_EQ(rec.All()[0].Dest.y, 63);
    rec.Clear();
    // Centred in a rectangle larger than the sprite.
    DrawPortrait(nullptr, dog, SDL_Rect{0, 0, 100, 150}, true);
    ASSERT_EQ(rec.All().size(), 1u);
    EXPECT_EQ(rec.All()[0].Dest.x, 18);
    EXPECT_EQ(rec.All()[0].Dest.y, 43);
}

TEST_F(Portraits, ASentienceOtherThanZeroShowsTheMapSprite) {
    OnlyPortraits({ACCEPT_PLAIN});
    arttest::WriteSheet("cha_bot.png", 64, 64, 8, 1, true);
    InitSdlInfoModule();
    GearPtr bot = Adult();
    // A valid stored portrait is set on purpose, to show that sentience is decided before the
    // stored name counts.
    SetSAtt(bot->SA, "SDL_PORTRAIT <por_m_y.png>");
    SetSAtt(bot->SA, "SDL_SPRITE <cha_bot.png>");
    SetNAtt(bot->NA, NAG_CHARDESCRIPTION, NAS_SENTIENCE, 1);
    arttest::DrawRecorder rec;
    DrawPortrait(nullptr, bot, SDL_Rect{0, 0, 0, 0}, true);
    ASSERT_EQ(rec.All().size(), 1u);
    EXPECT_EQ(rec.All()[0].Sheet, "cha_bot.png");
}

TEST_F(Portraits, ARectangleOfSizeZeroPutsThePortraitAtItsCorner) {
    OnlyPortraits({ACCEPT_PLAIN});
    InitSdlInfoModule();
    GearPtr pc = Adult();
    SetSAtt(pc->SA, "SDL_COLORS <10 20 30 40 50 60 70 80 90>");
    // On a board the portrait takes the character's colours (without one,
    // there is no colour string).
    GameBoard* gb = NewMap();
    arttest::DrawRecorder rec;
    DrawPortrait(gb, pc, SDL_Rect{300, 120, 0, 0}, true);
    // The board is released before the first ASSERT, which could otherwise leave the test with it
    // still allocated.
    DisposeMap(gb);
    ASSERT_EQ(rec.All().size(), 2u);
    // The order matters: the backdrop is drawn first so that the portrait covers it.
    EXPECT_EQ(rec.All()[0].Sheet, "backdrops.png");
    EXPECT_EQ(rec.All()[1].Sheet, ACCEPT_PLAIN);
    EXPECT_EQ(rec.All()[1].Color, "10 20 30 40 50 60 70 80 90") << "in the character's colours";
    for (const SpriteDrawRecord& r : rec.All()) {
        EXPECT_EQ(arttest::R(r.Dest), std::make_tuple(300, 120, 100, 150));
    }
    rec.Clear();
    DrawPortrait(nullptr, pc, SDL_Rect{300, 120, 300, 250}, false);
    ASSERT_EQ(rec.All().size(), 1u) << "no backdrop when not asked";
    // The portrait keeps its size and is centred in the larger rectangle: 300 + (300 - 100) / 2 =
    // 400, and 120 + (250 - 150) / 2 = 170.
    EXPECT_EQ(rec.All()[0].Dest.x, 400);
    EXPECT_EQ(rec.All()[0].Dest.y, 170);
    rec.Clear();
    DrawPortrait(nullptr, nullptr, SDL_Rect{0, 0, 0, 0}, true);
    // Without a character even the requested backdrop is left out.
    EXPECT_TRUE(rec.All().empty());
}

TEST_F(Portraits, AFailedSearchIsNotRepeatedUntilTheNextStart) {
    OnlyPortraits({REJECT_MECHA});
    InitSdlInfoModule();
    GearPtr pc = Adult();
    EXPECT_EQ(PortraitName(pc), "");
    // A fitting file appears; a fresh listing would find it, the remembered
    // failure does not look.
    arttest::WriteSheet(ACCEPT_PLAIN, 100, 150, 1, 1, true);
    EXPECT_EQ(PortraitName(pc), "");
    // Ending and starting the module forgets the failure; the same character, unchanged, then
    // finds the new file.
    FinishSdlInfoModule();
    InitSdlInfoModule();
    EXPECT_EQ(PortraitName(pc), ACCEPT_PLAIN);
}

TEST_F(Portraits, DefaultListsFollowTheGender) {
    OnlyPortraits({"por_m_a.png", "por_f_b.png", "por_n_c.png"});
    InitSdlInfoModule();
    GearPtr pc = Adult();
    // The lambda takes over the list: it copies the names out and disposes of the nodes, so each
    // result may be used only once.
    const auto names = [](SAtt* list) {
        std::vector<std::string> out;
        for (SAtt* s = list; s != nullptr; s = s->Next) out.push_back(s->Info);
        DisposeSAtt(list);
        return out;
    };
    EXPECT_EQ(names(DefaultPortraitList(pc)), std::vector<std::string>{"por_m_a.png"});
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
    EXPECT_EQ(names(DefaultPortraitList(pc)), std::vector<std::string>{"por_f_b.png"});
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, 2);
    // Gender 2 draws on all three prefixes, and so does a missing character below.
    EXPECT_EQ(names(DefaultPortraitList(pc)), (std::vector<std::string>{"por_m_a.png", "por_f_b.png", "por_n_c.png"}));
    EXPECT_EQ(names(DefaultPortraitList(nullptr)).size(), 3u);
}

TEST_F(Portraits, OnTheShippedPortraitsEveryCombinationFindsACandidate) {
    InitSdlInfoModule();
    for (int gender = 0; gender <= 3; ++gender) {
        for (int dage : {0, 10, 20}) {
            for (int charm : {5, 12, 16}) {
                for (bool mecha : {false, true}) {
                    // A new character for each of the 72 combinations keeps a stored choice or a
                    // remembered failure from leaking into the next one.
                    GearPtr pc = Character(charm);
                    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, gender);
                    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, dage);
                    if (mecha) SetSAtt(pc->SA, "MECHA <Kestrel>");
                    EXPECT_NE(PortraitName(pc), "")
                        << "gender " << gender << " age offset " << dage << " charm " << charm << " mecha " << mecha;
                }
            }
        }
    }
}

}  // namespace
