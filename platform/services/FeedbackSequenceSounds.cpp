/*
 * Routes sound steps to one installed function, or drops them when there is none. The player and
 * the warning flag are kept per thread, so SetPlayer and Play must run on the same thread.
 * SetPlayer also clears the flag, which lets a later loss be logged once more.
 */
#include "platform/services/FeedbackSequenceSounds.h"

#include "platform/base/Log.h"

#include <utility>

namespace engine {
namespace {

struct SoundsState {
    FeedbackSequenceSounds::Player player;
    bool reportedMissing = false;
};

SoundsState& State() {
    static thread_local SoundsState state;
    return state;
}

}  // namespace

void FeedbackSequenceSounds::SetPlayer(Player player) {
    State().player = std::move(player);
    State().reportedMissing = false;  // a later loss of the player is worth saying again
}

bool FeedbackSequenceSounds::HasPlayer() {
    return static_cast<bool>(State().player);
}

void FeedbackSequenceSounds::Play(const std::string& clip, float volume, float pitch) {
    SoundsState& state = State();
    if (!state.player) {
        if (!state.reportedMissing) {
            state.reportedMissing = true;
            Log::Warning("Feedback: no audio output; sound step \"{}\" and later ones are not played", clip);
        }
        return;
    }
    // Calling the stored function directly would destroy it in mid-call if it called SetPlayer.
    const Player player = state.player;  // the player may replace itself
    player(clip, volume, pitch);
}

}  // namespace engine
