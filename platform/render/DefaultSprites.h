#pragma once
// Paints the game's built-in UI sprites. Most are white so the UI can tint them; the coin
// and the hand carry their own colours.

namespace engine {

class SpriteAtlas;

class DefaultSprites {
public:
    static void PaintInto(SpriteAtlas& atlas);
};

}  // namespace engine
