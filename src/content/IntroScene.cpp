// "Intro": the four pictures of the story in a two-by-two frame, read left to right and top to
// bottom (the dinosaur wakes, the robots come, the scrapyard, the walk east), and the one button
// below them.
#include <string>

#include "content/HubArt.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenIntro.hpp"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPictureSize{620, 400};
constexpr float kFrame = 12;  // reference units of frame around each picture
constexpr Vec2 kPictureCentres[4] = {{-330, 300}, {330, 300}, {-330, -136}, {330, -136}};
const engine::Color kFrameColor = engine::Color::Rgb(60, 66, 86);

// A framed picture; the frame is what grows, so the picture grows with it.
GameObject* AddPicture(GameObject* panel, int n) {
    const Vec2 centre = kPictureCentres[n - 1];
    engine::Image* frame =
        layout::CreatePanel(panel, "Picture_" + std::to_string(n), centre,
                            {kPictureSize.x + 2 * kFrame, kPictureSize.y + 2 * kFrame}, kFrameColor);
    frame->raycastTarget = false;
    layout::CreatePicture(&frame->gameObject(), "Image", "Hub/Intro_" + std::to_string(n), {0, 0},
                          kPictureSize);
    return &frame->gameObject();
}

}  // namespace

void BuildIntroScene(engine::Engine& e) {
    RegisterHubArt(e);
    GameObject* cam = layout::CreateCamera(e);
    auto* intro = cam->AddComponent<ScreenIntro>();
    GameObject* panel = layout::CreateCanvas(e);
    intro->img_1 = AddPicture(panel, 1);
    intro->img_2 = AddPicture(panel, 2);
    intro->img_3 = AddPicture(panel, 3);
    intro->img_4 = AddPicture(panel, 4);
    engine::Button* skip = layout::CreateButton(panel, "Skip", "Skip", "ScreenIntro.Skip", {0, 0}, {460, 120},
                                                layout::kButton, intro);
    layout::PinTo(skip, {0.5f, 0}, {0, 30});
    intro->txt_skip = layout::ButtonLabel(skip);
}

}  // namespace content
