/*
 * Draws the enemy robots, their moving parts and the health bar in code, and hands them to the
 * engine's resources as one family under a shared path prefix. A path is parsed into an enemy id
 * and a part suffix; the id gives the kind, which picks the painter and melee tool, and the map
 * group, which picks the palette and mark. Painters work back to front in picture pixels with y
 * running down and the robot facing left, and the shading and ink rim go on once everything is
 * painted. The attachment points in the picture table are coordinates inside those paintings, so a
 * moved gun, hatch or port needs its table row moved too.
 */
#include "content/EnemyArt.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/PainterTable.hpp"
#include "content/VectorArt.hpp"
#include "core/GameShape.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

// EnemySprite cuts this many characters off every path without comparing them, so the family must
// be registered under this same prefix.
constexpr const char* kEnemyPrefix = "Enemies/";
// The outer size of the health bar. The fill is 4 pixels smaller each way, 96 x 10, which leaves a
// 2-pixel frame. The bars are painted at plain picture size, without kDetail.
constexpr int kBarWidthPx = 100, kBarHeightPx = 14;
const Color kOutline = Color::Rgb(22, 22, 30);
const Color kSteel = Color::Rgb(214, 218, 226);  // blades and drills
const Color kShadow = Color::Rgb(30, 30, 38);    // openings
const Color kGlass = Color::Rgb(255, 255, 255, 200);

// Texture pixels per picture pixel: the robots are laid out in picture pixels (100 per world unit)
// and painted this much larger, so they stay crisp at 2560 x 1440 at the templates' scales.
constexpr float kDetail = 2.5f;
// Scaled by the same factor as the textures, so extra detail never changes a robot's size: a
// picture 124 pixels wide becomes 310 texture pixels, and at 250 per unit that is still 1.24 world
// units.
const float kEnemyTexturePpu = kEnemyPixelsPerUnit * kDetail;

// A texture for a picture of w x h picture pixels.
std::shared_ptr<Texture> PictureTexture(float w, float h) {
    return art::DetailTexture(w, h, kDetail);
}

// The kit's shading and outline, at the picture's detail: a shaded crescent at the lower right,
// a lit rim at the upper left, then the ink rim `rim` picture pixels wide.
void Finish(Texture& t, float rim) {
    art::FinishDetailPicture(t, kDetail, {1.5f, 3.5f}, rim, kOutline);
}

// Indexed by map group through PaletteOf. The order has to match the cases of GroupMark, where 0
// is rivets, 1 rust stripes, 2 ice shards and 3 vents.
const EnemyPalette kPalettes[4] = {
    {Color::Rgb(150, 156, 168), Color::Rgb(78, 84, 100), Color::Rgb(240, 64, 56)},    // scrapyard steel
    {Color::Rgb(208, 122, 56), Color::Rgb(118, 62, 32), Color::Rgb(255, 222, 60)},    // desert rust
    {Color::Rgb(112, 184, 230), Color::Rgb(40, 88, 140), Color::Rgb(215, 255, 255)},  // ice
    {Color::Rgb(146, 82, 178), Color::Rgb(66, 32, 92), Color::Rgb(120, 255, 90)},     // toxic
};

// clang-format off
// Sizes, scales and the points the templates attach things to, by look.
const EnemyPicture kPictures[] = {
    /* Walker      */ {{124, 112}, 1.45f, {0, 0},    {0, 0}},
    /* Gunner      */ {{112, 156}, 1.2f,  {0, 47},   {0, 0}},
    /* Sniper      */ {{150, 150}, 1.25f, {0, 48},   {0, 0}},
    /* RamTank     */ {{150, 120}, 1.35f, {0, 0},    {0, 0}},
    /* Brute       */ {{176, 166}, 1.3f,  {0, 0},    {0, 0}},
    /* Turret      */ {{130, 140}, 1.25f, {2, 54},   {0, 0}},
    /* TankHull    */ {{160, 110}, 1.45f, {0, 0},    {86, 52}},
    /* Flamer      */ {{150, 130}, 1.3f,  {4, 67},   {50, 68}},
    /* Bunker      */ {{150, 150}, 1.3f,  {-36, 40}, {34, 40}},
    /* HeavyGunner */ {{170, 150}, 1.25f, {0, 46},   {0, 0}},
    /* Boss        */ {{100, 100}, 1,     {0, 0},    {0, 0}},
};
// clang-format on

// The mark each map group puts on its robots, so a kind's colour is not its only tell.
void GroupMark(art::DetailPainter& t, int group, const EnemyPalette& p, float x, float y, float w) {
    // The mark is laid along a strip that starts at x and is w wide, at fractions of w, so one
    // routine fits every body. With x = 34 and w = 72 the four rivets land at 48.4, 62.8, 77.2 and
    // 91.6. Call it after the plate it sits on has been painted, or the plate hides it.
    switch (group) {
        case 1:  // rust stripes
            for (int i = 0; i < 3; ++i)
                t.DrawLine({x + w * (0.15f + 0.3f * i), y + 4}, {x + w * (0.3f + 0.3f * i), y + 16}, 4,
                           p.dark);
            break;
        case 2:  // ice shards on top
            // Unlike the other marks, which lie below y, the shards rise from y to y - 14, so a
            // body needs that much room above the strip.
            for (int i = 0; i < 3; ++i) {
                const float cx = x + w * (0.25f + 0.25f * i);
                t.FillPolygon({{cx - 6, y}, {cx + 6, y}, {cx, y - 14}}, p.accent);
            }
            break;
        case 3:  // glowing vents
            for (int i = 0; i < 4; ++i) t.FillCircle(x + w * (0.2f + 0.2f * i), y + 10, 3, p.accent);
            break;
        // Group 0 and any unknown group end here, matching PaletteOf, which falls back to palette
        // 0.
        default:  // rivets
            for (int i = 0; i < 4; ++i) t.FillCircle(x + w * (0.2f + 0.2f * i), y + 8, 2.5f, p.dark);
            break;
    }
}

// Painted from the outside in: a dark socket 2 pixels wider than the lens, the lens in the accent
// colour, then a translucent glint towards the upper left, the side that Finish lights.
void Eye(art::DetailPainter& t, float x, float y, float r, const EnemyPalette& p) {
    t.FillCircle(x, y, r + 2, kShadow);
    t.FillCircle(x, y, r, p.accent);
    t.FillCircle(x - r * 0.35f, y - r * 0.35f, r * 0.3f, kGlass);
}

// ------------------------------------------------------------------ melee tools, held at (x, y)

void PaintTool(art::DetailPainter& t, MeleeTool tool, float x, float y, const EnemyPalette& p) {
    // (x, y) is the grip at the end of the arm. The one-sided tools reach left from it, towards
    // the front, while the saw and spikes are centred on it. There is no default case, so a new
    // tool paints nothing until it gets one here.
    switch (tool) {
        case MeleeTool::Claw:
            // The three blades fan out: their roots are 7 pixels apart and their tips 11. The
            // knuckle circle comes after them to cover the roots.
            for (int i = -1; i <= 1; ++i)
                t.FillPolygon({{x + 8, y + 7.f * i - 3}, {x - 12, y + 11.f * i}, {x + 8, y + 7.f * i + 3}},
                              kSteel);
            t.FillCircle(x + 9, y, 7, p.dark);
            break;
        case MeleeTool::Saw: {
            std::vector<Vec2> teeth;
            // 24 points, 15 degrees apart, alternate between radius 16 and 12, which gives 12
            // teeth. The count must stay even, or two equal radii would meet where the outline
            // closes.
            for (int i = 0; i < 24; ++i) {
                const float r = i % 2 == 0 ? 16.f : 12.f;
                const float a = (360.f * i / 24) * engine::Mathf::Deg2Rad;
                teeth.push_back({x + r * std::cos(a), y + r * std::sin(a)});
            }
            t.FillPolygon(teeth, kSteel);
            t.FillCircle(x, y, 6, p.dark);
            t.FillCircle(x, y, 2.5f, p.accent);
            break;
        }
        case MeleeTool::Spikes:
            for (int i = 0; i < 8; ++i) {
                const float a = (45.f * i) * engine::Mathf::Deg2Rad;
                const Vec2 tip{x + 17 * std::cos(a), y + 17 * std::sin(a)};
                // The spike's direction turned by 90 degrees and scaled to 4, so each spike has a
                // base 8 pixels wide through the centre. The hub of radius 10 then covers the
                // inner part, leaving 7 of the 17 pixels showing.
                const Vec2 side{-std::sin(a) * 4, std::cos(a) * 4};
                t.FillPolygon({{x + side.x, y + side.y}, tip, {x - side.x, y - side.y}}, p.accent);
            }
            t.FillCircle(x, y, 10, p.dark);
            break;
        case MeleeTool::Ram:
            t.FillPolygon({{x + 14, y - 24}, {x - 14, y}, {x + 14, y + 24}}, p.dark);
            // The teeth end at x - 16, 2 pixels ahead of the wedge's own point at x - 14.
            for (int i = -1; i <= 1; ++i)
                t.FillPolygon({{x - 4, y + 12.f * i - 4}, {x - 16, y + 12.f * i}, {x - 4, y + 12.f * i + 4}},
                              kSteel);
            break;
        case MeleeTool::Drill:
            t.FillPolygon({{x + 12, y - 14}, {x - 26, y}, {x + 12, y + 14}}, kSteel);
            // The thread lines shorten as the cone narrows: half their height is 12 at i = 0 and 3
            // at i = 3. Changing the cone's length or the line count means refitting these steps.
            for (int i = 0; i < 4; ++i)
                t.DrawLine({x + 8 - 9.f * i, y - 12 + 3.f * i}, {x + 2 - 9.f * i, y + 12 - 3.f * i}, 2,
                           art::Shade(kSteel));
            // The rectangles take whole pixels, so the position is truncated. PaintTool's callers
            // pass whole numbers, so nothing shifts; a fractional grip would move the rectangles
            // against the polygons and circles.
            t.FillRect(static_cast<int>(x + 10), static_cast<int>(y - 10), 10, 20, p.dark);
            break;
        case MeleeTool::Hammer:
            t.FillRect(static_cast<int>(x - 4), static_cast<int>(y - 3), 22, 6, p.dark);
            t.FillRect(static_cast<int>(x - 18), static_cast<int>(y - 18), 16, 36, art::Shade(kSteel, 0.8f));
            t.FillRect(static_cast<int>(x - 18), static_cast<int>(y - 18), 16, 6, kSteel);
            break;
        case MeleeTool::Pincer:
            t.FillPolygon(
                {{x + 10, y - 6}, {x - 8, y - 22}, {x - 20, y - 14}, {x - 4, y - 10}, {x - 14, y - 2}},
                p.accent);
            // The lower jaw is the upper one mirrored about y, so change both together. The joint
            // painted next covers where they meet.
            t.FillPolygon(
                {{x + 10, y + 6}, {x - 8, y + 22}, {x - 20, y + 14}, {x - 4, y + 10}, {x - 14, y + 2}},
                p.accent);
            t.FillCircle(x + 10, y, 9, p.dark);
            break;
        case MeleeTool::Crusher:
            t.FillRect(static_cast<int>(x - 20), static_cast<int>(y - 20), 34, 40, p.dark);
            for (int i = 0; i < 3; ++i) t.FillCircle(x - 22, y - 12 + 12.f * i, 4, kSteel);
            break;
        case MeleeTool::None:
            break;
    }
}

// ------------------------------------------------------------------ bodies

void PaintWalker(art::DetailPainter& t, int group, const EnemyPalette& p, MeleeTool tool) {
    // The legs start at y 86 while the torso painted later reaches 88, and this overlap keeps a
    // gap from opening between them.
    t.FillRect(46, 86, 14, 20, p.dark);
    t.FillRect(80, 86, 14, 20, p.dark);
    t.FillRect(40, 102, 24, 9, p.dark);
    t.FillRect(76, 102, 24, 9, p.dark);
    t.FillRect(82, 8, 4, 18, p.dark);
    t.FillCircle(84, 8, 5, p.accent);
    t.FillRect(34, 24, 72, 64, p.body);
    t.FillRect(34, 24, 72, 6, art::Lighter(p.body));
    t.FillRect(40, 36, 40, 20, p.dark);
    Eye(t, 52, 46, 7, p);
    GroupMark(t, group, p, 34, 64, 72);
    t.FillRect(16, 56, 22, 10, p.dark);  // the arm
    // 61 is the middle of the arm, which runs from y 56 to 66. The tool goes last so that it lies
    // over the arm's end.
    PaintTool(t, tool, 14, 61, p);
}

// The cannon is painted over the head and torso, so it reads as carried on the near shoulder.
void PaintGunner(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.FillRect(44, 112, 12, 40, p.dark);
    t.FillRect(70, 112, 12, 40, p.dark);
    t.FillRect(38, 146, 22, 9, p.dark);
    t.FillRect(66, 146, 22, 9, p.dark);
    t.FillRect(76, 2, 4, 20, p.dark);
    t.FillCircle(78, 4, 4, p.accent);
    t.FillRect(42, 20, 42, 36, p.body);
    t.FillRect(44, 30, 18, 10, p.accent);
    t.FillRect(36, 56, 56, 58, p.body);
    t.FillRect(90, 62, 16, 30, p.dark);  // ammunition on its back
    // The shoulder cannon, level with the dinosaur's chest.
    t.FillRect(14, 38, 40, 18, p.dark);
    // The muzzle spans y 41 to 53, and its middle at the left edge is the point {0, 47} in this
    // look's kPictures row.
    t.FillRect(0, 41, 16, 12, art::Shade(p.dark));
    t.FillRect(0, 44, 4, 6, kShadow);
    t.FillRect(20, 40, 20, 3, art::Lighter(p.dark));
    GroupMark(t, group, p, 36, 88, 56);
}

// The rifle crosses the body and pack, so it is painted after both. Its barrel spans y 45 to 51,
// centred on the 48 of the kPictures point {0, 48}.
void PaintSniper(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.FillRect(72, 100, 10, 46, p.dark);
    t.FillRect(94, 100, 10, 46, p.dark);
    t.FillRect(66, 142, 20, 7, p.dark);
    t.FillRect(90, 142, 20, 7, p.dark);
    t.FillRect(66, 52, 44, 52, p.body);
    t.FillEllipse(90, 32, 20, 18, p.body);
    t.FillRect(110, 58, 14, 34, p.dark);  // pack
    Eye(t, 76, 32, 7, p);
    // A long rifle with its scope, shouldered.
    t.FillRect(0, 45, 86, 6, p.dark);
    t.FillRect(78, 41, 36, 14, p.dark);
    t.FillRect(34, 35, 28, 7, art::Shade(p.dark));
    t.FillCircle(34, 38, 4, p.accent);
    t.FillRect(52, 51, 5, 10, p.dark);
    t.FillRect(62, 56, 18, 8, p.dark);  // the arm
    GroupMark(t, group, p, 66, 82, 44);
}

// The hull and dome go over the tracks and wheels, hiding the wheels' tops: the wheels reach up to
// y 95 less their outline only where the hull, ending at y 92, leaves them free.
void PaintRamTank(art::DetailPainter& t, int group, const EnemyPalette& p, MeleeTool tool) {
    t.FillRect(22, 90, 120, 28, p.dark);
    for (int i = 0; i < 5; ++i) t.FillCircle(36 + 23.f * i, 104, 9, p.body);
    t.FillRect(32, 56, 100, 36, p.body);
    t.FillEllipse(86, 56, 44, 38, p.body);
    t.FillEllipse(86, 40, 30, 12, art::Lighter(p.body));
    t.FillEllipse(62, 52, 16, 8, p.accent);
    GroupMark(t, group, p, 36, 70, 96);
    PaintTool(t, tool, 26, 82, p);
}

void PaintBrute(art::DetailPainter& t, int group, const EnemyPalette& p, MeleeTool tool) {
    t.FillRect(50, 124, 28, 38, p.dark);
    t.FillRect(106, 124, 28, 38, p.dark);
    t.FillRect(44, 154, 40, 11, p.dark);
    t.FillRect(100, 154, 40, 11, p.dark);
    t.FillPolygon({{34, 56}, {150, 56}, {132, 128}, {52, 128}}, p.body);
    t.FillPolygon({{34, 56}, {54, 56}, {40, 30}}, p.accent);
    // The mirror image of the other shoulder spike about x = 92, the middle of the torso.
    t.FillPolygon({{130, 56}, {150, 56}, {144, 30}}, p.accent);
    t.FillRect(68, 20, 48, 38, p.body);
    Eye(t, 78, 36, 5, p);
    Eye(t, 96, 36, 5, p);
    t.FillCircle(156, 100, 13, p.dark);  // back fist
    t.FillRect(18, 90, 30, 16, p.dark);  // the front arm
    GroupMark(t, group, p, 54, 92, 78);
    // The front arm runs from y 90 to 106, so the grip at 98 is its middle.
    PaintTool(t, tool, 18, 98, p);
}

// All three legs start from one point at (70, 92), and the base plate painted after them covers
// that joint.
void PaintTurret(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.DrawLine({70, 92}, {28, 136}, 7, p.dark);
    t.DrawLine({70, 92}, {112, 136}, 7, p.dark);
    t.DrawLine({70, 92}, {74, 138}, 7, p.dark);
    t.FillRect(40, 84, 60, 14, p.dark);
    t.FillCircle(72, 62, 34, p.body);
    t.FillEllipse(72, 40, 24, 10, art::Lighter(p.body));
    // Twin barrels level with the dinosaur's chest, the lens below them.
    t.FillRect(2, 46, 48, 6, p.dark);
    // The two barrels together span y 46 to 62. Their middle, 54, at the left end x = 2 is the
    // kPictures point {2, 54}, so shots leave between them.
    t.FillRect(2, 56, 48, 6, p.dark);
    t.FillRect(40, 42, 20, 24, art::Shade(p.dark));
    Eye(t, 76, 70, 9, p);
    GroupMark(t, group, p, 50, 80, 44);
}

void PaintTankHull(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.FillRect(10, 78, 140, 30, p.dark);
    for (int i = 0; i < 6; ++i) t.FillCircle(24 + 22.4f * i, 93, 9, p.body);
    t.FillPolygon({{22, 50}, {142, 50}, {152, 80}, {8, 80}}, p.body);
    t.FillRect(22, 50, 120, 5, art::Lighter(p.body));
    // Centred on (86, 52), the second point of this look's kPictures row, which is where the
    // separate turret picture fits by its pivot.
    t.FillEllipse(86, 52, 36, 9, p.dark);  // the turret ring
    Eye(t, 30, 64, 5, p);
    GroupMark(t, group, p, 40, 60, 90);
}

void PaintFlamer(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.FillRect(50, 100, 18, 26, p.dark);
    t.FillRect(92, 100, 18, 26, p.dark);
    t.FillRect(44, 120, 30, 9, p.dark);
    t.FillRect(86, 120, 30, 9, p.dark);
    t.FillEllipse(130, 66, 14, 30, Color::Rgb(236, 96, 40));  // fuel tanks
    t.FillEllipse(118, 70, 12, 28, Color::Rgb(250, 140, 60));
    t.FillRect(34, 36, 92, 68, p.body);
    t.FillRect(34, 36, 92, 6, art::Lighter(p.body));
    t.FillRect(64, 14, 40, 26, p.body);
    Eye(t, 74, 26, 6, p);
    // The shut hatch with its hinge, and the nozzle below it.
    t.FillRect(36, 54, 28, 28, p.dark);
    t.FillRect(38, 56, 24, 3, art::Lighter(p.dark));
    t.FillCircle(60, 68, 3, kSteel);
    t.FillRect(12, 62, 26, 10, p.dark);
    // The nozzle's mouth spans y 59 to 75, so its middle is the kPictures point {4, 67}. The hatch
    // above, from (36, 54) to (64, 82), is centred on the other point, {50, 68}.
    t.FillRect(4, 59, 10, 16, art::Shade(p.dark));
    GroupMark(t, group, p, 70, 86, 50);
}

void PaintBunker(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.FillRect(30, 130, 26, 18, p.dark);
    t.FillRect(96, 130, 26, 18, p.dark);
    t.FillRect(14, 16, 124, 116, p.body);
    t.FillRect(14, 16, 124, 5, art::Lighter(p.body));
    // The gun port high in its front, so its shots meet the dinosaur from every line.
    t.FillRect(14, 26, 40, 28, kShadow);
    // The port painted just before runs from (14, 26) to (54, 54), so its centre is (34, 40), the
    // second point in the kPictures row. Both the shutter and the barrel are sized for that spot.
    t.FillRect(64, 30, 20, 8, p.accent);  // sensor slit
    for (int i = 0; i < 5; ++i) t.FillCircle(24 + 25.f * i, 66, 3, p.dark);
    GroupMark(t, group, p, 64, 76, 70);
    t.FillRect(14, 104, 124, 4, p.dark);
    // Each stripe is 12 wide and leans 8 to the left, and they repeat every 20, so 8 pixels of
    // body colour show between the alternating accent and dark stripes.
    for (int i = 0; i < 6; ++i)  // hazard stripes along its foot
        t.FillPolygon(
            {{18.f + 20 * i, 108}, {30.f + 20 * i, 108}, {22.f + 20 * i, 122}, {10.f + 20 * i, 122}},
            i % 2 == 0 ? p.accent : p.dark);
}

void PaintHeavyGunner(art::DetailPainter& t, int group, const EnemyPalette& p) {
    t.FillRect(70, 108, 24, 36, p.dark);
    t.FillRect(122, 108, 24, 36, p.dark);
    t.FillRect(64, 140, 36, 9, p.dark);
    t.FillRect(116, 140, 36, 9, p.dark);
    t.FillRect(56, 40, 104, 70, p.body);
    t.FillRect(56, 40, 104, 6, art::Lighter(p.body));
    t.FillRect(90, 14, 40, 28, p.body);
    t.FillRect(94, 22, 26, 8, p.accent);
    // A twin-barrel gun arm with its drum.
    t.FillRect(0, 38, 66, 7, p.dark);
    t.FillRect(0, 48, 66, 7, p.dark);
    t.FillRect(0, 41, 6, 12, art::Shade(p.dark));
    // The drum goes on after the barrels to hide their back ends. The kPictures point {0, 46} lies
    // in the gap between the barrels, which span y 38 to 45 and 48 to 55.
    t.FillCircle(70, 47, 18, p.dark);
    t.FillCircle(70, 47, 7, p.accent);
    t.DrawLine({80, 70}, {110, 96}, 5, Color::Rgb(200, 170, 60));  // the belt
    GroupMark(t, group, p, 60, 90, 96);
}

// Paints the whole robot for an id that EnemySprite has already checked. Only Walker, RamTank and
// Brute receive the kind's tool; for the other looks it has no effect on the picture.
std::shared_ptr<Texture> BodyTexture(int id) {
    const EnemyKind& kind = KindOf(id);
    const int group = shape::MapOfEnemy(id);
    const EnemyPalette& p = PaletteOf(group);
    const EnemyPicture& pic = PictureOf(kind.look);
    auto tex = PictureTexture(pic.size.x, pic.size.y);
    art::DetailPainter t(*tex, kDetail);
    // Every look needs a case here as well as a row in kPictures; a look without a case would
    // leave the texture with nothing painted on it.
    switch (kind.look) {
        case EnemyLook::Walker:
            PaintWalker(t, group, p, kind.tool);
            break;
        case EnemyLook::Gunner:
            PaintGunner(t, group, p);
            break;
        case EnemyLook::Sniper:
            PaintSniper(t, group, p);
            break;
        case EnemyLook::RamTank:
            PaintRamTank(t, group, p, kind.tool);
            break;
        case EnemyLook::Brute:
            PaintBrute(t, group, p, kind.tool);
            break;
        case EnemyLook::Turret:
            PaintTurret(t, group, p);
            break;
        case EnemyLook::TankHull:
            PaintTankHull(t, group, p);
            break;
        case EnemyLook::Flamer:
            PaintFlamer(t, group, p);
            break;
        case EnemyLook::Bunker:
            PaintBunker(t, group, p);
            break;
        case EnemyLook::HeavyGunner:
            PaintHeavyGunner(t, group, p);
            break;
        case EnemyLook::Boss:
            // A boss has no picture in this family. EnemySprite passes the null on as no sprite,
            // so callers must be ready for it.
            return nullptr;
    }
    Finish(*tex, 2);
    return tex;
}

// ------------------------------------------------------------------ parts

// A part's picture finished the kit's way with an ink rim `rim` picture pixels wide; `pivot` is 0..1
// of the picture ((0, 0) = bottom-left).
std::shared_ptr<engine::Sprite> PartSprite(std::shared_ptr<Texture> tex, const std::string& path, float rim,
                                           Vec2 pivot = {0.5f, 0.5f}) {
    // Parts use the same pixels per unit as the bodies, so a part fits its body when both are
    // shown at the same scale.
    Finish(*tex, rim);
    return engine::Sprite::Create(std::move(tex), path, kEnemyTexturePpu, pivot);
}

// The turret of the tank: dome and long barrel; pivot at the middle of its base.
std::shared_ptr<engine::Sprite> TurretSprite(const std::string& path, const EnemyPalette& p) {
    auto tex = PictureTexture(150, 60);
    art::DetailPainter t(*tex, kDetail);
    t.FillEllipse(102, 36, 40, 22, p.body);
    t.FillEllipse(104, 26, 24, 8, art::Lighter(p.body));
    t.FillRect(8, 26, 70, 12, p.dark);
    t.FillRect(0, 22, 12, 20, art::Shade(p.dark));
    t.FillRect(14, 28, 56, 3, art::Lighter(p.dark));
    t.FillCircle(110, 30, 5, p.accent);
    // The dome is centred on x 102 and its lowest point is y 36 + 22 = 58, which is 2 pixels above
    // the bottom of a picture 60 high. The pivot counts from the bottom, hence 2 / 60.
    return PartSprite(tex, path, 2, {102.f / 150, 2.f / 60});
}

// The flamer's hatch swung open around a glowing mouth; pivot at its middle.
std::shared_ptr<engine::Sprite> FlamerDoorSprite(const std::string& path, const EnemyPalette& p) {
    auto tex = PictureTexture(48, 40);
    art::DetailPainter t(*tex, kDetail);
    // Centred on the hatch point {50, 68}, this 48 x 40 picture starts at (26, 48), so the glow
    // covers y 54 to 82, the same height as the shut hatch.
    t.FillRect(14, 6, 28, 28, Color::Rgb(255, 120, 30));
    t.FillRect(20, 12, 16, 16, Color::Rgb(255, 230, 120));
    t.FillPolygon({{14, 4}, {0, 0}, {0, 40}, {14, 36}}, p.dark);  // the flap, open
    return PartSprite(tex, path, 1);
}

// The bunker's shutter over the gun port; pivot at its middle.
std::shared_ptr<engine::Sprite> BunkerDoorSprite(const std::string& path, const EnemyPalette& p) {
    auto tex = PictureTexture(44, 32);
    art::DetailPainter t(*tex, kDetail);
    // At 44 x 32 the shutter is 4 pixels larger each way than the 40 x 28 port, so when centred on
    // it, it overlaps the edge by 2 on every side.
    t.FillRect(0, 0, 44, 32, p.dark);
    t.FillRect(0, 13, 44, 6, p.accent);
    for (int i = 0; i < 4; ++i) t.FillCircle(6 + 10.7f * i, 6, 2, kSteel);
    for (int i = 0; i < 4; ++i) t.FillCircle(6 + 10.7f * i, 26, 2, kSteel);
    return PartSprite(tex, path, 1);
}

// The bunker's barrel out of the port; pivot at its back end.
std::shared_ptr<engine::Sprite> BunkerGunSprite(const std::string& path, const EnemyPalette& p) {
    auto tex = PictureTexture(70, 22);
    art::DetailPainter t(*tex, kDetail);
    t.FillRect(0, 6, 70, 10, p.dark);
    t.FillRect(0, 3, 10, 16, art::Shade(p.dark));
    t.FillRect(2, 8, 4, 6, Color::Rgb(120, 240, 255));
    t.FillRect(50, 0, 20, 22, p.dark);
    // With its back end at the port's centre, x = 34, the 70-pixel barrel ends at 34 - 70 = -36.
    // That is the muzzle point {-36, 40} in kPictures, so a change of length must be carried over
    // there.
    return PartSprite(tex, path, 1, {1, 0.5f});
}

std::shared_ptr<engine::Sprite> BarSprite(const std::string& path, bool fill) {
    if (!fill) {
        auto t = Texture::Create(kBarWidthPx, kBarHeightPx);
        t->Fill(Color::Rgb(20, 20, 24));
        t->FillRect(2, 2, kBarWidthPx - 4, kBarHeightPx - 4, Color::Rgb(70, 20, 20));
        return engine::Sprite::Create(t, path, kEnemyPixelsPerUnit);
    }
    // The same 96 x 10 as the inner area of the backing, so a full bar fills it exactly.
    auto t = Texture::Create(kBarWidthPx - 4, kBarHeightPx - 4);
    t->Fill(Color::Rgb(90, 220, 70));
    t->FillRect(0, 0, kBarWidthPx - 4, 3, Color::Rgb(170, 255, 150));
    return engine::Sprite::Create(t, path, kEnemyPixelsPerUnit, {0, 0.5f});  // grows from its left end
}

// "En_13" -> 13, "En_13_Turret" -> 13 and "_Turret"; 0 when the name is not an enemy's.
int ParseId(const std::string& name, std::string& suffix) {
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix. On a rejected name the suffix is left as it was.
    if (name.rfind("En_", 0) != 0) return 0;
    size_t end = 3;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    // Needs one or two digits: "En_" and "En_123" both give 0. The limit also keeps the number
    // small enough for stoi.
    if (end == 3 || end - 3 > 2) return 0;
    suffix = name.substr(end);
    return std::stoi(name.substr(3, end - 3));
}

// Returns null for any name it cannot draw. The bars are matched first because their names carry
// no enemy id.
std::shared_ptr<engine::Sprite> EnemySprite(const std::string& path) {
    const std::string name = path.substr(std::string(kEnemyPrefix).size());
    if (name == "HpBack") return BarSprite(path, false);
    if (name == "HpLine") return BarSprite(path, true);
    std::string suffix;
    const int id = ParseId(name, suffix);
    // ParseId's 0 for a foreign name is turned away here too, before the id reaches the kind and
    // palette lookups.
    if (id < 1 || id > 20) return nullptr;
    const EnemyKind& kind = KindOf(id);
    const EnemyPalette& p = PaletteOf(shape::MapOfEnemy(id));
    if (suffix.empty()) {
        auto t = BodyTexture(id);
        return t ? engine::Sprite::Create(t, path, kEnemyTexturePpu, {0.5f, 0})
                 : nullptr;  // feet at the pivot
    }
    // A part exists only for the look that uses it, and "_Door" means a different picture for each
    // of two looks. "En_13_Turret" gives a sprite only if kind 13 is a TankHull.
    if (suffix == "_Turret" && kind.look == EnemyLook::TankHull) return TurretSprite(path, p);
    if (suffix == "_Door" && kind.look == EnemyLook::Flamer) return FlamerDoorSprite(path, p);
    if (suffix == "_Door" && kind.look == EnemyLook::Bunker) return BunkerDoorSprite(path, p);
    if (suffix == "_Gun" && kind.look == EnemyLook::Bunker) return BunkerGunSprite(path, p);
    return nullptr;
}

}  // namespace

// The look's number is the row index and is not checked, so the rows of kPictures must stay in the
// order of the enum.
const EnemyPicture& PictureOf(EnemyLook look) {
    return kPictures[static_cast<int>(look)];
}

// Converts a picture point, y down from the top left, to world units from the feet at the bottom
// middle, where the body sprite has its pivot. The Gunner's {0, 47} in a 112 x 156 picture becomes
// (-0.56, 1.09) at 100 pixels per unit, before the look's own scale.
Vec2 PixelToLocal(const EnemyPicture& picture, Vec2 px) {
    return {(px.x - picture.size.x / 2) / kEnemyPixelsPerUnit, (picture.size.y - px.y) / kEnemyPixelsPerUnit};
}

// A group outside 0 to 3 gets the first palette, so the index stays within the table.
const EnemyPalette& PaletteOf(int group) {
    return kPalettes[group < 0 || group > 3 ? 0 : group];
}

// The sample path given here includes the prefix and names the bar's backing; keep it in step with
// the name EnemySprite tests for.
void RegisterEnemySprites(engine::Engine& e) {
    art::RegisterFamilyOnce(e.Sys<engine::Resources>(), kEnemyPrefix, std::string(kEnemyPrefix) + "HpBack",
                            EnemySprite);
}

}  // namespace content
