#pragma once
// Setting, replacing and clearing the freeze constraints of a Rigidbody, any number of flags at once.

#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"

#include <type_traits>

namespace ZarvoGame::Utilities::Extensions {

class BodyExtensions {
public:
    /// constraints = current constraints with every given flag set.
    template <typename... Flags>
    static void FreezeConstraints(engine::Rigidbody& body, Flags... flags) {
        body.SetConstraints(body.constraints() | Combined(flags...));
    }
    /// constraints = the given flags only (none given: no constraint).
    template <typename... Flags>
    static void FreezeConstraintsOnly(engine::Rigidbody& body, Flags... flags) {
        body.SetConstraints(Combined(flags...));
    }
    /// constraints = current constraints with every given flag cleared.
    template <typename... Flags>
    static void UnfreezeConstraints(engine::Rigidbody& body, Flags... flags) {
        body.SetConstraints(body.constraints() & ~Combined(flags...));
    }

private:
    template <typename... Flags>
    static constexpr engine::RigidbodyConstraints Combined(Flags... flags) {
        static_assert((std::is_same_v<Flags, engine::RigidbodyConstraints> && ...),
                      "constraint flags are engine::RigidbodyConstraints values");
        return (engine::RigidbodyConstraints::None | ... | flags);
    }
};

}  // namespace ZarvoGame::Utilities::Extensions
