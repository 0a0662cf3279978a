/*
 * Records 2D drawing requests as a flat list of commands, in call order. A drawing call appends
 * one command and fills in the fields its kind needs; text and sprite names go into one shared
 * string, which commands point into by offset and length. Those offsets stay right when the string
 * grows and moves, where pointers would not. Clips are ordinary commands too, so whoever walks the
 * list has to track their nesting.
 */
#include "platform/render/UiDrawList.h"

namespace engine {

// Both are emptied together, because the commands hold offsets into the string.
void UiDrawList::Clear() {
    commands_.clear();
    strings_.clear();
}

void UiDrawList::StoreString(UiCommand& command, std::string_view text) {
    command.stringOffset = static_cast<std::uint32_t>(strings_.size());
    command.stringLength = static_cast<std::uint32_t>(text.size());
    strings_.append(text);
}

void UiDrawList::Rect(const UiRect& rect, const UiRectStyle& style) {
    UiCommand& c = commands_.emplace_back();
    c.kind = UiCommandKind::Rect;
    c.rect = rect;
    c.rectStyle = style;
}

void UiDrawList::Rect(const UiRect& rect, glm::vec4 color, float cornerRadius) {
    UiRectStyle style;
    style.color = color;
    style.cornerRadius = cornerRadius;
    Rect(rect, style);
}

void UiDrawList::Sprite(const UiRect& rect, std::string_view name, const UiImageStyle& style) {
    UiCommand& c = commands_.emplace_back();
    c.kind = UiCommandKind::Sprite;
    c.rect = rect;
    c.imageStyle = style;
    // Only strings_ grows here, so the reference into commands_ stays valid.
    StoreString(c, name);
}

void UiDrawList::Sprite(const UiRect& rect, SpriteId sprite, const UiImageStyle& style) {
    UiCommand& c = commands_.emplace_back();
    c.kind = UiCommandKind::Sprite;
    c.rect = rect;
    c.imageStyle = style;
    c.sprite = sprite;
}

void UiDrawList::Image(const UiRect& rect, TextureId texture, const UiImageStyle& style) {
    UiCommand& c = commands_.emplace_back();
    c.kind = UiCommandKind::Image;
    c.rect = rect;
    c.imageStyle = style;
    c.texture = texture;
}

void UiDrawList::Text(const UiRect& rect, std::string_view text, const TextStyle& style) {
    // Empty text leaves no command behind.
    if (text.empty()) return;
    UiCommand& c = commands_.emplace_back();
    c.kind = UiCommandKind::Text;
    c.rect = rect;
    c.textStyle = style;
    StoreString(c, text);
}

void UiDrawList::PushClip(const UiRect& rect) {
    UiCommand& c = commands_.emplace_back();
    c.kind = UiCommandKind::PushClip;
    c.rect = rect;
}

void UiDrawList::PopClip() {
    commands_.emplace_back().kind = UiCommandKind::PopClip;
}

}  // namespace engine
