#include "menus/LevelSucceededPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/tween/Easing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Game::Scripts::UI {

RS_DEFINE(LevelSucceededPanel, "Game.Scripts.UI") {
    type.Field("levelText", &LevelSucceededPanel::levelText)
        .Field("nextButton", &LevelSucceededPanel::nextButton)
        .Field("nextDelay", &LevelSucceededPanel::nextDelay)
        .Field("rewardText", &LevelSucceededPanel::rewardText)
        .Field("countUpSeconds", &LevelSucceededPanel::countUpSeconds)
        .Field("stars", &LevelSucceededPanel::stars)
        .Field("confetti", &LevelSucceededPanel::confetti)
        .Method("NextButtonTapped", &LevelSucceededPanel::NextButtonTapped)
        .Method("UpdateLevelText", &LevelSucceededPanel::UpdateLevelText);
}

namespace {

// The celebration: each star pops 0.12 s after the one before, in 0.35 s; the confetti falls
// for 1.8 s and is gone after it.
constexpr float kStarGap = 0.12f;
constexpr float kStarPop = 0.35f;
constexpr float kConfettiSeconds = 1.8f;
constexpr float kConfettiFall = 900.0f;  // canvas units over the whole fall

// A fixed spread per piece, so each run looks the same and nothing draws random numbers.
float Spread(std::size_t i, float salt) {
    const float x = std::sin(static_cast<float>(i) * 12.9898f + salt) * 43758.547f;
    return x - std::floor(x);  // 0..1
}

}  // namespace

float LevelSucceededPanel::Elapsed() const {
    return static_cast<float>(engine::Time::realtimeSinceStartup() - shownAt_);
}

bool LevelSucceededPanel::NextIsReady() const {
    return Elapsed() >= nextDelay;
}

std::string LevelSucceededPanel::RewardCaption(float seconds) const {
    const float t = countUpSeconds > 0.0f ? seconds / countUpSeconds : 1.0f;
    const float eased = engine::Easing::Evaluate(engine::Ease::OutCubic, std::clamp(t, 0.0f, 1.0f));
    const int shown = t >= 1.0f ? reward_ : static_cast<int>(static_cast<float>(reward_) * eased);
    return fmt::format("${}", shown);
}

void LevelSucceededPanel::Display() {
    shownAt_ = engine::Time::realtimeSinceStartup();
    if (engine::Button* next = nextButton.Get()) next->SetInteractable(false);
    if (confettiStart_.size() != confetti.size()) {
        confettiStart_.clear();
        for (const auto& piece : confetti)
            confettiStart_.push_back(piece ? piece->anchoredPosition : glm::vec2(0.0f));
    }
    for (const auto& piece : confetti)
        if (piece) piece->GetSceneObject().SetActive(true);
    Animate(0.0f);
    Panel::Display();
}

void LevelSucceededPanel::Update() {
    Animate(Elapsed());
    if (NextIsReady())
        if (engine::Button* next = nextButton.Get(); next && !next->interactable())
            next->SetInteractable(true);
}

void LevelSucceededPanel::Animate(float seconds) {
    if (engine::Text* reward = rewardText.Get()) reward->SetText(RewardCaption(seconds));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Transform* star = stars[i].Get();
        if (!star) continue;
        const float t = (seconds - kStarGap * static_cast<float>(i)) / kStarPop;
        const float scale = t <= 0.0f ? 0.0f : engine::Easing::Evaluate(engine::Ease::OutBack, t);
        star->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    for (std::size_t i = 0; i < confetti.size() && i < confettiStart_.size(); ++i) {
        engine::RectTransform* piece = confetti[i].Get();
        if (!piece) continue;
        if (seconds >= kConfettiSeconds) {
            if (piece->GetSceneObject().activeSelf()) piece->GetSceneObject().SetActive(false);
            continue;
        }
        const float t = seconds / kConfettiSeconds;
        const float sway = std::sin(seconds * (4.0f + 4.0f * Spread(i, 1.0f)) + 6.3f * Spread(i, 2.0f));
        piece->anchoredPosition =
            confettiStart_[i] +
            glm::vec2(40.0f * sway, -kConfettiFall * (0.55f + 0.45f * Spread(i, 3.0f)) * t);
        // UI pieces do not turn; a flip across their width reads as tumbling.
        const float flip = std::cos(seconds * (6.0f + 8.0f * Spread(i, 4.0f)));
        piece->GetTransform().SetLocalScale(glm::vec3(flip, 1.0f, 1.0f));
    }
}

void LevelSucceededPanel::NextButtonTapped() {
    if (ILevelSucceededPanel* l = listener.Get()) l->LevelSucceededPanelNextButtonTapped(*this);
}

}  // namespace Game::Scripts::UI
