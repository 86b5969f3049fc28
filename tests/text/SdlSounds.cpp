// Sounds of the SDL2-emulated terminal: loading Sound\ and playing by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "tests/support/logcapture.h"
#include "tests/text/sdltest.h"
#include "ui/frontend.h"

namespace {

// A short silent PCM file: 16-bit mono at 22050 Hz.
std::string WavFixture() {
    std::string w;
    // WAV numbers are stored with the lowest byte first, so the bytes are written one by one,
    // whatever the machine's own order.
    const auto u32 = [&w](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back((char)((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&w](uint16_t v) {
        w.push_back((char)(v & 0xFF));
        w.push_back((char)(v >> 8));
    };
    const uint32_t samples = 200;
    w += "RIFF";
    // The size of everything after these first eight bytes: 36 bytes of headers plus 200 * 2 bytes
    // of samples, 436 in all.
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second, 22050 samples of 2 bytes on one channel. It must change together with the
    // rate, the channels or the sample width, as must the block size of 2 that follows.
    u32(44100);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    w += std::string(samples * 2, '\0');
    return w;
}

// Puts four files into the sound directory and then opens the terminal, in that order because
// opening it loads the sounds. The log capture is a member, so it already exists when SetUp runs
// and also records the errors of loading.
class SdlSounds : public testing::Test {
protected:
    void SetUp() override {
        const std::string dir = hvtest::DataDir() + "/Sound/";
        // Only the fixtures: the generated sounds of the data copy go first.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".wav") std::filesystem::remove(entry.path());
        }
        hvtest::WriteFile(dir + "tone.wav", WavFixture());
        hvtest::WriteFile(dir + "bad.wav", "this is no sound");
        hvtest::WriteFile(dir + "names.txt", "not a sound either");
        // Its name contains ".wav" but does not end with it, so a loader that merely searched for
        // the extension would wrongly pick it up.
        hvtest::WriteFile(dir + "tone.wav.bak", "an old copy");
        env_.Open();
    }
    sdltest::Env env_;
    hvtest::LogCapture log_;
};

TEST_F(SdlSounds, LoadsSoundsAndSkipsListsAndBackups) {
    std::vector<std::string> names;
    for (SensibleSoundEffectList* s = SOUNDEFFECTLIST; s != nullptr; s = s->NEXT) names.push_back(s->NAME);
    // The sandbox also holds the shipped sounds; the fixture's files decide.
    const auto listed = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(listed("tone.wav"));
    EXPECT_FALSE(listed("bad.wav")) << "a file that does not decode is not listed";
    EXPECT_FALSE(listed("names.txt"));
    EXPECT_FALSE(listed("tone.wav.bak"));
    const auto errors = log_.LinesStartingWith("SDL_mixer error at Mix_LoadWAV(");
    // Exactly one error shows that the text file and the backup were never handed to the decoder;
    // either would have failed there too.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("SDL_mixer error at Mix_LoadWAV(bad.wav) : ", 0), 0u) << errors[0];
}

TEST_F(SdlSounds, PlayingByName) {
    // Loading bad.wav has already logged an error, which would spoil the checks for an empty log.
    // The silent cases come first for the same reason, as the last two leave lines behind.
    log_.Clear();
    PlaySoundEffect_Direct("ab");
    EXPECT_TRUE(log_.Lines().empty()) << "a name of two letters is ignored";
    PlaySoundEffect_Direct("tone.wav");
    EXPECT_TRUE(log_.Lines().empty()) << "a loaded sound plays";
    PlaySoundEffect_Direct("Tone.wav");
    EXPECT_TRUE(log_.Has("A sound effect file \"Tone.wav\" was not found.")) << "names compare exactly";
    PlaySoundEffect_Direct("boom.wav");
    EXPECT_TRUE(log_.Has("A sound effect file \"boom.wav\" was not found."));
}

}  // namespace
