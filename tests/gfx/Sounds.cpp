// Sound effects under SDL's dummy audio driver: which files of Sound\ are
// loaded, the log line of a file that does not decode, playing by the exact
// listed name, names too short to play, and all mixing channels busy.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

// Each test starts with graphics running and a Sound folder of four files, of which x.wav is the
// one that loads.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        // Only the files written here: the shipped ones are not the point.
        std::filesystem::remove_all("Sound");
        std::filesystem::create_directories("Sound");
        // The clip has to last through a test body: the Mix_Playing counts are read after the
        // calls, and a sound that had ended would lower them.
        arttest::WriteWav("Sound/x.wav", 3000);
        hvtest::WriteFile("Sound/y.txt", "DefaultSE_Fire <x.wav>\n");
        hvtest::WriteFile("Sound/z.bak", "old list\n");
        hvtest::WriteFile("Sound/Q.TXT", "upper-case ending: not skipped\n");
        SLEEPGRANULARITY = 0;
        // Capturing begins before the start, because the load errors counted by LoadLines are
        // written while the graphics start.
        log_ = std::make_unique<hvtest::LogCapture>();
        gfxtest::StartGraphics();
    }
    void TearDown() override {
        // Mix_QuerySpec returns 0 when no audio device is open, as after the test that closes the
        // graphics itself; there is then no channel to halt.
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_HaltChannel(-1);
        log_.reset();
        gfxtest::CloseGraphics();
    }

    int LoadLines() const { return log_->CountPrefix("SDL_mixer error at Mix_LoadWAV("); }
    int Lines() const { return (int)log_->Lines().size(); }

    std::unique_ptr<hvtest::LogCapture> log_;
};

}  // namespace

TEST_F(Sounds, OnlyTheSoundFileLoadsAndAnUpperCaseTextEndingIsLogged) {
    ASSERT_NE(SOUNDEFFECTLIST, nullptr);
    EXPECT_EQ(SOUNDEFFECTLIST->NAME, "x.wav");
    EXPECT_EQ(SOUNDEFFECTLIST->NEXT, nullptr) << "one sound";
    // Q.TXT accounts for this single line, so y.txt and z.bak were passed over without a load
    // attempt.
    EXPECT_EQ(LoadLines(), 1);
    EXPECT_EQ(log_->CountPrefix("SDL_mixer error at Mix_LoadWAV(Q.TXT) : "), 1);
}

TEST_F(Sounds, PlayingTakesTheExactListedName) {
    log_->Clear();
    PlaySoundEffect_Direct("x.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Lines(), 0);
    PlaySoundEffect_Direct("X.WAV");
    EXPECT_TRUE(log_->Has("A sound effect file \"X.WAV\" was not found."));
    PlaySoundEffect_Direct("Q.TXT");
    EXPECT_TRUE(log_->Has("A sound effect file \"Q.TXT\" was not found.")) << "it failed to load";
    // Still one: both misses took no channel and left the first sound playing.
    EXPECT_EQ(Mix_Playing(-1), 1);
    log_->Clear();
    PlaySoundEffect_Direct("");
    PlaySoundEffect_Direct("ab");
    EXPECT_EQ(Lines(), 0) << "short names play nothing and log nothing";
}

TEST_F(Sounds, ASeventeenthSimultaneousPlayIsSilentAndUnreported) {
    log_->Clear();
    for (int i = 0; i < 16; ++i) PlaySoundEffect_Direct("x.wav");
    EXPECT_EQ(Mix_Playing(-1), 16);
    PlaySoundEffect_Direct("x.wav");
    // The sixteen earlier plays hold every channel, and the extra one neither replaces one of them
    // nor logs.
    EXPECT_EQ(Mix_Playing(-1), 16);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(Sounds, TheFinishFreesEverySound) {
    PlaySoundEffect_Direct("x.wav");
    // TearDown calls this again, so closing twice has to work.
    gfxtest::CloseGraphics();
    EXPECT_EQ(SOUNDEFFECTLIST, nullptr);
    log_->Clear();
    PlaySoundEffect_Direct("x.wav");
    EXPECT_TRUE(log_->Lines().empty()) << "with the device closed a sound is neither played nor missed";
}
