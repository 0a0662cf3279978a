#pragma once
// Procedural meshes for the primitives the game draws. Left-handed, Y up, +Z forward.
// Every closed shape is watertight; normals point outwards.

#include "platform/render/MeshData.h"

namespace engine {

/// An arc-shaped brick of a ring around the Y axis, centred on +Z.
struct RingSegmentShape {
    float innerRadius = 1.0f;
    float outerRadius = 1.5f;
    float height = 0.5f;        ///< Along Y, centred on y = 0.
    float spanDegrees = 30.0f;  ///< Spans [-span/2, +span/2] from +Z towards +X; 360 makes a closed ring.
    float bevel = 0.0f;         ///< Width of the rounded edge band on the top face rims; 0 for sharp edges.

    bool operator==(const RingSegmentShape&) const = default;
};

class MeshBuilder {
public:
    /// Axis-aligned cube of side 1.
    static MeshData Cube();
    /// 1x1 quad in the XY plane, facing -Z (towards a camera looking along +Z).
    static MeshData Quad();
    /// Sphere of radius 0.5.
    static MeshData Sphere(int longitudeSegments = 32, int latitudeSegments = 16);
    /// Cylinder of radius 0.5 and height 2 along Y, with caps (like the capsule's height).
    static MeshData Cylinder(int segments = 32);
    /// Capsule of radius 0.5 and total height 2 along Y.
    static MeshData Capsule(int segments = 32, int capRings = 8);
    /// Torus lying in the XZ plane.
    static MeshData Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 48,
                          int minorSegments = 16);
    /// Arc brick; invalid dimensions are clamped to a thin valid shape.
    static MeshData RingSegment(const RingSegmentShape& shape);
};

}  // namespace engine
