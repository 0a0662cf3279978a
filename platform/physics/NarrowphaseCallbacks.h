#pragma once
// Bullet's global narrowphase hook, pointed at our colliders: every new contact takes the
// friction and bounciness of the two colliders' materials (of the very children inside a compound).

namespace engine {

class NarrowphaseCallbacks {
public:
    /// Installs the hooks (idempotent; they hold no state).
    static void Install();
};

}  // namespace engine
