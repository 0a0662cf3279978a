/*
 * Builds user-interface objects in the content document, each an object with a RectTransform, plus
 * Image, Text or Button components on top. The other builders start from the rectangle, and a
 * button is an image with a text child. Calls share the ids of the last image and last component,
 * so a caller must read them before building the next element.
 */
#include "UiBuilder.h"

namespace contentgen {

Id UiBuilder::Rect(Id parent, const std::string& name, const Place& place) {
    const Id id = doc_.Object(name, parent);
    json fields;
    if (place.stretch) {
        // Anchors on opposite corners with a zero sizeDelta make the rectangle follow its parent's
        // size.
        fields = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    } else {
        fields = {{"anchorMin", {place.anchorX, place.anchorY}},
                  {"anchorMax", {place.anchorX, place.anchorY}},
                  {"pivot", {place.pivotX, place.pivotY}},
                  {"anchoredPosition", {place.x, place.y}},
                  {"sizeDelta", {place.width, place.height}}};
    }
    doc_.Component(id, "RectTransform", fields);
    return id;
}

Id UiBuilder::Image(Id parent, const std::string& name, const Place& place, const std::string& color,
                    const std::string& sprite, float cornerRadius, bool raycastTarget) {
    const Id id = Rect(parent, name, place);
    json fields{{"color", color}, {"raycastTarget", raycastTarget}};
    // Sprite and radius are written only when set; an empty name or a radius of zero or less
    // leaves the field out.
    if (!sprite.empty()) fields["sprite"] = sprite;
    if (cornerRadius > 0) fields["cornerRadius"] = cornerRadius;
    lastImage_ = lastComponent_ = doc_.Component(id, "Image", fields);
    return id;
}

Id UiBuilder::Text(Id parent, const std::string& name, const Place& place, const std::string& text,
                   float size, const std::string& color, const std::string& alignment, bool bold) {
    const Id id = Rect(parent, name, place);
    lastComponent_ = doc_.Component(id, "Text",
                                    {{"text", text},
                                     {"fontSize", size},
                                     {"color", color},
                                     {"alignment", alignment},
                                     {"bold", bold},
                                     {"raycastTarget", false}});
    return id;
}

Id UiBuilder::Button(Id parent, const std::string& name, const Place& place, const std::string& color,
                     const std::string& caption, json onClick, float captionSize) {
    // The radius scales with the height: 100 units high gives 30.
    const Id id = Image(parent, name, place, color, "", place.height * 0.3f);
    const Id image = lastImage_;
    const Id button = doc_.Component(
        id, "Button", {{"onClick", std::move(onClick)}, {"targetGraphic", ContentDocument::Ref(image)}});
    if (!caption.empty()) Text(id, name + "Caption", Place::Fill(), caption, captionSize, palette::kWhite);
    lastImage_ = image;
    // The caption's Text call replaced the last component with its own, so the button's id is put
    // back.
    lastComponent_ = button;
    return id;
}

}  // namespace contentgen
