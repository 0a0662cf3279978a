/*
 * Gives the physics tests a fixture with its own world and short helpers that build boxes and
 * balls and read their state. A test creates objects, sets velocities or materials, calls Steps to
 * advance the simulation and then checks the result. The helpers return raw pointers to objects
 * held by the world, usable until the object is destroyed or the test ends.
 */
#pragma once
// Small physics scenes built in code, stepped one fixed step (0.02 s) per frame.

#include "ContactRecorder.h"
#include "platform/core/Application.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

class PhysicsScene : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    /// Frames of exactly one fixed step each.
    void Steps(int count) { world.Step(count, kStep); }

    // The size is the full edge length, not half of it: a box at x = 2 with size 1 has its near
    // face at 1.5.
    SceneObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     SceneObject* parent = nullptr) {
        SceneObject* o = world.Create(name, parent);
        o->GetTransform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    /// A dynamic sphere without friction or gravity unless asked.
    SceneObject* Ball(const std::string& name, const glm::vec3& position, float radius = 0.25f,
                      bool gravity = false, CollisionDetectionMode mode = CollisionDetectionMode::Discrete) {
        SceneObject* o = world.Create(name);
        o->GetTransform().SetPosition(position);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        Rigidbody* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetCollisionDetectionMode(mode);
        return o;
    }

    // Against a partner left at Average, Minimum and Maximum win, so friction is 0 and bounciness
    // 1 whatever the partner's values are.
    static PhysicMaterial Bouncy() {
        PhysicMaterial m;
        m.friction = 0.0f;
        m.bounciness = 1.0f;
        m.frictionCombine = PhysicMaterialCombine::Minimum;
        m.bounceCombine = PhysicMaterialCombine::Maximum;
        return m;
    }

    // Dereferences without a check, so the object must have a Rigidbody.
    static Rigidbody& BodyOf(SceneObject* o) { return *o->GetComponent<Rigidbody>(); }
    static glm::vec3 PositionOf(SceneObject* o) { return o->GetTransform().position(); }

    TestWorld world;
};

}  // namespace engine::testing
