#pragma once
// Where the sound steps of feedback sequences go. The audio backend installs its player at
// start-up; the simulation core knows no audio. Main thread only.

#include <functional>
#include <string>

namespace engine {

class FeedbackSequenceSounds {
public:
    using Player = std::function<void(const std::string& clip, float volume, float pitch)>;

    /// Installs the player (an empty function removes it).
    static void SetPlayer(Player player);
    static bool HasPlayer();
    /// Hands one sound step to the player. Without a player the step is dropped, with one
    /// warning until a player is set again.
    static void Play(const std::string& clip, float volume, float pitch = 1.0f);
};

}  // namespace engine
