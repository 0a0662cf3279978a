#pragma once
// Splits marked-up text into styled runs. Tags: <b>...</b>, <color=#RRGGBB> or
// <color=#RRGGBBAA> ... </color>, <size=N> ... </size> (N in the label's size units).
// Tags nest; each closing tag ends the innermost open tag of its kind. Anything else that
// looks like a tag (an unknown name, a bad value, a closing tag with nothing open, a "<"
// without ">") is text and is shown as written. Tags left open run to the end.

#include "platform/ui/RichTextRun.h"
#include "platform/ui/RichTextStyle.h"

#include <string_view>
#include <vector>

namespace engine {

class RichTextParser {
public:
    /// Runs in order; adjacent runs always differ in style; no run is empty.
    static std::vector<RichTextRun> Parse(std::string_view text, const RichTextStyle& base);
    /// The same, into `out` (cleared first) to reuse its memory.
    static void Parse(std::string_view text, const RichTextStyle& base, std::vector<RichTextRun>& out);
    /// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseHexColor(std::string_view text, Color& out);
};

}  // namespace engine
