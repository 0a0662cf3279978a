#pragma once
// Requirements that all must hold, and how the group's result joins the groups before it.

#include "idle/scriptables/Requirement.h"

#include <cstdint>
#include <vector>

namespace ZarvoGame::IdleSystem::Scriptables {

enum class RequirementOperand : std::int32_t { And = 0, Or = 1 };

struct RequirementGroup {
    RequirementOperand groupOperand = RequirementOperand::And;
    std::vector<Requirement> requirements;

    static void Describe(engine::RecordFields<RequirementGroup>& r) {
        r.Field("groupOperand", &RequirementGroup::groupOperand)
            .Field("requirements", &RequirementGroup::requirements);
    }
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
