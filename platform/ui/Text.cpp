/*
 * Turns a label's string into styled runs and those into draw commands. Runs caches the parsed
 * result together with the inputs it came from; PlainText and AppendDrawCommands both read through
 * it, so setters and direct writes to the public fields need no invalidation call.
 */
#include "platform/ui/Text.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/RichTextParser.h"

#include <cmath>

namespace engine {

RS_DEFINE(Text, "engine") {
    type.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("richText", &Text::richText)
        .Field("wordWrap", &Text::wordWrap)
        .Method("SetText", &Text::SetText);
}

RichTextStyle Text::BaseStyle() const {
    // Alpha stays out of the parse so that fading does not re-parse.
    return RichTextStyle{Color(color.r, color.g, color.b, 1.0f), fontSize, bold};
}

const std::vector<RichTextRun>& Text::Runs() const {
    const RichTextStyle base = BaseStyle();
    // The cache holds only while text, base style and the richText switch all equal those of the
    // last parse. The returned reference is to the cache itself, so a later call may change its
    // contents.
    if (parsed_ && parsedRichText_ == richText && parsedStyle_ == base && parsedText_ == text_) return runs_;
    if (richText) {
        RichTextParser::Parse(text_, base, runs_);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back(RichTextRun{text_, base});
    }
    parsedText_ = text_;
    parsedStyle_ = base;
    parsedRichText_ = richText;
    parsed_ = true;
    return runs_;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const RichTextRun& run : Runs()) plain += run.text;
    return plain;
}

void Text::AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const {
    const Color drawn = DrawColor();
    const Rect rect = frame.ScreenRect();
    if (drawn.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const std::vector<RichTextRun>& runs = Runs();
    if (runs.empty()) return;

    // The absolute value keeps font sizes positive when the element is mirrored vertically;
    // horizontal scale has no effect on them.
    const float toPixels = frame.pixelsPerUnit * std::abs(frame.scale.y);
    CanvasDrawCommand& command =
        list.Add(CanvasDrawKind::Text, GetSceneObject().GetInstanceID(), rect, drawn);
    command.fontSize = fontSize * toPixels;
    command.alignment = alignment;
    command.wordWrap = wordWrap;
    const Color& tint = transitionTint();
    for (const RichTextRun& run : runs) {
        const Color& c = run.style.color;
        // The label's alpha joins here because BaseStyle left it at 1. Markup alpha 0.5 on a label
        // with alpha 0.5 and an untinted state draws at 0.25.
        list.AddTextRun(run.text, Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * color.a * tint.a),
                        run.style.size * toPixels, run.style.bold);
    }
}

}  // namespace engine
