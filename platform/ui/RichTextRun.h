#pragma once
// A stretch of text drawn in one style.

#include "platform/ui/RichTextStyle.h"

#include <string>

namespace engine {

struct RichTextRun {
    std::string text;
    RichTextStyle style;
    bool operator==(const RichTextRun&) const = default;
};

}  // namespace engine
