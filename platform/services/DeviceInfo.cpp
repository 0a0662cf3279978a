/*
 * Gathers facts about the machine from system files and calls, next to a few values the program
 * sets itself. Both kinds live in one DeviceState per thread, so a value set on one thread is not
 * seen on another. The model and the identifier are worked out on first request and then kept. The
 * identifier is a keyed digest of the machine id, or of the host name when no id can be read, so
 * the raw id is not what callers get.
 */
#include "platform/services/DeviceInfo.h"

#include "platform/base/EnumReflection.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/time/Time.h"

#include <sodium.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keys the digest to this app, so the identifier cannot be matched with other apps' ids.
constexpr std::string_view kIdentifierSalt = "Ringshot.DeviceInfo.UniqueIdentifier.v1";

// An unset optional means "not worked out yet"; an empty string inside one is a finished answer
// and is returned as it is.
struct DeviceState {
    DeviceKind kind = DeviceKind::Desktop;
    int graphicsMemoryMB = 0;
    fs::path machineIdPath;  // empty: the system's files
    std::optional<std::string> identifier;
    std::optional<std::string> model;
};

DeviceState& State() {
    static thread_local DeviceState state;
    return state;
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A missing file and a blank first line both give an empty string, which callers treat as "not
// found".
std::string FirstLineOf(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

std::string ReadMachineId() {
    const DeviceState& state = State();
    // A path that was set replaces the system's files entirely: if it yields nothing, they are not
    // tried and the host name is used instead.
    if (!state.machineIdPath.empty()) return FirstLineOf(state.machineIdPath);
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = FirstLineOf(path);
        if (!id.empty()) return id;
    }
    return {};
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The high half goes first, so the byte 0xa7 becomes "a7".
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return text;
}

}  // namespace

std::string DeviceInfo::Model() {
    DeviceState& state = State();
    if (state.model) return *state.model;
    const std::string vendor = FirstLineOf("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    // The space is added only when both parts exist, so a lone vendor or product name has no stray
    // blank.
    std::string model = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
    if (model.empty()) {
        utsname info{};
        model = uname(&info) == 0 ? std::string(info.sysname) + " " + info.machine : "Unknown";
    }
    // The fallback is kept as well, so even "Unknown" is not looked up again on this thread.
    state.model = model;
    return model;
}

DeviceKind DeviceInfo::Kind() {
    return State().kind;
}

void DeviceInfo::SetKind(DeviceKind kind) {
    State().kind = kind;
}

std::string DeviceInfo::KindName() {
    return std::string(EnumInfo<DeviceKind>::Name(State().kind));
}

std::string DeviceInfo::Name() {
    std::array<char, 256> buffer{};
    // One byte less than the buffer is offered, so the last one stays zero and ends the text even
    // if a long name is cut without a terminator.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') return "localhost";
    return buffer.data();
}

// The result is 8 hex digits, a dash and 16 more, 25 characters in all, or empty if libsodium
// fails. The same machine id gives the same result; changing the salt or the byte counts would
// change the identifier of existing devices.
std::string DeviceInfo::IdentifierForMachineId(std::string_view machineId) {
    // Calling this again is fine: it returns 1 when the library is already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0) {
        Log::Error("DeviceInfo: libsodium could not start; the device identifier is unknown");
        return {};
    }
    crypto_auth_hmacsha256_state hmac;
    crypto_auth_hmacsha256_init(&hmac, reinterpret_cast<const unsigned char*>(kIdentifierSalt.data()),
                                kIdentifierSalt.size());
    crypto_auth_hmacsha256_update(&hmac, reinterpret_cast<const unsigned char*>(machineId.data()),
                                  machineId.size());
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> digest{};
    crypto_auth_hmacsha256_final(&hmac, digest.data());
    // 12 of the 32 bytes are plenty to tell devices apart and keep the id readable.
    return Hex(digest.data(), 4) + "-" + Hex(digest.data() + 4, 8);
}

std::string DeviceInfo::UniqueIdentifier() {
    DeviceState& state = State();
    if (state.identifier) return *state.identifier;
    std::string machineId = ReadMachineId();
    if (machineId.empty()) {
        // Still stable on this machine as long as its name stays.
        Log::Warning("DeviceInfo: no machine id found; the device identifier is derived from the host name");
        // The prefix keeps a host named "abc" from getting the same identifier as a machine whose
        // id is "abc".
        machineId = "host:" + Name();
    }
    // An empty result from a libsodium failure is kept too, until SetMachineIdPath resets it.
    state.identifier = IdentifierForMachineId(machineId);
    return *state.identifier;
}

void DeviceInfo::SetMachineIdPath(std::filesystem::path path) {
    DeviceState& state = State();
    state.machineIdPath = std::move(path);
    // Without the reset, UniqueIdentifier would go on returning the value derived from the
    // previous path.
    state.identifier.reset();
}

int DeviceInfo::GraphicsMemoryMB() {
    return State().graphicsMemoryMB;
}

void DeviceInfo::SetGraphicsMemoryMB(int megabytes) {
    // Negative sizes are stored as 0, so readers never get one below zero.
    State().graphicsMemoryMB = megabytes > 0 ? megabytes : 0;
}

// Gives an empty name when there is no application or when the persistent scene is the only one
// loaded. The loop only checks that some other scene exists; the name returned is the active
// scene's, which need not be the one that ended the loop.
std::string DeviceInfo::ActiveSceneName() {
    if (!Application::HasCurrent()) return {};
    SceneManager& scenes = Application::Current().Scenes();
    // Asking a manager without scenes for its active scene would create one; a fact must not.
    for (Scene* scene : scenes.LoadedScenes())
        if (scene->name() != SceneManager::kPersistentSceneName) return scenes.GetActiveScene().name();
    return {};
}

int DeviceInfo::FrameCount() {
    return Time::frameCount();
}

}  // namespace engine
