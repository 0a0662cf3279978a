#pragma once
// Step 1 of the frame: drains the input source and computes this frame's input state.
//
// Each finger, mouse button and key changes state at most once per frame: once a press or a
// release has been applied to one of them, its later events of the same frame wait for the
// next frame. So a down and up inside one frame still show Began (or down) in this frame
// and Ended (or up) in the next, and no tap is lost.

#include "platform/core/EngineSystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"
#include "platform/input/TouchTracker.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class InputSystem : public EngineSystem {
public:
    /// `source` must outlive the system. Resets the Input facade's state.
    explicit InputSystem(InputSource& source, InputBindings bindings = InputBindings::Defaults());

    void PollInput() override;
    int SystemOrder() const override { return -1000; }

    /// When on (the default, as on a phone), the first finger down also drives mouse button 0
    /// and the mouse position, so code that reads the pointer sees taps.
    void SetSimulateMouseWithTouches(bool simulate) { simulateMouseWithTouches_ = simulate; }
    bool simulateMouseWithTouches() const { return simulateMouseWithTouches_; }
    InputBindings& Bindings() { return bindings_; }
    /// Where the events come from; code that stands in for a device queues its events here.
    InputSource& Source() { return source_; }

private:
    // A finger, mouse button or key: the unit that changes state at most once per frame.
    using Channel = std::pair<int, int>;

    static std::optional<Channel> ChannelOf(const RawInputEvent& event);
    /// Applies one event; true when it pressed or released its channel.
    bool Apply(const RawInputEvent& event, double now);
    void ApplyTouch(const RawInputEvent& event, double now, bool& stateChanged);
    bool SetMouseButton(int button, bool held);
    bool SetKey(KeyCode key, bool held);
    void UpdateVirtualInputs();

    InputSource& source_;
    InputBindings bindings_;
    TouchTracker touchTracker_;
    std::vector<RawInputEvent> carried_;
    std::optional<int> mouseFinger_;
    bool simulateMouseWithTouches_ = true;
    std::unordered_map<std::string, bool> buttonsHeldLastFrame_;
};

}  // namespace engine
