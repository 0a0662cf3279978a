#pragma once
// A text label with a small rich-text markup (see RichTextParser): bold, colour and size tags.
// The markup is parsed once per change of the text or the label's style.

#include "platform/ui/Graphic.h"
#include "platform/ui/RichTextRun.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace engine {

class Text : public Graphic {
    RS_OBJECT(Text, Graphic)
public:
    /// Canvas units.
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    /// Off: tags are shown as written.
    bool richText = true;
    /// Breaks lines at spaces to stay inside the rectangle.
    bool wordWrap = true;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// The styled runs of the text, in canvas units. A run's colour alpha is the markup's;
    /// the label's own alpha multiplies it when drawn.
    const std::vector<RichTextRun>& Runs() const;
    /// The text as shown, without markup.
    std::string PlainText() const;

    void AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const override;

private:
    RichTextStyle BaseStyle() const;

    std::string text_;
    mutable std::vector<RichTextRun> runs_;
    mutable std::string parsedText_;
    mutable RichTextStyle parsedStyle_;
    mutable bool parsedRichText_ = true;
    mutable bool parsed_ = false;
};

}  // namespace engine
