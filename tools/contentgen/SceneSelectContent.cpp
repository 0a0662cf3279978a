// The splash's scene select: a row of small buttons along the bottom that open the other
// scenes shipped with the game instead of the brick shooter, which the splash loads by itself.
#include "GameContent.h"
#include "UiBuilder.h"

namespace contentgen {

void AddSceneSelect(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    using C = ContentDocument;
    const Id row = ui.Rect(canvas, "SceneSelect", Place::At(0.5f, 0, 0, 190, 1040, 240));
    // Long enough to read the row and reach a button, short enough not to keep the game waiting.
    const Id select = doc.Component(row, "SceneSelect", {{"holdSeconds", 2.5}});
    ui.Text(row, "Heading", Place::At(0.5f, 1, 0, -30, 900, 60), "OR PLAY", 40, palette::kInk);
    struct Entry {
        const char* scene;
        const char* caption;
        const char* color;
    };
    const Entry entries[] = {{"RunnerDemo", "RUNNER", palette::kOrange},
                             {"ThirdPersonDemo", "PLAZA", palette::kPurple},
                             {"IdleDemo", "IDLE", palette::kGreen},
                             {"StateMachineDemo", "STATES", palette::kBlue}};
    constexpr float kWidth = 236, kGap = 18;
    float x = -1.5f * (kWidth + kGap);
    for (const Entry& entry : entries) {
        ui.Button(row, std::string(entry.scene) + "Button", Place::At(0.5f, 0, x, 70, kWidth, 110),
                  entry.color, entry.caption, json::array({C::Call(select, "Open", entry.scene)}), 46);
        x += kWidth + kGap;
    }
}

}  // namespace contentgen
