#pragma once
// The loaded level's turret as the tuning editor tunes it. The editor sits below the brick
// shooter, so the shooter's turret implements this and provides the lookup of the loaded one
// (shooter/PlayerController.cpp).

namespace Game::Scripts::UI::Editors {

class ITurretTuning {
public:
    using Lookup = ITurretTuning* (*)();

    /// The loaded level's turret, or nullptr.
    static ITurretTuning* Loaded() { return lookup_ ? lookup_() : nullptr; }
    static void ProvideLookup(Lookup lookup) { lookup_ = lookup; }

    virtual ~ITurretTuning() = default;
    /// Seconds between automatic volleys.
    virtual float Cooldown() const = 0;
    /// The cooldown a new player starts with, as the level template ships it.
    virtual float FirstCooldown() const = 0;
    /// Takes a cooldown (held at the upgrade's floor) at once and keeps it as the upgrade does;
    /// the cooldown button follows (at its limit only at the floor). Returns the one taken.
    virtual float SetCooldown(float seconds) = 0;
    /// The rings' turning speed now, degrees per frame.
    virtual float TurnSpeed() const = 0;
    virtual void SetTurnSpeed(float degreesPerFrame) = 0;

private:
    // A plain function pointer is initialised before any code runs, so a provider that runs
    // during start-up finds it ready.
    static inline Lookup lookup_ = nullptr;
};

}  // namespace Game::Scripts::UI::Editors
