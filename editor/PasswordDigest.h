#pragma once
// One-way digests of the editor PIN: salted, deliberately slow Argon2id strings (libsodium's
// password-hash string form), checked with the library's own verify call.

#include <optional>
#include <string>
#include <string_view>

namespace Game::Scripts::UI::Editors {

class PasswordDigest {
public:
    /// Whether `pin` is a usable PIN: 4 to 12 ASCII digits.
    static bool IsValidPin(std::string_view pin);
    /// The digest of `pin`; nothing when hashing failed (out of memory).
    static std::optional<std::string> Create(std::string_view pin);
    /// Whether `pin` matches `digest`; false for an empty or malformed digest.
    static bool Verify(const std::string& digest, std::string_view pin);
};

}  // namespace Game::Scripts::UI::Editors
