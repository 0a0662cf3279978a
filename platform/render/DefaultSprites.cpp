/*
 * Paints a fixed set of icons in code and adds each to the atlas under a name. Every painter
 * creates its own canvas, combines shapes with union, subtraction and growth, fills them back to
 * front, and returns the canvas by value. PaintInto runs the painters one after another; they
 * share only the constants and the colour helper, so one can change without affecting the rest.
 */
#include "platform/render/DefaultSprites.h"

#include "platform/render/SpriteAtlas.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace engine {

namespace {

using S = SpriteCanvas;

constexpr int kCell = 128;
const glm::vec2 kCentre(64.0f, 64.0f);
const glm::vec4 kWhite(1.0f);

// Splits a 0xRRGGBB value into channels from 0 to 1. For example 0xD98A00 gives 217/255, 138/255
// and 0, about (0.85, 0.54, 0). Alpha is separate and defaults to opaque.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

SpriteCanvas Coin() {
    SpriteCanvas c(kCell, kCell);
    // Layers run from back to front. The dark disc is centred 2 pixels below the middle and the
    // smaller face 2 above it, so more of the rim shows at the bottom, like the edge of a thick
    // coin.
    c.Fill(S::Circle(kCentre + glm::vec2(0, 2), 60), Hex(0xD98A00));
    c.FillGradient(S::Circle(kCentre - glm::vec2(0, 2), 55), Hex(0xFFD54A), Hex(0xFFB81F), 10, 118);
    c.Fill(S::Subtract(S::Circle(kCentre, 44), S::Circle(kCentre, 39)), Hex(0xF0A000, 0.8f));
    // The darker star is the same shape moved 2 pixels down, so only a thin shadow of it remains
    // visible under the light one.
    c.Fill(S::Star(kCentre + glm::vec2(0, 2), 27, 12, 5, 2.5f), Hex(0xE69500));
    c.Fill(S::Star(kCentre, 27, 12, 5, 2.5f), Hex(0xFFF1B0));
    // Shine across the upper left.
    c.Fill(S::Subtract(S::Circle(kCentre + glm::vec2(-3, -4), 50), S::Circle(kCentre + glm::vec2(6, 4), 50)),
           Hex(0xFFFFFF, 0.55f));
    return c;
}

SpriteCanvas Hand() {
    SpriteCanvas c(kCell, kCell);
    // All parts are merged into one shape before any fill, so that the outline follows the outer
    // silhouette and does not cut across the joints.
    S::Shape hand = S::Capsule({54, 18}, {54, 66}, 11.5f);         // Index finger.
    hand = S::Union(hand, S::RoundedBox({66, 84}, {27, 24}, 15));  // Palm.
    hand = S::Union(hand, S::Capsule({75, 62}, {75, 70}, 10));     // Folded fingers.
    hand = S::Union(hand, S::Capsule({90, 66}, {90, 74}, 9));
    hand = S::Union(hand, S::Capsule({32, 66}, {44, 86}, 10));     // Thumb.
    hand = S::Union(hand, S::RoundedBox({68, 112}, {21, 12}, 5));  // Wrist.
    // The grown copy must be filled first: the hand then covers its middle and leaves a 5 pixel
    // dark border.
    c.Fill(S::Grow(hand, 5.0f), Hex(0x2E3A59));
    c.FillGradient(hand, Hex(0xFFFFFF), Hex(0xE3E8F2), 20, 120);
    // Creases between the folded fingers and a cuff line.
    c.Fill(S::Capsule({66, 58}, {66, 72}, 1.6f), Hex(0x9AA6BF));
    c.Fill(S::Capsule({83, 64}, {83, 76}, 1.6f), Hex(0x9AA6BF));
    c.Fill(S::RoundedBox({68, 104}, {21, 2}, 1), Hex(0x9AA6BF));
    return c;
}

SpriteCanvas Tap() {
    SpriteCanvas c(kCell, kCell);
    c.Fill(S::Subtract(S::Circle(kCentre, 60), S::Circle(kCentre, 54)), Hex(0xFFFFFF, 0.45f));
    c.Fill(S::Subtract(S::Circle(kCentre, 42), S::Circle(kCentre, 35)), Hex(0xFFFFFF, 0.8f));
    c.Fill(S::Circle(kCentre, 22), kWhite);
    return c;
}

SpriteCanvas Gear() {
    SpriteCanvas c(kCell, kCell);
    S::Shape gear = S::Circle(kCentre, 40);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        // Teeth are 45 degrees apart, clockwise from the top because y points down: i = 0 lands at
        // (64, 16) and i = 2 at (112, 64). Each box is turned by -angle to keep it pointing
        // outwards.
        const float angle = 360.0f * static_cast<float>(i) / kTeeth;
        const float a = glm::radians(angle);
        const glm::vec2 at = kCentre + glm::vec2(std::sin(a), -std::cos(a)) * 48.0f;
        gear = S::Union(gear, S::RoundedBox(at, {10, 12}, 4, -angle));
    }
    // The hole is cut after the teeth are merged, so it goes through the finished shape.
    c.Fill(S::Subtract(gear, S::Circle(kCentre, 17)), kWhite);
    return c;
}

SpriteCanvas Check() {
    SpriteCanvas c(kCell, kCell);
    // Both strokes share the point (52, 90), which gives the tick a rounded corner without a gap.
    c.Fill(S::Union(S::Capsule({28, 66}, {52, 90}, 12), S::Capsule({52, 90}, {100, 36}, 12)), kWhite);
    return c;
}

SpriteCanvas Cross() {
    SpriteCanvas c(kCell, kCell);
    c.Fill(S::Union(S::Capsule({34, 34}, {94, 94}, 12), S::Capsule({94, 34}, {34, 94}, 12)), kWhite);
    return c;
}

// A chunky button: white face over a darker lip, meant to be tinted and nine-sliced.
// One bold diagonal bar, for striking an icon through.
SpriteCanvas Strike() {
    SpriteCanvas c(kCell, kCell);
    c.Fill(S::Capsule({26, 26}, {102, 102}, 9), kWhite);
    return c;
}

SpriteCanvas Button() {
    SpriteCanvas c(kCell, kCell);
    // The grey box is centred 7 pixels lower than the face painted over it, so it stays visible as
    // a lip along the bottom.
    c.Fill(S::RoundedBox(kCentre + glm::vec2(0, 3), {62, 59}, 30), Hex(0xB4B4B4));
    c.FillGradient(S::RoundedBox(kCentre - glm::vec2(0, 4), {62, 58}, 30), Hex(0xFFFFFF), Hex(0xEDEDED), 20,
                   100);
    return c;
}

SpriteCanvas Star() {
    SpriteCanvas c(kCell, kCell);
    c.Fill(S::Star(kCentre + glm::vec2(0, 4), 60, 27, 5, 6), kWhite);
    return c;
}

SpriteCanvas Circle() {
    SpriteCanvas c(kCell, kCell);
    c.Fill(S::Circle(kCentre, 62), kWhite);
    return c;
}

SpriteCanvas Ring() {
    SpriteCanvas c(kCell, kCell);
    c.Fill(S::Subtract(S::Circle(kCentre, 60), S::Circle(kCentre, 50)), kWhite);
    return c;
}

// Soft round particle: bright core, smooth falloff to nothing at the border.
SpriteCanvas Dot() {
    SpriteCanvas c(64, 64);
    // The core radius of 3 plus 28 comes to 31, just inside the 32 pixels from the centre to the
    // border.
    c.Glow(S::Circle({32, 32}, 3), kWhite, 28);
    return c;
}

}  // namespace

void DefaultSprites::PaintInto(SpriteAtlas& atlas) {
    atlas.Add("coin", Coin());
    atlas.Add("hand", Hand());
    atlas.Add("tap", Tap());
    atlas.Add("gear", Gear());
    atlas.Add("check", Check());
    atlas.Add("cross", Cross());
    atlas.Add("strike", Strike());
    atlas.Add("button", Button(), 44.0f);
    atlas.Add("star", Star());
    atlas.Add("circle", Circle());
    atlas.Add("ring", Ring());
    atlas.Add("dot", Dot());
}

}  // namespace engine
