/*
 * Generates the vertices and indices of basic shapes, centred on the origin. Each builder feeds
 * positions, outward normals and texture coordinates to a MeshWriter, connects them by index, and
 * moves the finished mesh out with Take. The round shapes are vertex grids in which the first
 * column is repeated at the end, so the texture coordinate can run from 0 to 1 without wrapping
 * back. Builders may list corners in either direction, because the writer settles the winding from
 * the normals and drops collapsed triangles.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Starts from the first vertex, since starting from zero would stretch the box to the origin for a
// mesh that lies away from it. An empty mesh gives zero for both bounds.
glm::vec3 MeshData::BoundsMin() const {
    glm::vec3 low(0.0f);
    if (vertices.empty()) return low;
    low = vertices.front().position;
    for (const auto& v : vertices) low = glm::min(low, v.position);
    return low;
}

glm::vec3 MeshData::BoundsMax() const {
    glm::vec3 high(0.0f);
    if (vertices.empty()) return high;
    high = vertices.front().position;
    for (const auto& v : vertices) high = glm::max(high, v.position);
    return high;
}

namespace {

// Small writer that keeps every triangle wound to agree with its vertex normals, so the
// shapes below only have to get positions and normals right.
class MeshWriter {
public:
    // Returns the index of the new vertex. The normal may have any length except zero, which
    // cannot be normalized.
    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        data_.vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(data_.vertices.size() - 1);
    }

    // The vertices must already exist, with their final normals, because both the degenerate test
    // and the winding are worked out from them here.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& va = data_.vertices[a];
        const auto& vb = data_.vertices[b];
        const auto& vc = data_.vertices[c];
        const glm::vec3 ab = vb.position - va.position, ac = vc.position - va.position;
        const glm::vec3 face = glm::cross(ab, ac);
        // Degenerate (poles of a sphere, the axis of a wedge); relative, so tiny shapes survive.
        if (glm::dot(face, face) <= 1e-10f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
        const glm::vec3 normals = va.normal + vb.normal + vc.normal;
        // A face vector pointing against the summed normals means the corners run the wrong way
        // round, and swapping two of them reverses it. In MeshBuilder::Quad the first triangle's
        // face vector is (0, 0, 1) against normals of (0, 0, -1), so it is flipped.
        if (glm::dot(face, normals) < 0.0f) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }

    // Corners go around the perimeter; the split runs along a-c. Each half is tested on its own,
    // so a quad with one collapsed side still yields one triangle.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Connects a (rows+1) x (columns+1) vertex grid laid out row by row from `first`.
    void Grid(std::uint32_t first, int rows, int columns) {
        // Each row holds one more vertex than it has cells. With 4 columns the stride is 5, so the
        // cell at row 1, column 2 starts at first + 7 and joins vertices 7, 8, 13 and 12.
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t i =
                    first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
        }
    }

    std::uint32_t NextIndex() const { return static_cast<std::uint32_t>(data_.vertices.size()); }
    // Empties the writer, so it is the last call on it.
    MeshData Take() { return std::move(data_); }

private:
    MeshData data_;
};

constexpr float kPi = glm::pi<float>();

// A flat disc cap at height y facing `normalY` (+1 up, -1 down).
void AddDisc(MeshWriter& w, float radius, float y, float normalY, int segments) {
    const glm::vec3 normal(0.0f, normalY, 0.0f);
    const std::uint32_t centre = w.Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const std::uint32_t first = w.NextIndex();
    // The rim's last vertex repeats the first position, which lets the fan below use first + s + 1
    // without wrapping the index.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        w.Vertex({radius * std::sin(a), y, radius * std::cos(a)}, normal,
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) w.Triangle(centre, first + s, first + s + 1);
}

}  // namespace

MeshData MeshBuilder::Cube() {
    MeshWriter w;
    static const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                                     glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                                     glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
    // Faces do not share vertices, because each corner needs a different normal per face: 6 faces
    // give 24 vertices and 12 triangles.
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // u is chosen perpendicular to n, so the cross product is already a unit vector along the
        // other face axis.
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const std::uint32_t a = w.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const std::uint32_t b = w.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const std::uint32_t d = w.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const std::uint32_t e = w.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        w.Quad(a, b, d, e);
    }
    return w.Take();
}

MeshData MeshBuilder::Quad() {
    MeshWriter w;
    // The quad faces -Z, so it shows its front to a viewer on the negative side.
    const glm::vec3 n(0, 0, -1);
    const std::uint32_t a = w.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t b = w.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const std::uint32_t c = w.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t d = w.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    w.Quad(a, b, c, d);
    return w.Take();
}

// Walks from the north pole (polar 0) to the south pole. Each pole is a full row of vertices at
// practically one point, so one triangle of every cell touching a pole collapses and is dropped:
// 16 x 8 segments give 17 * 9 = 153 vertices and 256 - 32 = 224 triangles.
MeshData MeshBuilder::Sphere(int longitudeSegments, int latitudeSegments) {
    // Below these counts the rings would enclose no volume.
    longitudeSegments = std::max(3, longitudeSegments);
    latitudeSegments = std::max(2, latitudeSegments);
    MeshWriter w;
    const std::uint32_t first = w.NextIndex();
    for (int lat = 0; lat <= latitudeSegments; ++lat) {
        const float v = static_cast<float>(lat) / static_cast<float>(latitudeSegments);
        const float polar = v * kPi;
        for (int lon = 0; lon <= longitudeSegments; ++lon) {
            const float u = static_cast<float>(lon) / static_cast<float>(longitudeSegments);
            const float azimuth = u * 2.0f * kPi;
            const glm::vec3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                              std::sin(polar) * std::cos(azimuth));
            // On a unit-diameter sphere the position is half the normal.
            w.Vertex(n * 0.5f, n, {u, 1.0f - v});
        }
    }
    w.Grid(first, latitudeSegments, longitudeSegments);
    return w.Take();
}

// Radius 0.5 and y from -1 to 1, so the height is 2. The discs add their own rim vertices, because
// the side normals point outwards and the cap normals point along y; sharing them would shade the
// edge round.
MeshData MeshBuilder::Cylinder(int segments) {
    segments = std::max(3, segments);
    MeshWriter w;
    const std::uint32_t first = w.NextIndex();
    for (int row = 0; row <= 1; ++row) {
        const float y = row == 0 ? -1.0f : 1.0f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * 2.0f * kPi;
            const glm::vec3 n(std::sin(a), 0.0f, std::cos(a));
            w.Vertex(glm::vec3(n.x * 0.5f, y, n.z * 0.5f), n, {u, static_cast<float>(row)});
        }
    }
    w.Grid(first, 1, segments);
    AddDisc(w, 0.5f, 1.0f, 1.0f, segments);
    AddDisc(w, 0.5f, -1.0f, -1.0f, segments);
    return w.Take();
}

// Radius 0.5 and total height 2, the same extent as the cylinder.
MeshData MeshBuilder::Capsule(int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    MeshWriter w;
    const float radius = 0.5f;
    const float halfCylinder = 0.5f;
    // One latitude grid: the top cap's rings, the equator duplicated at both cylinder ends,
    // then the bottom cap's rings; the straight part is the band between the two equators.
    std::vector<std::pair<float, float>> rows;  // (polar angle, y offset of the hemisphere centre)
    for (int r = 0; r <= capRings; ++r)
        rows.emplace_back(0.5f * kPi * static_cast<float>(r) / capRings, halfCylinder);
    for (int r = 0; r <= capRings; ++r)
        rows.emplace_back(0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / capRings, -halfCylinder);
    // With capRings 4 there are 10 rows and 9 bands. Rows 4 and 5 both have a polar angle of 90
    // degrees, at y 0.5 and -0.5, so the band between them is the straight wall.
    const std::uint32_t first = w.NextIndex();
    const float totalHeight = 2.0f * (radius + halfCylinder);
    for (const auto& [polar, centreY] : rows) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * 2.0f * kPi;
            const glm::vec3 n(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
            const glm::vec3 p = n * radius + glm::vec3(0.0f, centreY, 0.0f);
            // The texture's v follows height rather than angle: the upper equator at y 0.5 gets
            // (0.5 + 1) / 2 = 0.75.
            w.Vertex(p, n, {u, (p.y + totalHeight * 0.5f) / totalHeight});
        }
    }
    w.Grid(first, static_cast<int>(rows.size()) - 1, segments);
    return w.Take();
}

MeshData MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(3, majorSegments);
    minorSegments = std::max(3, minorSegments);
    // The major radius is fixed first, as it is the upper limit of the next clamp and must not
    // fall below 1e-4. Keeping the tube no thicker than the major radius stops it from crossing
    // the axis.
    majorRadius = std::max(majorRadius, 1e-3f);
    minorRadius = std::clamp(minorRadius, 1e-4f, majorRadius);
    MeshWriter w;
    const std::uint32_t first = w.NextIndex();
    for (int i = 0; i <= majorSegments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(majorSegments);
        const float a = u * 2.0f * kPi;
        const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
        for (int j = 0; j <= minorSegments; ++j) {
            const float v = static_cast<float>(j) / static_cast<float>(minorSegments);
            const float b = v * 2.0f * kPi;
            // Angle b turns from the outward direction towards +Y, so b = 0 is the outer rim and b
            // = pi the inner one.
            const glm::vec3 n = radial * std::cos(b) + glm::vec3(0.0f, std::sin(b), 0.0f);
            w.Vertex(radial * majorRadius + n * minorRadius, n, {u, v});
        }
    }
    w.Grid(first, majorSegments, minorSegments);
    return w.Take();
}

// Sweeps a cross-section around the Y axis, centred on +Z, and closes the two ends unless the ring
// is full. Out-of-range input is clamped on a copy. An inner radius of 0 makes a wedge, whose
// inner wall lies on the axis and is dropped as degenerate.
MeshData MeshBuilder::RingSegment(const RingSegmentShape& requested) {
    RingSegmentShape s = requested;
    s.innerRadius = std::max(0.0f, s.innerRadius);
    s.outerRadius = std::max(s.innerRadius + 1e-3f, s.outerRadius);
    s.height = std::max(1e-3f, s.height);
    s.spanDegrees = std::clamp(s.spanDegrees, 0.1f, 360.0f);
    const float width = s.outerRadius - s.innerRadius;
    // Two bevels at 45% of the width leave a tenth of it flat on top, and the height limit leaves
    // a tenth of the wall. Width 1 and height 0.2 allow at most min(0.45, 0.18) = 0.18.
    s.bevel = std::clamp(s.bevel, 0.0f, std::min(width * 0.45f, s.height * 0.9f));
    const bool closed = s.spanDegrees >= 360.0f;

    // Cross-section in (radius, y), walked around the outside; each edge carries the normals
    // at its two ends so the bevel band shades round while the walls stay flat.
    const float top = s.height * 0.5f, bottom = -s.height * 0.5f, b = s.bevel;
    std::vector<glm::vec2> profile;
    if (b > 0.0f) {
        profile = {{s.innerRadius, bottom},  {s.outerRadius, bottom},  {s.outerRadius, top - b},
                   {s.outerRadius - b, top}, {s.innerRadius + b, top}, {s.innerRadius, top - b}};
    } else {
        profile = {
            {s.innerRadius, bottom}, {s.outerRadius, bottom}, {s.outerRadius, top}, {s.innerRadius, top}};
    }
    const std::size_t count = profile.size();
    auto edgeNormal = [&](std::size_t i) {
        const glm::vec2 d = profile[(i + 1) % count] - profile[i];
        // The bottom edge runs along +radius, d = (w, 0), and gives (0, -w), pointing down as it
        // should.
        return glm::normalize(glm::vec2(d.y, -d.x));  // Counter-clockwise profile: outward is to the right.
    };
    const bool isBevel = b > 0.0f;

    const float span = glm::radians(s.spanDegrees);
    // One step per 4 degrees or less: 90 degrees takes 23 steps, a full ring 90.
    const int steps = std::max(1, static_cast<int>(std::ceil(s.spanDegrees / 4.0f)));
    const float start = -span * 0.5f;
    MeshWriter w;
    float perimeter = 0.0f;
    // Texture v advances by edge length, so it is not stretched on short edges. A 1 x 1 profile
    // without bevel has perimeter 4, and its bottom edge covers v 0 to 0.25.
    for (std::size_t i = 0; i < count; ++i) perimeter += glm::length(profile[(i + 1) % count] - profile[i]);
    float travelled = 0.0f;
    for (std::size_t e = 0; e < count; ++e) {
        const glm::vec2 p0 = profile[e], p1 = profile[(e + 1) % count];
        glm::vec2 n0 = edgeNormal(e), n1 = n0;
        // Bevel edges are 2 (outer) and 4 (inner) in the six-point profile.
        if (isBevel && (e == 2 || e == 4)) {
            // The outer bevel blends from the wall normal (1, 0) to the top normal (0, 1), the
            // inner one from (0, 1) to (-1, 0). The neighbouring edges must therefore stay the
            // flat ones if the profile's point order changes.
            n0 = edgeNormal(e - 1);
            n1 = edgeNormal(e + 1);
        }
        const float v0 = travelled / perimeter;
        travelled += glm::length(p1 - p0);
        const float v1 = travelled / perimeter;
        // Each edge gets its own strip of vertex pairs, so normals are not shared across edges and
        // the creases stay sharp. Step k owns first + 2k at p0 and first + 2k + 1 at p1.
        const std::uint32_t first = w.NextIndex();
        for (int k = 0; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const float a = start + u * span;
            const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
            w.Vertex(radial * p0.x + glm::vec3(0, p0.y, 0), radial * n0.x + glm::vec3(0, n0.y, 0), {u, v0});
            w.Vertex(radial * p1.x + glm::vec3(0, p1.y, 0), radial * n1.x + glm::vec3(0, n1.y, 0), {u, v1});
        }
        for (int k = 0; k < steps; ++k) {
            const std::uint32_t i = first + static_cast<std::uint32_t>(2 * k);
            w.Quad(i, i + 2, i + 3, i + 1);
        }
    }
    if (!closed) {
        for (int end = 0; end < 2; ++end) {
            const float a = end == 0 ? start : start + span;
            const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
            // Points towards increasing angle, so the start cap faces against it and the end cap
            // along it.
            const glm::vec3 tangent(std::cos(a), 0.0f, -std::sin(a));
            const glm::vec3 n = end == 0 ? -tangent : tangent;
            const std::uint32_t first = w.NextIndex();
            for (const glm::vec2& p : profile) {
                w.Vertex(radial * p.x + glm::vec3(0, p.y, 0), n,
                         {(p.x - s.innerRadius) / width, (p.y - bottom) / s.height});
            }
            // A fan from point 0 covers the cap because the profile is convex: 4 points give 2
            // triangles, 6 give 4.
            for (std::size_t i = 1; i + 1 < count; ++i)
                w.Triangle(first, first + static_cast<std::uint32_t>(i),
                           first + static_cast<std::uint32_t>(i + 1));
        }
    }
    return w.Take();
}

}  // namespace engine
