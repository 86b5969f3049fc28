// A small synthesiser for the sound effects: noise through moving filters,
// decaying tones and resonant partials, mixed and normalised to a peak of
// 0.9, written as 22050 Hz 16-bit mono PCM.
#include <algorithm>
#include <cmath>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

namespace {

// Builds each effect by adding layers into a float buffer. Blank makes the silent buffer, Noise,
// Tone and Ring add to it from a start time in seconds, and the small envelope makers shape them
// over a position u that runs from 0 to 1 across the layer. Gunshot and Explosion are ready
// mixtures that several effects start from. MakeSounds passes each finished buffer through
// Normalise before it is saved, so the gains set only the balance between layers. Fixed seeds make
// the noise repeat from run to run.
constexpr double RATE = 22050, PI = 3.14159265358979;

using Wave = std::vector<float>;

Wave Blank(double sec) { return Wave(size_t(sec * RATE), 0.0f); }

// White noise through a one-pole low pass whose cutoff follows cut(t).
void Noise(Wave& w, double t0, double len, double gain, std::function<double(double)> cut,
           std::function<double(double)> env, uint32_t seed) {
    Rng r(seed);
    double lp = 0, lp2 = 0;
    size_t a = size_t(t0 * RATE), n = size_t(len * RATE);
    for (size_t i = 0; i < n && a + i < w.size(); ++i) {
        double t = i / RATE, fc = cut(t / len);
        // Converts the cutoff to a smoothing factor: 5000 Hz gives k of about 0.76, 300 Hz about
        // 0.08. The filter is run twice in a row for a steeper fall-off, and its state carries
        // over as the cutoff moves, so a sweep makes no steps.
        double k = 1 - std::exp(-2 * PI * fc / RATE);
        double x = r.R(-1, 1);
        lp += k * (x - lp);
        lp2 += k * (lp - lp2);
        w[a + i] += float(gain * lp2 * env(t / len));
    }
}

// A tone whose frequency follows f(t) (t in 0..1 of its length).
void Tone(Wave& w, double t0, double len, double gain, std::function<double(double)> f,
          std::function<double(double)> env, int shape = 0) {
    double ph = 0;
    size_t a = size_t(t0 * RATE), n = size_t(len * RATE);
    for (size_t i = 0; i < n && a + i < w.size(); ++i) {
        double u = double(i) / n;
        // The phase is summed sample by sample. Computing it as frequency times time would make it
        // jump whenever f changes.
        ph += 2 * PI * f(u) / RATE;
        // 0 is a sine, 1 a rising saw, anything else a square held to 0.6 because it sounds louder
        // at equal height.
        double s = shape == 0 ? std::sin(ph) : shape == 1 ? (std::fmod(ph / (2 * PI), 1.0) * 2 - 1)
                                                          : (std::sin(ph) > 0 ? 0.6 : -0.6);
        w[a + i] += float(gain * s * env(u));
    }
}

// Metal: inharmonic partials ringing down.
void Ring(Wave& w, double t0, double len, double gain, double base, uint32_t seed) {
    Rng r(seed);
    for (int k = 0; k < 6; ++k) {
        // Partial 0 is exactly base, since k cancels the random factor. With base 1800, k = 2 and
        // a draw of 1.3 the partial is at 6480 Hz; the last one has a quarter of the gain. The
        // draws come in a fixed order, so changing it changes the sound of every seed.
        double f = base * (1 + k * r.R(0.9, 1.7)), g = gain / (1 + k * 0.6), dec = r.R(4, 9);
        Tone(w, t0, len, g, [f](double) { return f; }, [dec](double u) { return std::exp(-dec * u); });
    }
}

// u is a share of the layer's length, so the same k rings longer in a longer layer. Decay(9) ends
// near 0.0001, low enough to stop without a click.
auto Decay(double k) {
    return [k](double u) { return std::exp(-k * u); };
}
// Rises in a straight line until u = a while already decaying, so a must be above 0. For a 1.6 s
// layer, a = 0.02 is a 32 ms rise.
auto Attack(double a, double k) {
    return [a, k](double u) { return std::min(1.0, u / a) * std::exp(-k * u); };
}
auto Const(double v) {
    return [v](double) { return v; };
}

void Normalise(Wave& w) {
    float peak = 0;
    for (float v : w) peak = std::max(peak, std::fabs(v));
    // A silent buffer has peak 0 and is left alone instead of being divided by it.
    if (peak > 0)
        for (float& v : w) v *= 0.9f / peak;
    // Short fades at both ends: no clicks.
    size_t f = std::min<size_t>(64, w.size() / 4);
    for (size_t i = 0; i < f; ++i) {
        w[i] *= float(i) / f;
        w[w.size() - 1 - i] *= float(i) / f;
    }
}

Wave Gunshot(uint32_t seed) {
    Wave w = Blank(0.45);
    Noise(w, 0, 0.4, 1.0, [](double u) { return 5000 * std::exp(-4 * u) + 300; }, Decay(9), seed);
    Tone(w, 0, 0.25, 0.6, [](double u) { return 140 - 80 * u; }, Decay(10));
    return w;
}

// A larger size lowers the pitches: the thud falls from 95 to 65 Hz at size 1 and from 60 to 45 Hz
// at size 2. The opening crack lasts 0.08 s whatever len is, and takes seed + 1 so that its noise
// differs from the rumble's.
Wave Explosion(double len, double size, uint32_t seed) {
    Wave w = Blank(len);
    Noise(w, 0, len, 1.0, [size](double u) { return 2500 / size * std::exp(-3 * u) + 120; }, Attack(0.02, 3.2), seed);
    Tone(w, 0, len * 0.8, 0.7, [size](double u) { return 70 / size - 30 * u / size + 25; }, Attack(0.01, 4));
    Noise(w, 0, 0.08, 0.6, Const(7000), Decay(8), seed + 1);
    return w;
}

}  // namespace

void MakeSounds(const std::string& dir) {
    // w is taken by value, so Normalise changes a copy and the caller's buffer keeps its levels.
    auto save = [&](Wave w, const char* name) {
        Normalise(w);
        SaveWAV(w, dir + "/" + name);
    };
    save(Gunshot(101), "fire_ballistic.wav");
    {
        Wave w = Blank(0.7);
        Tone(w, 0, 0.65, 0.6, [](double u) { return 1900 * std::exp(-2.2 * u) + 260; }, Attack(0.02, 3.5));
        // One octave above the first tone plus 7 Hz; the small offset makes the two beat against
        // each other.
        Tone(w, 0, 0.65, 0.3, [](double u) { return 2 * (1900 * std::exp(-2.2 * u) + 260) + 7; }, Attack(0.02, 4.5), 1);
        Noise(w, 0, 0.3, 0.25, Const(6000), Decay(10), 102);
        save(w, "fire_beam.wav");
    }
    {
        Wave w = Blank(1.4);
        Noise(w, 0, 0.15, 0.9, Const(1500), Decay(6), 103);
        Noise(w, 0.05, 1.3, 0.9, [](double u) { return 400 + 3000 * u; }, [](double u) { return std::sin(PI * u) * (1 - u * 0.5); }, 104);
        Tone(w, 0.05, 1.3, 0.15, [](double u) { return 300 + 500 * u; }, [](double u) { return std::sin(PI * u); });
        save(w, "fire_missile.wav");
    }
    {
        Wave w = Blank(0.55);
        Noise(w, 0, 0.3, 1.0, [](double u) { return 600 + 5000 * std::sin(PI * u); }, [](double u) { return std::sin(PI * u); }, 105);
        Ring(w, 0.22, 0.33, 0.35, 1800, 106);
        save(w, "fire_melee.wav");
    }
    {
        Wave w = Blank(0.8);
        // The factor 1.2 brings the envelope to zero at u = 0.83, leaving the end to the other
        // layers.
        Tone(w, 0, 0.75, 0.6, [](double u) { return 110 + 60 * std::sin(PI * u); }, [](double u) { return std::sin(PI * std::min(1.0, u * 1.2)); }, 1);
        Tone(w, 0, 0.75, 0.3, [](double u) { return 440 + 300 * u; }, [](double u) { return std::sin(PI * u); });
        Noise(w, 0.1, 0.5, 0.2, Const(8000), [](double u) { return u < 0.5 ? u * 2 : 2 - u * 2; }, 107);
        save(w, "fire_emelee.wav");
    }
    {
        Wave w = Blank(0.9);
        Tone(w, 0, 0.2, 0.8, [](double u) { return 220 - 120 * u; }, Decay(12));
        Noise(w, 0, 0.1, 0.5, Const(2500), Decay(12), 108);
        Wave b = Explosion(0.6, 1.4, 109);
        // This loop has no check against w: 0.28 s plus the 0.6 s blast ends at 0.88 s, inside the
        // 0.9 s buffer. Keep that true when changing any of the three.
        for (size_t i = 0; i < b.size(); ++i) w[i + size_t(0.28 * RATE)] += 0.7f * b[i];
        save(w, "fire_grenade.wav");
    }
    {
        Wave w = Blank(0.35);
        Tone(w, 0, 0.3, 1.0, [](double u) { return 120 - 60 * u; }, Decay(12));
        Noise(w, 0, 0.15, 0.6, Const(1200), Decay(14), 110);
        save(w, "fire_blow.wav");
    }
    {
        Wave w = Gunshot(111);
        Tone(w, 0, 0.2, 0.25, [](double u) { return 900 - 500 * u; }, Decay(12), 2);
        save(w, "fire_default.wav");
    }
    save(Explosion(1.6, 1.0, 112), "blast.wav");
    {
        Wave w = Explosion(2.6, 0.8, 113);
        Ring(w, 0.35, 1.2, 0.25, 420, 114);
        Rng r(115);
        // Debris rings start at 2.2 s at the latest and last 0.3 s, so they finish inside the 2.6
        // s buffer.
        for (int k = 0; k < 7; ++k) Ring(w, 0.6 + r.R(0, 1.6), 0.3, 0.12, r.R(900, 2400), 116 + k);
        save(w, "destroyed_mecha.wav");
    }
    {
        Wave w = Blank(1.0);
        Noise(w, 0, 0.6, 0.9, [](double u) { return 4000 * std::exp(-3 * u) + 400; }, Decay(6), 130);
        Ring(w, 0, 0.9, 0.6, 640, 131);
        save(w, "destroyed_part.wav");
    }
    {
        Wave w = Blank(0.6);
        Tone(w, 0, 0.35, 0.9, [](double u) { return 95 - 40 * u; }, Decay(9));
        Noise(w, 0, 0.25, 0.5, Const(800), Decay(10), 132);
        Tone(w, 0.18, 0.3, 0.4, [](double u) { return 75 - 20 * u; }, Decay(10));
        save(w, "destroyed_char.wav");
    }
    {
        Wave w = Blank(0.45);
        Noise(w, 0, 0.4, 1.0, [](double u) { return 3000 * (1 - u) + 300; }, Decay(7), 133);
        for (int k = 0; k < 4; ++k) Noise(w, 0.05 + k * 0.07, 0.04, 0.7, Const(5000), Decay(12), 134 + k);
        save(w, "destroyed_item.wav");
    }
    {
        Wave w = Blank(1.8);
        Rng r(140);
        for (int k = 0; k < 9; ++k) {
            Wave p = Explosion(0.35, 2.2, 141 + k);
            // Pops come 0.14 s apart with up to 0.08 s of jitter, so they stay in order. Each is 6
            // points quieter than the one before, down to 0.52 for the ninth.
            size_t at = size_t((k * 0.14 + r.R(0, 0.08)) * RATE);
            for (size_t i = 0; i < p.size() && at + i < w.size(); ++i) w[at + i] += float(p[i] * (1 - k * 0.06));
        }
        Wave b = Explosion(0.9, 1.0, 160);
        // Again unchecked: 0.8 s plus 0.9 s must stay within the 1.8 s of w.
        for (size_t i = 0; i < b.size(); ++i) w[i + size_t(0.8 * RATE)] += b[i];
        save(w, "ammo_explosion.wav");
    }
}

}  // namespace art
