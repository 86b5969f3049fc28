// Portraits: busts of 100 x 150 rendered from solids, recoloured like the
// map sprites (red clothing, yellow skin, green hair).  The file names carry
// the selection brackets (age, looks, mecha).  Every face differs from the
// others in its build (head, jaw, nose, eyes, brows, skin shade), its hair
// and what it wears, so two people never share a face; the catalogue keeps
// several faces for every gender, age, looks and pilot class, pilots in
// their gear (headset or helmet, flight-suit collar and harness), and one
// face per gender letter without brackets so every character has a
// candidate.
#include <algorithm>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

namespace {

// Turns a table of face descriptions into portrait files. For each row, BuildOf draws the measures
// of the face from its seed, Bust assembles clothes, head, hair and headgear from solids sized by
// those measures, and RenderBust casts the model to a canvas that MakePortraits saves. Parts are
// laid out with x across the face, y towards the viewer and z up. The functions share no changing
// state and the random streams start from the seed, so a row gives the same picture on each run.
// At the end the same path, with the colours overwritten, makes the silhouette.
constexpr double PI = 3.14159265358979;

// BALD still draws a low fringe in HairOf, so each style here adds some hair.
enum Hair : uint8_t { SHORT, LONG, BUN, SPIKY, BALD, PONYTAIL, CURLY, MOHAWK, SIDEPART, BRAID, AFRO, BUZZ, BOB };
enum Beard : uint8_t { NOBEARD, FULLBEARD, MOUSTACHE, GOATEE, STUBBLE };
enum Wear : uint8_t { PLAIN, JACKET, HIGHCOLLAR, SCARF, ARMOUR, COAT };
// SCAR and EARRINGS are built in Head, the pieces worn over the face in Headgear. EYEPATCH
// concerns both: Head leaves the eye out and Headgear puts the patch there.
enum Extra : uint8_t { NOTHING, GLASSES, EYEPATCH, SCAR, EARRINGS, BANDANA, CAP, GOGGLES };
enum PilotGear : uint8_t { NOGEAR, HEADSET, HELMET };

// The catalogue fills this by position, so a new or moved field means changing each row. Letters
// the code does not test for take the middle values: 'A' is simply neither 'Y' nor 'O'.
struct Face {
    char gender;      // m, f, n
    char age;         // Y young, A adult, O old
    char looks;       // C charming, P plain, U unattractive
    PilotGear pilot;
    Hair hair;
    Beard beard;
    Wear wear;
    Extra extra;
    bool greyHair;    // white hair of the old, not recoloured
    // Also sets the side the head turns to and the jitter of spiky and curly hair.
    uint32_t seed;    // the face's build
};

// grey matters for the GREY class; the recoloured classes take their shade from val. That is why
// hair passes 205 whatever its class: it applies once the hair is grey. Finish with the returned
// reference before adding the next solid, because m.p is a vector and its elements may move as it
// grows.
Prim& B(Model& m, PrimType t, V3 c, V3 r, Cls k, int grey = 128) { return m.Add(t, c, r, k, RGB{grey, grey, grey}); }

// The build of a face, drawn from its seed within the bounds its gender,
// age and looks allow.
struct Build {
    // headW, headH, eyeGap, chin and shoulders are lengths in model units, with the head and
    // shoulder sizes as half widths. jaw, nose, noseLen, eyeSize, brow, mouth and neck are factors
    // around 1, skin is a shade value, and browTilt is in radians.
    double headW, headH, jaw, chin, nose, noseLen, eyeSize, eyeGap, brow, browTilt, mouth, skin, neck, shoulders;
    double turn;
};

// Each measure takes the next number of one stream, so the order of these lines is part of the
// result: a draw added or moved in the middle changes the later measures of every face. Gender,
// age and looks scale the numbers without using up draws, so changing a letter leaves the other
// measures as they were.
Build BuildOf(const Face& f) {
    Rng r(f.seed * 7919u + 17u);
    const bool fem = f.gender == 'f', neu = f.gender == 'n';
    const bool young = f.age == 'Y', old = f.age == 'O';
    Build b;
    // A man's half width falls between 19 * 0.9 = 17.1 and 19 * 1.1 = 20.9, a woman's between
    // about 15.4 and 18.8.
    b.headW = 19 * (fem ? 0.9 : neu ? 0.94 : 1.0) * r.R(0.9, 1.1);
    b.headH = (24 - (young ? 1.5 : 0)) * r.R(0.92, 1.08);
    b.jaw = (fem ? 0.72 : 0.82) * r.R(0.88, 1.15) * (f.looks == 'U' ? 1.12 : 1.0);
    b.chin = r.R(-1.5, 2.0);
    b.nose = r.R(0.8, 1.25) * (f.looks == 'U' ? 1.35 : f.looks == 'C' ? 0.9 : 1.0);
    b.noseLen = r.R(0.85, 1.3);
    b.eyeSize = r.R(0.85, 1.15) * (young ? 1.15 : old ? 0.9 : 1.0) * (fem ? 1.08 : 1.0);
    b.eyeGap = r.R(6.3, 8.0);
    b.brow = r.R(0.7, 1.5) * (fem ? 0.75 : 1.0) * (f.looks == 'U' ? 1.4 : 1.0);
    b.browTilt = r.R(-0.25, 0.25);
    b.mouth = r.R(0.8, 1.25);
    b.skin = r.R(165, 215);
    b.neck = r.R(0.85, 1.15) * (fem ? 0.88 : 1.0);
    b.shoulders = (fem ? 40.0 : 46.0) * r.R(0.92, 1.08);
    // Odd seeds keep the negative angle and even ones flip it, so busts look to both sides. The
    // smallest turn is 0.15 radians, about 9 degrees, so no catalogue face is seen straight on.
    b.turn = r.R(-0.42, -0.15) * (f.seed % 2 ? 1 : -1);
    return b;
}

// The red chest is common to all; the switch adds what lies on it, and PLAIN lands in the default
// case with a simple neckline. Pilot gear comes on top of whichever wear was chosen.
void Clothes(Model& m, const Face& f, const Build& b) {
    const double sw = b.shoulders;
    B(m, BALL, {0, 0, -62}, {sw, 24, 30}, RED);
    switch (f.wear) {
        case JACKET:
            // Open lapels over a grey shirt.
            B(m, BOX, {0, 16, -46}, {7, 3, 12}, GREY, 205);
            // sd mirrors a part to the other side; multiplying the roll by it makes the pair lean
            // symmetrically.
            for (double sd : {-1.0, 1.0}) {
                Prim& lap = B(m, BOX, {sd * 9, 17, -44}, {4, 2.5, 12}, RED);
                lap.roll = sd * 0.35;
                // Below the chest's default of 200, so the lapel stands out while still being
                // recoloured with the clothing.
                lap.val = 170;
            }
            break;
        case HIGHCOLLAR: B(m, CYL, {0, 0, -31}, {12 * b.neck, 11, 5}, RED).val = 185; break;
        case SCARF:
            // Nine balls along a half ellipse round the front of the neck, close enough to merge
            // into one roll. k = 0 sits at x = 12, k = 4 in the middle at x = 0 and 1.5 lower, k =
            // 8 at x = -12.
            for (int k = 0; k < 9; ++k) {
                const double a = PI * k / 8;
                B(m, BALL, {std::cos(a) * 12, std::sin(a) * 8 + 2, -33 - std::sin(a) * 1.5}, {5, 5, 4}, GREY, 150);
            }
            B(m, BOX, {5, 16, -44}, {3, 2, 9}, GREY, 150).roll = 0.2;
            break;
        case ARMOUR:
            for (double sd : {-1.0, 1.0}) {
                // Placed from the shoulder width, so the pads follow the build: sw = 46 puts them
                // at x = 34 and -34.
                Prim& pad = B(m, BALL, {sd * (sw - 12), 2, -40}, {13, 16, 7}, GREY, 120);
                pad.roll = -sd * 0.35;
                pad.gloss = 0.5;
            }
            B(m, BOX, {0, 18, -50}, {12, 3, 8}, GREY, 100).gloss = 0.4;
            break;
        case COAT:
            B(m, BOX, {0, 15, -48}, {4, 3, 14}, GREY, 60);
            for (double sd : {-1.0, 1.0}) {
                Prim& c = B(m, BOX, {sd * 12, 8, -33}, {7, 6, 4}, RED);
                c.roll = sd * 0.5;
                c.val = 160;
            }
            break;
        default: B(m, CYL, {0, 2, -34}, {10 * b.neck, 9, 2}, RED).val = 175; break;
    }
    if (f.pilot != NOGEAR) {
        // A flight suit: a grey collar ring and the harness across the chest.
        B(m, CYL, {0, 0, -33}, {12 * b.neck, 11, 2.6}, GREY, 150);
        for (double sd : {-1.0, 1.0}) {
            Prim& strap = B(m, BOX, {sd * 12, 17, -50}, {2.4, 2, 15}, GREY, 70);
            strap.roll = sd * 0.12;
        }
        B(m, BOX, {0, 19, -56}, {6, 1.5, 4}, GREY, 185).gloss = 0.6;
    }
}

// Places the features on a skull centred at z = -5. Their depths around y = 15 to 17 are tuned to
// its front surface at y = 18; a part moved much further back sinks into the skull and disappears.
void Head(Model& m, const Face& f, const Build& b) {
    const bool fem = f.gender == 'f';
    const bool old = f.age == 'O';
    // Gives a yellow part this face's own shade and hands it back, so neck, skull, jaw, ears and
    // nose match.
    auto skin = [&](Prim& p) -> Prim& {
        p.val = b.skin;
        return p;
    };
    skin(B(m, CYL, {0, 0, -27}, {8.5 * b.neck, 8, 10}, YEL));
    const double hw = b.headW, hh = b.headH;
    skin(B(m, BALL, {0, 0, -5}, {hw, 18, hh}, YEL));
    // chin both lowers and deepens the jaw: at 2 it is centred at -18 and reaches down to -30, at
    // -1.5 it ends at -24.75.
    skin(B(m, BALL, {0, 4, -17 - b.chin * 0.5}, {hw * b.jaw, 13, 10 + b.chin}, YEL));
    for (double sd : {-1.0, 1.0}) skin(B(m, BALL, {sd * hw * 0.98, -1, -5}, {3, 3, 5.5}, YEL));
    // Eyes: white, iris, lids; brows in hair colour.
    const double ey = -4, es = b.eyeSize;
    for (double sd : {-1.0, 1.0}) {
        const double ex = sd * b.eyeGap;
        // The side with sd > 0 has to agree with the patch in Headgear, which sits at +eyeGap. The
        // brow above is still drawn.
        if (!(f.extra == EYEPATCH && sd > 0)) {
            B(m, BALL, {ex, 15.2, ey}, {3.6 * es, 2, 2.3 * es}, GREY, 232);
            // The iris reaches y = 17.8 and the white 17.2, so it shows in front.
            B(m, BALL, {ex * 0.97, 16.8, ey}, {1.7 * es, 1, 1.8 * es}, GREY, 46);
            if (fem) B(m, BOX, {ex, 16.2, ey + 2.1 * es}, {3.9 * es, 0.5, 0.45}, GREY, 30);
        }
        Prim& brow = B(m, BOX, {ex * 1.02, 15.5, ey + 4.4 + (fem ? 0.6 : 0)}, {4.2, 1.2, 0.7 * b.brow}, f.greyHair ? GREY : GRN,
                       205);
        // The sign mirrors the tilt, so both brows slant inwards or both outwards.
        brow.roll = sd * b.browTilt;
        if (old) {
            B(m, BOX, {sd * (b.eyeGap + 5.3), 14.5, ey - 1}, {1.6, 0.4, 0.3}, GREY, 120);
            B(m, BOX, {ex, 15.8, ey - 3.2}, {2.6, 0.4, 0.3}, GREY, 130);
        }
    }
    // Nose and mouth.
    const double n = b.nose;
    skin(B(m, BALL, {0, 17.5, -9}, {2.4 * n, 3.4 * n, 4.2 * n * b.noseLen}, YEL));
    Prim& lips = B(m, BOX, {0, 15.6, -16.4}, {(fem ? 4.2 : 4.8) * b.mouth, 1.4, fem ? 1.0 : 0.7}, YEL);
    // Lips stay in the skin's class, so they recolour with it, at 0.62 of its value: skin 200
    // gives 124.
    lips.val = b.skin * 0.62;
    if (f.looks == 'C') B(m, BOX, {0, 15.8, -15.6}, {3.4 * b.mouth, 1.2, 0.3}, GREY, 215);  // a smile's teeth
    if (f.looks == 'U') {
        Prim& frown = B(m, BOX, {0, 15.7, -17.6}, {4 * b.mouth, 1.0, 0.35}, GREY, 80);
        frown.roll = 0.08;
    }
    if (old) B(m, BOX, {0, 15.2, -13.2}, {6.5, 0.5, 0.3}, GREY, 130);
    // Facial hair, in the hair's colour.
    const Cls hairCls = f.greyHair ? GREY : GRN;
    // The larger beards scale with head width and jaw, so they fit narrow and broad faces. Stubble
    // is grey whatever the hair, so it does not take the hair colour.
    switch (f.beard) {
        case FULLBEARD: B(m, BALL, {0, 8, -21}, {hw * b.jaw * 0.95, 10, 9}, hairCls, 205); break;
        case MOUSTACHE: B(m, BOX, {0, 16.6, -13.2}, {5.2, 1.4, 1.2}, hairCls, 205); break;
        case GOATEE:
            B(m, BALL, {0, 13, -23}, {4.5, 4, 4.5}, hairCls, 205);
            B(m, BOX, {0, 16.4, -13.4}, {4.6, 1.2, 0.9}, hairCls, 205);
            break;
        case STUBBLE: B(m, BALL, {0, 7, -19}, {hw * b.jaw * 0.98, 11.5, 8.5}, GREY, 95); break;
        default: break;
    }
    if (f.extra == SCAR) {
        Prim& s = B(m, BOX, {-b.eyeGap - 1, 16.5, -8}, {0.5, 0.5, 5}, GREY, 150);
        s.roll = 0.4;
    }
    // The ears end at z = -10.5 and the balls are centred at -11, so they hang from the lobes.
    if (f.extra == EARRINGS)
        for (double sd : {-1.0, 1.0}) B(m, BALL, {sd * hw * 1.0, 0, -11}, {1.2, 1.2, 1.2}, GREY, 235).gloss = 0.8;
}

// Sizes hair from the same head measures as the skull. r is drawn from by SPIKY and CURLY alone,
// so the other styles depend on the build and nothing else.
void HairOf(Model& m, const Face& f, const Build& b, Rng& r) {
    const double hw = b.headW, hh = b.headH;
    const Cls k = f.greyHair ? GREY : GRN;
    // The shared skullcap, grow times as wide as the head. Shifted back by 4 with a depth of 18.5,
    // it ends at y = 14.5, behind the skull's front at 18, which leaves the face free.
    auto cap = [&](double grow) { B(m, BALL, {0, -4, 8}, {hw * grow, 18.5, hh * 0.72}, k, 205); };
    switch (f.hair) {
        case SHORT: cap(1.06); break;
        case LONG:
            cap(1.08);
            B(m, BALL, {0, -7, -12}, {hw * 1.06, 12, 24}, k, 205);
            break;
        case BUN:
            cap(1.06);
            B(m, BALL, {0, -10, 22}, {8, 8, 7}, k, 205);
            break;
        case SPIKY:
            cap(1.05);
            // Six spikes fan out evenly: i = 0 stands at x = -12 with roll -0.375, i = 5 at x = 12
            // with roll 0.375. The random part varies their height.
            for (int i = 0; i < 6; ++i) {
                Prim& s = B(m, BOX, {-12.0 + i * 4.8, 2, 19 + r.R(0, 3)}, {2.4, 3, 5}, k, 205);
                s.roll = (i - 2.5) * 0.15;
            }
            break;
        // With hh = 24 the fringe tops out at about z = 6 while the skull reaches 19, so the crown
        // stays bare.
        case BALD: B(m, BALL, {0, -6, -4}, {hw * 1.02, 14, hh * 0.42}, k, 205); break;
        case PONYTAIL:
            cap(1.06);
            B(m, BALL, {0, -18, -4}, {5, 6, 14}, k, 205);
            break;
        case CURLY:
            for (int i = 0; i < 14; ++i) {
                // The angles run from 0.05 to 0.95 of a half circle, an arc over the crown from
                // one side to the other.
                const double a = PI * (0.05 + 0.9 * i / 13.0);
                B(m, BALL, {std::cos(a) * hw * 1.05, -3 + r.R(-2, 2), 6 + std::sin(a) * hh * 0.75}, {6, 7, 6}, k, 205);
            }
            break;
        case MOHAWK:
            // The shaved sides are a fixed grey; the strip on top carries the hair colour.
            B(m, BALL, {0, -6, -4}, {hw * 1.01, 14, hh * 0.4}, GREY, 90);
            B(m, BOX, {0, -2, 20}, {2.6, 14, 7}, k, 205);
            break;
        case SIDEPART:
            cap(1.07);
            B(m, BALL, {hw * 0.45, 8, 13}, {hw * 0.7, 8, 5}, k, 205).roll = -0.3;
            break;
        case BRAID:
            cap(1.06);
            // Beads 7 apart and 8.4 high overlap into one braid, from z = -8 down to -36 on one
            // side.
            for (int i = 0; i < 5; ++i) B(m, BALL, {hw * 0.85, 4, -8.0 - i * 7.0}, {3.8, 3.8, 4.2}, k, 205);
            break;
        case AFRO: B(m, BALL, {0, -6, 9}, {hw * 1.45, 22, hh * 1.05}, k, 205); break;
        case BUZZ: B(m, BALL, {0, -4, 6}, {hw * 1.02, 17.5, hh * 0.7}, k, 205).val = 150; break;
        case BOB:
            cap(1.1);
            for (double sd : {-1.0, 1.0}) B(m, BOX, {sd * hw * 0.92, 0, -8}, {3.5, 10, 11}, k, 205);
            break;
    }
}

// A helmet ends the function early, so it replaces the extras handled here. A headset carries on
// to the switch and can be combined with them, as with goggles.
void Headgear(Model& m, const Face& f, const Build& b) {
    const double hw = b.headW;
    if (f.pilot == HELMET) {
        // A flight helmet in the suit's colour with its visor pushed up.
        B(m, BALL, {0, -3, 6}, {hw * 1.16, 20.5, b.headH * 0.86}, RED).gloss = 0.5;
        Prim& visor = B(m, BOX, {0, 14, 19}, {hw * 0.9, 5, 3}, GREY, 60);
        visor.pitch = -0.4;
        visor.gloss = 0.9;
        // The quarter roll lays the cylinder's axis across the head, so the round faces of the
        // cups point outwards.
        for (double sd : {-1.0, 1.0}) B(m, CYL, {sd * hw * 1.1, -1, -5}, {5, 5, 3}, GREY, 110).roll = PI / 2;
        return;
    }
    if (f.pilot == HEADSET) {
        B(m, BOX, {0, -1, 19}, {hw * 1.12, 4, 2}, GREY, 70);
        for (double sd : {-1.0, 1.0}) B(m, CYL, {sd * hw * 1.05, -1, -5}, {5.5, 5.5, 3}, GREY, 90).roll = PI / 2;
        // The arm reaches from the side towards the mouth, where the small ball added next is the
        // microphone.
        Prim& arm = B(m, BOX, {-hw * 0.75, 10, -14}, {7, 1, 1}, GREY, 60);
        arm.yaw = -0.5;
        B(m, BALL, {-hw * 0.35, 16, -16}, {2, 2, 2}, GREY, 40);
    }
    switch (f.extra) {
        case GLASSES:
            // Centred on eyeGap like the eyes, so the lenses follow the build. The quarter pitch
            // turns their round faces to the viewer.
            for (double sd : {-1.0, 1.0}) B(m, CYL, {sd * b.eyeGap, 17.6, -4}, {3.6, 3.2, 0.5}, GREY, 40).pitch = PI / 2;
            B(m, BOX, {0, 17.8, -3.5}, {1.6, 0.4, 0.4}, GREY, 40);
            break;
        case EYEPATCH:
            B(m, BALL, {b.eyeGap, 17, -4}, {3.8, 1.4, 3.2}, GREY, 30);
            B(m, BOX, {0, 6, 2}, {hw * 1.04, 14, 0.6}, GREY, 30).roll = -0.35;
            break;
        case BANDANA: B(m, BALL, {0, -3, 12}, {hw * 1.1, 19, b.headH * 0.55}, RED).val = 180; break;
        case CAP:
            B(m, BALL, {0, -3, 13}, {hw * 1.08, 18.5, b.headH * 0.5}, RED);
            B(m, BOX, {0, 17, 11}, {hw * 0.8, 8, 0.8}, RED).pitch = -0.15;
            break;
        case GOGGLES:
            B(m, BOX, {0, 0, 15}, {hw * 1.1, 18.6, 1.4}, GREY, 50);
            for (double sd : {-1.0, 1.0}) B(m, CYL, {sd * 6.5, 16.5, 15}, {4, 4, 2}, GREY, 160).pitch = PI / 2;
            break;
        default: break;
    }
}

// Hair gets a random stream of its own, started from the plain seed, so its jitter does not
// disturb the draws in BuildOf.
Model Bust(const Face& f, const Build& b) {
    Model m;
    Rng r(f.seed);
    Clothes(m, f, b);
    Head(m, f, b);
    // A helmet covers the hair but for what shows below it.
    if (f.pilot != HELMET) HairOf(m, f, b, r);
    else if (f.hair == LONG || f.hair == BRAID || f.hair == PONYTAIL) B(m, BALL, {0, -9, -14}, {b.headW, 10, 18}, f.greyHair ? GREY : GRN, 205);
    Headgear(m, f, b);
    // Lifts the finished bust as a whole, for example the skull's centre from -5 to 5. A part
    // added after this loop would sit 10 units too low against the rest.
    for (Prim& p : m.p) p.c.z += 10;
    return m;
}

Img RenderBust(const Face& f) {
    const Build b = BuildOf(f);
    Scene sc;
    sc.model = Bust(f, b);
    sc.yaw = b.turn;
    RenderOpts o;
    // Two samples per axis make 4 rays a pixel instead of the default 9.
    o.ss = 2;
    Camera cam = FrontCamera(50, 62, 1.3);
    return Render(sc, cam, 100, 150, o);
}

// One portrait of the catalogue: its file name and its face.
struct Portrait {
    // A plain file name, brackets included; MakePortraits puts the directory in front.
    const char* file;
    Face face;
};

// gender, age, looks, pilot gear, hair, beard, wear, extra, grey hair, seed
const Portrait CATALOGUE[] = {
    // Men.
    {"por_m_dorn.png", {'m', 'A', 'P', NOGEAR, SHORT, NOBEARD, JACKET, NOTHING, false, 11}},
    {"por_m_kaleb(Y-N).png", {'m', 'Y', 'P', NOGEAR, SPIKY, NOBEARD, PLAIN, NOTHING, false, 12}},
    {"por_m_tobin(Y-N).png", {'m', 'Y', 'P', NOGEAR, CURLY, NOBEARD, SCARF, EARRINGS, false, 41}},
    {"por_m_jory(YCN).png", {'m', 'Y', 'C', NOGEAR, SIDEPART, NOBEARD, JACKET, NOTHING, false, 42}},
    {"por_m_jessan(JCY).png", {'m', 'Y', 'C', HEADSET, PONYTAIL, NOBEARD, PLAIN, NOTHING, false, 15}},
    {"por_m_pike(Y-Y).png", {'m', 'Y', 'P', HELMET, SHORT, NOBEARD, PLAIN, NOTHING, false, 43}},
    {"por_m_halvard(J-N).png", {'m', 'A', 'P', NOGEAR, BUZZ, STUBBLE, ARMOUR, SCAR, false, 44}},
    {"por_m_oswin(JPN).png", {'m', 'A', 'P', NOGEAR, SHORT, MOUSTACHE, COAT, GLASSES, false, 45}},
    {"por_m_grell(-U-).png", {'m', 'A', 'U', NOGEAR, BALD, STUBBLE, PLAIN, EYEPATCH, false, 16}},
    {"por_m_murdo(JUN).png", {'m', 'A', 'U', NOGEAR, MOHAWK, GOATEE, ARMOUR, NOTHING, false, 46}},
    {"por_m_corvin(JCN).png", {'m', 'A', 'C', NOGEAR, LONG, NOBEARD, HIGHCOLLAR, NOTHING, false, 47}},
    {"por_m_rask(A-N).png", {'m', 'A', 'P', NOGEAR, AFRO, FULLBEARD, JACKET, NOTHING, false, 48}},
    {"por_m_tiber(APN).png", {'m', 'A', 'P', NOGEAR, SHORT, FULLBEARD, COAT, CAP, false, 49}},
    {"por_m_varro(A-Y).png", {'m', 'A', 'P', HEADSET, SHORT, NOBEARD, PLAIN, NOTHING, false, 14}},
    {"por_m_dace(J-Y).png", {'m', 'A', 'P', HELMET, BUZZ, GOATEE, PLAIN, NOTHING, false, 50}},
    {"por_m_borek(JUY).png", {'m', 'A', 'U', HEADSET, BALD, FULLBEARD, ARMOUR, SCAR, false, 51}},
    {"por_m_ostrik(O--).png", {'m', 'O', 'P', NOGEAR, BALD, FULLBEARD, COAT, NOTHING, true, 13}},
    {"por_m_aldous(O-N).png", {'m', 'O', 'P', NOGEAR, SIDEPART, MOUSTACHE, JACKET, GLASSES, true, 52}},
    {"por_m_gaunt(OUN).png", {'m', 'O', 'U', NOGEAR, BALD, STUBBLE, SCARF, NOTHING, false, 53}},
    {"por_m_wystan(O-Y).png", {'m', 'O', 'P', HEADSET, BUZZ, MOUSTACHE, PLAIN, NOTHING, true, 54}},
    // Women.
    {"por_f_edda.png", {'f', 'A', 'P', NOGEAR, SHORT, NOBEARD, JACKET, EARRINGS, false, 75}},
    {"por_f_mira.png", {'f', 'Y', 'P', NOGEAR, LONG, NOBEARD, SCARF, NOTHING, false, 21}},
    {"por_f_tesk(Y-N).png", {'f', 'Y', 'P', NOGEAR, PONYTAIL, NOBEARD, PLAIN, NOTHING, false, 22}},
    {"por_f_pell(Y-N).png", {'f', 'Y', 'P', NOGEAR, CURLY, NOBEARD, JACKET, EARRINGS, false, 61}},
    {"por_f_linnet(YCN).png", {'f', 'Y', 'C', NOGEAR, BRAID, NOBEARD, HIGHCOLLAR, NOTHING, false, 62}},
    {"por_f_lise(JCY).png", {'f', 'Y', 'C', HEADSET, BOB, NOBEARD, PLAIN, NOTHING, false, 25}},
    {"por_f_sparrow(Y-Y).png", {'f', 'Y', 'P', HELMET, PONYTAIL, NOBEARD, PLAIN, NOTHING, false, 63}},
    {"por_f_renna(J-N).png", {'f', 'A', 'P', NOGEAR, BUN, NOBEARD, COAT, NOTHING, false, 64}},
    {"por_f_tamsin(JPN).png", {'f', 'A', 'P', NOGEAR, BOB, NOBEARD, JACKET, GLASSES, false, 65}},
    {"por_f_brann(-U-).png", {'f', 'A', 'U', NOGEAR, SHORT, NOBEARD, ARMOUR, SCAR, false, 26}},
    {"por_f_kettle(JUN).png", {'f', 'A', 'U', NOGEAR, MOHAWK, NOBEARD, PLAIN, EYEPATCH, false, 66}},
    {"por_f_isolde(JCN).png", {'f', 'A', 'C', NOGEAR, LONG, NOBEARD, HIGHCOLLAR, EARRINGS, false, 67}},
    {"por_f_maud(A-N).png", {'f', 'A', 'P', NOGEAR, AFRO, NOBEARD, SCARF, NOTHING, false, 68}},
    {"por_f_gerd(APN).png", {'f', 'A', 'P', NOGEAR, SIDEPART, NOBEARD, COAT, CAP, false, 69}},
    {"por_f_rhoda(A-Y).png", {'f', 'A', 'P', HEADSET, BUN, NOBEARD, PLAIN, NOTHING, false, 24}},
    {"por_f_vesna(J-Y).png", {'f', 'A', 'P', HELMET, BRAID, NOBEARD, PLAIN, NOTHING, false, 70}},
    {"por_f_hild(JUY).png", {'f', 'A', 'U', HEADSET, BUZZ, NOBEARD, ARMOUR, SCAR, false, 71}},
    {"por_f_anwen(O--).png", {'f', 'O', 'P', NOGEAR, BUN, NOBEARD, SCARF, GLASSES, true, 23}},
    {"por_f_orla(O-N).png", {'f', 'O', 'P', NOGEAR, BOB, NOBEARD, COAT, NOTHING, true, 72}},
    {"por_f_crone(OUN).png", {'f', 'O', 'U', NOGEAR, LONG, NOBEARD, SCARF, NOTHING, true, 73}},
    {"por_f_greta(O-Y).png", {'f', 'O', 'P', HEADSET, SHORT, NOBEARD, PLAIN, GOGGLES, true, 74}},
    // Neither.
    {"por_n_ash.png", {'n', 'A', 'P', NOGEAR, SHORT, NOBEARD, PLAIN, NOTHING, false, 31}},
    {"por_n_quill(Y--).png", {'n', 'Y', 'P', NOGEAR, SPIKY, NOBEARD, JACKET, EARRINGS, false, 32}},
    {"por_n_sorrel(O--).png", {'n', 'O', 'P', NOGEAR, BUN, NOBEARD, COAT, GLASSES, true, 33}},
    {"por_n_wren(J-Y).png", {'n', 'A', 'P', HEADSET, PONYTAIL, NOBEARD, PLAIN, NOTHING, false, 34}},
    {"por_n_fen(A-N).png", {'n', 'A', 'P', NOGEAR, CURLY, NOBEARD, SCARF, NOTHING, false, 35}},
    {"por_n_rook(--Y).png", {'n', 'A', 'P', HELMET, SHORT, NOBEARD, PLAIN, NOTHING, false, 36}},
};

}  // namespace

// Saves each row with the default alpha format, not the blue key. The data lists are not used
// here, so the parameter has no name.
void MakePortraits(const std::string& img, const DataLists&) {
    for (const Portrait& p : CATALOGUE) SavePNG(RenderBust(p.face), img + "/" + p.file);
    // The silhouette of a character not yet drawn: greys only.
    Face s{'n', 'A', 'P', NOGEAR, SHORT, NOBEARD, PLAIN, NOTHING, false, 40};
    // Seed 40 occurs in no catalogue row, so the silhouette has a build of its own.
    const Build b = BuildOf(s);
    Model m = Bust(s, b);
    // Overwriting the class as well as the colour takes every part out of the recolouring, so
    // clothing, skin and hair all become one grey.
    for (Prim& q : m.p) q.cls = GREY, q.col = RGB{70, 70, 70};
    Scene sc;
    // The yaw stays 0, so this figure faces the viewer squarely, whatever turn its build holds.
    sc.model = m;
    RenderOpts o;
    o.ss = 2;
    // Lighter than the fill of 70, so the outline shows as a rim.
    o.outlineCol = RGB{120, 120, 120};
    Img sil = Render(sc, FrontCamera(50, 62, 1.3), 100, 150, o);
    Img q = TextMask("?", "VeraBd.ttf", 40);
    // Centres the mark on (50, 70), using the mask's alpha as coverage. If the font is not found,
    // the mask is one transparent pixel and the silhouette is saved without a mark.
    for (int y = 0; y < q.h; ++y)
        for (int x = 0; x < q.w; ++x) sil.Blend(50 - q.w / 2 + x, 70 - q.h / 2 + y, RGB{190, 190, 190}, q.At(x, y).a);
    SavePNG(sil, img + "/por_x_silhouette.png");
}

}  // namespace art
