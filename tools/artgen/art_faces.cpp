// Portraits: busts of 100 x 150 rendered from solids, recoloured like the
// map sprites (red clothing, yellow skin, green hair).  The file names carry
// the selection brackets (age, looks, mecha); each gender letter keeps one
// portrait without brackets so every character has a candidate.
#include <algorithm>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979;

struct Face {
    char gender;   // m, f, n
    char age;      // Y young, A adult, O old
    bool charming, plain;
    bool pilot;
    int hair;      // 0 short, 1 long, 2 bun, 3 spiky, 4 bald, 5 ponytail
    uint32_t seed;
};

Prim& B(Model& m, PrimType t, V3 c, V3 r, Cls k, int grey = 128) { return m.Add(t, c, r, k, RGB{grey, grey, grey}); }

Model Bust(const Face& f) {
    Model m;
    Rng r(f.seed);
    bool fem = f.gender == 'f', neu = f.gender == 'n';
    double jaw = fem ? 0.86 : neu ? 0.92 : 1.0;
    double young = f.age == 'Y' ? 1 : 0, old = f.age == 'O' ? 1 : 0;
    // Shoulders and chest in clothing colour, a collar in grey.
    B(m, BALL, {0, 0, -62}, {fem ? 40.0 : 46.0, 24, 30}, RED);
    B(m, CYL, {0, 0, -28}, {8.5 * jaw, 8, 10}, YEL);
    // Head.
    double hw = 19 * jaw * (1 + young * 0.03) * r.R(0.95, 1.05), hh = (24 - young * 1.5) * r.R(0.96, 1.04);
    B(m, BALL, {0, 0, -5}, {hw, 18, hh}, YEL);
    B(m, BALL, {0, 4, -17}, {hw * 0.78, 13, 10}, YEL);  // jaw
    for (double sd : {-1.0, 1.0}) B(m, BALL, {sd * hw * 0.98, -1, -5}, {3, 3, 5.5}, YEL);  // ears
    // Eyes: white, iris, brow in hair colour.
    double ey = -4 + young * 0.5, es = 1.0 + young * 0.25 - old * 0.15;
    for (double sd : {-1.0, 1.0}) {
        B(m, BALL, {sd * 7.2, 15.2, ey}, {3.6 * es, 2, 2.3 * es}, GREY, 232);
        B(m, BALL, {sd * 7.0, 16.8, ey}, {1.7 * es, 1, 1.8 * es}, GREY, 46);
        Prim& brow = B(m, BOX, {sd * 7.4, 15.5, ey + 4.6}, {4.2, 1.2, 0.9}, GRN);
        brow.roll = 0;
        brow.yaw = 0;
        brow.pitch = 0;
        brow.c.z += (fem ? 0.6 : 0);
        if (old) B(m, BOX, {sd * 12.5, 14.5, ey - 1}, {1.6, 0.4, 0.3}, GREY, 120);
    }
    // Nose and mouth.
    double nose = f.plain ? 1.35 : 1.0;
    B(m, BALL, {0, 17.5, -9}, {2.6 * nose, 3.4 * nose, 4.2 * nose}, YEL);
    B(m, BOX, {0, 15.6, -16.2}, {fem ? 4.2 : 4.8, 1.4, fem ? 1.0 : 0.7}, YEL).val = fem ? 120 : 135;
    if (f.charming) B(m, BOX, {0, 15.8, -15.4}, {3.6, 1.2, 0.3}, GREY, 200);  // a smile's teeth
    if (old) B(m, BOX, {0, 15.2, -13.2}, {6.5, 0.5, 0.3}, GREY, 130);
    if (!fem && !neu && old) B(m, BALL, {0, 8, -20}, {14, 10, 8}, GRN);  // beard
    // Hair.
    switch (f.hair) {
        case 0: B(m, BALL, {0, -4, 8}, {hw * 1.06, 18.5, hh * 0.72}, GRN); break;
        case 1:
            B(m, BALL, {0, -4, 8}, {hw * 1.08, 18.8, hh * 0.74}, GRN);
            B(m, BALL, {0, -7, -12}, {hw * 1.06, 12, 24}, GRN);
            break;
        case 2:
            B(m, BALL, {0, -4, 8}, {hw * 1.06, 18.5, hh * 0.72}, GRN);
            B(m, BALL, {0, -10, 22}, {8, 8, 7}, GRN);
            break;
        case 3:
            B(m, BALL, {0, -4, 8}, {hw * 1.05, 18.5, hh * 0.72}, GRN);
            for (int k = 0; k < 6; ++k) {
                Prim& s = B(m, BOX, {-12.0 + k * 4.8, 2, 19 + r.R(0, 3)}, {2.4, 3, 5}, GRN);
                s.roll = (k - 2.5) * 0.15;
            }
            break;
        case 4: B(m, BALL, {0, -4, -2}, {hw * 1.02, 15, hh * 0.5}, GRN); break;
        default:
            B(m, BALL, {0, -4, 8}, {hw * 1.06, 18.5, hh * 0.72}, GRN);
            B(m, BALL, {0, -18, -4}, {5, 6, 14}, GRN);
    }
    if (f.pilot) {
        // A headset with a microphone arm, and a pilot's suit collar.
        B(m, BOX, {0, -1, 19}, {hw * 1.12, 4, 2}, GREY, 70);
        for (double sd : {-1.0, 1.0}) B(m, CYL, {sd * hw * 1.05, -1, -5}, {5.5, 5.5, 3}, GREY, 90).roll = PI / 2 + 0 * sd;
        Prim& arm = B(m, BOX, {-hw * 0.75, 10, -14}, {7, 1, 1}, GREY, 60);
        arm.yaw = -0.5;
        B(m, BALL, {-hw * 0.35, 16, -16}, {2, 2, 2}, GREY, 40);
        B(m, CYL, {0, 0, -32}, {11, 10.5, 2.2}, GREY, 150);
    }
    for (Prim& p : m.p) p.c.z += 10;
    return m;
}

Img RenderBust(const Face& f) {
    Scene sc;
    sc.model = Bust(f);
    sc.yaw = -0.32;  // a little turned, to the viewer's left
    RenderOpts o;
    o.ss = 2;
    Camera cam = FrontCamera(50, 62, 1.3);
    return Render(sc, cam, 100, 150, o);
}

}  // namespace

void MakePortraits(const std::string& img, const DataLists&) {
    // name, gender, age, charming, plain, pilot, hair
    struct P {
        const char* file;
        Face f;
    };
    const P list[] = {
        {"por_m_dorn.png", {'m', 'A', false, false, false, 0, 11}},
        {"por_m_kaleb(Y-N).png", {'m', 'Y', false, false, false, 3, 12}},
        {"por_m_ostrik(O--).png", {'m', 'O', false, false, false, 4, 13}},
        {"por_m_varro(A-Y).png", {'m', 'A', false, false, true, 0, 14}},
        {"por_m_jessan(JCY).png", {'m', 'Y', true, false, true, 5, 15}},
        {"por_m_grell(-U-).png", {'m', 'A', false, true, false, 4, 16}},
        {"por_f_mira.png", {'f', 'A', false, false, false, 1, 21}},
        {"por_f_tesk(Y-N).png", {'f', 'Y', false, false, false, 5, 22}},
        {"por_f_anwen(O--).png", {'f', 'O', false, false, false, 2, 23}},
        {"por_f_rhoda(A-Y).png", {'f', 'A', false, false, true, 2, 24}},
        {"por_f_lise(JCY).png", {'f', 'Y', true, false, true, 1, 25}},
        {"por_f_brann(-U-).png", {'f', 'A', false, true, false, 0, 26}},
        {"por_n_ash.png", {'n', 'A', false, false, false, 0, 31}},
        {"por_n_quill(Y--).png", {'n', 'Y', false, false, false, 3, 32}},
        {"por_n_sorrel(O--).png", {'n', 'O', false, false, false, 2, 33}},
        {"por_n_wren(J-Y).png", {'n', 'A', false, false, true, 5, 34}},
    };
    for (const P& p : list) SavePNG(RenderBust(p.f), img + "/" + p.file);
    // The silhouette of a character not yet drawn: greys only.
    Face s{'n', 'A', false, false, false, 0, 40};
    Model m = Bust(s);
    for (Prim& q : m.p) q.cls = GREY, q.col = RGB{70, 70, 70};
    Scene sc;
    sc.model = m;
    RenderOpts o;
    o.ss = 2;
    o.outlineCol = RGB{120, 120, 120};
    Img sil = Render(sc, FrontCamera(50, 62, 1.3), 100, 150, o);
    Img q = TextMask("?", "VeraBd.ttf", 40);
    for (int y = 0; y < q.h; ++y)
        for (int x = 0; x < q.w; ++x) sil.Blend(50 - q.w / 2 + x, 70 - q.h / 2 + y, RGB{190, 190, 190}, q.At(x, y).a);
    SavePNG(sil, img + "/por_x_silhouette.png");
}

}  // namespace art
