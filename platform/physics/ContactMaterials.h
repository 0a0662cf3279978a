#pragma once
// The surface and layer rules of a contact between two colliders.

namespace engine {

class Collider;

class ContactMaterials {
public:
    static bool LayersCollide(const Collider& a, const Collider& b);
    static float Friction(const Collider& a, const Collider& b);
    static float Bounciness(const Collider& a, const Collider& b);
};

}  // namespace engine
