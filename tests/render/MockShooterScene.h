#pragma once
// A stand-in brick-shooter frame built straight into a RenderFrame: the turret in the
// middle, rings of arc bricks with hit counts, balls with trails, sparks and a HUD.
// The demo shows it; the benchmark scales it up to the budget's load.

#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace engine::test {

struct MockSceneLoad {
    int rings = 3;
    int bricksPerRing = 16;  ///< Rings further out get proportionally more.
    int balls = 12;
    int labels = -1;  ///< Hit-count labels; -1 for one per brick.
    int sparks = 40;
};

class MockShooterScene {
public:
    /// Load of the CPU budget: 1,000 bricks, 500 balls, 200 labels, a full HUD.
    static MockSceneLoad BudgetLoad();

    MockShooterScene(MeshLibrary& meshes, const MockSceneLoad& load = {});

    /// Fills `frame` (cleared first) as it looks `time` seconds into the level.
    void Build(RenderFrame& frame, float time, glm::ivec2 drawableSize) const;
    /// Just the HUD, in a 540 x 960 canvas.
    static void BuildHud(UiDrawList& ui, float time);

private:
    struct Ring {
        MeshId mesh;
        int bricks = 0;
        float radius = 0.0f;  // Middle of the brick.
        float speed = 0.0f;   // Degrees per second.
    };
    MockSceneLoad load_;
    std::vector<Ring> rings_;
    MeshId turretRing_, ball_;
};

}  // namespace engine::test
