/*
 * Moves numbers both ways between the value widgets and the running game. Showing reads the game's
 * values into the widgets; applying works out which widget was edited, limits its number, hands it
 * to the game and writes the accepted number back. Both paths first try to take a one-time
 * snapshot, which gives the ring speed and price widgets their reset targets and the ring speeds
 * their base for scaling. The snapshot has to come before the first edit, or tuned numbers would
 * pass for shipped ones.
 */
#include "editor/EditorGameSettings.h"

#include "editor/IGameTuning.h"
#include "framework/GameSettings.h"
#include "level/LevelSettings.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Game::Scripts::UI::Editors {

RS_DEFINE(EditorGameSettings, "Game.Scripts.UI.Editors") {
    type.Field("levelsDropdown", &EditorGameSettings::levelsDropdown)
        .Field("cooldownField", &EditorGameSettings::cooldownField)
        .Field("ringSpeedField", &EditorGameSettings::ringSpeedField)
        .Field("firstPriceFields", &EditorGameSettings::firstPriceFields)
        .Field("priceFactorFields", &EditorGameSettings::priceFactorFields)
        .Method("OnRangeInputFieldChanged", &EditorGameSettings::OnRangeInputFieldChanged)
        .Method("OnToggleValueChanged", &EditorGameSettings::OnToggleValueChanged)
        .Method("GetProperties", &EditorGameSettings::GetProperties)
        .Method("SetProperties", &EditorGameSettings::SetProperties)
        .Method("ResetProperties", &EditorGameSettings::ResetProperties);
}

namespace {

using Components::RangeInputField;

/// A slider lands anywhere along its track; the game takes hundredths, which read well.
float Hundredths(float value) {
    // For example, 0.237 becomes 23.7, rounds to 24 and comes back as 0.24.
    return std::round(value * 100.0f) / 100.0f;
}

// An index past the end gives null just as an unset reference does, so a list with fewer than
// three widgets needs no special handling by the callers.
RangeInputField* At(const std::vector<engine::Ref<RangeInputField>>& fields, std::size_t i) {
    return i < fields.size() ? fields[i].Get() : nullptr;
}

/// Sets what a widget's reset goes back to and shows the game's value in it.
void Show(RangeInputField* field, float shipped, float now) {
    if (!field) return;
    field->initialValue = shipped;
    field->ShowValue(now);
}

}  // namespace

void EditorGameSettings::Start() {
    std::vector<std::string> names;
    if (auto* settings = LevelManagement::LevelSettings::Current())
        for (const auto& level : settings->allLevelTemplates)
            if (auto* tpl = level.Get()) names.push_back(tpl->Name());
    if (auto* dropdown = levelsDropdown.Get()) {
        // EditorPanel::Start clears and fills the picker of its settings page too, so for a shared
        // dropdown whichever start runs last decides what is listed.
        dropdown->ClearOptions();
        dropdown->AddOptions(names);
    }
}

void EditorGameSettings::OnEnable() {
    GetProperties();
    // The widgets' own first frame shows their reset value; the game's values go back in after.
    showPending_ = true;
}

void EditorGameSettings::Update() {
    // The exchange clears the flag while reading it, so the second showing happens once per
    // enabling.
    if (!std::exchange(showPending_, false)) return;
    GetProperties();
}

void EditorGameSettings::TakeShipped() {
    // Once taken, the snapshot is never replaced, so later tuning cannot leak into it.
    if (shipped_) return;
    IGameTuning* game = IGameTuning::Loaded();
    if (!game) return;  // taken once a level is there, before anything is tuned
    Shipped shipped;
    // Without game settings the struct's own defaults stand as the ring speeds: 0.5, 0.1 and 2.0.
    if (const auto* settings = Settings::GameSettings::Current()) {
        shipped.ringSpeed = settings->layerTurnSpeed;
        shipped.ringMinSpeed = settings->layerTurnMinSpeed;
        shipped.ringMaxSpeed = settings->layerTurnMaxSpeed;
    }
    for (int i = 0; i < 3; ++i) {
        shipped.firstPrices[static_cast<std::size_t>(i)] = game->FirstPrice(i);
        shipped.factors[static_cast<std::size_t>(i)] = game->PriceFactor(i);
    }
    shipped_ = shipped;
}

void EditorGameSettings::GetProperties() {
    TakeShipped();
    IGameTuning* game = IGameTuning::Loaded();
    if (!game || !shipped_) return;
    // The snapshot holds no cooldown; this widget's reset target is asked from the game at each
    // showing.
    Show(cooldownField.Get(), game->FirstCooldown(), game->Cooldown());
    if (const auto* settings = Settings::GameSettings::Current())
        Show(ringSpeedField.Get(), shipped_->ringSpeed, settings->layerTurnSpeed);
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Show(At(firstPriceFields, at), static_cast<float>(shipped_->firstPrices[at]),
             static_cast<float>(game->FirstPrice(i)));
        Show(At(priceFactorFields, at), shipped_->factors[at], game->PriceFactor(i));
    }
}

std::vector<RangeInputField*> EditorGameSettings::Fields() const {
    std::vector<RangeInputField*> fields{cooldownField.Get(), ringSpeedField.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        fields.push_back(At(firstPriceFields, i));
        fields.push_back(At(priceFactorFields, i));
    }
    // Unset widgets are dropped here, which lets the callers dereference each pointer without a
    // check.
    std::erase(fields, nullptr);
    return fields;
}

void EditorGameSettings::SetProperties() {
    for (RangeInputField* field : Fields()) Apply(*field);
}

void EditorGameSettings::ResetProperties() {
    GetProperties();  // the resets must know the shipped values
    for (RangeInputField* field : Fields()) field->OnResetButtonClick();
}

void EditorGameSettings::OnRangeInputFieldChanged(RangeInputField* rangeInputField) {
    if (rangeInputField) Apply(*rangeInputField);
}

void EditorGameSettings::OnToggleValueChanged(bool) {}

void EditorGameSettings::Apply(RangeInputField& field) {
    TakeShipped();
    // Widgets are told apart by address. One that matches none of the page's references falls
    // through all the comparisons and tunes nothing.
    if (&field == cooldownField.Get()) {
        IGameTuning* game = IGameTuning::Loaded();
        if (!game) return;
        // The widget shows what SetCooldown returns, not what was entered, so the display follows
        // the game's answer.
        field.ShowValue(game->SetCooldown(Hundredths(field.Value())));
        // The cooldown button may have left or reached its limit: its caption follows.
        game->SetUpgradePricing(0, game->FirstPrice(0), game->PriceFactor(0));
        return;
    }
    if (&field == ringSpeedField.Get()) {
        ApplyRingSpeed(field);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (&field == At(firstPriceFields, i)) ApplyPricing(field, static_cast<int>(i), true);
        if (&field == At(priceFactorFields, i)) ApplyPricing(field, static_cast<int>(i), false);
    }
}

void EditorGameSettings::ApplyRingSpeed(RangeInputField& field) {
    auto* settings = Settings::GameSettings::Current();
    if (!settings || !shipped_) return;
    // A non-finite input keeps the current speed. Rounding comes before the lower limit: 0.004
    // rounds to 0 and is then raised to 0.01.
    const float speed = std::isfinite(field.Value()) ? std::max(Hundredths(field.Value()), kLowestRingSpeed)
                                                     : settings->layerTurnSpeed;
    // Must be read before the setting is overwritten, because the turret's speed is rescaled from
    // it below.
    const float before = settings->layerTurnSpeed;
    // With shipped speeds 0.5, 0.1 and 2.0, a new speed of 1.0 gives a scale of 2, so the limits
    // become 0.2 and 4.0. Scaling from the shipped numbers keeps repeated edits from adding up.
    const float scale = shipped_->ringSpeed > 0.0f ? speed / shipped_->ringSpeed : 1.0f;
    settings->layerTurnSpeed = speed;
    settings->layerTurnMinSpeed = shipped_->ringMinSpeed * scale;
    settings->layerTurnMaxSpeed = shipped_->ringMaxSpeed * scale;
    if (IGameTuning* turret = IGameTuning::Loaded()) {
        // The turret may have moved away from the starting speed, and it keeps that ratio: at 0.8
        // with an old setting of 0.5, a new setting of 1.0 gives 1.6. The clamp below relies on
        // the limits having been updated already.
        const float now = before > 0.0f ? turret->TurnSpeed() * speed / before : speed;
        turret->SetTurnSpeed(std::clamp(now, settings->layerTurnMinSpeed, settings->layerTurnMaxSpeed));
    }
    field.ShowValue(speed);
}

void EditorGameSettings::ApplyPricing(RangeInputField& field, int upgrade, bool isPrice) {
    IGameTuning* game = IGameTuning::Loaded();
    if (!game) return;
    // SetUpgradePricing takes both numbers at once, so both are read first and the one not being
    // edited goes back as it was.
    int price = game->FirstPrice(upgrade);
    float factor = game->PriceFactor(upgrade);
    const float value = field.Value();
    // The limits are applied while the value is still a float, since converting one outside the
    // range of int is undefined. An input of 2.6 gives 3; 0.2 rounds to 0 and is raised to 1.
    if (isPrice && std::isfinite(value))
        price = static_cast<int>(std::clamp(std::round(value), static_cast<float>(kLowestPrice),
                                            static_cast<float>(kHighestPrice)));
    if (!isPrice && std::isfinite(value))
        factor = std::clamp(Hundredths(value), kLowestFactor, kHighestFactor);
    game->SetUpgradePricing(upgrade, price, factor);
    // Shown even when the input was not finite, which puts the value in force back into the
    // widget.
    field.ShowValue(isPrice ? static_cast<float>(price) : factor);
}

}  // namespace Game::Scripts::UI::Editors
