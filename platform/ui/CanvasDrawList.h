#pragma once
// What the canvases show this frame, as a flat list for a drawing backend: canvases in draw
// order (ascending sortingOrder), within each canvas every object before its children and
// siblings in order, each graphic's commands in component order. Invisible graphics (alpha
// 0, nothing left by the fill, no area) add nothing. Building keeps the list's memory.

#include "platform/ui/CanvasDrawCommand.h"

#include <glm/vec2.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;

class CanvasDrawList {
public:
    void Clear();
    /// Rebuilds the list from every enabled canvas.
    void Build();
    /// Appends one canvas's commands.
    void AddCanvas(const Canvas& canvas);

    /// Starts a command; the graphic fills in the rest.
    CanvasDrawCommand& Add(CanvasDrawKind kind, int objectId, const Rect& rect, const Color& color);
    void SetName(CanvasDrawCommand& command, std::string_view name);
    /// Appends a run to the last command added.
    void AddTextRun(std::string_view text, const Color& color, float fontSize, bool bold);

    const std::vector<CanvasDrawCommand>& Commands() const { return commands_; }
    std::string_view NameOf(const CanvasDrawCommand& command) const {
        return std::string_view(strings_).substr(command.nameOffset, command.nameLength);
    }
    std::span<const CanvasTextRun> RunsOf(const CanvasDrawCommand& command) const {
        return std::span<const CanvasTextRun>(runs_).subspan(command.firstRun, command.runCount);
    }
    std::string_view TextOf(const CanvasTextRun& run) const {
        return std::string_view(strings_).substr(run.textOffset, run.textLength);
    }
    /// The screen the rectangles refer to, in pixels.
    glm::vec2 ScreenSize() const { return screenSize_; }

private:
    std::uint32_t Store(std::string_view text);

    std::vector<CanvasDrawCommand> commands_;
    std::vector<CanvasTextRun> runs_;
    std::string strings_;
    std::vector<Canvas*> canvases_;
    glm::vec2 screenSize_{0.0f};
};

}  // namespace engine
