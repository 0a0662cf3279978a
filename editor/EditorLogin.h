#pragma once
// The editor's login page: a keypad types a masked PIN; OK checks it against the configured
// digest and opens the home page. The game is paused while the page is shown.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::Scripts::UI::Editors {

class EditorLogin : public engine::Behaviour {
    RS_OBJECT(EditorLogin, engine::Behaviour)
public:
    /// The PIN's digest (see PasswordDigest); the data folder's editor settings override it.
    std::string password;
    /// The digits typed so far; never shown, logged or stored.
    std::string currentPassword;
    engine::Ref<engine::Text> virtualPassword;
    engine::Ref<engine::SceneObject> wrongEffect;

    /// Takes the digest from the editor settings override when there is one.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPressedKey(std::string number);
    void OnRemoveButton();
    void OnOkayButton();

private:
    /// Shows the wrong-password effect briefly in real time (game time stands still here).
    engine::Routine FlashWrongEffect();
    void SetMask(std::string mask);
};

}  // namespace Game::Scripts::UI::Editors
