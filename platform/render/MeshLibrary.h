#pragma once
// The meshes on the GPU, by id: the built-in primitives (fixed ids, see MeshId), parametric
// shapes made once per distinct size, and meshes the game adds. Needs a current GL context.

#include "platform/render/GlMesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshId.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class MeshLibrary {
public:
    MeshLibrary();

    /// Uploads a mesh and returns its id.
    MeshId Add(const MeshData& data);
    /// The arc brick of this shape, made on first request.
    MeshId RingSegment(const RingSegmentShape& shape);
    /// A torus of these radii (the built-in MeshId::Torus() is 0.5 / 0.15), made on first request.
    MeshId Torus(float majorRadius, float minorRadius);

    /// A sphere of radius 0.5 with its own tessellation (fewer segments for small, numerous
    /// objects such as balls), made on first request.
    MeshId Sphere(int longitudeSegments, int latitudeSegments);

    /// The mesh of a valid id, else null.
    const GlMesh* Get(MeshId id) const;
    std::size_t Count() const { return meshes_.size(); }

private:
    std::vector<std::unique_ptr<GlMesh>> meshes_;  // Index = id - 1.
    std::vector<std::pair<RingSegmentShape, MeshId>> ringSegments_;
    std::vector<std::pair<std::pair<float, float>, MeshId>> tori_;
    std::vector<std::pair<std::pair<int, int>, MeshId>> spheres_;
};

}  // namespace engine
