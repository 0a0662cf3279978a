/*
 * Flips the stored sound and haptics switches and keeps the off marks on their buttons in step
 * with them. PersistManager holds the state, so the panel has no copy and rereads it each time it
 * opens. Closing takes two steps: the tap starts the animation, and its end tells the listener,
 * which has to hide the panel, as nothing here does.
 */
#include "menus/SettingsPanel.h"

#include "menus/FeedbackManager.h"
#include "menus/PersistManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI {

using ZarvoGame::Managers::FeedbackManager;
using ZarvoGame::Managers::PersistManager;

RS_DEFINE(SettingsPanel, "Game.Scripts.UI") {
    type.Field("hapticButtonImage", &SettingsPanel::hapticButtonImage)
        .Field("soundButtonImage", &SettingsPanel::soundButtonImage)
        .Field("animator", &SettingsPanel::animator)
        .Method("CloseButtonTapped", &SettingsPanel::CloseButtonTapped)
        .Method("IsFinishAnimation", &SettingsPanel::IsFinishAnimation)
        .Method("HapticButtonTapped", &SettingsPanel::HapticButtonTapped)
        .Method("SoundButtonTapped", &SettingsPanel::SoundButtonTapped);
}

void SettingsPanel::Display() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
    // Both marks are set before the base class activates the object, so the panel does not appear
    // with outdated ones.
    UpdateHapticButton();
    UpdateSoundButton();
    Panel::Display();
}

void SettingsPanel::CloseButtonTapped() {
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("Close");  // the panel stays until the closing animation ends
    else
        IsFinishAnimation();
}

// Acts on the end of the animation rather than testing for it; without an animator,
// CloseButtonTapped calls it directly.
void SettingsPanel::IsFinishAnimation() {
    if (ISettingsPanel* l = listener.Get()) l->SettingsPanelCloseButtonTapped(*this);
    FeedbackManager::Instance()->PlaySound();
}

void SettingsPanel::HapticButtonTapped() {
    PersistManager* persist = PersistManager::Instance();
    // Stored before the mark is updated, because UpdateHapticButton reads the value back from
    // PersistManager.
    persist->SetHapticsEnabled(!persist->HapticsEnabled());
    UpdateHapticButton();
    FeedbackManager::Instance()->PlaySound();
}

void SettingsPanel::SoundButtonTapped() {
    PersistManager* persist = PersistManager::Instance();
    persist->SetSoundsEnabled(!persist->SoundsEnabled());
    UpdateSoundButton();
    FeedbackManager::Instance()->PlaySound();
}

void SettingsPanel::UpdateHapticButton() {
    // The value is inverted: haptics enabled gives false, which hides the mark.
    ShowOffMark(hapticButtonImage.Get(), !PersistManager::Instance()->HapticsEnabled());
}

void SettingsPanel::UpdateSoundButton() {
    ShowOffMark(soundButtonImage.Get(), !PersistManager::Instance()->SoundsEnabled());
}

// The off mark is the first child of the button's image, drawn over it.
void SettingsPanel::ShowOffMark(engine::Image* buttonImage, bool off) {
    if (!buttonImage) return;
    const auto& children = buttonImage->GetSceneObject().children();
    // A button image without children has no mark to switch, and front() on an empty list would be
    // undefined.
    if (!children.empty()) children.front()->SetActive(off);
}

}  // namespace Game::Scripts::UI
