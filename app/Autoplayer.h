#pragma once
// --autoplay: plays the brick shooter by itself for demos, benchmarks and tests. It taps the
// field eight times a second, buys the cheapest upgrade it can afford, picks buffs in turn
// when the chooser opens, and moves on from a won level. The balancing simulator plays with
// the same hands at another pace and buying habit, and watches what they do.

#include "RunnerAutoplayer.h"
#include "SceneSearchCache.h"
#include "hud/GamePanel.h"
#include "platform/core/EngineSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "screen/MenuManager.h"

namespace ringshot {

class Autoplayer : public engine::EngineSystem {
public:
    static constexpr float TapsPerSecond = 8.0f;
    /// What is bought after a tap: the cheapest affordable upgrade, or always one line (the
    /// cooldown, one more shooter, one more everlasting ball) when affordable, waiting for it
    /// otherwise; a line at its limit gives way to the cheapest.
    enum class Buying { Cheapest, Cooldown, Shooters, Balls };
    struct Style {
        float tapsPerSecond = TapsPerSecond;
        Buying buying = Buying::Cheapest;
    };
    /// Told what the player's hands did, as they do it.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void Tapped() {}
        /// `line` 0, 1, 2: cooldown, shooters, everlasting balls; `price` as paid.
        virtual void Bought(int /*line*/, int /*price*/) {}
        virtual void PickedBuff() {}
    };
    /// Seconds the level-succeeded panel stays up before the next level is asked for.
    static constexpr float SucceededPanelSeconds = 1.5f;
    /// Seconds the buff chooser stays up before a pick.
    static constexpr float BuffPickSeconds = 0.6f;

    explicit Autoplayer(engine::ScriptedInputSource& input) : input_(input), runner_(input) {}
    Autoplayer(engine::ScriptedInputSource& input, Style style, Observer* observer)
        : input_(input), style_(style), observer_(observer), runner_(input) {}

    void PollInput() override;
    /// Before the input system drains the source, so a tap queued now counts this frame.
    int SystemOrder() const override { return -1100; }

private:
    /// Moves on from a won level and picks buffs; returns the HUD when the field is free to
    /// tap, nothing while a panel or the buff chooser is up.
    Game::Scripts::UI::GamePanel* ActOnPanels(float dt);
    void BuyUpgrade(Game::Scripts::UI::GamePanel& hud);
    void PickBuff(engine::SceneObject& chooser);
    /// The menu manager of the loaded game scene, looked up once a scene.
    ZarvoGame::Managers::MenuManager* Menu();

    engine::ScriptedInputSource& input_;
    Style style_;
    Observer* observer_ = nullptr;
    float tapClock_ = 0.0f;
    float panelClock_ = 0.0f;
    int buffTurn_ = 0;
    SceneSearchCache<ZarvoGame::Managers::MenuManager> menu_;
    // A runner level is steered by one held finger instead of the shooter's taps; a failed
    // one is tried again after the same pause as a won one.
    RunnerAutoplayer runner_;
    float failedClock_ = 0.0f;
    void TryAgainAfterFail(float dt);
};

}  // namespace ringshot
