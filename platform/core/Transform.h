#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// Left-handed, Y up, +Z forward; Euler angles in degrees applied Z, then X, then Y.

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    // Local pose.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    void SetForward(const glm::vec3& direction);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const;
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Finds a child by name; "a/b" walks down the path.
    Transform* Find(const std::string& path) const;
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }
    void DetachChildren();

    /// Bumped whenever this transform or an ancestor moves; lets systems skip what did not move.
    std::uint64_t changeStamp() const;
    /// Bumped only when this transform's own pose or its parent is set; an ancestor's move
    /// leaves it, and so what this transform is relative to its parent, as it was.
    std::uint64_t ownChangeStamp() const { return ownStamp_; }
    /// Set when this transform's own pose or parent is set (a move of an ancestor shows in
    /// changeStamp() only).
    bool hasChanged = false;

    /// Euler (degrees, Z then X then Y) to rotation and back.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class SceneObject;
    friend class Scene;
    /// Marks this transform, and so everything under it, as moved. Only this transform is
    /// stamped: a descendant's stamp is the newest one on its chain of ancestors, so a turning
    /// ring does not visit its bricks, and caches are checked against that stamp when read.
    void MarkMoved();
    // `now` is the thread's last stamp: while it has not changed nothing has moved, so a stamp
    // found at that time is still good and a read walks up the chain only once per move.
    std::uint64_t StampAt(std::uint64_t now) const;
    const glm::mat4& WorldMatrixAt(std::uint64_t now) const;
    const glm::mat4& WorldInverseAt(std::uint64_t now) const;
    const glm::quat& WorldRotationAt(std::uint64_t now) const;
    const glm::vec3& WorldScaleAt(std::uint64_t now) const;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t ownStamp_ = 0;
    // No stamp is ever this, so the first read computes.
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    mutable std::uint64_t stamp_ = 0;
    mutable std::uint64_t stampCheckedAt_ = kNever;
    mutable glm::mat4 localMatrix_{1.0f};
    mutable std::uint64_t localMatrixStamp_ = kNever;  // the own stamp localMatrix_ was made at
    mutable glm::mat4 localToWorld_{1.0f};
    mutable std::uint64_t matrixStamp_ = kNever;
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable std::uint64_t inverseStamp_ = kNever;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t rotationStamp_ = kNever;
    mutable glm::vec3 lossyScale_{1.0f};
    mutable std::uint64_t scaleStamp_ = kNever;
    static inline thread_local std::uint64_t lastStamp_ = 0;
};

}  // namespace engine
