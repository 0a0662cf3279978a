#pragma once
// The turret as the game panel drives it: the turret side of a purchase, the stop while the buff
// chooser is open, and where the tutorial points. The HUD sits below the brick shooter, so it
// knows the turret only through this interface: the shooter's turret implements it, and the
// shooter provides the lookup of the loaded level's turret (shooter/PlayerController.cpp).

#include <glm/vec2.hpp>

#include <optional>

namespace Game::Scripts::UI {

class IGamePanelTurret {
public:
    using Lookup = IGamePanelTurret* (*)();

    /// The loaded level's turret, or nullptr.
    static IGamePanelTurret* Loaded() { return lookup_ ? lookup_() : nullptr; }
    static void ProvideLookup(Lookup lookup) { lookup_ = lookup; }

    virtual ~IGamePanelTurret() = default;
    /// The turret side of the three upgrades.
    virtual void UpgradeOne() = 0;
    virtual void UpgradeTwo() = 0;
    virtual void UpgradeThree() = 0;
    /// Stops the turret's taps and turning, or lets them go on.
    virtual void SetStopped(bool stopped) = 0;
    /// Where the turret shows on the screen, in pixels; empty while there is no camera to show it.
    virtual std::optional<glm::vec2> ScreenPosition() const = 0;
    /// The share of the level's bricks broken so far, 0..1; empty when the level has none.
    virtual std::optional<float> BrokenShare() const { return std::nullopt; }

private:
    // A plain function pointer is initialised before any code runs, so a provider that runs
    // during start-up finds it ready.
    static inline Lookup lookup_ = nullptr;
};

}  // namespace Game::Scripts::UI
