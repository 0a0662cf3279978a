#pragma once
// Sound and haptics switches with their off marks; opens and closes with an animation that
// runs while the game is paused.

#include "menus/Panel.h"
#include "menus/PanelListeners.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"

namespace Game::Scripts::UI {

class SettingsPanel : public Panel {
    RS_OBJECT(SettingsPanel, Panel)
public:
    engine::Ref<engine::Image> hapticButtonImage;
    engine::Ref<engine::Image> soundButtonImage;
    engine::Ref<engine::Animator> animator;
    engine::Ref<ISettingsPanel> listener;
    /// The "Reset all progress?" question over the panel, hidden until the reset button asks it.
    engine::Ref<engine::SceneObject> resetConfirm;

    void Display() override;
    void CloseButtonTapped();
    /// Bound to the end of the closing animation.
    void IsFinishAnimation();
    void HapticButtonTapped();
    void SoundButtonTapped();
    /// The reset button only asks; the question's Reset button resets, Cancel puts it away.
    void ResetButtonTapped();
    void ResetCancelButtonTapped();
    void ResetConfirmButtonTapped();

private:
    void UpdateHapticButton();
    void UpdateSoundButton();
    void ShowResetConfirm(bool shown);
    static void ShowOffMark(engine::Image* buttonImage, bool off);
};

}  // namespace Game::Scripts::UI
