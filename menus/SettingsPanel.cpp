#include "menus/SettingsPanel.h"

#include "menus/FeedbackManager.h"
#include "menus/PersistManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace Game::Scripts::UI {

using ZarvoGame::Managers::FeedbackManager;
using ZarvoGame::Managers::PersistManager;

RS_DEFINE(SettingsPanel, "Game.Scripts.UI") {
    type.Field("hapticButtonImage", &SettingsPanel::hapticButtonImage)
        .Field("soundButtonImage", &SettingsPanel::soundButtonImage)
        .Field("animator", &SettingsPanel::animator)
        .Field("resetConfirm", &SettingsPanel::resetConfirm)
        .Method("CloseButtonTapped", &SettingsPanel::CloseButtonTapped)
        .Method("IsFinishAnimation", &SettingsPanel::IsFinishAnimation)
        .Method("HapticButtonTapped", &SettingsPanel::HapticButtonTapped)
        .Method("SoundButtonTapped", &SettingsPanel::SoundButtonTapped)
        .Method("ResetButtonTapped", &SettingsPanel::ResetButtonTapped)
        .Method("ResetCancelButtonTapped", &SettingsPanel::ResetCancelButtonTapped)
        .Method("ResetConfirmButtonTapped", &SettingsPanel::ResetConfirmButtonTapped);
}

void SettingsPanel::Display() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
    UpdateHapticButton();
    UpdateSoundButton();
    ShowResetConfirm(false);
    Panel::Display();
}

void SettingsPanel::CloseButtonTapped() {
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("Close");  // the panel stays until the closing animation ends
    else
        IsFinishAnimation();
}

void SettingsPanel::IsFinishAnimation() {
    if (ISettingsPanel* l = listener.Get()) l->SettingsPanelCloseButtonTapped(*this);
    FeedbackManager::Instance()->PlaySound();
}

void SettingsPanel::HapticButtonTapped() {
    PersistManager* persist = PersistManager::Instance();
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

void SettingsPanel::ResetButtonTapped() {
    ShowResetConfirm(true);
    FeedbackManager::Instance()->PlaySound();
}

void SettingsPanel::ResetCancelButtonTapped() {
    ShowResetConfirm(false);
    FeedbackManager::Instance()->PlaySound();
}

void SettingsPanel::ResetConfirmButtonTapped() {
    ShowResetConfirm(false);
    FeedbackManager::Instance()->PlaySound();
    if (ISettingsPanel* l = listener.Get()) l->SettingsPanelResetButtonTapped(*this);
}

void SettingsPanel::ShowResetConfirm(bool shown) {
    if (engine::SceneObject* question = resetConfirm.Get()) question->SetActive(shown);
}

void SettingsPanel::UpdateHapticButton() {
    ShowOffMark(hapticButtonImage.Get(), !PersistManager::Instance()->HapticsEnabled());
}

void SettingsPanel::UpdateSoundButton() {
    ShowOffMark(soundButtonImage.Get(), !PersistManager::Instance()->SoundsEnabled());
}

// The off mark is the first child of the button's image, drawn over it.
void SettingsPanel::ShowOffMark(engine::Image* buttonImage, bool off) {
    if (!buttonImage) return;
    const auto& children = buttonImage->GetSceneObject().children();
    if (!children.empty()) children.front()->SetActive(off);
    // The icon fades with it, so "off" reads at a glance and not only by the mark.
    for (const auto& child : children)
        if (child->Name() == "Icon")
            if (auto* icon = child->GetComponent<engine::Text>()) icon->color.a = off ? 0.45f : 1.0f;
}

}  // namespace Game::Scripts::UI
