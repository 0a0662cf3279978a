#pragma once
// Bullet's broadphase of two bounding-volume trees, with kinematic solids kept in the tree of
// resting objects.
//
// Bullet keeps whatever moved lately in its tree of moving objects and, every step, pairs that
// tree with itself and with the resting tree. A kinematic solid (a turning ring and the bodies
// riding on it) moves every step, but it pairs only with dynamic bodies and with triggers, never
// with another kinematic solid or a static object: in the moving tree such solids made most of
// the overlaps the pass looked at, all of them for nothing. Here they stay in the resting tree,
// updated in place, and dynamic bodies and triggers never go to rest there (Bullet moves an
// object there once it stops moving), so every pair that can interact still meets in the pass
// of the moving tree against the resting one. Private to the physics world.

#include <memory>

class btBroadphaseInterface;

namespace engine {

std::unique_ptr<btBroadphaseInterface> MakePhysicsBroadphase();

}  // namespace engine
