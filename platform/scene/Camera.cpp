/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * Viewport coordinates run from 0 to 1 across the camera's rectangle, with y up, and the z of a
 * viewport or screen point is its distance along the camera's forward axis. The conversions go
 * through HalfExtentAt rather than the projection matrix, and share its clamped field of view and
 * aspect, so both must change together to keep picking in line with the picture.
 */
#include "platform/scene/Camera.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

RS_DEFINE(Camera, "engine") {
    type.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

namespace {

// Keeps the near plane off the camera's position, where a perspective projection breaks down.
constexpr float kMinNear = 0.001f;

/// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    // Each thread has its own list, so a camera is found only from the thread that enabled it.
    static thread_local std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Drops references whose camera no longer exists.
void Prune() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](const Ref<Camera>& c) { return !c; }),
                  cameras.end());
}

}  // namespace

// Appending keeps the order of enabling, which decides which camera main() returns.
void Camera::OnEnable() {
    Prune();
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& c) { return !c || c == this; }),
                  cameras.end());
}

// With several tagged cameras, the one enabled first wins; depth plays no part.
Camera* Camera::main() {
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        if (camera && camera->isActiveAndEnabled() && camera->GetSceneObject().CompareTag(kMainCameraTag))
            return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> found;
    for (const Ref<Camera>& ref : EnabledCameras())
        if (Camera* camera = ref.Get(); camera && camera->isActiveAndEnabled()) found.push_back(camera);
    return found;
}

void Camera::SetScreenSize(int width, int height) {
    // Keeping both sizes at 1 or more gives pixelRect a real screen to scale to.
    if (width < 1 || height < 1) {
        Log::Warning("Camera: screen size {}x{} refused; keeping {}x{}", width, height, screenWidth_,
                     screenHeight_);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

glm::vec4 Camera::pixelRect() const {
    // The rectangle is kept on the screen, as a viewport must be.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    // Edges are clamped, not the size, so a part off the screen is cut away instead of shifted in.
    // On an 800 pixel wide screen, x -0.25 with width 0.75 gives the edges 0 and 0.5, that is 400
    // pixels from the left. A negative width or height becomes 0.
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// An empty rectangle counts as square, so the projection never divides by zero.
float Camera::aspect() const {
    const glm::vec4 pixels = pixelRect();
    return pixels.z > 0.0f && pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

// The tangent of half the angle is 0 at 0 degrees and runs off to infinity at 180.
float Camera::SafeFieldOfView() const {
    return std::clamp(fieldOfView, 1.0f, 179.0f);
}

// The inverse of the camera's pose: move the camera to the origin, then turn back. A conjugate is
// the inverse only for a unit quaternion, hence the normalize. The transform's scale is left out.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(glm::normalize(t.rotation())));
    return rotation * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(kMinNear, nearClipPlane);
    // Keeps far beyond near, so the depth range is never zero: near 10 with far 5 gives 10.01.
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(SafeFieldOfView()), aspect(), nearPlane, farPlane);
}

// Half the visible width and height at that distance. A 60 degree field of view at distance 10
// gives a half height of about 5.77; an orthographic camera ignores the distance.
glm::vec2 Camera::HalfExtentAt(float distance) const {
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(glm::radians(SafeFieldOfView()) * 0.5f) * distance;
    return {halfHeight * aspect(), halfHeight};
}

// A negative z in the result means the point is behind the camera. In perspective its x and y are
// then mirrored, so check z before using them. At distance 0 the extent is zero and the point maps
// to the centre, 0.5.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 half = HalfExtentAt(view.z);
    // Exactly what the projection does to x and y, without the depth mapping.
    const glm::vec2 ndc(half.x != 0.0f ? view.x / half.x : 0.0f, half.y != 0.0f ? view.y / half.y : 0.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

// Undoes WorldToViewportPoint. In perspective a z of 0 gives the camera's own position, whatever x
// and y are.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 half = HalfExtentAt(viewport.z);
    const glm::vec3 view((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                         viewport.z);
    const Transform& t = GetTransform();
    return t.position() + glm::normalize(t.rotation()) * view;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

// With a rectangle 400 pixels wide starting at 400, screen x 600 gives 0.5. An empty rectangle
// gives 0 instead of dividing by zero. Screen y grows upwards here, so window event positions,
// which grow downwards, need flipping first.
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 pixels = pixelRect();
    return {pixels.z > 0.0f ? (screen.x - pixels.x) / pixels.z : 0.0f,
            pixels.w > 0.0f ? (screen.y - pixels.y) / pixels.w : 0.0f, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // The same near plane as in projectionMatrix, so rays start where drawing starts. As it is
    // above 0, the perspective direction below cannot be zero in length.
    const float nearPlane = std::max(kMinNear, nearClipPlane);
    const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane});
    // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
    // camera's position.
    if (orthographic) return Ray(origin, GetTransform().forward());
    return Ray(origin, origin - GetTransform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
