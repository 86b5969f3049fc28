// Gear sprites: mecha of the nine forms, people of every job, monsters, and
// the large mecha pictures.  Models are built from solids in model space
// (x forward, y left, z up; a map tile is 32 units) and rendered in the
// eight facings.  Colour areas: red, yellow, green (for mecha the primary,
// secondary and detail paint; for people clothing, skin and hair).
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

namespace {

// Builds every gear sprite out of simple solids and writes it to PNG. MakeGearArt drives the work:
// it takes file names, forms, jobs and monster names, has a builder put a Model together, and
// passes that to SaveGearSheet for eight facings or to MechaPicture for one large still. A
// machine's proportions and weapon are drawn from a generator seeded by its name, so its map sheet
// and its portrait agree without sharing any state. Monsters and people are picked by words found
// in their names. Colour classes stay on the solids until rendering, which lets a caller rescale
// or recolour a finished model.
constexpr double PI = 3.14159265358979;

// The returned reference lets a caller set an angle, gloss or value on the solid just added.
// Callers finish with it before adding the next solid; keep to that, so no reference is held
// across an Add.
Prim& Box(Model& m, V3 c, V3 r, Cls k, int grey = 128) { return m.Add(BOX, c, r, k, RGB{grey, grey, grey}); }
Prim& Ball(Model& m, V3 c, V3 r, Cls k, int grey = 128) { return m.Add(BALL, c, r, k, RGB{grey, grey, grey}); }
Prim& Cyl(Model& m, V3 c, V3 r, Cls k, int grey = 128) { return m.Add(CYL, c, r, k, RGB{grey, grey, grey}); }
// A cylinder lying along the model's x axis.
Prim& CylX(Model& m, V3 c, double rad, double half, Cls k, int grey = 128) {
    // The z half-size holds the half length, because an unturned cylinder stands on z; the quarter
    // turn of pitch then lays that axis along x.
    Prim& p = Cyl(m, c, {rad, rad, half}, k, grey);
    p.pitch = PI / 2;
    return p;
}
// A cylinder lying along the model's y axis (wheels).
Prim& CylY(Model& m, V3 c, double rad, double half, Cls k, int grey = 128) {
    Prim& p = Cyl(m, c, {rad, rad, half}, k, grey);
    p.roll = PI / 2;
    return p;
}
// Both sides: y and -y.
template <typename F>
void Pair(F f) {
    // With y pointing left, 1.0 is the left side and -1.0 the right. Callers multiply both offsets
    // and roll or yaw by it, so that the two halves mirror each other.
    f(1.0);
    f(-1.0);
}

void Scale(Model& m, double s) {
    // Centres and half-sizes shrink or grow together about the origin, so parts stay joined and
    // feet resting on z = 0 stay there. Calls multiply up: 1.35 followed by 1.3 gives 1.755.
    for (Prim& p : m.p) p.c = p.c * s, p.r = p.r * s;
}

// ---- mecha ----

struct Style {
    // Multipliers around 1. Each form applies them as it likes; the ground hugger, for one, uses
    // head for the length of its gun.
    double bulk, head, shoulder;
    // Choices, not amounts: a battroid has no crest at 2, and pack is a yes or no.
    int weapon, crest, pack;
};
Style StyleOf(const std::string& name) {
    // All six values are drawn in a fixed order even though a form may use only one or two.
    // Adding, dropping or moving a draw shifts the later ones and changes the look of existing
    // machines.
    Rng r(NameSeed(name));
    Style s;
    s.bulk = r.R(0.9, 1.12);
    s.head = r.R(0.85, 1.15);
    s.shoulder = r.R(0.85, 1.3);
    s.weapon = r.I(3);
    s.crest = r.I(3);
    s.pack = r.I(2);
    return s;
}

// Stacks foot, shin, knee and thigh upwards from z = 0. With hipZ 19 the shin ends at 11 and the
// thigh starts at 11.9; the knee ball, reaching from 9.5 to 13.5, covers the gap.
void Leg(Model& m, double y, double hipZ, double b) {
    Box(m, {1.6, y, 1.2}, {3.6 * b, 2.1 * b, 1.2}, GREY, 84);
    Box(m, {0, y, 6.5}, {2.3 * b, 2.2 * b, 4.5}, RED);
    Ball(m, {1.0, y, 11.5}, {2.0, 2.0, 2.0}, GREY, 120);
    Box(m, {0, y * 0.95, hipZ - 3.5}, {2.4 * b, 2.3 * b, 3.6}, YEL);
}

Model Battroid(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    double b = s.bulk;
    Pair([&](double sd) { Leg(m, sd * 4.4 * b, 19, b); });
    Box(m, {0, 0, 19.5}, {3, 5.8 * b, 2.2}, GREY, 104);
    Box(m, {0, 0, 26}, {4.4 * b, 6.8 * b, 4.6}, RED);
    Box(m, {3.4 * b, 0, 27}, {1.6, 4.8 * b, 3.2}, YEL);
    Box(m, {4.4 * b, 0, 27.5}, {0.5, 1.6, 1.2}, GRN);
    double hz = 33.2;
    double hs = s.head;
    Box(m, {0.6, 0, hz}, {2.6 * hs, 2.4 * hs, 2.5 * hs}, GREY, 176);
    Box(m, {2.9 * hs, 0, hz + 0.3}, {0.5, 2.0 * hs, 0.7}, GRN).val = 230;
    if (s.crest == 0) Box(m, {0, 0, hz + 3.2}, {2.2, 0.4, 1.2}, YEL);
    if (s.crest == 1) Pair([&](double sd) { Box(m, {0.5, sd * 1.8, hz + 3.4}, {0.4, 0.3, 1.8}, GREY, 200).roll = sd * 0.4; });
    Pair([&](double sd) {
        // The arms sit just outside the torso, whose half width is 6.8 * b, so they move out with
        // the bulk: 9.6 at b = 1. The right-hand weapon and the shoulder gun repeat this sum below
        // and must change with it.
        double y = sd * (7.0 * b + 2.6);
        Ball(m, {0, y, 29.5}, {3.4 * s.shoulder, 3.2 * s.shoulder, 3.0 * s.shoulder}, RED);
        Box(m, {0, y, 24.5}, {1.8, 1.8, 3.4}, GREY, 140);
        Box(m, {1.4, y, 19.6}, {2.3, 2.2, 3.0}, YEL);
        Box(m, {2.6, y, 16.4}, {1.4, 1.4, 1.2}, GREY, 96);
    });
    if (s.pack) Box(m, {-5.2 * b, 0, 27}, {1.8, 4.6 * b, 4}, GREY, 100);
    // Negative y is the right side, so hand weapons line up with the right forearm.
    double gy = -(7.0 * b + 2.6);
    if (s.weapon == 0) Box(m, {6.2, gy, 17.2}, {5.2, 1.0, 1.3}, GREY, 70);
    // Weapon 1 is a pair: a tube above the left shoulder, and a shorter gun in the right hand on
    // the next line.
    if (s.weapon == 1) CylX(m, {1.5, 7.0 * b + 2.6, 33.5}, 1.3, 5.5, GREY, 80);
    if (s.weapon == 1) Box(m, {6.0, gy, 17.2}, {3.8, 0.9, 1.1}, GREY, 70);
    // Weapon 2 is a long thin blade with a crosspiece near the hand.
    if (s.weapon == 2) {
        Box(m, {8.5, gy, 17.0}, {7.5, 0.4, 1.1}, GREY, 214);
        Box(m, {3.5, gy, 17.0}, {0.6, 1.6, 1.6}, YEL);
    }
    return m;
}

Model Zoanoid(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Ball(m, {0, 0, 14}, {9.5, 5.4, 4.6}, RED);
    Box(m, {-1, 0, 17.5}, {5, 2.4, 1.2}, GRN);
    Box(m, {10.5, 0, 16.5}, {4.2, 3.0, 2.8}, YEL);
    Box(m, {13.2, 0, 14.0}, {2.4, 2.2, 1.0}, GREY, 90);
    Pair([&](double sd) { Box(m, {13.5, sd * 1.6, 17.6}, {0.6, 0.6, 0.5}, GRN).val = 240; });
    for (int i = 0; i < 4; ++i) {
        // i below 2 means a front leg and the low bit picks the side, giving right front, left
        // front, right rear, left rear.
        double x = i < 2 ? 6 : -6, y = (i & 1) ? 4.6 : -4.6;
        Prim& th = Box(m, {x, y, 10.5}, {2.2, 1.8, 3.8}, YEL);
        th.pitch = x > 0 ? -0.25 : 0.25;
        Box(m, {x + (x > 0 ? 0.8 : -0.8), y, 4.2}, {1.5, 1.5, 3.4}, GREY, 110);
        // The offsets differ because both pairs of paws must point forward: the front paw is at
        // 7.6 with its shin at 6.8, the rear paw at -6.2 with its shin at -6.8.
        Box(m, {x + (x > 0 ? 1.6 : -0.2), y, 0.8}, {2.2, 1.7, 0.8}, GREY, 80);
    }
    // The tail rises and thins as it goes back: the first ball is at x -10, z 15, the fourth at x
    // -19.6, z 19.2 with its length radius down from 2.0 to 1.1.
    for (int k = 0; k < 4; ++k) Ball(m, {-10.0 - k * 3.2, 0, 15.0 + k * 1.4}, {2.0 - k * 0.3, 1.8 - k * 0.3, 1.8 - k * 0.3}, k % 2 ? GREY : RED, 110);
    // Weapon 2 means no gun on the back.
    if (s.weapon != 2) CylX(m, {0, 0, 20.5}, 1.1, 5, GREY, 76);
    // Scaling comes last so that it reaches every solid; anything added after it would keep its
    // raw size.
    Scale(m, s.bulk * 0.95);
    return m;
}

Model GroundHugger(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Box(m, {0, 0, 5.2}, {10, 6.2, 2.6}, RED);
    Pair([&](double sd) {
        Box(m, {0, sd * 7.4, 3.4}, {11.2, 2.1, 3.2}, GREY, 70).tag = 1;
        // Five wheels from x = -8.4 to 8.4. Their outer faces reach y 9.9 against 9.5 for the
        // track box, so they show 0.4 units proud of it instead of being buried.
        for (int k = -2; k <= 2; ++k) CylY(m, {k * 4.2, sd * 7.6, 3.0}, 2.4, 2.3, GREY, 110);
    });
    Box(m, {-1.2, 0, 10}, {5.6, 4.8, 2.2}, YEL);
    Box(m, {-1.2, 0, 12.6}, {1.6, 1.6, 0.6}, GRN);
    // The centre is fixed, so a longer barrel also reaches further back. Even the shortest one,
    // with head 0.85, starts at about x 3.4, inside the turret that ends at 4.4.
    CylX(m, {9.5, 0, 10.4}, 1.0, 7.2 * s.head, GREY, 86);
    if (s.weapon == 1) Pair([&](double sd) { Box(m, {-1, sd * 5.4, 11.5}, {2.4, 1.0, 1.4}, GREY, 100); });
    Scale(m, s.bulk);
    return m;
}

Model Arachnoid(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Ball(m, {-1, 0, 13}, {8, 6.4, 4.2}, RED);
    Ball(m, {7, 0, 12.5}, {3.8, 4.2, 3.2}, YEL);
    Pair([&](double sd) { Ball(m, {10.2, sd * 1.6, 13.4}, {0.8, 0.8, 0.8}, GRN).val = 240; });
    for (int i = 0; i < 3; ++i)
        Pair([&](double sd) {
            // The three legs on a side are spaced by i: hips at x -5, 0 and 5. The cosine is
            // positive for all three, so each knee lies a little ahead of its hip.
            double a = (-0.7 + i * 0.7);
            double cx = std::cos(a), cy = std::sin(a) * 0 + 1;
            double bx = (i - 1) * 5.0, by = sd * 5.5;
            double kx = bx + cx * 2.0, ky = sd * 11.5;
            // The upper leg is centred midway between hip and knee. They are 6 units apart in y,
            // and a half length of 3.6 overlaps both ends, which hides the joints once the box is
            // rolled.
            Prim& up = Box(m, {(bx + kx) / 2, (by + ky) / 2, 16.5}, {1.2, 3.6, 1.2}, GREY, 130);
            up.roll = sd * 0.5;
            // The factor i - 1 is zero for the middle leg, which stays square to the body while
            // the outer two turn opposite ways.
            up.yaw = -sd * (i - 1) * 0.4;
            Prim& lo = Box(m, {kx + (i - 1) * 1.5, ky + sd * 1.5, 8.5}, {1.1, 1.1, 8.2}, GREY, 96);
            lo.roll = -sd * 0.25;
            (void)cy;
        });
    Box(m, {-2, 0, 18.4}, {2.6, 2.4, 1.4}, GRN);
    CylX(m, {3, 0, 18.8}, 0.8, 5.2, GREY, 80);
    Scale(m, s.bulk * 0.95);
    return m;
}

// Shared by the fighter and the gerwalk. Body parts are placed as fractions of len, so nose,
// canopy, fins and exhaust keep their relation when the length changes; z is the height of the
// body's centre line.
void Jet(Model& m, double z, double len, double span, double sweep) {
    Ball(m, {0, 0, z}, {len, 2.8, 2.4}, RED);
    Ball(m, {len * 0.35, 0, z + 1.8}, {3.8, 1.7, 1.5}, GRN).gloss = 0.6;
    Pair([&](double sd) {
        // The wing runs from 0.05 to 1.05 of span before it is swept, so its root is hidden in the
        // body. Multiplying the yaw by sd sweeps both wings the same way.
        Prim& w = Box(m, {-len * 0.15, sd * span * 0.55, z - 0.4}, {4.2, span * 0.5, 0.45}, YEL);
        w.yaw = sd * sweep;
        Prim& f = Box(m, {-len * 0.78, sd * 2.2, z + 2.8}, {2.2, 0.35, 2.4}, RED);
        f.roll = sd * 0.35;
        Box(m, {-len * 0.85, sd * 3.6, z - 0.2}, {1.6, 2.8, 0.35}, YEL);
    });
    CylX(m, {-len * 0.92, 0, z}, 1.6, 1.6, GREY, 70);
}

Model AeroFighter(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Jet(m, 14, 13 * s.bulk, 16 * s.shoulder, 0.45);
    Pair([&](double sd) { CylX(m, {0, sd * 6, 12.8}, 0.6, 3.5, GREY, 96); });
    return m;
}

Model Ornithoid(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Ball(m, {0, 0, 19}, {6.4, 4.2, 5}, RED);
    Ball(m, {6.4, 0, 24}, {3.0, 2.6, 2.6}, YEL);
    Prim& beak = Box(m, {9.6, 0, 23.4}, {1.8, 0.9, 0.7}, GREY, 180);
    beak.pitch = 0.3;
    Pair([&](double sd) { Ball(m, {8.2, sd * 1.4, 24.8}, {0.6, 0.6, 0.6}, GRN).val = 240; });
    Pair([&](double sd) {
        const double span = 7.5 * s.shoulder, lift = 0.45;
        // The centre is set half a wing along the raised direction, so the root stays at y 3.5, z
        // 24 whatever the span. With shoulder 1 the centre comes to about y 10.25, z 27.26. The
        // strip behind repeats the sum and the roll to stay parallel.
        Prim& w = Box(m, {-1.5, sd * (3.5 + span * std::cos(lift)), 24 + span * std::sin(lift)}, {4.2, span, 0.6}, YEL);
        w.roll = sd * lift;
        Box(m, {-4.5, sd * (3.5 + span * std::cos(lift)), 24 + span * std::sin(lift)}, {1.4, span * 0.9, 0.5}, GRN).roll = sd * lift;
        Box(m, {0, sd * 2.6, 10.5}, {1.6, 1.5, 4.5}, GREY, 120);
        Box(m, {1.4, sd * 2.6, 5.0}, {1.0, 1.0, 2.6}, GREY, 90).pitch = -0.3;
        Box(m, {2.2, sd * 2.6, 1.0}, {2.4, 1.6, 1.0}, GREY, 70);
    });
    Prim& tail = Box(m, {-8.2, 0, 18}, {3.2, 3.0, 0.5}, GRN);
    tail.pitch = 0.3;
    return m;
}

Model Gerwalk(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    // The same airframe as the fighter, raised to z 21 to leave room for the legs, with a fixed
    // span; only bulk varies by name here.
    Jet(m, 21, 11 * s.bulk, 13, 0.3);
    Pair([&](double sd) {
        Box(m, {-1, sd * 3.4, 14.5}, {2.0, 1.9, 3.6}, YEL);
        Box(m, {0, sd * 3.6, 7.0}, {2.0, 1.9, 4.5}, RED);
        Box(m, {1.4, sd * 3.6, 1.2}, {3.2, 2.0, 1.2}, GREY, 84);
    });
    return m;
}

Model HoverFighter(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Ball(m, {0, 0, 9}, {10.5 * s.bulk, 7.2, 2.8}, RED);
    Ball(m, {3, 0, 11.2}, {3.6, 2.6, 1.9}, GRN).gloss = 0.6;
    Pair([&](double sd) {
        Cyl(m, {-2, sd * 8.6, 8.5}, {3.8, 3.8, 1.6}, YEL);
        Cyl(m, {-2, sd * 8.6, 10.2}, {2.6, 2.6, 0.3}, GREY, 60);
        Box(m, {-8, sd * 2.6, 12}, {2.0, 0.4, 2.2}, RED).roll = sd * 0.4;
    });
    // The lowest part, ending at z 5.6, so the craft hangs clear of the ground.
    Box(m, {0, 0, 6.2}, {8, 5, 0.6}, GREY, 90);
    CylX(m, {9, 0, 8.4}, 0.8, 3.5, GREY, 80);
    return m;
}

Model GroundCar(const std::string& name) {
    Style s = StyleOf(name);
    Model m;
    Box(m, {0, 0, 6}, {10 * s.bulk, 5.6, 2.4}, RED);
    Box(m, {-1.5, 0, 10}, {5, 4.8, 1.8}, YEL);
    // Panes are set slightly outside the cabin wall, 5.0 against 4.8, as they would vanish inside
    // the solid otherwise.
    Pair([&](double sd) { Box(m, {1.0, sd * 4.85, 10.1}, {2.6, 0.15, 1.1}, GRN).gloss = 0.5; });
    Box(m, {3.6, 0, 10.1}, {0.15, 3.8, 1.1}, GRN).gloss = 0.5;
    for (int i = 0; i < 4; ++i) {
        // Wheel positions follow bulk as the body length does, so the axles stay under the ends of
        // a longer car.
        double x = (i < 2 ? 6.2 : -6.2) * s.bulk, y = (i & 1) ? 5.4 : -5.4;
        CylY(m, {x, y, 3.2}, 3.2, 1.5, GREY, 50);
        // The hub is moved out a little and is a little thicker, which brings its face about 0.16
        // beyond the tyre's so that it can be seen.
        CylY(m, {x, y * 1.02, 3.2}, 1.5, 1.55, GREY, 150);
    }
    Box(m, {-2, 0, 12.6}, {1.8, 1.6, 0.8}, GREY, 90);
    CylX(m, {2, 0, 13.0}, 0.6, 4, GREY, 80);
    return m;
}

// The numbers match the prefix order in FormOfSheet and the order of FORM_SHEETS. Any value
// outside 0 to 7 gives the ground car.
Model MechaModel(int form, const std::string& name) {
    switch (form) {
        case 0: return Battroid(name);
        case 1: return Zoanoid(name);
        case 2: return GroundHugger(name);
        case 3: return Arachnoid(name);
        case 4: return AeroFighter(name);
        case 5: return Ornithoid(name);
        case 6: return Gerwalk(name);
        case 7: return HoverFighter(name);
        default: return GroundCar(name);
    }
}

// ---- people ----

std::string Lower(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which a plain char may
    // hold for bytes above 127.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// A plain, case-sensitive substring test: callers lower the text first and give the word in lower
// case.
bool Has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

Model Person(const std::string& job, bool female, uint32_t seed) {
    Model m;
    Rng r(seed);
    std::string j = Lower(job);
    double sw = female ? 3.1 : 3.7;  // shoulder half width
    // These flags shape the body itself, before and apart from the equipment chain below. A
    // "medical engineer" therefore gets the coat here and the engineer's tools there.
    bool coat = Has(j, "medic") || Has(j, "scien") || Has(j, "doctor");
    bool suit = Has(j, "pilot");
    Pair([&](double sd) {
        Box(m, {0.6, sd * 1.7, 0.8}, {1.9, 1.1, 0.8}, GREY, 52);
        Box(m, {0, sd * 1.7, 5.8}, {1.3, 1.25, 4.4}, suit ? RED : GREY, suit ? 128 : 84);
    });
    // The short circuit means a number is drawn only for a woman with neither coat nor suit; a
    // man's only draw is the one for his hair. A new draw placed earlier would change existing
    // figures.
    if (female && !coat && !suit && r.I(2)) Box(m, {0, 0, 9.0}, {1.9, 3.0, 2.4}, RED);
    Box(m, {0, 0, 10.8}, {1.8, 2.9, 1.4}, GREY, 70);
    Box(m, {0, 0, 15.2}, {2.0, sw, 3.8}, RED);
    // Slightly larger than the torso in depth and width, so the coat covers it, and low enough at
    // z 6 to hang over the thighs.
    if (coat) Box(m, {0, 0, 12}, {2.3, sw + 0.2, 6.0}, GREY, 222);
    Pair([&](double sd) {
        Box(m, {0, sd * (sw + 1.0), 14.6}, {1.0, 0.95, 3.8}, coat ? GREY : RED, 222);
        Ball(m, {0.4, sd * (sw + 1.0), 10.2}, {1.0, 1.0, 1.1}, YEL);
    });
    Cyl(m, {0, 0, 19.6}, {0.9, 0.9, 0.8}, YEL);
    Ball(m, {0.2, 0, 22.3}, {2.3, 2.15, 2.6}, YEL);
    Pair([&](double sd) { Ball(m, {2.25, sd * 0.85, 22.6}, {0.3, 0.35, 0.4}, GREY, 30); });
    // Hair.
    Ball(m, {-0.5, 0, 23.4}, {2.5, 2.45, 2.0}, GRN);
    if (female) Box(m, {-1.5, 0, 20.8}, {1.0, 2.3, 2.8}, GRN);
    else if (r.I(2)) Box(m, {-1.8, 0, 21.8}, {0.6, 2.0, 1.2}, GRN);
    // What the job carries.
    double hy = -(sw + 1.0);
    // The first matching branch wins, so the order of the tests decides what a job with two known
    // words carries.
    if (suit) {
        Ball(m, {-0.2, 0, 23.2}, {2.8, 2.7, 2.7}, GREY, 206).gloss = 0.7;
        Box(m, {2.3, 0, 22.6}, {0.5, 1.8, 0.9}, GREY, 50).gloss = 0.8;
        Box(m, {-2.6, 0, 15.5}, {0.6, 2.2, 2.5}, GREY, 120);
    } else if (Has(j, "merc") || Has(j, "soldier") || Has(j, "guard")) {
        Box(m, {0.3, 0, 15.6}, {2.3, sw - 0.3, 3.0}, GREY, 96);
        Box(m, {3.4, hy + 1.5, 12.4}, {3.6, 0.5, 0.8}, GREY, 60).pitch = -0.35;
        if (Has(j, "guard")) Box(m, {-0.2, 0, 24.8}, {2.7, 2.6, 0.6}, GREY, 60);
    } else if (Has(j, "mechanic") || Has(j, "engineer")) {
        Box(m, {0.7, hy, 8.4}, {2.4, 0.6, 0.6}, GREY, 180).pitch = 0.5;
        Box(m, {1.0, sw + 1.2, 7.4}, {2.0, 1.0, 1.6}, GREY, 110);
        Box(m, {0.3, 0, 25.2}, {2.6, 2.4, 0.5}, GREY, 90);
    } else if (coat) {
        Box(m, {1.2, sw + 1.4, 8.0}, {1.8, 0.8, 1.3}, GREY, 236);
        if (Has(j, "scien")) Box(m, {2.5, 0, 22.8}, {0.2, 1.8, 0.35}, GREY, 40);
    } else if (Has(j, "merchant") || Has(j, "trader")) {
        Box(m, {-2.8, 0, 15}, {1.0, 2.4, 2.8}, GREY, 120);
        Box(m, {-0.2, 0, 24.9}, {3.4, 3.3, 0.3}, GREY, 70);
        Box(m, {-0.2, 0, 25.8}, {2.1, 2.0, 1.0}, GREY, 70);
    } else if (Has(j, "scout") || Has(j, "ranger")) {
        Box(m, {-2.9, 0, 15}, {1.3, 2.6, 3.2}, GREY, 100);
        Box(m, {-2.2, 0, 12.0}, {1.6, sw + 0.3, 5.0}, GREY, 90);
    } else if (Has(j, "pickpocket") || Has(j, "thief")) {
        Ball(m, {-0.4, 0, 23.2}, {2.7, 2.6, 2.8}, RED);
        Box(m, {-1.9, 0, 14}, {0.8, sw + 0.4, 5.5}, RED);
    } else if (Has(j, "perform") || Has(j, "musician")) {
        Prim& g = Box(m, {2.8, 0, 13.4}, {0.6, 3.6, 1.6}, GREY, 150);
        g.roll = 0.7;
        Box(m, {2.9, -3.4, 17.0}, {0.3, 2.2, 0.3}, GREY, 60).roll = 0.7;
    } else if (Has(j, "officer") || Has(j, "captain")) {
        Box(m, {0.1, 0, 25.0}, {2.7, 2.6, 0.5}, GREY, 40);
        Box(m, {1.5, 0, 24.5}, {1.4, 2.4, 0.2}, GREY, 30);
        Pair([&](double sd) { Box(m, {0, sd * (sw - 0.4), 19.0}, {1.2, 1.0, 0.3}, GREY, 210); });
    } else if (!Has(j, "citizen")) {
        // Any other job: a satchel, a tool or a hat chosen by its name.
        int k = int(NameSeed(j) % 3);
        if (k == 0) Box(m, {1.0, sw + 1.2, 8.4}, {1.6, 0.8, 1.4}, GREY, 120);
        if (k == 1) Box(m, {0.8, hy, 8.4}, {2.6, 0.5, 0.5}, GREY, 170);
        if (k == 2) Box(m, {-0.2, 0, 24.9}, {3.2, 3.1, 0.3}, GREY, 60);
    }
    return m;
}

// ---- monsters ----

Model Quadruped(double len, double hgt, double girth, bool tusks, bool longTail, uint32_t seed) {
    Model m;
    Ball(m, {0, 0, hgt}, {len, girth, girth * 0.9}, YEL);
    Ball(m, {-len * 0.2, 0, hgt + girth * 0.5}, {len * 0.7, girth * 0.8, girth * 0.5}, GRN);
    Ball(m, {len * 1.05, 0, hgt + girth * 0.3}, {girth * 0.8, girth * 0.7, girth * 0.65}, YEL);
    Box(m, {len * 1.6, 0, hgt + girth * 0.1}, {girth * 0.45, girth * 0.4, girth * 0.3}, YEL);
    Pair([&](double sd) {
        Ball(m, {len * 1.4, sd * girth * 0.35, hgt + girth * 0.55}, {0.35, 0.35, 0.35}, GREY, 20);
        Ball(m, {len * 0.9, sd * girth * 0.45, hgt + girth * 1.0}, {0.5, 0.4, girth * 0.35}, GRN);
        if (tusks) Box(m, {len * 1.75, sd * girth * 0.45, hgt + girth * 0.1}, {girth * 0.35, 0.25, 0.25}, GREY, 230).pitch = -0.6;
    });
    for (int i = 0; i < 4; ++i) {
        double x = i < 2 ? len * 0.6 : -len * 0.6, y = (i & 1) ? girth * 0.6 : -girth * 0.6;
        // Centre and half height are both half of hgt, so a leg runs from the ground to the middle
        // of the body and its top is hidden.
        Box(m, {x, y, hgt * 0.5}, {girth * 0.28, girth * 0.28, hgt * 0.5}, YEL, 0);
        Box(m, {x + 0.4, y, 0.4}, {girth * 0.34, girth * 0.3, 0.4}, GREY, 60);
    }
    int segs = longTail ? 5 : 2;
    for (int k = 0; k < segs; ++k)
        Ball(m, {-len - k * girth * 0.45, 0, hgt + 0.3 * k}, {girth * 0.3, girth * 0.16, girth * 0.16}, YEL);
    (void)seed;
    return m;
}

Model Insect(double len, int legs, double hgt) {
    Model m;
    Ball(m, {0, 0, hgt}, {len, len * 0.75, len * 0.45}, RED).gloss = 0.7;
    Box(m, {0, 0, hgt + len * 0.3}, {len * 0.95, 0.2, 0.2}, GREY, 40);
    Ball(m, {len * 1.05, 0, hgt}, {len * 0.4, len * 0.45, len * 0.3}, YEL);
    Pair([&](double sd) {
        Ball(m, {len * 1.3, sd * len * 0.25, hgt + len * 0.1}, {0.4, 0.4, 0.4}, GRN).val = 240;
        Box(m, {len * 1.6, sd * len * 0.35, hgt + len * 0.35}, {len * 0.4, 0.15, 0.15}, GREY, 60).yaw = sd * 0.5;
        for (int i = 0; i < legs / 2; ++i) {
            // Centres the row on the body; dividing by 2.0 keeps the half step. Six legs at len
            // 5.5 give x -3.3, 0 and 3.3; eight at len 3.2 give -2.88, -0.96, 0.96 and 2.88. An
            // odd count loses its last leg.
            double x = (i - (legs / 2 - 1) / 2.0) * len * 0.6;
            Prim& p = Box(m, {x, sd * len * 0.95, hgt * 0.5}, {0.35, len * 0.45, 0.35}, GREY, 60);
            // Tilts the outer end down to the ground. For the beetle the centre is at z 2 and the
            // end drops by about 1.8, leaving the foot about 0.2 above zero.
            p.roll = -sd * 0.8;
        }
    });
    return m;
}

Model Worm(int segs, double rad, double wave, bool legs) {
    Model m;
    for (int k = 0; k < segs; ++k) {
        // The head is at x 10 and the body trails back from it. The sine is zero for k = 0, so the
        // head stays on the centre line where the eyes and mouth are placed.
        double x = 10 - k * rad * 1.3, y = std::sin(k * 0.9) * wave;
        // Each segment is 4% of rad thinner than the one before, and its centre height equals its
        // radius, so it rests on the ground. The fifth segment of a leech is 1.68 against a rad of
        // 2.
        double rr = rad * (k == 0 ? 1.1 : 1.0 - k * 0.04);
        Ball(m, {x, y, rr}, {rr * 0.8, rr, rr}, k % 2 ? YEL : GRN);
        if (legs) Pair([&](double sd) { Box(m, {x, y + sd * rr, 0.5}, {0.3, 0.6, 0.5}, GREY, 50); });
    }
    Pair([&](double sd) { Ball(m, {10 + rad * 0.7, sd * rad * 0.4, rad * 1.3}, {0.4, 0.4, 0.4}, GREY, 20); });
    Box(m, {10 + rad * 0.9, 0, rad * 0.8}, {0.3, rad * 0.6, 0.2}, RED);
    return m;
}

Model Drone() {
    Model m;
    Ball(m, {0, 0, 16}, {4.5, 4.5, 2.6}, RED).gloss = 0.6;
    Ball(m, {3.6, 0, 15.6}, {1.2, 1.2, 1.2}, GRN).val = 240;
    for (int i = 0; i < 4; ++i) {
        double a = PI / 4 + i * PI / 2, x = std::cos(a) * 7, y = std::sin(a) * 7;
        // The arm is centred halfway to a rotor 7 units out with a half length of 3.5, so it just
        // joins the middle to the hub. Its yaw equals the rotor's angle.
        Prim& arm = Box(m, {x / 2, y / 2, 16.5}, {3.5, 0.5, 0.4}, GREY, 90);
        arm.yaw = a;
        Cyl(m, {x, y, 17.4}, {3.0, 3.0, 0.25}, GREY, 170);
        Cyl(m, {x, y, 17.0}, {0.7, 0.7, 0.7}, YEL);
    }
    Box(m, {1.0, 0, 12.6}, {2.4, 0.5, 0.5}, GREY, 60);
    return m;
}

Model MonsterShape(const std::string& name);

Model MonsterModel(const std::string& name) {
    Model m = MonsterShape(name);
    std::string n = Lower(name);
    // The drone must stay exempt: MakeGearArt also saves Drone() directly under the same kind of
    // name, and both ways have to give one size.
    if (!Has(n, "colossus") && !Has(n, "walker") && !Has(n, "drone")) Scale(m, 1.3);
    return m;
}

Model MonsterShape(const std::string& name) {
    std::string n = Lower(name);
    uint32_t seed = NameSeed(n);
    // Words are tested in order and the first found decides the shape, so a "wolf beetle" is an
    // insect. Place a new word with the earlier ones in mind.
    if (Has(n, "rat")) return Quadruped(4.2, 3.2, 2.4, false, true, seed);
    if (Has(n, "beetle")) return Insect(5.5, 6, 4);
    if (Has(n, "mite")) return Insect(3.2, 8, 2.4);
    if (Has(n, "hound") || Has(n, "dog") || Has(n, "wolf")) return Quadruped(6.5, 6.5, 3.0, false, false, seed);
    if (Has(n, "leech")) return Worm(5, 2.0, 1.2, false);
    if (Has(n, "drone")) return Drone();
    if (Has(n, "boar")) return Quadruped(7.5, 6, 4.2, true, false, seed);
    if (Has(n, "lurker")) {
        Model m = Quadruped(7, 8, 4.5, false, false, seed);
        Pair([&](double sd) { Box(m, {9, sd * 4, 4.5}, {1.0, 1.0, 4.5}, GRN).pitch = 0.2; });
        return m;
    }
    if (Has(n, "walker")) {
        // The full name seeds the style, so two walkers with different names can differ in build
        // and weapon.
        Model m = Battroid(n);
        Scale(m, 0.6);
        return m;
    }
    if (Has(n, "wyrm") || Has(n, "serpent")) {
        Model m = Worm(8, 2.6, 3.0, false);
        Pair([&](double sd) { Box(m, {4, sd * 4, 5}, {2.5, 3, 0.3}, RED).roll = sd * 0.6; });
        return m;
    }
    if (Has(n, "crawler")) return Worm(7, 2.2, 1.6, true);
    if (Has(n, "colossus") || Has(n, "giant")) {
        // A guard figure enlarged, with its clothing solids moved to the hair's paint area so both
        // take the same colour.
        Model m = Person("Guard", false, seed);
        for (Prim& p : m.p)
            if (p.cls == RED) p.cls = GRN;
        Scale(m, 1.35);
        return m;
    }
    Rng r(seed);
    // A name with no known word still yields a monster: four-legged, length 4 to 8, height 3 to 7,
    // girth 2.5 to 4.5, tusks and long tail by chance.
    return Quadruped(r.R(4, 8), r.R(3, 7), r.R(2.5, 4.5), r.I(2), r.I(2), seed);
}

// ---- sheets ----

Img RenderSprite(const Model& m, int frame, double lift = 0) {
    Scene sc;
    sc.model = m;
    // Frame 1 is yaw 0, facing along x; each further frame turns an eighth, so frame 0 is at -45
    // degrees and frame 7 at 270.
    sc.yaw = (frame - 1) * PI / 4;
    // The middle of a 32-unit tile, so the figure turns about the tile's centre.
    sc.at = V3{16, 16, lift};
    RenderOpts o;
    o.ss = 3;
    return Render(sc, IsoCamera(32, 32), 64, 64, o);
}

void SaveGearSheet(const Model& m, const std::string& path) {
    Sheet sh(64, 64, 8);
    for (int f = 0; f < 8; ++f) sh.Put(f, RenderSprite(m, f));
    SavePNG(sh.img, path);
}

// The big still picture of a mecha, turned three quarters to the viewer.
Img MechaPicture(const Model& m) {
    Scene sc;
    sc.model = m;
    sc.yaw = PI / 2 - 0.35;
    sc.at = V3{0, 0, 0};
    double zmax = 0, rmax = 0;
    for (const Prim& p : m.p) {
        // The largest half-size is used whatever its axis, since a turned solid may point any of
        // them upwards; a lying cylinder keeps its length in r.z.
        zmax = std::max(zmax, p.c.z + std::max({p.r.x, p.r.y, p.r.z}));
        rmax = std::max(rmax, std::hypot(p.c.x, p.c.y) + std::max(p.r.x, p.r.y));
    }
    // The tighter of the height and width limits. With zmax 40 and rmax 15 they are 2.38 and 3.61,
    // so height decides; with 12 and 20 they are 4.62 and 2.71, so width does. The model needs at
    // least one solid, as rmax 0 leaves no finite scale.
    double s = std::min(120.0 / (zmax + rmax * 0.7), 130.0 / (2 * rmax * 1.2));
    Img out(160, 160);
    // A grey plinth shadow under the machine.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            // The ellipse is centred on 80, 136, the same point given to the camera, so the shadow
            // stays under the machine. Its strength fades from 110 in the middle to 0 at the rim.
            double dx = (x - 80) / (rmax * s * 1.3), dy = (y - 136) / (rmax * s * 0.55);
            double d = dx * dx + dy * dy;
            if (d < 1) out.Set(x, y, RGB{40, 40, 40}, int(110 * (1 - d)));
        }
    RenderOpts o;
    o.ss = 2;
    // Drawn after the shadow so that the machine covers it.
    out.Draw(Render(sc, IsoCamera(80, 136, s), 160, 160, o), 0, 0);
    return out;
}

// The name a machine's looks are drawn from: the file name without its
// prefix and extension, so a design's map sheet (btr_kestrel.png) and its
// large picture (mecha_kestrel.png) show the same machine.
std::string MachineName(const std::string& file) {
    // The first underscore and the last dot count: "btr_kestrel.png" gives "kestrel", and
    // "mecha_red_fox.png" gives "red_fox". Without an underscore the name starts at 0; without a
    // dot after that start it runs to the end.
    const size_t under = file.find('_'), dot = file.rfind('.');
    const size_t from = under == std::string::npos ? 0 : under + 1;
    return file.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
}

int FormOfSheet(const std::string& file) {
    // This sheet has the fighter's prefix but the hover form, so it must be caught before the
    // prefix search. It agrees with entry 7 of FORM_SHEETS.
    if (file == "aer_bluebird.png") return 7;
    static const char* pre[9] = {"btr_", "zoa_", "ghu_", "ara_", "aer_", "orn_", "ger_", "hov_", "gca_"};
    for (int i = 0; i < 9; ++i)
        if (file.rfind(pre[i], 0) == 0) return i;
    return 0;
}

}  // namespace

// The index is the form number: MakeGearArt passes it straight to MechaModel, so reordering
// entries would put the wrong machine in a file. The second list goes by prefix instead.
const char* const FORM_SHEETS[9] = {"btr_buruburu.png", "zoa_scylla.png", "ghu_ultari.png",
                                    "ara_kojedo.png",   "aer_wraith.png", "orn_wasp.png",
                                    "ger_harpy.png",    "aer_bluebird.png", "gca_rover.png"};
const char* const EXTRA_MECHA_SHEETS[9] = {"btr_sentinel.png", "zoa_lynx.png",  "ghu_rampart.png",
                                           "ara_weaver.png",   "aer_falcon.png", "orn_heron.png",
                                           "ger_kite.png",     "hov_skimmer.png", "gca_jackal.png"};

// Only the case changes; spaces remain, so "Mecha Pilot" with head "cha_m_" gives "cha_m_mecha
// pilot.png".
std::string JobSheetName(const std::string& head, const std::string& job) { return head + Lower(job) + ".png"; }

void MakeGearArt(const std::string& img, const DataLists& lists) {
    for (int f = 0; f < 9; ++f) {
        SaveGearSheet(MechaModel(f, MachineName(FORM_SHEETS[f])), img + "/" + FORM_SHEETS[f]);
        SaveGearSheet(MechaModel(FormOfSheet(EXTRA_MECHA_SHEETS[f]), MachineName(EXTRA_MECHA_SHEETS[f])),
                      img + "/" + EXTRA_MECHA_SHEETS[f]);
    }
    // Here the form comes from the list, not from the file's prefix.
    for (const auto& [file, form] : lists.designSprites)
        SaveGearSheet(MechaModel(form, MachineName(file)), img + "/" + file);
    for (const auto& [file, form] : lists.designPortraits)
        SavePNG(MechaPicture(MechaModel(form, MachineName(file))), img + "/" + file);
    {
        // The placeholder picture of a mecha without one.
        Img out(160, 160);
        out.FillRect(0, 0, 160, 160, RGB{28, 30, 34});
        for (int k = 0; k < 160; k += 16) {
            out.FillRect(k, 0, 1, 160, RGB{44, 48, 54});
            out.FillRect(0, k, 160, 1, RGB{44, 48, 54});
        }
        Model m = Battroid("noimage");
        // Takes the solids out of the paint areas and gives them one dull colour, so the machine
        // reads as a mere dummy.
        for (Prim& p : m.p) p.cls = FREE, p.col = RGB{70, 76, 84};
        // Six pixels up, to leave room for the caption centred on row 140.
        out.Draw(MechaPicture(m), 0, -6);
        Img t = TextMask("NO IMAGE", "VeraBd.ttf", 14);
        // Only the alpha of the text image is used; the colour is given here.
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                out.Blend(80 - t.w / 2 + x, 140 + y - t.h / 2, RGB{200, 200, 190}, t.At(x, y).a);
        out.Frame(0, 0, 160, 160, RGB{90, 96, 104});
        SavePNG(out, img + "/mecha_noimage.png");
    }
    auto person = [](const std::string& job, bool female, uint32_t seed) {
        Model p = Person(job, female, seed);
        Scale(p, 1.15);
        return p;
    };
    SaveGearSheet(person("citizen", false, 1), img + "/cha_m_citizen.png");
    SaveGearSheet(person("citizen", true, 2), img + "/cha_f_citizen.png");
    {
        // The word "pilot" selects the suit and helmet. This figure skips the helper above, being
        // scaled to 0.62 instead of 1.15.
        Model p = Person("Mecha Pilot", false, 3);
        Scale(p, 0.62);
        SaveGearSheet(p, img + "/cha_pilot.png");
    }
    for (const std::string& job : lists.jobs) {
        SaveGearSheet(person(job, false, NameSeed(job)), img + "/" + JobSheetName("cha_m_", job));
        // The seed is one higher than the man's, so the two do not share a random sequence.
        SaveGearSheet(person(job, true, NameSeed(job) + 1), img + "/" + JobSheetName("cha_f_", job));
    }
    for (const std::string& file : lists.monsterSprites) {
        // Drops the 8 characters of "monster_" and the 4 of ".png": "monster_rat.png" has 15, so 3
        // are kept, "rat". Names must follow the pattern, as a size below 12 would wrap the
        // unsigned length.
        std::string name = file.substr(8, file.size() - 12);  // monster_<name>.png
        SaveGearSheet(MonsterModel(name), img + "/" + file);
    }
    // Written whether or not the list names a drone.
    SaveGearSheet(Drone(), img + "/monster_drone.png");
}

}  // namespace art
