/*
 * Plays through the input a player would use: taps go into the scripted input source, while
 * upgrades, buffs and level changes are button clicks sent through the UI event dispatcher.
 * PollInput drives it frame by frame. ActOnPanels first deals with an open panel and hands back
 * the HUD only when the field is free; then a runner level is steered, or a shooter level gets a
 * tap and perhaps a purchase. Clocks kept between frames set the pauses and the tap rate.
 */
#include "Autoplayer.h"

#include "hud/GamePanel.h"
#include "menus/LevelSucceededPanel.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventDispatcher.h"
#include "screen/MenuManager.h"

namespace ringshot {
namespace {

using ZarvoGame::Managers::MenuManager;

// A point of the field between the turret and the upgrade buttons, clear of the HUD
// (0..1 from the bottom-left).
constexpr float kTapX = 0.5f;
constexpr float kTapY = 0.42f;

bool Click(engine::Button* button) {
    engine::UiEventDispatcher* dispatcher = engine::UiEventDispatcher::current();
    return button && dispatcher && dispatcher->Click(button->GetSceneObject());
}

bool Showing(const engine::SceneObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void Autoplayer::PollInput() {
    const float dt = engine::Time::unscaledDeltaTime();
    Game::Scripts::UI::GamePanel* hud = ActOnPanels(dt);
    if (runner_.Active()) {
        TryAgainAfterFail(dt);
        if (hud) runner_.Steer();
        return;
    }
    if (!hud) return;
    tapClock_ += dt;
    const float period = 1.0f / style_.tapsPerSecond;
    if (tapClock_ < period) return;
    // Keeps the remainder so that the mean rate holds: at 8 taps a second the period is 0.125 s,
    // and a clock at 0.133 carries 0.008 over. A 0.5 s frame leaves 0.375, more than a period, and
    // is cut to zero below.
    tapClock_ -= period;
    if (tapClock_ > period) tapClock_ = 0.0f;  // after a long frame, no burst of taps
    input_.Tap(engine::Time::frameCount(), kTapX, kTapY);
    if (observer_) observer_->Tapped();
    BuyUpgrade(*hud);
}

MenuManager* Autoplayer::Menu() {
    return menu_.Get([] { return engine::SceneObject::FindObjectOfType<MenuManager>(); });
}

Game::Scripts::UI::GamePanel* Autoplayer::ActOnPanels(float dt) {
    MenuManager* menu = Menu();
    if (!menu) return nullptr;
    if (auto* succeeded = menu->LevelSucceededPanel(); succeeded && Showing(&succeeded->GetSceneObject())) {
        panelClock_ += dt;
        if (panelClock_ >= SucceededPanelSeconds) {
            // Reset before the click, so a button that is missing or refuses it is tried again
            // after another full pause.
            panelClock_ = 0.0f;
            engine::SceneObject* next = engine::SceneObject::Find("NextButton");
            if (next && Click(next->GetComponent<engine::Button>()))
                engine::Log::Info("Autoplay: next level");
        }
        return nullptr;
    }
    Game::Scripts::UI::GamePanel* hud = menu->GamePanel();
    if (!hud || !Showing(&hud->GetSceneObject())) return nullptr;
    if (Showing(hud->buffObject.Get())) {
        panelClock_ += dt;  // a moment to see the choice
        if (panelClock_ >= BuffPickSeconds) {
            panelClock_ = 0.0f;
            PickBuff(*hud->buffObject.Get());
        }
        return nullptr;
    }
    // The won panel and the buff chooser share this clock; clearing it while the field is free
    // gives the next one its full pause.
    panelClock_ = 0.0f;
    return hud;
}

// Keeps a clock of its own, because ActOnPanels clears panelClock_ whenever it finds the field
// free, and it does not look at the failed panel.
void Autoplayer::TryAgainAfterFail(float dt) {
    MenuManager* menu = Menu();
    auto* failed = menu ? menu->LevelFailedPanel() : nullptr;
    if (!failed || !Showing(&failed->GetSceneObject())) {
        failedClock_ = 0.0f;
        return;
    }
    failedClock_ += dt;
    if (failedClock_ < SucceededPanelSeconds) return;
    failedClock_ = 0.0f;
    engine::SceneObject* again = engine::SceneObject::Find("TryAgainButton");
    if (again && Click(again->GetComponent<engine::Button>())) engine::Log::Info("Autoplay: try again");
}

void Autoplayer::BuyUpgrade(Game::Scripts::UI::GamePanel& hud) {
    struct Offer {
        engine::Button* button;
        int price;
        bool atLimit;
    };
    // The order must match Buying from Cooldown on and the line numbers given to Bought: Shooters
    // is 2, so it reads offers[1].
    const Offer offers[] = {{hud.upgradeOneButton.Get(), hud.upgradeOneCount, hud.upgradeOneIsDone},
                            {hud.upgradeTwoButton.Get(), hud.upgradeTwoCount, hud.upgradeTwoIsDone},
                            {hud.upgradeThreeButton.Get(), hud.upgradeThreeCount, hud.upgradeThreeIsdone}};
    auto affordable = [&](const Offer& offer) {
        return offer.button && offer.button->IsInteractable() && offer.price <= hud.moneyCount;
    };
    const Offer* pick = nullptr;
    if (style_.buying != Buying::Cheapest) {
        const Offer& line = offers[static_cast<int>(style_.buying) - 1];
        if (!line.atLimit) {
            if (!affordable(line)) return;  // saving up for it
            pick = &line;
        }
    }
    if (!pick) {
        for (const Offer& offer : offers) {
            if (!affordable(offer)) continue;
            // Strictly less, so equal prices go to the earlier line: 50, 30, 30 picks the second.
            if (!pick || offer.price < pick->price) pick = &offer;
        }
    }
    if (!pick) return;
    const int money = hud.moneyCount;
    // The price is what the click took from moneyCount: 120 down to 70 reports 50, and a click
    // that took nothing is not reported.
    if (Click(pick->button) && observer_ && hud.moneyCount < money)
        observer_->Bought(static_cast<int>(pick - offers), money - hud.moneyCount);
}

void Autoplayer::PickBuff(engine::SceneObject& chooser) {
    std::vector<engine::Button*> buttons = chooser.GetComponentsInChildren<engine::Button>();
    if (buttons.empty()) return;
    // The turn advances even when the click fails, so the next try moves on; three buttons give 0,
    // 1, 2, 0. The empty check above also keeps the modulo from dividing by zero.
    engine::Button* pick = buttons[static_cast<std::size_t>(buffTurn_++) % buttons.size()];
    if (!Click(pick)) return;
    engine::Log::Info("Autoplay: picked the buff {}", pick->GetSceneObject().Name());
    if (observer_) observer_->PickedBuff();
}

}  // namespace ringshot
