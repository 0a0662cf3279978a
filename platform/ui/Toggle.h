#pragma once
// An on/off control: a click flips it. `graphic` (the check mark) is enabled exactly while on.

#include "platform/content/Callbacks.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
    RS_OBJECT(Toggle, Selectable)
public:
    Ref<Graphic> graphic;
    /// Called with the new state whenever it changes (not by SetIsOnWithoutNotify).
    Callbacks<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = true;
};

}  // namespace engine
