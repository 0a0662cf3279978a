#pragma once
// A component with an enabled switch, per-frame calls and timed routines.

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

#include <cstdint>

namespace engine {

struct Collision;
class Collider;

class Behaviour : public Component {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }
    bool isActiveAndEnabled() const;
    bool Started() const { return started_; }

    // Call moments; a behaviour that does not override Update/FixedUpdate/LateUpdate costs nothing per frame.
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnApplicationQuit() {}
    /// The window gained (true) or lost (false) the input focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// The application was sent to the background (true) or came back (false); a phone may
    /// end a backgrounded application without a quit, so savers listen here too.
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// Ties in Start and update order are broken by this, lower first (managers use negative values).
    virtual int ExecutionOrder() const { return 0; }

    /// Starts a routine; it runs at once up to its first wait. Refused on an inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class Lifecycle;
    friend class ContentLoader;
    friend class ObjectCloner;
    enum CallBits : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    bool enabled_ = true;
    bool started_ = false;
    bool pendingStart_ = false;
    std::uint8_t overridden_ = kUpdate | kFixedUpdate | kLateUpdate;  // cleared by the base versions
    int listIndex_[3] = {-1, -1, -1};
    std::uint64_t enableSequence_ = 0;
};

}  // namespace engine
