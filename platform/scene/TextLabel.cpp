/*
 * Enters a label in the EnabledSet when it is enabled and takes it out when it is disabled,
 * handing over the same enabledSetIndex_ both times. All() returns a reference, so copy the list
 * before enabling or disabling labels while walking it.
 */
#include "platform/scene/TextLabel.h"

#include "platform/core/TypeBuilder.h"

namespace engine {
RS_DEFINE(TextLabel, "engine") {
    type.Field("text", &TextLabel::text)
        .Field("size", &TextLabel::size)
        .Field("color", &TextLabel::color)
        .Field("faceCamera", &TextLabel::faceCamera)
        .Field("bold", &TextLabel::bold)
        .Field("outlineWidth", &TextLabel::outlineWidth)
        .Field("outlineColor", &TextLabel::outlineColor)
        .Field("alwaysOnTop", &TextLabel::alwaysOnTop)
        .Field("offset", &TextLabel::offset);
}

const std::vector<TextLabel*>& TextLabel::All() {
    return EnabledSet<TextLabel>::Items();
}

void TextLabel::OnEnable() {
    EnabledSet<TextLabel>::Add(this, enabledSetIndex_);
}

void TextLabel::OnDisable() {
    EnabledSet<TextLabel>::Remove(this, enabledSetIndex_);
}

}  // namespace engine
