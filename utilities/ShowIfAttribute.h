#pragma once
// Editor metadata on a field: show it only while another member holds a given value, and
// say what to do otherwise. The compared value is kept in its content (JSON) form, the form
// in which the editor reads the other member's value too.

#include <nlohmann/json.hpp>

#include <string>

namespace ZarvoGame::Utilities::Attributes::ShowIf {

class ShowIfAttribute {
public:
    /// What the editor does with the field while the condition fails.
    enum class DisablingTypes : int {
        ReadOnly = 2,  ///< shown, but cannot be edited
        DontDraw = 3,  ///< not shown
    };

    ShowIfAttribute(std::string comparedPropertyName, nlohmann::json comparedValue,
                    DisablingTypes disablingType);

    /// The member whose value is compared.
    const std::string& ComparedPropertyName() const { return comparedPropertyName_; }
    /// The value that makes the field visible.
    const nlohmann::json& ComparedValue() const { return comparedValue_; }
    DisablingTypes DisablingType() const { return disablingType_; }

private:
    std::string comparedPropertyName_;
    nlohmann::json comparedValue_;
    DisablingTypes disablingType_;
};

}  // namespace ZarvoGame::Utilities::Attributes::ShowIf
