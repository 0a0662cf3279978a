#pragma once
// The splash's small scene select: its buttons open another scene in place of the game scene
// the splash is loading. The splash still goes on to the game scene by itself; it only waits
// while a finger or the mouse is down on it (so a press that began in time is not lost), and,
// where a player is watching, for `holdSeconds` of real time first so the choice can be read.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace Game::Scripts::UI {

class SceneSelect : public engine::Behaviour {
    RS_OBJECT(SceneSelect, engine::Behaviour)
public:
    /// Real seconds the splash stays up at least, when holding for a player is allowed.
    float holdSeconds = 0.0f;

    /// Whether `holdSeconds` applies (off where nobody watches the screen or input is scripted,
    /// so those runs reach the game scene at the same frame as ever). On by default.
    static void SetHoldAllowed(bool allowed) { holdAllowed_ = allowed; }
    static bool holdAllowed() { return holdAllowed_; }

    /// Drops the game scene's load and loads `sceneName` instead; an unknown name logs a
    /// warning and the splash goes on as before.
    void Open(std::string sceneName);
    /// Whether the splash waits this frame.
    bool holding() const { return holding_; }

    void Update() override;
    void OnDisable() override;

private:
    static inline thread_local bool holdAllowed_ = true;

    float shownSeconds_ = 0.0f;
    bool pointerWasDown_ = false;
    bool holding_ = false;
    bool chosen_ = false;
};

}  // namespace Game::Scripts::UI
