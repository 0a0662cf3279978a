#pragma once
// Shown when a level is won: the level's earnings counting up, stars popping in over falling
// confetti, and the next button, which only answers once the panel has been seen for a moment.

#include "menus/Panel.h"
#include "menus/PanelListeners.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Game::Scripts::UI {

class LevelSucceededPanel : public Panel {
    RS_OBJECT(LevelSucceededPanel, Panel)
public:
    engine::Ref<ILevelSucceededPanel> listener;
    engine::Ref<engine::Text> levelText;
    /// The next button; not interactable until `nextDelay` seconds after the panel opened, so a
    /// thumb still tapping the field does not skip the panel.
    engine::Ref<engine::Button> nextButton;
    float nextDelay = 0.8f;
    /// Shows the reward as "$" and the amount, counting up from 0 over `countUpSeconds`.
    engine::Ref<engine::Text> rewardText;
    float countUpSeconds = 0.7f;
    /// Pop in one after the other.
    std::vector<engine::Ref<engine::Transform>> stars;
    /// Small pieces that fall from above the card once, turning and swaying.
    std::vector<engine::Ref<engine::RectTransform>> confetti;

    /// What the level earned; the menu manager sets it before it shows the panel.
    void ShowReward(int reward) { reward_ = reward; }
    int Reward() const { return reward_; }
    /// The next button answers (seconds since the panel opened, in real time, reached the delay).
    bool NextIsReady() const;

    void Display() override;
    void Update() override;
    void NextButtonTapped();
    /// Kept for the buttons that call it; the caption of this panel does not change.
    void UpdateLevelText(const std::string& levelText_) { (void)levelText_; }

    /// The reward caption `seconds` after the panel opened.
    std::string RewardCaption(float seconds) const;

private:
    void Animate(float seconds);
    float Elapsed() const;

    int reward_ = 0;
    double shownAt_ = 0.0;
    /// Where each confetti piece starts, read from the content the first time.
    std::vector<glm::vec2> confettiStart_;
};

}  // namespace Game::Scripts::UI
