#pragma once
// Facts about the device the game runs on, for the profiler page and test-device checks.
// Main thread only (the first read of the identifier and model caches them).

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// What kind of device this is.
enum class DeviceKind { Unknown, Handheld, Console, Desktop };

class DeviceInfo {
public:
    /// Length of UniqueIdentifier(): 8 hex digits, a hyphen, 16 hex digits.
    static constexpr std::size_t kIdentifierLength = 25;

    /// The hardware model, e.g. "LENOVO 20XW" (from the firmware tables), or "Linux x86_64".
    static std::string Model();
    /// Desktop here; a port to a phone or console sets its own kind.
    static DeviceKind Kind();
    static void SetKind(DeviceKind kind);
    /// The kind's name, e.g. "Desktop".
    static std::string KindName();
    /// The host name.
    static std::string Name();
    /// Stable per machine and per app, never the raw machine id: a salted SHA-256 (HMAC) of
    /// /etc/machine-id, written as "xxxxxxxx-xxxxxxxxxxxxxxxx" (lowercase hex).
    static std::string UniqueIdentifier();
    /// The identifier that a machine id gives (what UniqueIdentifier() computes).
    static std::string IdentifierForMachineId(std::string_view machineId);
    /// Reads the machine id from another file (tests); an empty path restores the default.
    static void SetMachineIdPath(std::filesystem::path path);
    /// Graphics memory in megabytes as the GL driver reports it; 0 when unknown.
    static int GraphicsMemoryMB();
    /// Set by the renderer once it has asked the driver.
    static void SetGraphicsMemoryMB(int megabytes);
    /// The active scene's name, empty when no engine or scene runs.
    static std::string ActiveSceneName();
    /// Frames run since start.
    static int FrameCount();
};

}  // namespace engine
