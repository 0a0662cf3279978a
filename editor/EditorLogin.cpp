/*
 * Collects key presses in `currentPassword` while a label gains one asterisk per press, then
 * checks the collected text against the digest on OK. A match asks the editor panel to swap its
 * pages; a mismatch gives a failure haptic and flashes an effect. OK takes the entry away before
 * checking it, so either outcome leaves an empty entry for the next try.
 */
#include "editor/EditorLogin.h"

#include "editor/EditorPanel.h"
#include "editor/EditorSettingsFile.h"
#include "editor/PasswordDigest.h"
#include "framework/GameManager.h"
#include "menus/FeedbackManager.h"
#include "menus/ScreenPanel.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Game::Scripts::UI::Editors {

using ZarvoGame::Managers::FeedbackManager;
using ZarvoGame::Managers::HapticType;

RS_DEFINE(EditorLogin, "Game.Scripts.UI.Editors") {
    type.Field("password", &EditorLogin::password)
        .Field("currentPassword", &EditorLogin::currentPassword)
        .Field("virtualPassword", &EditorLogin::virtualPassword)
        .Field("wrongEffect", &EditorLogin::wrongEffect)
        .Method("OnPressedKey", &EditorLogin::OnPressedKey)
        .Method("OnRemoveButton", &EditorLogin::OnRemoveButton)
        .Method("OnOkayButton", &EditorLogin::OnOkayButton);
}

void EditorLogin::Awake() {
    if (auto digest = EditorSettingsFile::ReadPasswordDigest()) password = std::move(*digest);
}

void EditorLogin::OnEnable() {
    engine::Time::SetTimeScale(0.0f);
}

void EditorLogin::OnDisable() {
    engine::Time::SetTimeScale(ZarvoGame::Managers::GameManager::Instance()->defaultTimeScale_);
}

void EditorLogin::SetMask(std::string mask) {
    if (auto* label = virtualPassword.Get()) label->SetText(std::move(mask));
}

void EditorLogin::OnPressedKey(std::string number) {
    // Without a label the mask is built from an empty string and SetMask drops it; the key is
    // still collected.
    SetMask((virtualPassword ? virtualPassword->text() : std::string()) + "*");
    currentPassword += number;
    FeedbackManager::Instance()->GenerateHaptic(HapticType::MediumImpact);
}

void EditorLogin::OnRemoveButton() {
    // Calling pop_back on an empty string is undefined, so an empty entry leaves before any
    // removal.
    if (currentPassword.empty()) return;
    // The label gets its own check because it may be unset or hold no text while the entry does.
    // One character goes from each, which keeps them in step as long as a key sends a single
    // character.
    if (auto* label = virtualPassword.Get(); label && !label->text().empty()) {
        std::string mask = label->text();
        mask.pop_back();
        label->SetText(std::move(mask));
    }
    currentPassword.pop_back();
    FeedbackManager::Instance()->GenerateHaptic(HapticType::MediumImpact);
}

void EditorLogin::OnOkayButton() {
    std::string entered;
    entered.swap(currentPassword);
    SetMask("");
    if (password.empty()) {
        engine::Log::Warning(
            std::string_view("Editor login refused: no PIN digest is set; run `ringshot --set-editor-pin` "
                             "and type the PIN on standard input"));
    }
    const bool right = PasswordDigest::Verify(password, entered);
    // Has to come after Verify, which still reads the entered text.
    std::fill(entered.begin(), entered.end(), '\0');
    if (right) {
        // With no panel to be found, a match still gives its haptic but no page changes.
        if (auto* panel = ScreenPanel<EditorPanel>::Get()) panel->TogglePage();
        FeedbackManager::Instance()->GenerateHaptic(HapticType::MediumImpact);
    } else {
        FeedbackManager::Instance()->GenerateHaptic(HapticType::Failure);
        StartRoutine(FlashWrongEffect());
    }
}

engine::Routine EditorLogin::FlashWrongEffect() {
    if (auto* effect = wrongEffect.Get()) effect->SetActive(true);
    co_await engine::WaitForSecondsRealtime{0.4f};
    // The reference is fetched again after the wait, since the object may have gone in the
    // meantime.
    if (auto* effect = wrongEffect.Get()) effect->SetActive(false);
}

}  // namespace Game::Scripts::UI::Editors
