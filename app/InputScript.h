#pragma once
// Scripted input for headless runs and tests, one event a line:
//   FRAME tap X Y | FRAME hold X Y N | FRAME press NAME | FRAME key KEY | FRAME quit
//   FRAME drag X Y X2 Y2 N  (a finger down at X Y moved to X2 Y2 over N frames, then lifted: a swipe)
// X, Y run 0..1 from the top-left of the screen; '#' starts a comment.

#include "platform/core/EngineSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInputSource.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ringshot {

struct ScriptEvent {
    enum class Kind { Tap, Hold, Press, Key, Quit, Drag };
    int frame = 0;
    Kind kind = Kind::Tap;
    float x = 0.0f, y = 0.0f;
    float x2 = 0.0f, y2 = 0.0f;  // where a drag ends
    int frames = 0;
    std::string name;
    engine::KeyCode key = engine::KeyCode::None;
};

/// Parses a script; on a malformed line returns nothing and names the line in `error`.
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error);

/// Feeds a parsed script into the scripted input source and runs its press and quit lines.
class InputScriptRunner : public engine::EngineSystem {
public:
    InputScriptRunner(std::vector<ScriptEvent> events, engine::ScriptedInputSource& input);
    void PollInput() override;
    /// After the input system, so a pressed button sees this frame's state.
    int SystemOrder() const override { return -900; }

private:
    std::multimap<int, ScriptEvent> actions_;  // press and quit, by frame
};

}  // namespace ringshot
