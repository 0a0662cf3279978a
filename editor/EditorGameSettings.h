#pragma once
// The editor's tuning page: owns the level picker and lists the level templates' names in it,
// and tunes the running game with its value widgets: the turret's cooldown, the rings' turning
// speed, and each upgrade's first price and price growth. Every edit applies at once; each
// widget's reset (and ResetProperties for all) goes back to what the game shipped with.

#include "editor/RangeInputField.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Dropdown.h"

#include <array>
#include <optional>
#include <vector>

namespace Game::Scripts::UI::Editors {

class EditorGameSettings : public engine::Behaviour {
    RS_OBJECT(EditorGameSettings, engine::Behaviour)
public:
    /// The tuned prices and factors stay within these, whatever is typed: a price below 1 would
    /// make purchases free or pay out, a factor below 1 would make prices shrink.
    static constexpr int kLowestPrice = 1;
    static constexpr int kHighestPrice = 1000000000;
    static constexpr float kLowestFactor = 1.0f;
    static constexpr float kHighestFactor = 100.0f;
    /// The slowest ring speed taken, degrees per frame (0 or less would stop or reverse them).
    static constexpr float kLowestRingSpeed = 0.01f;

    engine::Ref<engine::Dropdown> levelsDropdown;
    /// Seconds between the turret's automatic volleys.
    engine::Ref<Components::RangeInputField> cooldownField;
    /// The rings' speed at a level start, degrees per frame; their slowest and fastest speeds
    /// keep their shipped proportion to it, so the rings turn faster or slower throughout.
    engine::Ref<Components::RangeInputField> ringSpeedField;
    /// Per upgrade (faster, shooter, ball): its first price, and the factor its price grows by.
    std::vector<engine::Ref<Components::RangeInputField>> firstPriceFields;
    std::vector<engine::Ref<Components::RangeInputField>> priceFactorFields;

    void Start() override;
    /// Shows the game's values (again on the first frame, after the widgets' own start).
    void OnEnable() override;
    void Update() override;
    /// Applies the edited widget's value to the running game and shows what the game took.
    void OnRangeInputFieldChanged(Components::RangeInputField* rangeInputField);
    /// The page has no toggles.
    void OnToggleValueChanged(bool value);
    /// The widgets show the game's values now; their resets go to the shipped values.
    void GetProperties();
    /// Applies every widget's value.
    void SetProperties();
    /// Every widget back to its shipped value, applied.
    void ResetProperties();

private:
    /// What the game had before the editor tuned anything (the cooldown comes from the turret).
    struct Shipped {
        float ringSpeed = 0.5f;
        float ringMinSpeed = 0.1f;
        float ringMaxSpeed = 2.0f;
        std::array<int, 3> firstPrices{};
        std::array<float, 3> factors{};
    };
    void TakeShipped();
    void Apply(Components::RangeInputField& field);
    void ApplyRingSpeed(Components::RangeInputField& field);
    void ApplyPricing(Components::RangeInputField& field, int upgrade, bool isPrice);
    std::vector<Components::RangeInputField*> Fields() const;

    std::optional<Shipped> shipped_;
    bool showPending_ = false;
};

}  // namespace Game::Scripts::UI::Editors
