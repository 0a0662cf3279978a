/*
 * Builds a repeatable brick-shooter picture from a time, a load and a drawable size. The
 * constructor lays out the rings once and asks the library for their meshes, keeping only the ids;
 * Build then fills one frame with camera and light, arena, turret, bricks with labels, balls with
 * trails, sparks and last the HUD. Variation comes from hashed indices and motion from the time,
 * so no state passes between frames.
 */
#include "tests/render/MockShooterScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <string>

namespace engine::test {

namespace {

// Unpacks eight bits per channel into 0 to 1, with no gamma conversion: 0xFF6B81 becomes 1.0,
// 0.42, 0.51.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Soft candy colours, one family per ring.
const std::array<glm::vec4, 7> kBrickColours = {Hex(0xFF6B81), Hex(0xFFA94D), Hex(0xFFD43B), Hex(0x51CF66),
                                                Hex(0x4DABF7), Hex(0x9775FA), Hex(0xF783AC)};

constexpr float kBrickHeight = 0.45f;
constexpr float kRingWidth = 0.62f;
constexpr float kRingGap = 0.2f;
// Inner edge of the first ring. Each further ring starts kRingWidth + kRingGap = 0.82 beyond the
// last: 1.55, 2.37, 3.19.
constexpr float kFirstRadius = 1.55f;

// Deterministic hash so every frame of the mock is the same for the same time.
float Hash(int i) {
    const float x = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
    // Subtracting the floor gives a fraction for negative values too: -0.25 becomes 0.75. Index 0
    // hashes to exactly 0.
    return x - std::floor(x);
}

UiRectStyle Soft(glm::vec4 color, float radius, float softness) {
    UiRectStyle style;
    style.color = color;
    style.cornerRadius = radius;
    style.softness = softness;
    return style;
}

glm::mat4 Translate(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}
// Positive angles turn +Z towards +X, which matches the (sin, cos) positions that Build computes
// for labels and balls.
glm::mat4 RotateY(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::mat4 Scale(glm::vec3 s) {
    return glm::scale(glm::mat4(1.0f), s);
}

}  // namespace

MockSceneLoad MockShooterScene::BudgetLoad() {
    MockSceneLoad load;
    load.rings = 8;
    load.bricksPerRing = 63;  // 63, 84, 105, ... about 1,000 in all.
    load.balls = 500;
    load.labels = 200;
    load.sparks = 120;
    return load;
}

MockShooterScene::MockShooterScene(MeshLibrary& meshes, const MockSceneLoad& load) : load_(load) {
    for (int r = 0; r < load.rings; ++r) {
        Ring ring;
        const float inner = kFirstRadius + static_cast<float>(r) * (kRingWidth + kRingGap);
        ring.radius = inner + kRingWidth * 0.5f;
        // The count grows with the ring's middle radius so that bricks keep about the same arc
        // length: 16 at radius 1.86 becomes 23 at 2.68 and 30 at 3.5, all near 0.73 units apart.
        ring.bricks = static_cast<int>(
            std::lround(load.bricksPerRing * ring.radius / (kFirstRadius + kRingWidth * 0.5f)));
        // One mesh serves the whole ring, and Build only rotates it. The gap becomes an angle
        // through the radius: 0.07 / 1.86 is about 2.16 degrees, so bricks on the first default
        // ring span 22.5 - 2.16 = 20.34.
        RingSegmentShape shape;
        shape.innerRadius = inner;
        shape.outerRadius = inner + kRingWidth;
        shape.height = kBrickHeight;
        // Leave a gap of about 0.07 units between neighbours.
        shape.spanDegrees = 360.0f / static_cast<float>(ring.bricks) - glm::degrees(0.07f / ring.radius);
        shape.bevel = 0.07f;
        ring.mesh = meshes.RingSegment(shape);
        // Neighbouring rings turn in opposite directions, scaled up by 15% per ring: 14, -11.5 and
        // 18.2 degrees per second for the first three.
        ring.speed = (r % 2 == 0 ? 14.0f : -10.0f) * (1.0f + 0.15f * static_cast<float>(r));
        rings_.push_back(ring);
    }
    turretRing_ = meshes.Torus(0.82f, 0.13f);
    ball_ = meshes.Sphere(14, 9);  // Balls are small on screen and many.
}

void MockShooterScene::Build(RenderFrame& frame, float time, glm::ivec2 drawableSize) const {
    frame.Clear();
    // A height of zero would divide by zero; the fallback is 9:16, the shape of the HUD canvas.
    const float aspect = drawableSize.y > 0 ? static_cast<float>(drawableSize.x) / drawableSize.y : 0.5625f;
    const float outer = rings_.empty() ? 3.0f : rings_.back().radius + kRingWidth;
    // The camera backs away as rings are added: three default rings give outer 4.12 and distance
    // 19.8. The direction below has almost unit length, so the eye is about that far from the
    // origin.
    const float distance = outer * 4.2f + 2.5f;
    const glm::vec3 eye = glm::vec3(0.0f, 0.86f, -0.5f) * distance;
    frame.view = glm::lookAt(eye, glm::vec3(0.0f, 0.0f, 0.55f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.projection = glm::perspective(glm::radians(46.0f), aspect, 0.5f, distance * 3.0f);
    frame.clearColor = Hex(0x8ED1FC);
    frame.clearColorBottom = Hex(0xC9B6F7);
    frame.light.direction = glm::vec3(-0.45f, -1.0f, 0.35f);
    frame.light.color = glm::vec3(1.0f, 0.97f, 0.92f);
    frame.light.intensity = 0.85f;
    frame.ambient = glm::vec3(0.52f, 0.54f, 0.66f);

    // Arena floor: a wide soft disc with a darker rim.
    frame.meshes.push_back({MeshId::Cylinder(), Material::Lit(Hex(0xF4F1FF), 0.9f),
                            Translate({0, -kBrickHeight * 0.5f - 0.15f, 0}) *
                                Scale({2.0f * outer + 0.8f, 0.15f, 2.0f * outer + 0.8f})});
    // Taking the cylinder as two units tall, the y scale of 0.15 is a half-height. That puts the
    // floor's top at -0.225, level with the brick undersides, and this rim's top at -0.395.
    frame.meshes.push_back({MeshId::Cylinder(), Material::Lit(Hex(0xB9A8F0), 0.8f),
                            Translate({0, -kBrickHeight * 0.5f - 0.32f, 0}) *
                                Scale({2.0f * outer + 1.2f, 0.15f, 2.0f * outer + 1.2f})});

    // Turret: base, dome, barrel turning to aim.
    const float aim = 25.0f * std::sin(time * 0.9f);
    const glm::vec4 coral = Hex(0xFF6B81);
    frame.meshes.push_back({MeshId::Cylinder(), Material::Lit(Hex(0x3B4A7A), 0.6f),
                            Translate({0, -0.1f, 0}) * Scale({1.7f, 0.15f, 1.7f})});
    frame.meshes.push_back({turretRing_, Material::Lit(coral, 0.35f), Translate({0, 0.05f, 0})});
    frame.meshes.push_back({MeshId::Sphere(), Material::Lit(Hex(0xFFFFFF), 0.2f),
                            Translate({0, 0.2f, 0}) * Scale({1.25f, 1.1f, 1.25f})});
    // Read right to left: the upright capsule is tipped so its +Y end points along +Z, moved up
    // and forward, then swung about the turret's axis. Scale stays out so the muzzle can share
    // this matrix without its offset being stretched.
    const glm::mat4 barrel = RotateY(aim) * Translate({0, 0.42f, 0.55f}) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    frame.meshes.push_back(
        {MeshId::Capsule(), Material::Lit(coral, 0.3f), barrel * Scale({0.42f, 0.55f, 0.42f})});
    frame.meshes.push_back({MeshId::Cylinder(), Material::Lit(Hex(0x3B4A7A), 0.4f),
                            barrel * Translate({0, 0.55f, 0}) * Scale({0.5f, 0.08f, 0.5f})});

    // Bricks with hit counts; a few fading out as if just broken.
    int brickIndex = 0, labelCount = 0;
    const int labelLimit = load_.labels;
    const glm::quat flat = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // Lying on the top face.
    for (std::size_t r = 0; r < rings_.size(); ++r) {
        const Ring& ring = rings_[r];
        const float turn = ring.speed * time;
        const glm::vec4 colour = kBrickColours[r % kBrickColours.size()];
        // brickIndex must advance in the loop header. At the end of the body, the continue for a
        // destroyed brick would skip it, and the same hash would then destroy every later brick
        // too.
        for (int b = 0; b < ring.bricks; ++b, ++brickIndex) {
            const float h = Hash(brickIndex);
            if (h < 0.12f) continue;  // Already destroyed.
            const float angle = turn + 360.0f * static_cast<float>(b) / static_cast<float>(ring.bricks);
            Material material =
                Material::Lit(glm::mix(colour, glm::vec4(1.0f), 0.12f * Hash(brickIndex + 7)), 0.4f);
            if (h > 0.96f) material.color.a = 0.45f;  // Fading.
            frame.meshes.push_back({ring.mesh, material, RotateY(angle)});
            // Tested after the brick is pushed, so the limit drops labels and not bricks. Negative
            // means no limit; with 200, the inner rings use up the labels first.
            if (labelLimit >= 0 && labelCount >= labelLimit) continue;
            ++labelCount;
            const float a = glm::radians(angle);
            TextLabel3D label;
            // Numbers rise outwards: h = 0.5 on ring 2 gives 1 + 4 + 4 = 9. Since h is at least
            // 0.12 here, the first ring shows 2 to 9.
            label.text = std::to_string(1 + static_cast<int>(h * 9.0f) + static_cast<int>(r) * 2);
            label.position =
                glm::vec3(std::sin(a) * ring.radius, kBrickHeight * 0.5f + 0.01f, std::cos(a) * ring.radius);
            label.facing = LabelFacing::Surface;
            label.rotation = flat;
            label.size = 0.36f;
            label.color = glm::vec4(1.0f);
            label.outlineWidth = 0.09f;
            label.outlineColor = glm::vec4(glm::vec3(colour) * 0.55f, 1.0f);
            frame.labels.push_back(std::move(label));
        }
    }

    // Balls flying out along the aim, with trails.
    const float reach = outer + 0.5f;
    for (int i = 0; i < load_.balls; ++i) {
        // A flight repeats every 1 / 0.6, about 1.7 seconds. Offsets cover three cycles, so 12
        // balls step by 0.25 and those four apart share a distance, told apart by their spread.
        const float phase =
            std::fmod(time * 0.6f + static_cast<float>(i) / std::max(1, load_.balls) * 3.0f, 1.0f);
        // Up to 35 degrees either side of the aim for a few balls, 170 for more than 50, so a
        // heavy load fills the arena.
        const float spread = (Hash(i * 3 + 1) - 0.5f) * (load_.balls > 50 ? 340.0f : 70.0f);
        const float a = glm::radians(aim + spread);
        const glm::vec3 direction(std::sin(a), 0.0f, std::cos(a));
        const float along = 0.9f + phase * reach;
        const glm::vec3 position = direction * along + glm::vec3(0, 0.4f, 0);
        frame.meshes.push_back({ball_,
                                [] {
                                    Material m = Material::Lit(Hex(0xFFFFFF), 0.15f);
                                    m.emission = glm::vec3(0.12f, 0.1f, 0.02f);
                                    return m;
                                }(),
                                Translate(position) * Scale(glm::vec3(0.28f))});
        // Caps the trails at 180 billboards whatever the load.
        if (i < 60) {
            for (int t = 1; t <= 3; ++t) {
                Billboard trail;
                // Each step back is smaller and fainter: sizes 0.16, 0.12, 0.08 and alphas 0.40,
                // 0.25, 0.10. A fourth step would make alpha negative.
                trail.position = position - direction * (0.13f * t);
                trail.size = 0.2f - 0.04f * t;
                trail.color = glm::vec4(1.0f, 0.95f, 0.7f, 0.55f - 0.15f * t);
                frame.billboards.push_back(trail);
            }
        }
    }

    // Sparks where a ball just hit a brick.
    const glm::vec3 hit(std::sin(glm::radians(aim)) * (kFirstRadius - 0.05f), 0.3f,
                        std::cos(glm::radians(aim)) * (kFirstRadius - 0.05f));
    for (int i = 0; i < load_.sparks; ++i) {
        const float a = Hash(i + 100) * 6.2832f;
        const float lift = Hash(i + 200);
        // Runs from 0 to 1 every 0.67 seconds. Over that time the spark moves outwards, shrinks
        // from 0.17 to 0.03 and fades to nothing, which hides its jump back to the start.
        const float life = std::fmod(time * 1.5f + Hash(i + 300), 1.0f);
        Billboard spark;
        spark.position = hit + glm::vec3(std::cos(a), lift * 1.2f, std::sin(a)) * (0.15f + life * 0.8f);
        spark.size = 0.14f * (1.0f - life) + 0.03f;
        spark.color = glm::mix(Hex(0xFFE066), Hex(0xFF6B81), life);
        spark.color.a = 1.0f - life;
        spark.additive = i % 2 == 0;
        frame.billboards.push_back(spark);
    }

    BuildHud(frame.ui, time);
}

void MockShooterScene::BuildHud(UiDrawList& ui, float time) {
    ui.SetCanvasSize({540.0f, 960.0f});
    const glm::vec4 white(1.0f);
    const glm::vec4 shadow(0.18f, 0.16f, 0.38f, 0.28f);

    // Top bar: level pill, purse, settings.
    TextStyle small;
    small.size = 22.0f;
    small.bold = true;
    small.color = Hex(0x6A5ACD);
    ui.Rect({24, 30, 150, 52}, Soft(shadow, 26, 6));
    ui.Rect({20, 24, 150, 52}, white, 26);
    ui.Text({20, 24, 150, 52}, "LEVEL 12", small);

    ui.Rect({200, 30, 190, 52}, Soft(shadow, 26, 6));
    UiRectStyle purse;
    purse.color = Hex(0x2E3A59, 0.85f);
    purse.cornerRadius = 26;
    purse.outlineWidth = 3;
    purse.outlineColor = Hex(0xFFD43B);
    ui.Rect({196, 24, 190, 52}, purse);
    ui.Sprite({186, 14, 72, 72}, "coin");
    TextStyle money;
    money.size = 34.0f;
    money.bold = true;
    money.color = white;
    money.align = TextAlign::Left;
    ui.Text({262, 24, 120, 52}, "1,250", money);

    ui.Rect({466, 30, 56, 56}, Soft(shadow, 28, 6));
    UiImageStyle settingsButton;
    settingsButton.tint = Hex(0x6A5ACD);
    settingsButton.sliced = true;
    settingsButton.sliceScale = 0.6f;
    ui.Sprite({460, 22, 56, 56}, "button", settingsButton);
    UiImageStyle gear;
    gear.rotationDegrees = time * 40.0f;
    ui.Sprite({470, 30, 36, 36}, "gear", gear);

    // Level progress under the bar.
    ui.Rect({70, 100, 400, 22}, Hex(0x2E3A59, 0.25f), 11);
    UiRectStyle bar;
    bar.color = Hex(0x51CF66);
    bar.cornerRadius = 11;
    // Same rectangle as the track, filled to 62%, or 248 of 400 units. The text below is a
    // separate literal and must be changed along with it.
    bar.fill = {UiFillMode::Horizontal, 0.62f, 0, true};
    ui.Rect({70, 100, 400, 22}, bar);
    TextStyle tiny;
    tiny.size = 17.0f;
    tiny.bold = true;
    tiny.color = white;
    tiny.outlineWidth = 2.5f;
    tiny.outlineColor = Hex(0x2B8A3E);
    ui.Text({70, 100, 400, 22}, "62%", tiny);

    // Tutorial hint above the upgrades.
    const float pulse = 0.5f + 0.5f * std::sin(time * 4.0f);
    TextStyle hint;
    hint.size = 30.0f;
    hint.bold = true;
    hint.color = white;
    hint.outlineWidth = 3.5f;
    hint.outlineColor = Hex(0x6A5ACD);
    hint.shadowOffset = {0, 3};
    hint.shadowColor = Hex(0x2E3A59, 0.35f);
    ui.Text({0, 640, 540, 40}, "TAP TO SHOOT!", hint);
    UiImageStyle tap;
    tap.tint = glm::vec4(1, 1, 1, 0.9f - 0.5f * pulse);
    // The corner moves back by half of the growth, so the sprite swells about a fixed centre: 290
    // + 30 and 260 + 60 are both 320.
    ui.Sprite({290 - 30 * pulse, 690 - 30 * pulse, 60 + 60 * pulse, 60 + 60 * pulse}, "tap", tap);
    ui.Sprite({300, 712 + 10 * pulse, 92, 92}, "hand");

    // Three upgrade buttons.
    struct Upgrade {
        const char* title;
        const char* level;
        const char* cost;
        unsigned colour;
        bool affordable;
        const char* icon;
    };
    const std::array<Upgrade, 3> upgrades = {Upgrade{"SPEED", "Lv 4", "120", 0x4DABF7, true, "star"},
                                             Upgrade{"BALLS", "Lv 7", "450", 0xFF922B, true, "circle"},
                                             Upgrade{"POWER", "Lv 2", "2,400", 0x9775FA, false, "check"}};
    const float width = 156.0f, height = 128.0f, gap = 15.0f;
    // Centres the row: three buttons and two gaps take 498 of 540, so they start at 21, 192 and
    // 363. The 3 and 2 here must follow the size of the array.
    float x = (540.0f - 3 * width - 2 * gap) * 0.5f;
    for (const Upgrade& u : upgrades) {
        const float y = 808.0f;
        const glm::vec4 colour = u.affordable ? Hex(u.colour) : Hex(0xADB5BD);
        ui.Rect({x + 3, y + 8, width, height}, Soft(shadow, 30, 8));
        UiImageStyle button;
        button.tint = colour;
        button.sliced = true;
        button.sliceScale = 0.7f;
        ui.Sprite({x, y, width, height}, "button", button);
        TextStyle title;
        title.size = 27.0f;
        title.bold = true;
        title.color = white;
        title.shadowOffset = {0, 2};
        title.shadowColor = Hex(0x000000, 0.22f);
        ui.Text({x, y + 10, width, 34}, u.title, title);
        // Copied once the title style is complete, so changes to the title carry over. Only the
        // differences are set, and the zero alpha hides the inherited shadow.
        TextStyle level = title;
        level.size = 19.0f;
        level.bold = false;
        level.shadowColor = glm::vec4(0);
        level.color = glm::vec4(1, 1, 1, 0.9f);
        ui.Text({x, y + 42, width, 24}, u.level, level);
        // Cost chip.
        ui.Rect({x + 16, y + 74, width - 32, 38}, Hex(0x000000, 0.18f), 19);
        ui.Sprite({x + 20, y + 76, 34, 34}, "coin");
        TextStyle cost = title;
        cost.size = 25.0f;
        cost.shadowColor = glm::vec4(0);
        ui.Text({x + 50, y + 74, width - 70, 38}, u.cost, cost);
        x += width + gap;
    }
}

}  // namespace engine::test
