#pragma once
// The running brick shooter as the tuning editor tunes it: the loaded level's turret and the
// upgrades' pricing on the HUD. The editor sits below the shooter and the HUD, so the shooter's
// turret, which reaches both, implements this and provides the lookup of the loaded one
// (shooter/PlayerController.cpp).

namespace Game::Scripts::UI::Editors {

class IGameTuning {
public:
    using Lookup = IGameTuning* (*)();

    /// The loaded level's, or nullptr.
    static IGameTuning* Loaded() { return lookup_ ? lookup_() : nullptr; }
    static void ProvideLookup(Lookup lookup) { lookup_ = lookup; }

    virtual ~IGameTuning() = default;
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
    /// Whether the turret ignores taps and holds the rings still (the buff chooser, the editor).
    virtual bool IsStopped() const = 0;
    virtual void SetStopped(bool stopped) = 0;
    /// Upgrade `upgrade`'s (0 faster, 1 shooter, 2 ball) first price and price growth factor.
    virtual int FirstPrice(int upgrade) const = 0;
    virtual float PriceFactor(int upgrade) const = 0;
    /// Prices upgrade `upgrade` anew: the price in force becomes what the purchases made so far
    /// cost with the new first price and factor, stored and shown at once.
    virtual void SetUpgradePricing(int upgrade, int firstPrice, float factor) = 0;

private:
    // A plain function pointer is initialised before any code runs, so a provider that runs
    // during start-up finds it ready.
    static inline Lookup lookup_ = nullptr;
};

}  // namespace Game::Scripts::UI::Editors
