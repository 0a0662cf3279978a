/*
 * Flattens the enabled canvases into commands, text runs and one shared string. Build empties the
 * list, fetches the sorted canvases and walks each; enabled graphics then append themselves
 * through Add, SetName and AddTextRun. Commands refer to runs and text by offset, so they stay
 * valid when that storage grows.
 */
#include "platform/ui/CanvasDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/Graphic.h"

namespace engine {

void CanvasDrawList::Clear() {
    commands_.clear();
    runs_.clear();
    strings_.clear();
}

void CanvasDrawList::Build() {
    Clear();
    screenSize_ = Canvas::ScreenSize();
    Canvas::CollectInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) AddCanvas(*canvas);
}

void CanvasDrawList::AddCanvas(const Canvas& canvas) {
    // Set here as well, since a caller can add a single canvas without Build.
    screenSize_ = Canvas::ScreenSize();
    const TypeInfo& graphicType = Graphic::StaticType();
    CanvasTraversal::Walk(canvas, [this, &graphicType](SceneObject& object, const LayoutFrame& frame) {
        for (const auto& component : object.components()) {
            if (!component->GetType().IsA(graphicType)) continue;
            const auto* graphic = static_cast<const Graphic*>(component.get());
            if (graphic->enabled()) graphic->AppendDrawCommands(*this, frame);
        }
    });
}

// The returned reference holds only until the next Add, which may move the vector's storage.
CanvasDrawCommand& CanvasDrawList::Add(CanvasDrawKind kind, int objectId, const Rect& rect,
                                       const Color& color) {
    CanvasDrawCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.objectId = objectId;
    command.rect = rect;
    command.visibleRect = rect;
    command.color = color;
    // Runs are found by start and count, so a command's runs must all be added before the next
    // command starts.
    command.firstRun = static_cast<std::uint32_t>(runs_.size());
    return command;
}

void CanvasDrawList::SetName(CanvasDrawCommand& command, std::string_view name) {
    command.nameOffset = Store(name);
    command.nameLength = static_cast<std::uint32_t>(name.size());
}

void CanvasDrawList::AddTextRun(std::string_view text, const Color& color, float fontSize, bool bold) {
    CanvasTextRun& run = runs_.emplace_back();
    run.textOffset = Store(text);
    run.textLength = static_cast<std::uint32_t>(text.size());
    run.color = color;
    run.fontSize = fontSize;
    run.bold = bold;
    if (!commands_.empty()) ++commands_.back().runCount;
}

std::uint32_t CanvasDrawList::Store(std::string_view text) {
    // Taken before appending: storing "Play" in an empty arena returns 0, and the next text starts
    // at 4.
    const auto offset = static_cast<std::uint32_t>(strings_.size());
    strings_.append(text);
    return offset;
}

}  // namespace engine
