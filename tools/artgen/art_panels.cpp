// Interface pictures: box borders and backdrop, text cursor, mouse pointer,
// the title logo, the colour chooser's panel, module and gauge icons,
// status icons, conversation gauges, portrait backdrop, default scene and
// the chip viewer's cursors.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979;

// The frames share these three tones, so Bevel, the box tiles and the gauges look lit the same
// way. A change here reaches most of the pictures, not just one.
const RGB EDGE_HI{150, 170, 190}, EDGE{86, 104, 124}, EDGE_LO{40, 50, 62}, PANEL{22, 28, 38};

// Paints a text mask in a colour.
void Text(Img& im, const std::string& s, const char* font, int pt, int x, int y, RGB c, bool centre = false) {
    // The mask's alpha is used as the blend strength, so soft letter edges mix with whatever is
    // already painted. The background must therefore be drawn before the text.
    Img m = TextMask(s, font, pt);
    // With centre set, x and y name the middle of the text; otherwise they name the mask's top
    // left corner.
    if (centre) x -= m.w / 2, y -= m.h / 2;
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) im.Blend(x + i, y + j, c, m.At(i, j).a);
}

// A bevelled frame of width 3 inside the rectangle.
void Bevel(Img& im, int x, int y, int w, int h, bool raised = true) {
    // Light comes from the top left. Swapping the two tones makes the same frame look sunken,
    // which ColorMenu uses for its picture well.
    RGB a = raised ? EDGE_HI : EDGE_LO, b = raised ? EDGE_LO : EDGE_HI;
    im.FillRect(x, y, w, 1, a);
    im.FillRect(x, y, 1, h, a);
    // The dark sides come after the light ones, so they own the shared corner pixels at the top
    // right and bottom left.
    im.FillRect(x, y + h - 1, w, 1, b);
    im.FillRect(x + w - 1, y, 1, h, b);
    im.Frame(x + 1, y + 1, w - 2, h - 2, EDGE);
}

void BoxBorder(const std::string& img) {
    Sheet sh(8, 8, 16, 8);
    // 0 top-left, 1 horizontal, 2 vertical, 3 top-right, 4 bottom-left,
    // 5 bottom-right, 8 top joint, 9 bottom joint.
    auto hline = [](Img& f, int y0) {
        f.FillRect(0, y0, 8, 1, EDGE_HI);
        f.FillRect(0, y0 + 1, 8, 1, EDGE);
        f.FillRect(0, y0 + 2, 8, 1, EDGE_LO);
    };
    auto vline = [](Img& f, int x0) {
        f.FillRect(x0, 0, 1, 8, EDGE_HI);
        f.FillRect(x0 + 1, 0, 1, 8, EDGE);
        f.FillRect(x0 + 2, 0, 1, 8, EDGE_LO);
    };
    Img f[10];
    // Each tile needs its size before anything is drawn into it. Slots 6 and 7 are sized too but
    // are left out when the sheet is filled.
    for (Img& i : f) i = Img(8, 8);
    hline(f[1], 3);
    vline(f[2], 3);
    // Builds one corner from two arms that meet in the square of pixels 3 to 5. The flags say
    // which tile edges the arms run to: with right set the horizontal arm runs to the left edge,
    // and with bottom set the vertical arm runs to the top edge.
    auto corner = [&](Img& c, bool right, bool bottom) {
        int cx = 3;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // For the top left corner the horizontal arm covers x from 3 to 7 on rows 3 to 5.
                // For a right corner it covers x from 0 to 5 instead.
                bool onH = y >= 3 && y <= 5 && (right ? x <= 5 : x >= 3);
                bool onV = x >= 3 && x <= 5 && (bottom ? y <= 5 : y >= 3);
                if (!onH && !onV) continue;
                // k picks the tone, 0 for light to 2 for dark. The horizontal arm counts by row
                // and the vertical arm by column, matching hline and vline, so a corner continues
                // its neighbours' shading.
                int k = onH && !onV ? y - 3 : x - cx;
                // Where the arms cross, the smaller coordinate decides, which wraps the light tone
                // round the top and left: pixel (3, 5) gives 0 and pixel (5, 5) gives 2.
                if (onH && onV) k = std::min(y, x) - 3;
                c.Set(x, y, k == 0 ? EDGE_HI : k == 1 ? EDGE : EDGE_LO);
            }
        c.Disc(4.5, 4.5, 1.6, RGB{200, 210, 90});
    };
    corner(f[0], false, false);
    corner(f[3], true, false);
    corner(f[4], false, true);
    corner(f[5], true, true);
    hline(f[8], 3);
    // The stub runs from the line down to the tile's lower edge, in the same columns as the
    // vertical tile. It also overwrites the dark row 5 there, so the joint has no seam. The bottom
    // joint does the same upwards with rows 0 to 2.
    f[8].FillRect(3, 5, 3, 3, EDGE);
    f[8].Disc(4.5, 4.5, 1.6, RGB{200, 210, 90});
    hline(f[9], 3);
    f[9].FillRect(3, 0, 3, 3, EDGE);
    f[9].Disc(4.5, 4.5, 1.6, RGB{200, 210, 90});
    // The tile number is the sheet slot, so the numbering in the list above is what a reader of
    // the picture depends on.
    for (int n : {0, 1, 2, 3, 4, 5, 8, 9}) sh.Put(n, f[n]);
    SavePNG(sh.img, img + "/sys_boxborder.png");
    Img bd(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = Noise(x / 4.0, y / 4.0, 4, 1616, 2);
            // A noise value of 0.5 leaves the panel colour as it is, since 0.92 + 0.08 is 1; lower
            // values darken it and higher ones lighten it.
            RGB c = Scale(PANEL, 0.92 + 0.16 * n);
            // The diagonals repeat every 8 pixels and the tile is 16 wide and high, so they run on
            // unbroken when the backdrop is tiled. A tile size that is not a multiple of 8 would
            // break them.
            if ((x + y) % 8 == 0) c = Scale(c, 1.12);
            bd.Set(x, y, c);
        }
    SavePNG(bd, img + "/sys_boxbackdrop.png");
    Sheet cur(8, 16, 2);
    Img c0(8, 16), c1(8, 16);
    // Frame 0 is a bright bar with a faint block above it, and frame 1 is only a dimmer bar. The
    // bar keeps its place in both, so alternating them does not make the cursor jump.
    c0.FillRect(1, 12, 6, 3, RGB{240, 230, 120});
    c0.FillRect(1, 2, 6, 10, RGB{240, 230, 120}, 70);
    c1.FillRect(1, 12, 6, 3, RGB{160, 150, 80});
    cur.Put(0, c0);
    cur.Put(1, c1);
    SavePNG(cur.img, img + "/cursor.png");
    Img ptr(16, 24);
    std::vector<std::pair<double, double>> arrow = {{1, 1}, {1, 18}, {5.5, 14}, {9, 21.5}, {11.5, 20.5}, {8, 13}, {13.5, 13}};
    ptr.Poly(arrow, RGB{20, 20, 24});
    std::vector<std::pair<double, double>> inner = {{2.5, 4}, {2.5, 15}, {5.8, 12}, {9.5, 19}, {10, 18.7}, {6.7, 11.6}, {10.5, 11.6}};
    // The light shape lies wholly inside the dark one and is painted second, so the dark rim that
    // remains outlines the pointer.
    ptr.Poly(inner, RGB{236, 236, 224});
    SavePNG(ptr, img + "/cosplay_pointer.png", true);
}

void Logo(const std::string& img) {
    Img im(500, 218);
    // An emblem: a ring with a stylised mecha head, behind the lettering.
    im.Disc(250, 86, 80, RGB{26, 34, 48}, 230);
    im.Ring(250, 86, 80, 5, RGB{120, 140, 160});
    im.Ring(250, 86, 70, 2, RGB{200, 170, 60});
    im.Poly({{210, 60}, {290, 60}, {300, 100}, {278, 128}, {222, 128}, {200, 100}}, RGB{70, 80, 96});
    im.Poly({{218, 86}, {282, 86}, {276, 98}, {224, 98}}, RGB{240, 90, 50});
    im.FillRect(244, 40, 12, 22, RGB{170, 40, 36});
    Img t = TextMask("HALVORK", "VeraBd.ttf", 64);
    Img a = TextMask("ARENA", "VeraBd.ttf", 44);
    // Paints a mask in two passes: first a dark copy at each diagonal offset from 1 to 3, which
    // gives the letters depth, then the letters themselves in a vertical gradient on top.
    auto paint = [&](const Img& m, int ox, int oy, RGB top, RGB bottom) {
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < m.h; ++j)
                for (int i = 0; i < m.w; ++i) {
                    int al = m.At(i, j).a;
                    if (!al) continue;
                    if (k == 0) {
                        for (int d = 1; d <= 3; ++d) im.Blend(ox + i + d, oy + j + d, RGB{10, 10, 14}, al);
                    } else {
                        double f = double(j) / m.h;
                        RGB c = Mix(top, bottom, f);
                        // Darkens a thin band just below mid-height, like a crease in metal. In a
                        // mask 60 rows high it falls on rows 29 to 33.
                        if (std::fabs(f - 0.52) < 0.04) c = Scale(c, 0.7);
                        im.Blend(ox + i, oy + j, c, al);
                    }
                }
    };
    // Subtracting half the mask's width centres the word on x = 250, the middle of the 500 pixel
    // picture, whatever width the font gives.
    paint(t, 250 - t.w / 2, 40, RGB{250, 244, 220}, RGB{150, 160, 180});
    paint(a, 250 - a.w / 2, 122, RGB{255, 210, 90}, RGB{200, 90, 30});
    im.FillRect(40, 184, 420, 3, RGB{200, 170, 60});
    Text(im, "MECHA  TACTICS  IN  THE  PIT", "VeraBd.ttf", 13, 250, 202, RGB{190, 200, 210}, true);
    SavePNG(im, img + "/sys_logo.png");
}

void ColorMenu(const std::string& img) {
    Img im(600, 456);
    im.FillRect(0, 0, 600, 456, PANEL);
    Bevel(im, 0, 0, 600, 456);
    // The picture well and the OK button.
    im.FillRect(20, 20, 211, 308, RGB{14, 18, 26});
    // The frame is two pixels larger than the well on each side: 211 + 4 is 215 and 308 + 4 is
    // 312. Move or resize both together.
    Bevel(im, 18, 18, 215, 312, false);
    for (int k = 0; k < 211; k += 20) im.FillRect(20 + k, 20, 1, 308, RGB{24, 30, 40});
    for (int k = 0; k < 308; k += 20) im.FillRect(20, 20 + k, 211, 1, RGB{24, 30, 40});
    // The divisor is a real number on purpose: with an integer 92 each quotient would be 0 and the
    // button would have one flat colour.
    for (int y = 0; y < 92; ++y) im.FillRect(24, 352 + y, 203, 1, Mix(RGB{70, 110, 80}, RGB{30, 60, 40}, y / 92.0));
    Bevel(im, 22, 350, 207, 96);
    // The three swatch boxes.
    for (int b = 0; b < 3; ++b) {
        // The boxes start at y = 11, 156 and 301. The last frame ends at row 443, inside the 456
        // pixel panel.
        int y = 11 + 145 * b;
        im.FillRect(250, y, 334, 142, RGB{16, 20, 30});
        // This frame starts only one pixel above the fill, so its inner line lies on the fill's
        // first row. It has to be drawn after the fill to stay visible.
        Bevel(im, 248, y - 1, 338, 144);
        im.FillRect(251, y + 2, 332, 15, RGB{150, 170, 190});
        im.FillRect(253, y + 19, 320, 120, RGB{10, 12, 18});
    }
    SavePNG(im, img + "/color_menu.png");
    Sheet bits(16, 24, 2);
    Img c(16, 24), cur(16, 24);
    // A light line with a dark one inside it stays readable over both pale and dark swatches.
    c.Frame(0, 0, 16, 24, RGB{250, 250, 250});
    c.Frame(1, 1, 14, 22, RGB{20, 20, 24});
    cur.Poly({{9, 1}, {15, 1}, {15, 7}}, RGB{250, 220, 60});
    cur.Poly({{1, 17}, {1, 23}, {7, 23}}, RGB{250, 220, 60});
    bits.Put(0, c);
    bits.Put(1, cur);
    SavePNG(bits.img, img + "/color_menu_bits.png");
    Img sw(16, 24);
    // The swatch fills 14 by 22 pixels of the 16 by 24 cell, leaving two columns at the right and
    // two rows at the bottom undrawn.
    sw.FillRect(0, 0, 14, 22, RGB{200, 0, 0});
    sw.FillRect(0, 0, 14, 1, RGB{240, 0, 0});
    sw.FillRect(0, 21, 14, 1, RGB{140, 0, 0});
    SavePNG(sw, img + "/color_menu_swatch.png");
}

// The module icons: nine shapes, drawn as masks, then filled by damage.
bool ModuleShape(int s, double x, double y) {
    // The upper limits are excluded, so rectangles that share an edge do not overlap. Sampled at
    // pixel centres, 3 to 13 covers pixels 3 to 12.
    auto in = [&](double x0, double y0, double x1, double y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
    auto disc = [&](double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
    switch (s) {
        case 1: return in(3, 2, 13, 14);                                          // body
        case 2: return disc(8, 8, 5);                                             // head
        case 3: return in(5, 1, 11, 15);                                          // arm
        case 4: return in(5, 1, 11, 11) || in(5, 11, 13, 15);                     // leg
        // The slanted upper edge makes a wedge: near x = 14.5 it starts at y = 3.3, but near x =
        // 1.5 only at y = 11.1.
        case 5: return y > 3 && y < 13 && x > 1 && x < 15 && y > 3 + (15 - x) * 0.6;  // wing
        // A ring between radius 3 and 6, cut off at x = 11 so that it opens to the right.
        case 6: return disc(8, 8, 6) && !disc(8, 8, 3) && x < 11;                 // tail
        case 7: return disc(7, 9, 4.5) || in(9, 7, 15, 10);                       // turret
        case 8: return in(2, 4, 14, 13);                                          // storage
        // A gear: a ring from radius 2.2 to 6 whose part beyond 4.5 is notched. Adding 7 keeps the
        // angle positive for fmod. A sector of 1.05 is about a sixth of a turn, and the first
        // third of each is cut away, leaving about six teeth.
        default: return (disc(8, 8, 6) && !disc(8, 8, 2.2)) && !(std::fmod(std::atan2(y - 8, x - 8) + 7, 1.05) < 0.35 && !disc(8, 8, 4.5));  // conversion
    }
}

void Modules(const std::string& img) {
    // Ten columns give each shape its own row of damage steps. The nine shapes take frames 0 to
    // 89, their armour 90 to 179 and the compass the last eight, which makes 188.
    Sheet sh(16, 16, 188, 10);
    for (int s = 1; s <= 9; ++s)
        for (int k = 0; k < 10; ++k) {
            Img st(16, 16), ar(16, 16);
            // Damage runs from green at k = 0 through yellow at 4 to red at 8. Step 9 stands apart
            // as a dull grey, and its status icon is crossed out below.
            RGB c = k < 9 ? (k < 4 ? Mix(RGB{60, 200, 80}, RGB{230, 210, 60}, k / 4.0) : Mix(RGB{230, 210, 60}, RGB{220, 50, 40}, (k - 4) / 4.0))
                          : RGB{70, 64, 60};
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    if (ModuleShape(s, x + 0.5, y + 0.5)) {
                        // A pixel is an edge if one of its four direct neighbours is outside the
                        // shape. The offsets -0.5 and 1.5 are the centres of the pixels on either
                        // side.
                        bool edge = !ModuleShape(s, x - 0.5, y + 0.5) || !ModuleShape(s, x + 1.5, y + 0.5) ||
                                    !ModuleShape(s, x + 0.5, y - 0.5) || !ModuleShape(s, x + 0.5, y + 1.5);
                        st.Set(x, y, edge ? Scale(c, 0.55) : c);
                    }
                    // Armour: a ring just outside the shape.
                    bool near = false;
                    // Looks at all eight neighbours, so the ring also closes round corners. Each
                    // shape leaves at least one free pixel on every side of the icon, so the ring
                    // is never cut off; a larger shape would lose part of its armour.
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (ModuleShape(s, x + 0.5 + dx, y + 0.5 + dy)) near = true;
                    if (near && !ModuleShape(s, x + 0.5, y + 0.5)) {
                        // The tint shifts with damage but stops at 8/9 of the way for k = 8. The
                        // last step uses a dark ring at partial opacity instead.
                        RGB a = k < 9 ? Mix(RGB{140, 200, 240}, RGB{120, 90, 80}, k / 9.0) : RGB{60, 50, 48};
                        ar.Set(x, y, a, k < 9 ? 255 : 160);
                    }
                }
            if (k == 9) {
                st.Line(3, 3, 13, 13, 1.5, RGB{200, 40, 30});
                st.Line(13, 3, 3, 13, 1.5, RGB{200, 40, 30});
            }
            // Both numbers come from the same s and k, so armour is always 90 frames after its
            // module: shape 2 at step 3 is frame 13, its armour frame 103.
            sh.Put(10 * s - 10 + k, st);
            sh.Put(10 * (s + 9) - 10 + k, ar);
        }
    // The compass: frame 180 + n points the way of gear frame n.
    for (int n = 0; n < 8; ++n) {
        Img f(16, 16);
        f.Disc(8, 8, 7.5, RGB{20, 26, 34});
        f.Ring(8, 8, 7, 1, EDGE);
        // Steps of 45 degrees. Image y grows downwards, so higher numbers turn clockwise: 0 points
        // right and 2 points down.
        double a = n * PI / 4;
        double dx = std::cos(a), dy = std::sin(a);
        // The two needle halves share a base through the centre, at right angles to the direction.
        // The red tip reaches 6 pixels ahead and the grey tail 5 behind, so the front can be told
        // by colour and length.
        f.Poly({{8 + dx * 6, 8 + dy * 6}, {8 - dy * 2.2, 8 + dx * 2.2}, {8 + dy * 2.2, 8 - dx * 2.2}}, RGB{240, 80, 60});
        f.Poly({{8 - dx * 5, 8 - dy * 5}, {8 - dy * 2.2, 8 + dx * 2.2}, {8 + dy * 2.2, 8 - dx * 2.2}}, RGB{180, 190, 200});
        sh.Put(180 + n, f);
    }
    SavePNG(sh.img, img + "/modules.png");
}

void Gauges(const std::string& img) {
    Sheet alt(26, 48, 9);
    for (int k = 0; k < 9; ++k) {
        Img f(26, 48);
        f.FillRect(0, 0, 26, 48, RGB{18, 22, 30});
        f.Frame(0, 0, 26, 48, EDGE);
        for (int l = 0; l < 9; ++l) {
            // Converting to int drops the fraction, so the marks sit at y = 42 for level 0, 28 for
            // level 3 and 5 for level 8.
            int y = 42 - l * 4.6;
            f.FillRect(3, y, l == 3 ? 10 : 6, 1, l == 3 ? RGB{200, 200, 200} : RGB{100, 110, 120});
        }
        // This must stay the same formula as for the marks, or the pointer would drift off its
        // level. Blue is below level 3, white is at it and yellow is above.
        int y = 42 - k * 4.6;
        f.Poly({{24, y - 4.0}, {24, y + 4.0}, {15, y + 0.5}}, k < 3 ? RGB{90, 160, 240} : k == 3 ? RGB{220, 220, 220} : RGB{250, 200, 60});
        f.FillRect(3, y - 1, 12, 3, k < 3 ? RGB{90, 160, 240} : k == 3 ? RGB{220, 220, 220} : RGB{250, 200, 60});
        alt.Put(k, f);
    }
    SavePNG(alt.img, img + "/sys_altimeter.png");
    Sheet sp(26, 48, 10);
    for (int k = 0; k < 10; ++k) {
        Img f(26, 48);
        f.FillRect(0, 0, 26, 48, RGB{18, 22, 30});
        f.Frame(0, 0, 26, 48, EDGE);
        if (k == 0) {
            f.Line(6, 14, 20, 34, 2.5, RGB{220, 50, 40});
            f.Line(20, 14, 6, 34, 2.5, RGB{220, 50, 40});
        } else if (k == 1) {
            f.FillRect(8, 16, 3, 16, RGB{160, 170, 180});
            f.FillRect(15, 16, 3, 16, RGB{160, 170, 180});
        } else {
            bool full = k >= 6;
            // Frames 2 to 5 are four phases of three green chevrons, and 6 to 9 are four phases of
            // four amber ones.
            int ph = full ? k - 6 : k - 2;
            RGB c = full ? RGB{250, 170, 50} : RGB{90, 210, 110};
            int n = full ? 4 : 3;
            for (int i = 0; i < n; ++i) {
                // Each phase lifts the chevrons by 2.25, a quarter of their spacing of 9. After
                // four phases the pattern has moved one whole spacing, so going back to phase 0
                // keeps the rhythm when the frames are played in turn.
                double y = 40 - i * 9 - ph * 2.25;
                if (y < 6) y += n * 9;
                f.Line(5, y + 4, 13, y - 2, 2.5, c);
                f.Line(13, y - 2, 21, y + 4, 2.5, c);
            }
        }
        sp.Put(k, f);
    }
    SavePNG(sp.img, img + "/sys_speedometer.png");
}

// A 5 x 7 pixel font for the tiny status icons.
const char* Glyph(char c) {
    switch (c) {
        case 'P': return "11110100011111010000100001000010000";
        case 'B': return "11110100011111010001100011111000000";
        case 'R': return "11110100011111010100100101000110000";
        case 'S': return "01111100000111000001000011111000000";
        case 'H': return "10001100011111110001100011000100000";
        case 'V': return "10001100011000101010010100010000000";
        case 'T': return "11111001000010000100001000010000000";
        case 'D': return "11110100011000110001100011111000000";
        case 'J': return "00111000100001010010100100110000000";
        case 'A': return "01110100011111110001100011000100000";
        case 'G': return "01111100001001110001100010111000000";
        case 'X': return "10001010100010001010100011000100000";
        case 'C': return "01111100001000010000100000111100000";
        case 'F': return "11111100001111010000100001000000000";
        case 'M': return "10001110111010110001100011000100000";
        case 'N': return "10001110011010110011100011000100000";
        case 'W': return "10001100011010110101010100101000000";
        case 'L': return "10000100001000010000100001111100000";
        case 'E': return "11111100001111010000100001111100000";
        case 'K': return "10001100101110010010100011000100000";
        case 'O': return "01110100011000110001100010111000000";
        case 'Q': return "01110100011000110101100100110100000";
        case 'U': return "10001100011000110001100010111000000";
        case 'Z': return "11111000100010001000100001111100000";
        case 'I': return "01110001000010000100001000111000000";
        default: return "00000000000000000000000000000000000";
    }
}

void TinyIcon(Img& f, char letter, RGB bg, RGB fg, bool blink) {
    f.FillRect(0, 0, 10, 12, blink ? Scale(bg, 1.3) : bg);
    // The border is scaled from the plain colour, so it stays the same in both blink frames while
    // the inside brightens.
    f.Frame(0, 0, 10, 12, Scale(bg, 0.5));
    const char* g = Glyph(letter);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (g[y * 5 + x] == '1') f.Set(2 + x, 2 + y, fg);
}

void StatusIcons(const std::string& img) {
    // The first letters of the 25 status effects and a colour per kind.
    const char* letters = "PBRSHVTDJAGXCFMNWLEKOQUZI";
    Sheet sx(10, 12, 50, 10);
    for (int e = 0; e < 25; ++e) {
        // The effect's number drives the mix, so colours spread between purple and blue-green
        // without a table. The first three effects then get fixed colours instead.
        RGB bg = Mix(RGB{120, 40, 140}, RGB{40, 120, 150}, Hash01(uint32_t(e), 25));
        if (e == 0) bg = RGB{60, 140, 40};
        if (e == 1) bg = RGB{200, 80, 30};
        if (e == 2) bg = RGB{50, 150, 90};
        for (int b = 0; b < 2; ++b) {
            Img f(10, 12);
            TinyIcon(f, letters[e], bg, RGB{250, 250, 240}, b == 1);
            // Effects take frames in pairs, plain then blinking: effect 3 uses frames 6 and 7.
            sx.Put(2 * e + b, f);
        }
    }
    SavePNG(sx.img, img + "/statusfx.png");
    Sheet of(10, 12, 14, 14);
    // k / 3 separates the two kinds and k % 3 gives the level, so both share one colour scale.
    // With two blink frames each they fill frames 0 to 11, and the two faces below take 12 and 13.
    for (int k = 0; k < 6; ++k) {
        // Hunger: a bowl, three levels; overload: a weight, three levels.
        RGB lvl[3] = {{200, 190, 60}, {230, 130, 40}, {220, 50, 40}};
        for (int b = 0; b < 2; ++b) {
            Img f(10, 12);
            f.FillRect(0, 0, 10, 12, b ? Scale(lvl[k % 3], 0.5) : RGB{24, 28, 36});
            f.Frame(0, 0, 10, 12, lvl[k % 3]);
            if (k < 3) {
                f.Poly({{1.5, 5}, {8.5, 5}, {7, 9.5}, {3, 9.5}}, lvl[k % 3]);
                f.Line(4, 1.5, 4, 4, 1, RGB{220, 220, 220});
                f.Line(6, 1.5, 6, 4, 1, RGB{220, 220, 220});
            } else {
                f.Poly({{3, 4}, {7, 4}, {9, 10}, {1, 10}}, lvl[k % 3]);
                f.Ring(5, 3, 1.6, 1, RGB{220, 220, 220});
            }
            of.Put(k * 2 + b, f);
        }
    }
    for (int m = 0; m < 2; ++m) {
        Img f(10, 12);
        RGB c = m ? RGB{80, 200, 90} : RGB{200, 80, 60};
        f.Disc(5, 6, 4.6, c);
        f.Set(3, 4, RGB{20, 20, 20});
        f.Set(6, 4, RGB{20, 20, 20});
        // As y grows downwards, a mouth whose middle is lower than its ends is a smile. The green
        // face gets that one and the red face the reverse.
        if (m) f.Line(2.5, 7, 5, 9, 1, RGB{20, 20, 20}), f.Line(5, 9, 7.5, 7, 1, RGB{20, 20, 20});
        else f.Line(2.5, 9, 5, 7, 1, RGB{20, 20, 20}), f.Line(5, 7, 7.5, 9, 1, RGB{20, 20, 20});
        of.Put(12 + m, f);
    }
    SavePNG(of.img, img + "/otherfx.png");
    Sheet in(4, 16, 14, 14);
    for (int k = 0; k < 14; ++k) {
        Img f(4, 16);
        // Frames 0 to 3 and 4 to 7 are two strips in different colours with a white mark at y = 3,
        // 6, 9 or 12. Frames 8 to 13 are plain bars told apart by colour alone.
        if (k < 8) {
            RGB c = k < 4 ? RGB{200, 200, 90} : RGB{120, 170, 220};
            f.FillRect(0, 0, 4, 16, Scale(c, 0.35));
            f.FillRect(0, 0, 2, 16, c);
            f.FillRect(1, 3 + (k % 4) * 3, 3, 2, RGB{250, 250, 250});
        } else {
            RGB c = k == 8 ? RGB{80, 210, 90} : k == 9 ? RGB{220, 60, 50} : k == 10 ? RGB{170, 170, 160}
                  : k == 11 ? RGB{90, 170, 230} : k == 12 ? RGB{230, 200, 60} : RGB{230, 90, 50};
            f.FillRect(0, 1, 3, 14, c);
            f.FillRect(0, 1, 3, 2, Mix(c, RGB{255, 255, 255}, 0.4));
        }
        in.Put(k, f);
    }
    SavePNG(in.img, img + "/interact.png");
}

void Pictures(const std::string& img) {
    Img bd(100, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 100; ++x) {
            // The glow is centred at (50, 60), above the middle. The farthest corner is about 102
            // pixels away, which gives 0.93, so the darkest tone is never quite reached.
            double d = std::hypot(x - 50, y - 60) / 110;
            RGB c = Mix(RGB{70, 92, 120}, RGB{22, 28, 40}, Clamp(d, 0, 1));
            // Two sets of slanted lines cross to form diamonds. The 600 keeps the second sum
            // positive for every pixel, and as a multiple of 12 it does not shift the lines.
            if ((x + 2 * y) % 12 == 0 || (x - 2 * y + 600) % 12 == 0) c = Scale(c, 1.12);
            bd.Set(x, y, c);
        }
    bd.Frame(0, 0, 100, 150, EDGE);
    SavePNG(bd, img + "/backdrops.png");
    Img sc(250, 150);
    // The sky reaches its lower colour at row 100. From row 112 down the buildings cover it in
    // every column.
    for (int y = 0; y < 150; ++y) sc.FillRect(0, y, 250, 1, Mix(RGB{60, 90, 140}, RGB{220, 150, 90}, y / 100.0));
    sc.Disc(190, 70, 16, RGB{255, 230, 170});
    for (int x = 0; x < 250; ++x) {
        double h = 96 + 18 * Noise(x / 30.0, 0.5, 16, 77, 3);
        sc.FillRect(x, int(h), 1, 150 - int(h), RGB{70, 60, 70});
        // Integer division gives nine neighbouring columns the same roof. Some blocks stay at row
        // 112, and the others rise by up to 34 rows.
        double c = 112 + (Hash01(uint32_t(x / 9), 5) > 0.35 ? -Hash01(uint32_t(x / 9), 6) * 34 : 0);
        sc.FillRect(x, int(c), 1, 150 - int(c), RGB{36, 34, 44});
        // Windows appear only on raised blocks, in columns 3 to 5 of the nine, so they keep clear
        // of the walls. Each sits five rows below the roof.
        if (int(c) < 112 && x % 9 > 2 && x % 9 < 6 && Hash01(uint32_t(x), 7) > 0.4) sc.Set(x, int(c) + 5, RGB{250, 220, 120});
    }
    // Painted after the skyline, so it covers the feet of the buildings.
    sc.FillRect(0, 132, 250, 18, RGB{50, 44, 40});
    sc.Frame(0, 0, 250, 150, EDGE);
    SavePNG(sc, img + "/scene_default.png");
}

void ChipCursors(const std::string& dir) {
    Img f(64, 64), s(64, 64), h(64, 64);
    // Dashes are 4 pixels long with gaps of 4. Opposite sides are shifted by half a period, so
    // each corner is lit by exactly one side and the pattern runs evenly round the square.
    for (int k = 0; k < 64; k += 8) {
        f.FillRect(k, 0, 4, 2, RGB{250, 220, 80});
        f.FillRect(k + 4, 62, 4, 2, RGB{250, 220, 80});
        f.FillRect(0, k + 4, 2, 4, RGB{250, 220, 80});
        f.FillRect(62, k, 2, 4, RGB{250, 220, 80});
    }
    s.Frame(0, 0, 64, 64, RGB{90, 230, 120});
    s.Frame(1, 1, 62, 62, RGB{90, 230, 120});
    s.Frame(2, 2, 60, 60, RGB{40, 120, 60});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The distance to the nearest side, in tenths. The border pixels get opacity 200,
            // those 5 pixels in get 100, and from 10 pixels inwards nothing is drawn.
            double d = std::min({x, y, 63 - x, 63 - y}) / 10.0;
            if (d < 1) h.Set(x, y, RGB{120, 200, 250}, int(200 * (1 - d)));
        }
    SavePNG(f, dir + "/cursor_focus.png");
    SavePNG(s, dir + "/cursor_select.png");
    SavePNG(h, dir + "/cursor_highlight.png");
}

// The default chip's diagram: the cells its tracer reports, a grid of 64-px
// cells 80 px apart (the first at pixel 32, as the viewer places them), each cell
// labelled with its step and the steps joined by arrows in the gaps.  Saved
// without an alpha channel: only such a diagram can take the viewer's marks.
struct ChipCell {
    int x, y;
    const char* number;
    const char* word;
};
// The order matters as much as the positions, because ChipDiagram draws an arrow from each entry
// to the next. Cells must stay within its four columns and two rows, which set the picture's size.
constexpr ChipCell DEFAULT_CHIP_CELLS[] = {
    {1, 1, "1", "LOOK"}, {2, 1, "2", "MIDDLE"}, {3, 1, "3", "RELOAD"}, {4, 1, "4", "FIRE"},
    {1, 2, "5", "TURN"}, {2, 2, "6", "MOVE"},   {3, 2, "7", "WAIT"},   {4, 2, "8", "EXEC"},
};

void Arrow(Img& img, double x0, double y0, double x1, double y1, RGB c) {
    img.Line(x0, y0, x1, y1, 2, c);
    // The head's strokes run back from the tip, half a radian to each side of the shaft. For an
    // arrow pointing right they end about 5.3 pixels behind the tip and 2.9 above and below it.
    const double a = std::atan2(y1 - y0, x1 - x0);
    img.Line(x1, y1, x1 - 6 * std::cos(a - 0.5), y1 - 6 * std::sin(a - 0.5), 2, c);
    img.Line(x1, y1, x1 - 6 * std::cos(a + 0.5), y1 - 6 * std::sin(a + 0.5), 2, c);
}

void ChipDiagram(const std::string& dir) {
    constexpr int PITCH = 80, CORE = 64, COLS = 4, ROWS = 2;
    // This gives 336 by 176 pixels. The last cell starts at (272, 112) and is 64 wide and high, so
    // it ends exactly at the right and lower edges.
    Img d(PITCH * COLS + 16, PITCH * ROWS + 16);
    d.FillRect(0, 0, d.w, d.h, RGB{24, 28, 36});
    auto left = [&](int x) { return (x - 1) * PITCH + 32; };
    auto top = [&](int y) { return (y - 1) * PITCH + 32; };
    for (const ChipCell& c : DEFAULT_CHIP_CELLS) {
        d.FillRect(left(c.x), top(c.y), CORE, CORE, RGB{54, 62, 80});
        d.Frame(left(c.x), top(c.y), CORE, CORE, RGB{150, 160, 190});
        const Img n = TextMask(c.number, "VeraBd.ttf", 18);
        const Img w = TextMask(c.word, "Vera.ttf", 9);
        // Pairs each mask with its top row, so one loop draws both captions. Only pointers are
        // held, and both masks live until the end of the cell's pass.
        for (const auto& [mask, y0] : {std::pair{&n, top(c.y) + 8}, std::pair{&w, top(c.y) + 40}}) {
            const int x0 = left(c.x) + (CORE - mask->w) / 2;
            for (int y = 0; y < mask->h; ++y)
                for (int x = 0; x < mask->w; ++x) d.Blend(x0 + x, y0 + y, RGB{235, 235, 220}, mask->At(x, y).a);
        }
    }
    // The steps in order: along each row, then from the row's end down to
    // the next row's start.
    const RGB arrow{230, 170, 70};
    // Writing i + 1 on the left stops at the last pair, so b never goes past the table.
    for (size_t i = 0; i + 1 < std::size(DEFAULT_CHIP_CELLS); ++i) {
        const ChipCell& a = DEFAULT_CHIP_CELLS[i];
        const ChipCell& b = DEFAULT_CHIP_CELLS[i + 1];
        if (a.y == b.y) {
            const double y = top(a.y) + CORE / 2.0;
            // The arrow stays inside the 16 pixel gap: between columns 1 and 2, which is x = 96 to
            // 111, it runs from 97 to 110.
            Arrow(d, left(a.x) + CORE + 1, y, left(b.x) - 2, y, arrow);
        } else {
            const double y = top(a.y) + CORE + 8;  // in the gap below the row
            // Three strokes, with a head on the last only. From cell 4 to cell 5 the path goes
            // down from x = 304 to y = 104, left to x = 64 and down to y = 110, just above the
            // next cell.
            d.Line(left(a.x) + CORE / 2.0, top(a.y) + CORE + 1, left(a.x) + CORE / 2.0, y, 2, arrow);
            d.Line(left(a.x) + CORE / 2.0, y, left(b.x) + CORE / 2.0, y, 2, arrow);
            Arrow(d, left(b.x) + CORE / 2.0, y, left(b.x) + CORE / 2.0, top(b.y) - 2, arrow);
        }
    }
    SavePNG(d, dir + "/QRLdefault.png", true);
}

}  // namespace

// Each call builds its pictures from its own local images and saves them itself, so none relies on
// another having run first. The chip pictures go to their own folders, not the common image
// folder.
void MakePanelArt(const std::string& data) {
    const std::string img = data + "/Image";
    BoxBorder(img);
    Logo(img);
    ColorMenu(img);
    Modules(img);
    Gauges(img);
    StatusIcons(img);
    Pictures(img);
    ChipCursors(data + "/Image.vovadiru");
    ChipDiagram(data + "/LuaData");
}

}  // namespace art
