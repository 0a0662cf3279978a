/*
 * Uploads meshes to the GPU and hands out ids that are one more than their index in meshes_. The
 * constructor claims the fixed ids; each parametric maker searches its own list for an equal key
 * and calls Add only on a miss. No mesh is removed, so an id stays valid as long as the library
 * lives.
 */
#include "platform/render/MeshLibrary.h"

namespace engine {

MeshLibrary::MeshLibrary() {
    // Order fixes the built-in ids of MeshId.
    Add(MeshBuilder::Cube());
    Add(MeshBuilder::Sphere());
    Add(MeshBuilder::Cylinder());
    Add(MeshBuilder::Capsule());
    Add(MeshBuilder::Quad());
    Add(MeshBuilder::Torus());
}

// The size is read after the push, so the first mesh gets id 1 and 0 stays "no mesh".
MeshId MeshLibrary::Add(const MeshData& data) {
    meshes_.push_back(std::make_unique<GlMesh>(data));
    return MeshId{static_cast<std::uint32_t>(meshes_.size())};
}

MeshId MeshLibrary::RingSegment(const RingSegmentShape& shape) {
    for (const auto& [known, id] : ringSegments_)
        if (known == shape) return id;
    const MeshId id = Add(MeshBuilder::RingSegment(shape));
    ringSegments_.emplace_back(shape, id);
    return id;
}

// Radii match only when exactly equal, so a rounding difference makes another mesh.
MeshId MeshLibrary::Torus(float majorRadius, float minorRadius) {
    const std::pair<float, float> key{majorRadius, minorRadius};
    for (const auto& [known, id] : tori_)
        if (known == key) return id;
    const MeshId id = Add(MeshBuilder::Torus(majorRadius, minorRadius));
    tori_.emplace_back(key, id);
    return id;
}

MeshId MeshLibrary::Sphere(int longitudeSegments, int latitudeSegments) {
    const std::pair<int, int> key{longitudeSegments, latitudeSegments};
    for (const auto& [known, id] : spheres_)
        if (known == key) return id;
    const MeshId id = Add(MeshBuilder::Sphere(longitudeSegments, latitudeSegments));
    spheres_.emplace_back(key, id);
    return id;
}

const GlMesh* MeshLibrary::Get(MeshId id) const {
    if (!id.Valid() || id.value > meshes_.size()) return nullptr;
    return meshes_[id.value - 1].get();
}

}  // namespace engine
