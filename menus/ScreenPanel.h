#pragma once
// The game screen's panel of type P, for game code below the screen that reports to one of its
// panels (the bricks pay into the HUD, the editor's login turns its panel's page). The menu
// manager owns the screen's panels and sits above that code, so it provides the lookup
// (screen/MenuManager.cpp); until it does, there is no panel.

namespace Game::Scripts::UI {

template <typename P>
class ScreenPanel {
public:
    using Lookup = P* (*)();

    /// The panel the menu manager holds, or nullptr.
    static P* Get() { return lookup_ ? lookup_() : nullptr; }
    static void Provide(Lookup lookup) { lookup_ = lookup; }

private:
    // A plain function pointer is initialised before any code runs, so a provider that runs
    // during start-up finds it ready.
    static inline Lookup lookup_ = nullptr;
};

}  // namespace Game::Scripts::UI
