// The procedural meshes: closed, wound outwards, of the asked size.

#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// Volume by the divergence theorem: positive only when every triangle winds outwards,
// and equal to the solid's volume only when the surface is closed.
float SignedVolume(const MeshData& mesh) {
    // Summed in double because large signed pieces cancel when the origin lies outside the solid,
    // as with a ring segment.
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::dvec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::dvec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Each triangle spans a tetrahedron with the origin. Faces turned towards the origin count
        // negative, so for a closed mesh the space outside the solid cancels and the origin need
        // not lie inside.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

// Every edge, with vertices merged by position, must be shared by exactly two triangles
// running it in opposite directions.
::testing::AssertionResult IsWatertight(const MeshData& mesh) {
    // The merge grid scales with the largest side: a unit cube gives 1e5 cells per unit. The 1e-9
    // floor keeps a mesh with no extent from dividing by zero.
    const glm::vec3 extent = mesh.BoundsMax() - mesh.BoundsMin();
    const float grid =
        1e5f / std::max({extent.x, extent.y, extent.z, 1e-9f});  // Merge within 1e-5 of the size.
    // Corners are compared by place and not by index, because hard edges and seams repeat a
    // position with different normals, and by index those edges would look open.
    auto key = [&](std::uint32_t index) {
        const glm::vec3 p = mesh.vertices[index].position;
        return std::make_tuple(std::lround(p.x * grid), std::lround(p.y * grid), std::lround(p.z * grid));
    };
    using Key = decltype(key(0));
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key from = key(mesh.indices[i + e]), to = key(mesh.indices[i + (e + 1) % 3]);
            // Two corners in one grid cell mean a collapsed triangle, such as a sliver at a pole,
            // whose edge would run from a point to itself.
            if (from == to) return ::testing::AssertionFailure() << "degenerate edge in triangle " << i / 3;
            ++directed[{from, to}];
        }
    }
    // Neighbours in a consistently wound surface run along their shared edge in opposite
    // directions, so both counts agree. A hole leaves 1 against 0, and a flipped triangle 2
    // against 0.
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        const int back = reverse == directed.end() ? 0 : reverse->second;
        if (count != back)
            return ::testing::AssertionFailure()
                   << "edge used " << count << " times one way and " << back << " the other";
    }
    return ::testing::AssertionSuccess();
}

// One case of the parameterised test. Volume and bounds are worked out by formula for the ideal
// solid, not read back from the builder.
struct ClosedShape {
    std::string name;
    std::function<MeshData()> build;
    float volume;
    glm::vec3 boundsMin, boundsMax;
    float tolerance;  // Relative, for the faceted approximation of curved shapes.
};

class ClosedShapeTest : public ::testing::TestWithParam<ClosedShape> {};

TEST_P(ClosedShapeTest, IsClosedWoundOutwardsAndOfItsSize) {
    const ClosedShape& shape = GetParam();
    const MeshData mesh = shape.build();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Range check first: the watertight and volume helpers index the vertices with no check of
    // their own.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_TRUE(IsWatertight(mesh));
    // The tolerance is a share of the volume: for the sharp ring, 0.5% of 1.9635 allows about
    // 0.0098 either way.
    EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * shape.tolerance);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.BoundsMin()[axis], shape.boundsMin[axis], 2e-3f) << "axis " << axis;
        EXPECT_NEAR(mesh.BoundsMax()[axis], shape.boundsMax[axis], 2e-3f) << "axis " << axis;
    }
}

RingSegmentShape Ring(float inner, float outer, float height, float span, float bevel) {
    RingSegmentShape s;
    s.innerRadius = inner;
    s.outerRadius = outer;
    s.height = height;
    s.spanDegrees = span;
    s.bevel = bevel;
    return s;
}

float RingVolume(float inner, float outer, float height, float span, float bevel = 0.0f) {
    // Each bevel cuts a right-angled prism of section b^2/2 along a rim; Pappus with the
    // section centroids at outer - b/3 and inner + b/3.
    const float cut = 0.5f * bevel * bevel * glm::radians(span) * (outer + inner);
    return span / 360.0f * kPi * (outer * outer - inner * inner) * height - cut;
}

// The sphere, cylinder and capsule have radius 0.5; the capsule's volume is a one-unit cylinder
// plus two half spheres. The nonsense ring is expected as inner 0, outer 0.001, height 0.001 and
// span 0.1 degrees, with the bevel held to 45% of the width. The last lambda puts each case name
// into the test name, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedShapeTest,
    ::testing::Values(
        ClosedShape{"cube", [] { return MeshBuilder::Cube(); }, 1.0f, glm::vec3(-0.5f), glm::vec3(0.5f),
                    1e-4f},
        ClosedShape{"sphere", [] { return MeshBuilder::Sphere(); }, 4.0f / 3.0f * kPi * 0.125f,
                    glm::vec3(-0.5f), glm::vec3(0.5f), 0.03f},
        ClosedShape{"cylinder", [] { return MeshBuilder::Cylinder(); }, kPi * 0.25f * 2.0f,
                    glm::vec3(-0.5f, -1.0f, -0.5f), glm::vec3(0.5f, 1.0f, 0.5f), 0.02f},
        ClosedShape{"capsule", [] { return MeshBuilder::Capsule(); },
                    kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f, glm::vec3(-0.5f, -1.0f, -0.5f),
                    glm::vec3(0.5f, 1.0f, 0.5f), 0.03f},
        ClosedShape{"torus", [] { return MeshBuilder::Torus(0.5f, 0.15f); },
                    2.0f * kPi* kPi * 0.5f * 0.15f * 0.15f, glm::vec3(-0.65f, -0.15f, -0.65f),
                    glm::vec3(0.65f, 0.15f, 0.65f), 0.03f},
        // A 90-degree arc centred on +Z spans x in [-outer sin 45, +outer sin 45], z from inner cos 45 to
        // outer.
        ClosedShape{"ring_segment_sharp",
                    [] { return MeshBuilder::RingSegment(Ring(2.0f, 3.0f, 0.5f, 90.0f, 0.0f)); },
                    RingVolume(2.0f, 3.0f, 0.5f, 90.0f), glm::vec3(-3.0f * 0.70711f, -0.25f, 2.0f * 0.70711f),
                    glm::vec3(3.0f * 0.70711f, 0.25f, 3.0f), 0.005f},
        // The bevel removes two small triangular prisms along the top rims.
        ClosedShape{"ring_segment_bevelled",
                    [] { return MeshBuilder::RingSegment(Ring(2.0f, 3.0f, 0.5f, 90.0f, 0.1f)); },
                    RingVolume(2.0f, 3.0f, 0.5f, 90.0f, 0.1f),
                    glm::vec3(-3.0f * 0.70711f, -0.25f, 2.0f * 0.70711f),
                    glm::vec3(3.0f * 0.70711f, 0.25f, 3.0f), 0.005f},
        ClosedShape{"ring_full_circle",
                    [] { return MeshBuilder::RingSegment(Ring(1.0f, 1.5f, 0.4f, 360.0f, 0.05f)); },
                    RingVolume(1.0f, 1.5f, 0.4f, 360.0f, 0.05f), glm::vec3(-1.5f, -0.2f, -1.5f),
                    glm::vec3(1.5f, 0.2f, 1.5f), 0.005f},
        // Nonsense dimensions are clamped into a thin but valid brick.
        ClosedShape{"ring_segment_invalid",
                    [] { return MeshBuilder::RingSegment(Ring(-1.0f, -2.0f, -1.0f, -30.0f, 5.0f)); },
                    RingVolume(0.0f, 0.001f, 0.001f, 0.1f, 0.00045f), glm::vec3(0.0f, -0.0005f, 0.0f),
                    glm::vec3(0.0f, 0.0005f, 0.001f), 0.05f}),
    [](const auto& info) { return info.param.name; });

TEST(RingSegmentTest, SpansTheAngleCentredOnForward) {
    // Each span keeps the ends clear of 180 degrees either way, where atan2 jumps and lowest and
    // highest would lose their meaning.
    for (float span : {10.0f, 45.0f, 170.0f}) {
        const MeshData mesh = MeshBuilder::RingSegment(Ring(2.0f, 2.5f, 0.3f, span, 0.05f));
        float lowest = 1e9f, highest = -1e9f;
        for (const MeshVertex& v : mesh.vertices) {
            // Passing x before z measures the angle from +Z, growing towards +X, so a centred
            // 45-degree segment runs from -22.5 to 22.5.
            const float angle = glm::degrees(std::atan2(v.position.x, v.position.z));
            lowest = std::min(lowest, angle);
            highest = std::max(highest, angle);
        }
        EXPECT_NEAR(lowest, -span * 0.5f, 1e-3f) << span;
        EXPECT_NEAR(highest, span * 0.5f, 1e-3f) << span;
    }
}

TEST(QuadTest, FacesMinusZWithOutwardWinding) {
    const MeshData quad = MeshBuilder::Quad();
    ASSERT_EQ(quad.indices.size(), 6u);
    for (std::size_t i = 0; i < quad.indices.size(); i += 3) {
        const glm::vec3 a = quad.vertices[quad.indices[i]].position;
        const glm::vec3 b = quad.vertices[quad.indices[i + 1]].position;
        const glm::vec3 c = quad.vertices[quad.indices[i + 2]].position;
        // The cross product of two sides points out of the face's counter-clockwise side, so a
        // negative z means the quad faces -Z.
        EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
    }
}

}  // namespace
}  // namespace engine
