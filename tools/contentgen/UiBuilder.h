#pragma once
// Lays out user-interface objects in canvas units (1080 x 1920 reference, y up, origin at the
// bottom-left of the parent) with the game's look: rounded cards, bold captions, one palette.

#include "ContentDocument.h"

#include <string>

namespace contentgen {

/// The game's colours.
namespace palette {
inline const char* const kInk = "#3B2A6B";  // captions on light cards
inline const char* const kCard = "#FFFFFF";
inline const char* const kShade = "#1C1233B0";  // dims the game behind a panel
inline const char* const kPurple = "#7B5CFA";
inline const char* const kGreen = "#41C96B";
inline const char* const kOrange = "#FF9A3D";
inline const char* const kBlue = "#3FA8F5";
inline const char* const kRed = "#F2546A";
inline const char* const kGold = "#FFC93C";
inline const char* const kWhite = "#FFFFFF";
inline const char* const kTrack = "#2D1F5A66";
}  // namespace palette

/// Where a rectangle sits: anchors (0..1 of the parent), pivot, position and size in canvas units.
struct Place {
    float anchorX = 0.5f, anchorY = 0.5f;
    float x = 0, y = 0, width = 100, height = 100;
    float pivotX = 0.5f, pivotY = 0.5f;
    bool stretch = false;  // fill the parent (position and size ignored)

    static Place Fill() {
        Place p;
        p.stretch = true;
        return p;
    }
    static Place At(float anchorX, float anchorY, float x, float y, float width, float height) {
        return Place{anchorX, anchorY, x, y, width, height};
    }
};

class UiBuilder {
public:
    explicit UiBuilder(ContentDocument& doc) : doc_(doc) {}

    /// A rectangle object without graphics.
    Id Rect(Id parent, const std::string& name, const Place& place);
    /// A rounded (or square) coloured rectangle, or a sprite when `sprite` is given.
    Id Image(Id parent, const std::string& name, const Place& place, const std::string& color,
             const std::string& sprite = "", float cornerRadius = 0, bool raycastTarget = true);
    Id Text(Id parent, const std::string& name, const Place& place, const std::string& text, float size,
            const std::string& color = palette::kInk, const std::string& alignment = "MiddleCenter",
            bool bold = true);
    /// A rounded button with a caption; `onClick` is an array of calls.
    Id Button(Id parent, const std::string& name, const Place& place, const std::string& color,
              const std::string& caption, json onClick, float captionSize = 64);
    /// The button's id of the last Button call's Image component.
    Id lastImage() const { return lastImage_; }
    Id lastComponent() const { return lastComponent_; }

private:
    ContentDocument& doc_;
    Id lastImage_ = 0;
    Id lastComponent_ = 0;
};

}  // namespace contentgen
