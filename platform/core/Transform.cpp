/*
 * Keeps a transform's local pose and works out the world pose on demand. A setter writes the local
 * value and calls MarkMoved(), which takes the next number from a shared counter; nothing is
 * pushed down to children. A getter asks StampAt() for the newest number on the parent chain and
 * rebuilds its cached value only if that differs from the number it was built at. World setters
 * convert into the parent's space first. The hierarchy functions move objects through SceneObject
 * and Scene, which own them.
 */
#include "platform/core/Transform.h"

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& Transform::StaticType() {
    static const TypeInfo& info =
        TypeRegistry::DeclareRoot("engine.Transform", "Transform", &Component::StaticType());
    return info;
}
const TypeInfo& Transform::GetType() const {
    return StaticType();
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Quaternion products act from the right. ToEuler() takes apart this very order, so the two
    // have to change together.
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; for R = Ry * Rx * Rz, row 1 column 2 is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down (asin of 0.9999 is about 89.2), y and z turn
    // about nearly the same axis and only their combination is known. y then takes all of it: (90,
    // 30, 10) comes back as (90, 20, 0), the same rotation.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // -30 becomes 330. The test after it catches a tiny negative angle that the addition
        // rounds to 360.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

void Transform::MarkMoved() {
    // The new number is higher than all before it, so caches here and in every descendant go stale
    // without being visited. A change of parent needs it too, which is why AddChild() and
    // InsertRoot() call this.
    ownStamp_ = ++lastStamp_;
    hasChanged = true;
}

std::uint64_t Transform::changeStamp() const {
    return StampAt(lastStamp_);
}

std::uint64_t Transform::StampAt(std::uint64_t now) const {
    // As long as nothing moves anywhere, `now` stays the same and the walk up the parents is done
    // once. With an own stamp of 5 and a parent's of 9 the answer is 9.
    if (stampCheckedAt_ != now) {
        // Stamps only grow, so the newest on the chain is the last move of this or an ancestor.
        const SceneObject* parentObject = GetSceneObject().parent_;
        stamp_ = parentObject ? std::max(ownStamp_, parentObject->transform_->StampAt(now)) : ownStamp_;
        stampCheckedAt_ = now;
    }
    return stamp_;
}

const glm::mat4& Transform::WorldMatrixAt(std::uint64_t now) const {
    const std::uint64_t stamp = StampAt(now);
    if (stamp != matrixStamp_) {
        // The local matrix changes only with this transform's own moves, far less often than
        // the world one (a turning ring moves every brick under it).
        if (localMatrixStamp_ != ownStamp_) {
            // Scale acts first, then rotation, then translation.
            localMatrix_ = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(glm::mat4(1.0f), localScale_);
            localMatrixStamp_ = ownStamp_;
        }
        const SceneObject* parentObject = GetSceneObject().parent_;
        localToWorld_ =
            parentObject ? parentObject->transform_->WorldMatrixAt(now) * localMatrix_ : localMatrix_;
        matrixStamp_ = stamp;
    }
    return localToWorld_;
}

const glm::mat4& Transform::WorldInverseAt(std::uint64_t now) const {
    const std::uint64_t stamp = StampAt(now);
    if (stamp != inverseStamp_) {
        // Placing a child in world space needs it: every ball's write-back after a physics step.
        worldToLocal_ = glm::inverse(WorldMatrixAt(now));
        inverseStamp_ = stamp;
    }
    return worldToLocal_;
}

const glm::quat& Transform::WorldRotationAt(std::uint64_t now) const {
    const std::uint64_t stamp = StampAt(now);
    if (stamp != rotationStamp_) {
        const SceneObject* parentObject = GetSceneObject().parent_;
        worldRotation_ =
            parentObject ? parentObject->transform_->WorldRotationAt(now) * localRotation_ : localRotation_;
        rotationStamp_ = stamp;
    }
    return worldRotation_;
}

const glm::vec3& Transform::WorldScaleAt(std::uint64_t now) const {
    const std::uint64_t stamp = StampAt(now);
    if (stamp != scaleStamp_) {
        const SceneObject* parentObject = GetSceneObject().parent_;
        lossyScale_ = parentObject ? parentObject->transform_->WorldScaleAt(now) * localScale_ : localScale_;
        scaleStamp_ = stamp;
    }
    return lossyScale_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkMoved();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Keeps the quaternion at unit length when many small turns are multiplied onto it.
    localRotation_ = glm::normalize(q);
    MarkMoved();
}
glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkMoved();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    return WorldMatrixAt(lastStamp_);
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* par = parent();
    // Under an unrotated parent at x 10 with scale 2, world x 14 is stored as local x 2.
    SetLocalPosition(par ? glm::vec3(par->WorldInverseAt(lastStamp_) * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const {
    return WorldRotationAt(lastStamp_);
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = parent();
    // Takes the parent's turn off first: world 90 degrees about y under a parent turned 30 leaves
    // 60 locally.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return WorldScaleAt(lastStamp_);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetRotation(q);
    SetPosition(p);
}

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldInverseAt(lastStamp_) * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // w is 0, so the translation drops out while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = FromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned: at (1, 0, 0) around the origin, 90 degrees about y
    // leads to (0, 0, -1). The next line turns the object itself by as much, so it keeps the same
    // side to the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Transform* Transform::parent() const {
    SceneObject* p = GetSceneObject().parent_;
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = GetSceneObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before detaching, since the world pose and the active state depend on the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy_;

    std::unique_ptr<SceneObject> owned = self.DetachFromParent();
    if (newParent) {
        newParent->GetSceneObject().AddChild(std::move(owned));
    } else {
        Scene* scene = self.scene();
        scene->InsertRoot(std::move(owned));
    }
    if (worldPositionStays) {
        // These convert against the new parent, so they have to come after the insertion. When the
        // block is skipped, the local values stay and the world pose follows the new parent.
        SetRotation(worldRot);
        SetPosition(worldPos);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives 3. A parent axis of 0 cannot be divided
        // by, so the world value is used as it is.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    MarkMoved();
    const bool nowActive =
        self.IsLive() && self.activeSelf_ && (!newParent || newParent->GetSceneObject().activeInHierarchy_);
    // Only a real change makes a call: a move between two active parents wakes nothing again.
    if (wasActive != nowActive && Application::HasCurrent()) {
        if (nowActive)
            Application::Current().Calls().Activate(self);
        else
            Application::Current().Calls().Deactivate(self);
    }
}

int Transform::childCount() const {
    return static_cast<int>(GetSceneObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = GetSceneObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& child : GetSceneObject().children_) {
        if (child->Name() != head) continue;
        if (slash == std::string::npos) return &child->GetTransform();
        // For "a/b", a first child "a" without a "b" does not end the search: a later sibling of
        // the same name is tried.
        if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at the transform itself, which therefore counts as its own child; SetParent() relies
    // on that to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const SceneObject& self = GetSceneObject();
    if (self.parent_) {
        const auto& list = self.parent_->children_;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &self) return static_cast<int>(i);
    } else if (Scene* scene = self.scene()) {
        const auto roots = scene->GetRootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &self) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& self = GetSceneObject();
    auto& list = self.parent_ ? self.parent_->children_ : self.scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &self; });
    if (it == list.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    // The list is one shorter by now: of three siblings, index 5 is clamped to 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

// Each SetParent() takes the child out of the list, so child 0 is a new one every round and the
// loop ends when none is left.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace engine
