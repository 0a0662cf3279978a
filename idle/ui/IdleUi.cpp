// The idle economy's world-space displays: alert, price label, progress ring.
#include "idle/ui/AlertUI.h"
#include "idle/ui/ConstructionUI.h"
#include "idle/ui/ProcessUI.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cstdlib>

namespace ZarvoGame::IdleSystem::UIElements {

RS_DEFINE(AlertUI, "ZarvoGame.IdleSystem.UIElements") {
    type.Field("content", &AlertUI::content)
        .Field("richTextLabel", &AlertUI::richTextLabel)
        .Field("offset", &AlertUI::offset)
        .Field("showDuration", &AlertUI::showDuration)
        .Field("hideDuration", &AlertUI::hideDuration);
}

RS_DEFINE(ConstructionUI, "ZarvoGame.IdleSystem.UIElements") {
    type.Field("spriteRenderer", &ConstructionUI::spriteRenderer)
        .Field("infoText", &ConstructionUI::infoText);
}

RS_DEFINE(ProcessUI, "ZarvoGame.IdleSystem.UIElements") {
    type.Field("content", &ProcessUI::content)
        .Field("progressImage", &ProcessUI::progressImage)
        .Field("progressColor", &ProcessUI::progressColor)
        .Field("centerImage", &ProcessUI::centerImage)
        .Field("alertUI", &ProcessUI::alertUI);
}

// --- Alert ---

void AlertUI::Awake() {
    engine::Transform* shown = content.Get();
    if (!shown) return;
    orjPosition_ = shown->position();
    // Taken before Show first sets the scale to zero, as this is the size the alert grows back to.
    orjScale_ = shown->localScale();
    shown->GetSceneObject().SetActive(false);
}

void AlertUI::Start() {
    if (engine::TextLabel* label = richTextLabel.Get()) label->text.clear();
}

// Reads the active flag, which goes on at the start of Show and off only when Hide's sequence
// completes, so it is true during both animations.
bool AlertUI::IsShown() const {
    const engine::Transform* shown = content.Get();
    return shown && shown->GetSceneObject().activeSelf();
}

void AlertUI::Show() {
    engine::Transform* shown = content.Get();
    if (!shown || IsShown()) return;
    shown->GetSceneObject().SetActive(true);
    engine::Tweens::KillTweensOf(shown);
    shown->SetLocalScale(glm::vec3(0.0f));
    // The move is relative: with an offset of 1 in y, an alert at height 2 rises to 3, and Hide's
    // move by the negated offset brings it back to 2. The scale is joined, so it runs alongside
    // the move.
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence
        .Append(engine::Tweens::LocalMove(shown, offset, showDuration)
                    .SetRelative()
                    .SetEase(engine::Ease::OutBack))
        .Join(engine::Tweens::Scale(shown, orjScale_, showDuration))
        .SetLink(this);
}

// The text is set first and in any case, so an alert already shown changes its words even though
// Show() then returns early.
void AlertUI::Show(const std::string& text) {
    if (engine::TextLabel* label = richTextLabel.Get()) label->text = text;
    Show();
}

void AlertUI::Hide() {
    engine::Transform* shown = content.Get();
    if (!shown || !IsShown()) return;
    engine::Tweens::KillTweensOf(shown);
    // Killing the tweens may have stopped Show's growth part-way, so shrinking starts from the
    // full size.
    shown->SetLocalScale(orjScale_);
    // The completion callback runs hideDuration later and looks the transform up again through
    // this Ref instead of keeping the raw pointer.
    engine::Ref<engine::Transform> target = shown;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence
        .Append(engine::Tweens::LocalMove(shown, -offset, hideDuration)
                    .SetRelative()
                    .SetEase(engine::Ease::OutBack))
        .Join(engine::Tweens::Scale(shown, 0.0f, hideDuration))
        .SetLink(this)
        .OnComplete([target] {
            // Switched off only at the end, since an inactive object would not show the shrinking.
            if (auto* t = target.Get()) t->GetSceneObject().SetActive(false);
        });
}

// --- Price label ---

void ConstructionUI::ShowSprite(engine::MeshRenderer* renderer, const std::string& sprite) {
    if (!renderer || sprite.size() != 7 || sprite[0] != '#') return;
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(sprite.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so all six must have been
    // read: "#12G456" stops at index 3 and leaves the colour alone.
    if (end != sprite.c_str() + 7) return;
    // Each byte is scaled to the range 0 to 1: "#FF8000" gives red 1, green 128/255 (about 0.5)
    // and blue 0. The renderer keeps its own alpha.
    renderer->color = engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                                    static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                                    static_cast<float>(rgb & 0xFF) / 255.0f, renderer->color.a);
}

void ConstructionUI::SetSprite(const std::string& sprite) {
    if (sprite.empty()) return;
    shownSprite_ = sprite;
    ShowSprite(spriteRenderer.Get(), sprite);
}

void ConstructionUI::SetText(const std::string& text) {
    engine::TextLabel* label = infoText.Get();
    if (!label) return;
    engine::Ref<engine::TextLabel> target = label;
    // Stops a text still being typed, which would otherwise go on overwriting the label along with
    // the new one.
    engine::Tweens::KillTweensOf(label);
    engine::Tweens::TypeText(
        [target](const std::string& typed) {
            if (auto* l = target.Get()) l->text = typed;
        },
        text, 0.15f, true)
        .SetTarget(label);
}

// --- Progress ring ---

void ProcessUI::Awake() {
    // Init sets the scale to zero and grows back to this value, so it has to be read before then.
    if (const engine::Transform* shown = content.Get()) orjScale_ = shown->localScale();
    if (engine::MeshRenderer* ring = progressImage.Get()) ring->color = progressColor;
    SetFill(0.0f);
}

void ProcessUI::SetFill(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    if (engine::MeshRenderer* ring = progressImage.Get()) {
        // A fill of 0.25 spans 90 degrees and is turned by 45, half the span, which keeps one edge
        // at the top.
        ring->spanDegrees = 360.0f * fillAmount_;
        // A ring segment is centred on its angle: turn it so the fill grows clockwise from the top.
        ring->rotation.y = 180.0f * fillAmount_;
    }
}

// An empty sprite leaves the centre image as it is. The ring pops in from nothing to the scale
// read in Awake.
void ProcessUI::Init(const std::string& sprite) {
    if (!sprite.empty()) ConstructionUI::ShowSprite(centerImage.Get(), sprite);
    engine::Transform* shown = content.Get();
    if (!shown) return;
    shown->GetSceneObject().SetActive(true);
    shown->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(shown, orjScale_, 0.25f).SetEase(engine::Ease::OutBack);
}

// A new round means the output has room again as far as the display goes: the alert raised at an
// earlier finish is taken down and the ring starts empty.
void ProcessUI::OnBuildingProgressStarted(Objects::ResourceItem*) {
    if (AlertUI* alert = alertUI.Get()) alert->Hide();
    SetFill(0.0f);
}

// The ring empties whether or not the output is full; the alert then stays until the next start
// hides it.
void ProcessUI::OnBuildingProgressFinished(std::int32_t, bool isFull) {
    SetFill(0.0f);
    if (isFull)
        if (AlertUI* alert = alertUI.Get()) alert->Show();
}

void ProcessUI::OnBuildingProgressChanged(float progress) {
    SetFill(progress);
}

}  // namespace ZarvoGame::IdleSystem::UIElements
