/*
 * Registers the game's named entries of the state report, each as a small function handed to
 * StateDump::Add. The functions capture nothing and look their objects up when they run, so no
 * pointer is carried over from one scene to the next. Shooter values come by two routes: the
 * menu's game panel for money, prices and captions, and the level manager's bookkeeping object for
 * the turret and the bricks. A part that is not found mostly gives null, but some entries answer
 * with false or an empty value instead.
 */
#include "GameStateDump.h"

#include "IdleStateDump.h"
#include "RunnerStateDump.h"
#include "StateDump.h"
#include "StateMachineDemo.h"
#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "platform/base/EnumReflection.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "screen/MenuManager.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"

namespace ringshot {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using ZarvoGame::Managers::MenuManager;

namespace {

// Null both when there is no menu manager and when it has no game panel, so callers need a single
// check.
Game::Scripts::UI::GamePanel* Hud() {
    MenuManager* menu = engine::SceneObject::FindObjectOfType<MenuManager>(true);
    return menu ? menu->GamePanel() : nullptr;
}

ZarvoGame::CurrentLevelManager* Bookkeeping() {
    LevelManager* manager = engine::SceneObject::FindObjectOfType<LevelManager>(true);
    return manager ? manager->currentLevelManager.Get() : nullptr;
}

// Goes through Bookkeeping(), so null can mean no level manager, no bookkeeping object or no
// turret.
ZarvoGame::PlayerController* Turret() {
    ZarvoGame::CurrentLevelManager* level = Bookkeeping();
    return level ? level->playerController.Get() : nullptr;
}

/// The brick shooter's economy and field; null where the part is not loaded.
void AddShooterSections() {
    // The return type is spelled out because the two branches return a count and nullptr, from
    // which a lambda can't deduce one type; nullptr becomes JSON null.
    StateDump::Add("money", []() -> nlohmann::json {
        if (auto* hud = Hud()) return hud->moneyCount;
        return nullptr;
    });
    StateDump::Add("prices", []() -> nlohmann::json {
        // Plain numbers in braces make a JSON array, here in the order of upgrades one to three.
        if (auto* hud = Hud()) return {hud->upgradeOneCount, hud->upgradeTwoCount, hud->upgradeThreeCount};
        return nullptr;
    });
    StateDump::Add("upgradeCaptions", []() -> nlohmann::json {
        auto* hud = Hud();
        if (!hud) return nullptr;
        nlohmann::json captions = nlohmann::json::array();
        // A missing label is pushed as null, not skipped, so the caption of upgrade two stays at
        // index 1 and lines up with "prices".
        for (const auto& label : {hud->textUpgradeOne, hud->textUpgradeTwo, hud->textUpgradeThree})
            captions.push_back(label.Get() ? nlohmann::json(label.Get()->text()) : nlohmann::json(nullptr));
        return captions;
    });
    StateDump::Add("buffChooserOpen", []() -> nlohmann::json {
        auto* hud = Hud();
        if (!hud) return nullptr;
        // A missing chooser object reads as false; null is kept for a missing HUD.
        return hud->buffObject.Get() && hud->buffObject.Get()->activeInHierarchy();
    });
    StateDump::Add("cooldown", []() -> nlohmann::json {
        if (auto* turret = Turret()) return turret->shootCooldown;
        return nullptr;
    });
    StateDump::Add("openShooters", []() -> nlohmann::json {
        if (auto* turret = Turret()) return turret->openShooterCount;
        return nullptr;
    });
    StateDump::Add("everlastingBalls", []() -> nlohmann::json {
        if (auto* turret = Turret()) return turret->listOfAllInifinityBalls.size();
        return nullptr;
    });
    StateDump::Add("bricksLeft", []() -> nlohmann::json {
        if (auto* level = Bookkeeping()) return level->listOfWallControllers.size();
        return nullptr;
    });
    StateDump::Add("ringIndex", []() -> nlohmann::json {
        if (auto* level = Bookkeeping()) return level->currentLayerCount;
        return nullptr;
    });
    // The HUD's level indicator and what it follows.
    StateDump::Add("levelProgress", []() -> nlohmann::json {
        auto* hud = Hud();
        auto* bar = hud ? hud->levelProgressBar.Get() : nullptr;
        // Each link from HUD to bar to slider passes a null on, so this one test covers the whole
        // chain.
        if (engine::Slider* slider = bar ? bar->slider.Get() : nullptr) return slider->value();
        return nullptr;
    });
    StateDump::Add("brokenShare", []() -> nlohmann::json {
        // BrokenShare() may hold no value even when the turret exists; that gives null, which
        // differs from a real share of 0.
        if (auto* turret = Turret())
            if (const std::optional<float> share = turret->BrokenShare()) return *share;
        return nullptr;
    });
    // Reads the stored preference and not the scene, so it answers without a HUD; a key not stored
    // yet counts as 0 and gives false.
    StateDump::Add("tutorialDone", [] {
        return engine::Preferences::GetInt(Game::Scripts::UI::GamePanel::tutorialString, 0) != 0;
    });
}

}  // namespace

void AddGameStateSections() {
    AddShooterSections();
    AddRunnerStateSection();
    AddIdleStateSection();
    AddStateMachineStateSection();
    StateDump::Add("scene", [] { return engine::Application::Current().Scenes().GetActiveScene().name(); });
    // The runner coins as the HUD's counter shows them (the Game and runner scenes have one).
    StateDump::Add("coinCounter", []() -> nlohmann::json {
        MenuManager* menu = engine::SceneObject::FindObjectOfType<MenuManager>(true);
        Game::Scripts::UI::GamePanel* hud = menu ? menu->GamePanel() : nullptr;
        const engine::Text* counter = hud ? hud->collectibleBarText.Get() : nullptr;
        if (!counter) return nullptr;
        // The value is the label's string, so a reader that wants a number has to parse it.
        return counter->text();
    });
    StateDump::Add("level", [] {
        // This empty object is also the answer without a level manager. "state" and "template" are
        // added only when there is a current level or template, so readers must test for those
        // keys.
        nlohmann::json level = nlohmann::json::object();
        LevelManager* manager = engine::SceneObject::FindObjectOfType<LevelManager>(true);
        if (!manager) return level;
        level["index"] = manager->CurrentLevelIdx();
        level["displaying"] = manager->DisplayingLevelIdx();
        level["random"] = manager->IsLevelRandomly();
        if (Level* current = manager->CurrentLevel())
            level["state"] = std::string(engine::EnumInfo<Level::State>::Name(current->state));
        if (engine::ObjectTemplate* tpl = manager->CurrentTemplate()) level["template"] = tpl->Name();
        return level;
    });
    StateDump::Add("panels", [] {
        nlohmann::json panels = nlohmann::json::array();
        MenuManager* menu = engine::SceneObject::FindObjectOfType<MenuManager>(true);
        if (!menu) return panels;
        // The element type is written out so that each getter's pointer converts to Panel*. Names
        // come out in this fixed order, and a null or hidden panel is skipped.
        for (Game::Scripts::UI::Panel* panel : std::initializer_list<Game::Scripts::UI::Panel*>{
                 menu->GamePanel(), menu->SettingsPanel(), menu->LevelSucceededPanel(),
                 menu->LevelFailedPanel(), menu->TutorialPanel(), menu->EditorPanel()})
            if (panel && panel->GetSceneObject().activeInHierarchy())
                panels.push_back(panel->GetSceneObject().Name());
        return panels;
    });
}

}  // namespace ringshot
