/*
 * Checks the UI from layout through drawing to input, using a canvas laid out for a 1920x1080
 * reference that scales with the screen height. Layout tests compare the pixel rectangles computed
 * from anchors, pivot, size and parent; drawing tests render a frame to a surface and probe single
 * pixels; input tests queue pointer or key events and run frames so that the UI handles them.
 * Anchored positions count upwards while screen rectangles count down from the top left, so many
 * expected values have y flipped. Queued events take effect when a frame runs, whereas rectangles
 * and button state can be read at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "support/TestSupport.hpp"

using namespace engine;

namespace {

using test_support::kBlack;
using test_support::kBlue;
using test_support::kGreen;
using test_support::kRed;
using test_support::PixelAt;
using test_support::Rgb;

// Counts calls of its one operation, the way a screen publishes its buttons' operations.
class Counter final : public Component {
public:
    const char* TypeName() const override { return "Counter"; }
    const OpTable* GetOps() const override {
        // TypeName and the entry name together form the "Counter.Add" that buttons bind to. The
        // table is static because it holds a member function and no instance, so all Counters can
        // share it.
        static const OpTable ops{{"Add", Op(&Counter::Add)}};
        return &ops;
    }
    void Add() { ++count; }
    int count = 0;
};

// Records the pointer callbacks its object receives.
class PointerProbe final : public Component {
public:
    const char* TypeName() const override { return "PointerProbe"; }
    void OnPointerDown(const PointerEvent&) override { log.push_back("down"); }
    void OnDrag(const PointerEvent& e) override {
        // Reduced to whole pixels so that the log entries can be compared as exact strings.
        log.push_back("drag " + std::to_string(int(e.position.x)));
    }
    void OnPointerUp(const PointerEvent&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log.push_back("click"); }
    std::vector<std::string> log;
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // At the reference size one unit is one pixel, so tests that keep this screen can use the
        // same numbers for layout and for expected pixels. The canvas is created after the size is
        // set.
        SetScreen(1920, 1080);
        canvas = UI::CreateCanvas(engine, "Canvas");
    }
    // The safe area is reset along with the size; otherwise it would still describe the previous
    // screen. A test that wants a notch sets safeArea after calling this.
    void SetScreen(int w, int h) {
        engine.platform().screenWidth = w;
        engine.platform().screenHeight = h;
        engine.platform().safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    // Press and release are both queued before a frame runs, and two frames follow, which leaves
    // room for them to be handled together or one after the other.
    void Tap(Vec2 p) {
        engine.input().QueuePointerDown(p);
        engine.input().QueuePointerUp(p);
        engine.RunFrames(2);
    }
    // The tolerance takes up float rounding, since scales such as 2/3 have no exact binary form.
    // The label tells apart several checks made in one test.
    static void ExpectRect(Rect actual, Rect expected, const std::string& what = "") {
        EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
        EXPECT_NEAR(actual.w, expected.w, 0.01) << what;
        EXPECT_NEAR(actual.h, expected.h, 0.01) << what;
    }

    Engine engine;
    // Belongs to the engine above, like every object created through it, so the fixture does not
    // free it.
    GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------- rects

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;  // reference units
    Rect expected;                                     // pixels at 1280x720, top-left origin
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the case name and not a dump of bytes.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class UIRects : public UITest, public ::testing::WithParamInterface<RectCase> {};

// Traces of three rows, at 2/3 pixel per unit. StretchInset: the size adds to the anchored span,
// so -300 takes 200 pixels off 1280 and leaves 1080, centred at x = 100. BottomLeftCorner: 60
// units up are 40 pixels, so the top is 720 - 40 - 100 = 580. TopRightCorner: the right edge is at
// 1280 - 20 = 1260, so the left one is at 1060.
TEST_P(UIRects, AnchorsPlaceTheRectScaledToTheScreenHeight) {
    const RectCase& c = GetParam();
    SetScreen(1280, 720);  // 2/3 of the reference resolution
    RectTransform* rt = UI::CreateRect(canvas, "Panel", c.position, c.size);
    // Anchors and pivot are changed after creation and no frame runs before the check, so
    // ScreenRect has to work from the current fields and not from a stored result.
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    ExpectRect(rt->ScreenRect(), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(UI, UIRects, ::testing::Values(
    RectCase{"StretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
    RectCase{"StretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-300, -150}, {100, 50, 1080, 620}},
    RectCase{"StretchTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 0, 1280, 100}},
    RectCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150}, {540, 310, 200, 100}},
    RectCase{"CentreMovedUpRight", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 75}, {300, 150},
             {640, 260, 200, 100}},
    RectCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150}, {20, 580, 200, 100}},
    RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-30, -60}, {300, 150}, {1060, 40, 200, 100}},
    RectCase{"TopLeftPivotCentre", {0, 1}, {0, 1}, {0.5f, 0.5f}, {150, -75}, {300, 150}, {0, 0, 200, 100}}),
    test_support::CaseName());
// clang-format on

TEST_F(UITest, ChildRectsFollowTheParentRectItsScaleAndPosition) {
    RectTransform* panel = UI::CreateRect(canvas, "Panel", {0, 0}, {600, 300});
    RectTransform* badge = UI::CreateRect(&panel->gameObject(), "Badge", {0, 0}, {100, 50});
    // Anchor and pivot both at the parent's top right pin the badge inside that corner: 660 + 600
    // - 100 = 1160.
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    ExpectRect(panel->ScreenRect(), {660, 390, 600, 300}, "panel");
    ExpectRect(badge->ScreenRect(), {1160, 390, 100, 50}, "badge");
    // A scale on the panel scales the badge with it, about the panel's pivot.
    panel->transform().localScale = {2, 2, 1};
    ExpectRect(panel->ScreenRect(), {360, 240, 1200, 600}, "scaled panel");
    ExpectRect(badge->ScreenRect(), {1360, 240, 200, 100}, "scaled badge");
    // The transform's local position adds to the anchored position (tweens move UI this way).
    panel->transform().localScale = {1, 1, 1};
    // Layout y points up, so -20 moves the panel 20 pixels down the screen and the badge goes from
    // 390 to 410.
    panel->transform().localPosition = {100, -20, 0};
    ExpectRect(badge->ScreenRect(), {1260, 410, 100, 50}, "moved badge");
}

TEST_F(UITest, SafeAreaFitsItsRectAndFollowsChanges) {
    SetScreen(1280, 720);
    engine.platform().safeArea = Rect{40, 10, 1200, 700};  // bottom-left origin
    RectTransform* rt = UI::CreateRect(canvas, "Safe");
    rt->gameObject().AddComponent<SafeArea>();
    // Checked before any frame has run, so adding the component must fit the rect at once.
    ExpectRect(rt->ScreenRect(), {40, 10, 1200, 700});
    // The first area has equal margins above and below and would look the same with y unflipped.
    // This one leaves 30 pixels at the bottom, so its top must come out as 720 - 30 - 690 = 0.
    engine.platform().safeArea = Rect{0, 30, 1280, 690};
    engine.RunFrames(1);
    ExpectRect(rt->ScreenRect(), {0, 0, 1280, 690});
}

TEST_F(UITest, GridPlacesActiveChildrenInRowsFromTheUpperLeft) {
    RectTransform* grid = UI::CreateRect(canvas, "Board");
    // Covering the whole canvas puts the grid's upper left corner at pixel (0, 0), so the expected
    // cell positions are padding plus steps.
    grid->Stretch();
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 100};
    layout->spacing = {10, 20};
    layout->columns = 3;
    layout->paddingLeft = 5;
    layout->paddingTop = 7;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(UI::CreateRect(&grid->gameObject(), "Cell_" + std::to_string(i)));
    // An inactive child takes up no slot. Cell 3 moves into the third column at 5 + 2 * 110 = 225,
    // and cell 4 starts the second row at 7 + 120 = 127.
    cells[2]->gameObject().SetActive(false);
    // The cells are placed during a frame, so the rects are not read before one has run.
    engine.RunFrames(1);
    ExpectRect(cells[0]->ScreenRect(), {5, 7, 100, 100}, "cell 0");
    ExpectRect(cells[1]->ScreenRect(), {115, 7, 100, 100}, "cell 1");
    ExpectRect(cells[3]->ScreenRect(), {225, 7, 100, 100}, "cell 3");
    ExpectRect(cells[4]->ScreenRect(), {5, 127, 100, 100}, "cell 4");
}

// ---------------------------------------------------------------- drawing

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    std::vector<SDL_Point> filled, empty;  // pixels of the 400x200 image at (440, 260)
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class UIFill : public UITest, public ::testing::WithParamInterface<FillCase> {};

// The image covers x 440..840 and y 260..460, and the probes lie about two pixels either side of
// each boundary. Half of the width ends at x = 640, so 638 is red and 642 black; the bottom
// quarter starts at y = 410, so 412 is red and 408 black. The quarter turn fills the top right
// quadrant.
TEST_P(UIFill, FillAmountDrawsOnlyThatPart) {
    const FillCase& c = GetParam();
    SetScreen(1280, 720);
    auto tex = Texture::Create(8, 8);
    tex->Fill(Color::Rgb(255, 0, 0));
    // An image with no sprite and one with a sprite must fill alike. The texture is pure red and
    // so is the tint, so both give the same pixels.
    for (bool withSprite : {false, true}) {
        Image* img = UI::CreateImage(canvas, "Bar", Color::Rgb(255, 0, 0), {0, 0}, {600, 300},
                                     withSprite ? Sprite::Create(tex) : nullptr);
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        SurfacePtr frame = Renderer2D::RenderToSurface(engine, 1280, 720);
        for (auto p : c.filled)
            EXPECT_EQ(PixelAt(frame.get(), p.x, p.y), kRed) << p.x << "," << p.y << " sprite " << withSprite;
        for (auto p : c.empty)
            EXPECT_EQ(PixelAt(frame.get(), p.x, p.y), kBlack)
                << p.x << "," << p.y << " sprite " << withSprite;
        // The next pass puts a second image in the same place. If this one stayed visible, its red
        // pixels would hide a second image that drew nothing.
        img->gameObject().SetActive(false);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(UI, UIFill, ::testing::Values(
    FillCase{"Full", FillMethod::Horizontal, 1, {{442, 262}, {837, 457}}, {{438, 360}, {842, 360}}},
    FillCase{"HorizontalHalfIsTheLeftHalf", FillMethod::Horizontal, 0.5f, {{442, 360}, {638, 262}, {638, 457}},
             {{642, 360}, {837, 360}}},
    FillCase{"VerticalQuarterIsTheBottom", FillMethod::Vertical, 0.25f, {{442, 457}, {837, 412}},
             {{640, 408}, {640, 300}}},
    FillCase{"RadialQuarterIsTopRight", FillMethod::Radial360, 0.25f, {{740, 310}, {830, 265}},
             {{540, 310}, {540, 410}, {740, 410}}},
    FillCase{"Empty", FillMethod::Horizontal, 0, {}, {{442, 360}, {640, 360}}}),
    test_support::CaseName());
// clang-format on

// A sliced image keeps its corners at their size in reference units on a rect of any shape; only
// the middle stretches.
TEST_F(UITest, ASlicedImageKeepsItsCornersOnAnyRect) {
    SetScreen(1280, 720);  // 2/3 pixel per reference unit
    // A 30-pixel texture of three bands each way: red corners, green edges, a blue middle.
    auto tex = Texture::Create(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Counts in how many directions the pixel lies in an outer band: (5, 5) gives 2, a
            // corner; (5, 15) gives 1, an edge; (15, 15) gives 0, the middle.
            const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            tex->SetPixel(x, y,
                          edges == 2   ? Color::Rgb(255, 0, 0)
                          : edges == 1 ? Color::Rgb(0, 255, 0)
                                       : Color::Rgb(0, 0, 255));
        }
    // 10 texture pixels at 50 pixels per world unit: 20 reference units, 13.3 screen pixels.
    Image* img =
        UI::CreateImage(canvas, "Plate", Color::White(), {0, 0}, {900, 300}, Sprite::Create(tex, "", 50));
    // Equal to the natural size of the texture's corner, so the corners are drawn unscaled while
    // the bands between them stretch.
    img->sliceBorder = 20;
    SurfacePtr frame = Renderer2D::RenderToSurface(engine, 1280, 720);
    const Rect r = img->gameObject().GetComponent<RectTransform>()->ScreenRect();  // 600 x 200
    // Offsets are measured from the image's own top left corner and cut to whole pixels.
    auto at = [&](float dx, float dy) {
        return PixelAt(frame.get(), static_cast<int>(r.x + dx), static_cast<int>(r.y + dy));
    };
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(r.w - 6, r.h - 6), kRed);
    EXPECT_EQ(at(r.w / 2, 5), kGreen);  // the top edge, stretched along
    EXPECT_EQ(at(5, r.h / 2), kGreen);
    // This point tells slicing from plain stretching: a texture stretched as a whole would have
    // corners of 200 by 67 pixels here, and (40, 40) would be red.
    EXPECT_EQ(at(40, 40), kBlue);  // past the 13-pixel corner: the middle
    EXPECT_EQ(at(r.w / 2, r.h / 2), kBlue);
}

TEST_F(UITest, UIIsDrawnOverTheWorldAndCanvasesByTheirOrder) {
    // One sixth of the reference size, so the 300-unit square is 50 pixels wide around (160, 90)
    // and the corner at (5, 5) shows the camera's background.
    SetScreen(320, 180);
    auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Rgb(0, 255, 0);
    UI::CreateImage(canvas, "Small", Color::Rgb(0, 0, 255), {0, 0}, {300, 300});
    SurfacePtr frame = Renderer2D::RenderToSurface(engine, 320, 180);
    EXPECT_EQ(PixelAt(frame.get(), 160, 90), kBlue);
    EXPECT_EQ(PixelAt(frame.get(), 5, 5), (Rgb{0, 255, 0}));
    // A canvas with a higher order draws later, whatever the creation order.
    canvas->GetComponent<Canvas>()->sortingOrder = 5;
    // Created last but with the lower order, so creation order and sorting order disagree and the
    // pixels show which one decides. The blue square has to stay on top of the red fill.
    GameObject* below = UI::CreateCanvas(engine, "Below", 0);
    UI::CreateRect(below, "Fill")->gameObject().AddComponent<Image>()->color = Color::Rgb(255, 0, 0);
    // Stretched over the whole screen, so the corner that showed the green world before must now
    // be red.
    below->transform.Find("Fill")->GetComponent<RectTransform>()->Stretch();
    SurfacePtr layered = Renderer2D::RenderToSurface(engine, 320, 180);
    EXPECT_EQ(PixelAt(layered.get(), 160, 90), kBlue);
    EXPECT_EQ(PixelAt(layered.get(), 5, 5), kRed);
}

// Counts pixels brighter than half in the frame, inside and outside a rect.
std::pair<int, int> LitPixels(SDL_Surface* s, Rect inside) {
    // The conditional yields the variable itself and not its value, so the increment lands on
    // whichever counter was chosen. Red alone stands for brightness because the text drawn is
    // white on black.
    int in = 0, out = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (PixelAt(s, x, y).r > 128) ++(inside.Contains({float(x), float(y)}) ? in : out);
    return {in, out};
}

TEST_F(UITest, TextDrawsTheSingleByteRussianFormAsCyrillic) {
    if (!RenderContext::DefaultFont()) GTEST_SKIP() << "no font on this machine";
    SetScreen(640, 360);
    // These letters are what Cyrillic text in Windows-1251 looks like when its bytes are read as
    // Latin-1: П is byte CF, which is Ï there. The label must turn them back before drawing.
    Text* label = UI::CreateText(canvas, "Title", "ÏÀÓÇÀ", 80, Color::White(), {0, 0}, {800, 200});
    EXPECT_EQ(label->DisplayedText(), "ПАУЗА");
    SurfacePtr single = Renderer2D::RenderToSurface(engine, 640, 360);
    auto [in, out] = LitPixels(single.get(), label->gameObject().GetComponent<RectTransform>()->ScreenRect());
    EXPECT_GT(in, 100);
    // No lit pixel may fall outside the label's rect, so the text is not just present but also
    // placed within its box.
    EXPECT_EQ(out, 0);
    // The same word in proper Unicode has to give an identical frame, byte for byte. Both surfaces
    // are rendered at the same size, which lets one pitch and height serve for the comparison.
    label->text = "ПАУЗА";
    SurfacePtr proper = Renderer2D::RenderToSurface(engine, 640, 360);
    EXPECT_EQ(std::memcmp(single->pixels, proper->pixels, size_t(single->pitch) * single->h), 0);
}

TEST_F(UITest, BestFitShrinksLongTextIntoItsRect) {
    if (!RenderContext::DefaultFont()) GTEST_SKIP() << "no font on this machine";
    Text* t = UI::CreateText(canvas, "Info", "A rather long line of text for a small box", 60, Color::White(),
                             {0, 0}, {300, 60});
    // Without wrapping the text stays on one line, so the width of 300 is what limits the size.
    t->wrap = false;
    Rect r{0, 0, 300, 60};
    EXPECT_EQ(t->PixelSizeFor(1, r), 60);
    t->bestFit = true;
    // The result must be the largest size that fits, not merely one that does: the text is within
    // 300 pixels at this size and beyond it one size up.
    int fitted = t->PixelSizeFor(1, r);
    EXPECT_LT(fitted, 60);
    EXPECT_LE(RenderContext::MeasureText(t->text, fitted).x, 300);
    EXPECT_GT(RenderContext::MeasureText(t->text, fitted + 1).x, 300);
}

// ---------------------------------------------------------------- pointer and buttons

class UIButtons : public UITest {
protected:
    void SetUp() override {
        // The base version has to come first, because the button below is created on the canvas it
        // makes.
        UITest::SetUp();
        counter = engine.CreateObject("Screen")->AddComponent<Counter>();
        // The button is given just the text "Counter.Add" and no pointer to the counter; the type
        // name and operation are looked up when it is clicked. A click also runs the listeners, so
        // count and listened measure the two routes separately.
        button = UI::CreateButton(canvas, "Attack", "Attack", "Counter.Add", {0, 0}, {300, 100});
        button->onClick.push_back([this] { ++listened; });
    }
    // The centre of the screen and also of the button, which covers x 810..1110 and y 490..590.
    static constexpr Vec2 kCentre{960, 540};
    Counter* counter = nullptr;
    Button* button = nullptr;
    int listened = 0;
};

TEST_F(UIButtons, PointerDownAndUpOverAButtonClicksItOnce) {
    Tap(kCentre);  // on the label, which passes the press to its button
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(listened, 1);
    Tap({960 + 140, 540 + 40});  // near the corner, off the label's glyphs but inside the rect
    EXPECT_EQ(counter->count, 2);
    Tap({960 + 160, 540});  // outside
    EXPECT_EQ(counter->count, 2);
}

TEST_F(UIButtons, AnImageDrawnOverTheButtonTakesThePress) {
    // Hit testing goes by the rect and not by what is visible. The image is created after the
    // button on the same canvas, so it lies on top and takes the press without passing it on.
    UI::CreateImage(canvas, "Popup", Color{0, 0, 0, 0}, {0, 0}, {1000, 1000});  // even fully transparent
    EXPECT_TRUE(engine.Sys<UISystem>().IsPointerOverUI(kCentre));
    Tap(kCentre);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(listened, 0);
}

TEST_F(UIButtons, ReleasingOffTheButtonDoesNotClick) {
    engine.input().QueuePointerDown(kCentre);
    engine.RunFrames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->CurrentTint(), button->pressedColor);
    // A click needs the release to be over the button as well. Letting go elsewhere ends the
    // pressed state and runs neither the operation nor a listener.
    engine.input().QueuePointerUp({100, 100});
    engine.RunFrames(1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(counter->count, 0);
}

// A button shows its state: hovered under a resting mouse, pressed while held, with the pictures
// given for those states (drawn instead of the image's own) and none on touch.
TEST_F(UIButtons, AMouseHoversAndPressesButAFingerOnlyPresses) {
    SetScreen(1920, 1080);
    auto plain = [](Color c) {
        auto tex = Texture::Create(4, 4);
        tex->Fill(c);
        return Sprite::Create(tex);
    };
    Image* img = button->gameObject().GetComponent<Image>();
    // Sprites are multiplied by the tint, so white here and in pressedColor below lets each
    // sprite's own colour reach the screen, where it can be compared exactly.
    img->color = Color::White();
    img->sprite = plain(Color::Rgb(0, 0, 255));
    button->hoverSprite = plain(Color::Rgb(0, 255, 0));
    button->pressedSprite = plain(Color::Rgb(255, 0, 0));
    button->pressedColor = Color::White();
    // The label's glyphs could cover the centre pixel that is probed below.
    if (GameObject* label = button->transform().Find("Text")) label->SetActive(false);
    const Vec2 off{100, 100};
    auto drawn = [&] {
        SurfacePtr frame = Renderer2D::RenderToSurface(engine, 1920, 1080);
        return PixelAt(frame.get(), 960, 540);
    };
    struct Step {
        const char* what;
        std::function<void()> input;
        Button::State state;
        Rgb picture;
    };
    Input& in = engine.input();
    // The steps form one sequence and each starts from the state the last one left, so their order
    // matters. Mouse and finger use the same down and up events; what differs is whether a hover
    // came before. After the pointer has left the window, a press counts as a finger, and its
    // release returns to Normal and not to Hovered.
    const Step steps[] = {
        {"at rest", [] {}, Button::State::Normal, kBlue},
        {"a mouse over it", [&] { in.QueuePointerHover(kCentre); }, Button::State::Hovered, kGreen},
        {"the mouse held down", [&] { in.QueuePointerDown(kCentre); }, Button::State::Pressed, kRed},
        {"released, still over it", [&] { in.QueuePointerUp(kCentre); }, Button::State::Hovered, kGreen},
        {"the mouse moved off", [&] { in.QueuePointerHover(off); }, Button::State::Normal, kBlue},
        {"back over it", [&] { in.QueuePointerHover(kCentre); }, Button::State::Hovered, kGreen},
        {"the mouse left the window", [&] { in.QueuePointerLeave(); }, Button::State::Normal, kBlue},
        {"a finger on it", [&] { in.QueuePointerDown(kCentre); }, Button::State::Pressed, kRed},
        {"the finger lifted", [&] { in.QueuePointerUp(kCentre); }, Button::State::Normal, kBlue},
        {"a finger sliding over it", [&] { in.QueuePointerMove(kCentre); }, Button::State::Normal, kBlue},
    };
    for (const Step& step : steps) {
        step.input();
        engine.RunFrames(1);
        EXPECT_EQ(button->CurrentState(), step.state) << step.what;
        EXPECT_EQ(drawn(), step.picture) << step.what;
    }
    EXPECT_EQ(counter->count, 2);  // the mouse's click and the finger's tap

    // Covered by a pop-up, or not interactable, it shows no hover.
    in.QueuePointerHover(kCentre);
    engine.RunFrames(1);
    ASSERT_TRUE(button->isHovered());
    // The mouse does not move here, so hover has to be worked out again each frame from what now
    // lies under it, and has to come back once the pop-up is hidden.
    Image* popUp = UI::CreateImage(canvas, "Popup", Color{0, 0, 0, 0}, {0, 0}, {1000, 1000});
    engine.RunFrames(1);
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
    popUp->gameObject().SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(button->CurrentState(), Button::State::Hovered);
    // The state follows the flag at once, with no frame in between, and Disabled outranks the
    // hover that is still in force.
    button->interactable = false;
    EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
    EXPECT_EQ(button->CurrentTint(), button->disabledColor);
    // Green at zero shows that the hover sprite is not used although the mouse still rests on the
    // button.
    const Rgb disabled = drawn();  // its own picture, dimmed by the disabled tint
    EXPECT_EQ(disabled.r, 0);
    EXPECT_EQ(disabled.g, 0);
    EXPECT_GT(disabled.b, 0);
    EXPECT_LT(disabled.b, 255);
}

TEST_F(UIButtons, ClickDoesNothingWhenNotInteractable) {
    struct Case {
        const char* name;
        std::function<void(Button&)> disable;
    };
    for (const Case& c : {Case{"interactable off", [](Button& b) { b.interactable = false; }},
                          Case{"component disabled", [](Button& b) { b.SetEnabled(false); }},
                          Case{"object inactive", [](Button& b) { b.gameObject().SetActive(false); }}}) {
        // Each case switches off something different, so all three are restored first; otherwise a
        // later case could pass because of an earlier one.
        button->interactable = true;
        button->SetEnabled(true);
        button->gameObject().SetActive(true);
        c.disable(*button);
        EXPECT_FALSE(button->IsInteractable()) << c.name;
        // Both ways in are tried, the direct call and a real tap. The counters are not reset
        // between cases, so a single stray click would also fail the cases after it.
        button->Click();
        Tap(kCentre);
        EXPECT_EQ(counter->count, 0) << c.name;
        EXPECT_EQ(listened, 0) << c.name;
    }
}

TEST_F(UIButtons, TargetReceivesTheOperationInsteadOfTheFirstInstance) {
    Counter* other = engine.CreateObject("Other")->AddComponent<Counter>();
    // An explicit target takes the operation in place of the counter made in SetUp, which is the
    // earlier instance. Listeners run whichever one receives it.
    button->target = other;
    button->Click();
    EXPECT_EQ(other->count, 1);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(listened, 1);
}

TEST_F(UIButtons, UnhandledBindingWarnsAndStillRunsListeners) {
    button->binding = "Nobody.Home";
    // A difference is used because the log may already hold lines. Exactly one new line is
    // expected, and it has to name the binding so that the broken button can be found.
    size_t before = Debug::LineCount();
    button->Click();
    EXPECT_EQ(Debug::LineCount() - before, 1u);
    EXPECT_NE(Debug::LastLines(1).back().find("Nobody.Home"), std::string::npos);
    EXPECT_EQ(listened, 1);
}

TEST_F(UIButtons, KeyPressesTheTopmostButtonWithThatKey) {
    button->keyName = "Escape";
    Button* popupClose = UI::CreateButton(canvas, "Close", "", "Counter.Add", {0, 300}, {100, 100});
    int closed = 0;
    popupClose->onClick.push_back([&] { ++closed; });
    // Written in lower case on purpose: key names match whatever their case. The two buttons do
    // not overlap, so "topmost" here means later in drawing order and not covering the other.
    popupClose->keyName = "escape";
    engine.RunFrames(1);  // a button is reachable from its first frame on
    engine.input().QueueKeyDown("Escape");
    engine.RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(listened, 0);
    // The key is released before it is pressed again. With the pop-up hidden, the same key must
    // now reach the button underneath.
    engine.input().QueueKeyUp("Escape");
    popupClose->gameObject().SetActive(false);
    engine.input().QueueKeyDown("Escape");
    engine.RunFrames(2);
    EXPECT_EQ(listened, 1);
}

// A key is a shortcut for a tap: a button under an overlay ignores it, as it ignores the finger.
TEST_F(UIButtons, KeyIgnoresAButtonThatAnOverlayCovers) {
    button->keyName = "Escape";
    // Half transparent and as large as the whole canvas, so the button can still be seen but not
    // tapped.
    Image* shade = UI::CreateImage(canvas, "Shade", Color::Rgb(0, 0, 0, 128), {0, 0}, {1920, 1080});
    engine.RunFrames(1);
    engine.input().QueueKeyDown("Escape");
    engine.RunFrames(1);
    EXPECT_EQ(listened, 0);
    engine.input().QueueKeyUp("Escape");
    shade->gameObject().SetActive(false);
    engine.RunFrames(1);
    engine.input().QueueKeyDown("Escape");
    engine.RunFrames(1);
    EXPECT_EQ(listened, 1);
}

TEST_F(UITest, DragGoesToTheObjectThatReceivedTheDown) {
    Image* img = UI::CreateImage(canvas, "Item", Color::White(), {0, 0}, {200, 200});
    auto* probe = img->gameObject().AddComponent<PointerProbe>();
    // The icon has no pointer callbacks of its own, so a press on it goes up to the nearest parent
    // that has them.
    auto* icon = UI::CreateImage(&img->gameObject(), "Icon", Color::White(), {0, 0}, {50, 50});
    engine.input().QueuePointerDown({960, 540});  // on the icon: the item receives it
    engine.RunFrames(1);
    engine.input().QueuePointerMove({1500, 540});  // far off the item
    engine.RunFrames(1);
    engine.input().QueuePointerUp({1500, 540});
    engine.RunFrames(1);
    // The drag still reaches the item far outside its rect, because the object that took the press
    // keeps the pointer until release. There is no "click", as the release was not over the item.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "drag 1500", "up"}));
    // Raycast reports the object that was hit, which is the icon, and not the parent that ends up
    // handling the event.
    EXPECT_EQ(engine.Sys<UISystem>().Raycast({960, 540}), &icon->gameObject());
    probe->log.clear();
    // The item spans x 860..1060 and the icon 935..985, so 1040 hits the item itself. The click
    // comes after the up.
    Tap({960 + 80, 540});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UITest, DraggingTheSliderSetsItsValue) {
    Slider* s = UI::CreateSlider(canvas, "Volume", {0, 0}, {600, 40}, 0, 1, 0.5f);  // x 660..1260
    std::vector<float> seen;
    s->onValueChanged = [&](float v) { seen.push_back(v); };
    engine.input().QueuePointerDown({810, 540});
    engine.RunFrames(1);
    // A press alone already sets the value: (810 - 660) / 600 = 0.25. No drag is needed first.
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    engine.input().QueuePointerMove({1110, 545});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    ExpectRect(s->fillRect->ScreenRect(), {660, 520, 450, 40}, "fill");
    // Outside the slider in both directions. The drag carries on, y has no effect, and the value
    // stops at the maximum.
    engine.input().QueuePointerMove({1900, 500});  // past the end
    engine.RunFrames(1);
    engine.input().QueuePointerUp({1900, 500});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(s->value(), 1);
    // One call for each change. The release at the same place leaves the value at 1 and adds no
    // further entry.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));

    s->wholeNumbers = true;
    s->maxValue = 10;
    // A third of the way along a range of 0 to 10 gives 3.3, which whole numbers round to 3.
    Tap({660 + 0.33f * 600, 540});
    EXPECT_FLOAT_EQ(s->value(), 3);
    s->interactable = false;
    // Would set 9 if the slider still reacted.
    Tap({1200, 540});
    EXPECT_FLOAT_EQ(s->value(), 3);
}

}  // namespace
