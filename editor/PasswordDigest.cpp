/*
 * Hashes and checks PINs through libsodium, which is initialised on first use. Create and Verify
 * don't check the PIN's form; that is left to IsValidPin.
 */
#include "editor/PasswordDigest.h"

#include <sodium.h>

#include <algorithm>

namespace Game::Scripts::UI::Editors {
namespace {

// sodium_init returns 1 when the library was already initialised and -1 on failure, hence the test
// for >= 0. The result is kept, so a failure is not retried.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool PasswordDigest::IsValidPin(std::string_view pin) {
    return pin.size() >= 4 && pin.size() <= 12 &&
           std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> PasswordDigest::Create(std::string_view pin) {
    if (!SodiumReady()) return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pin.data(), pin.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordDigest::Verify(const std::string& digest, std::string_view pin) {
    // A digest string needs room for its terminator within crypto_pwhash_STRBYTES, so one of that
    // length or longer is refused.
    if (digest.empty() || digest.size() >= crypto_pwhash_STRBYTES || !SodiumReady()) return false;
    return crypto_pwhash_str_verify(digest.c_str(), pin.data(), pin.size()) == 0;
}

}  // namespace Game::Scripts::UI::Editors
