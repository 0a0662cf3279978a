#pragma once
// A camera: how the world maps to the screen. Perspective (vertical field of view) or
// orthographic (half height), near and far planes, a viewport rectangle in normalised screen
// coordinates and a clear colour. Left-handed view space, +Z in front of the camera; the scale
// of the camera's transform is ignored.
//
// Coordinates: viewport points are 0..1 across the camera's rectangle, screen points are
// pixels with the origin at the bottom-left; in both, z is the distance in front of the camera
// along its forward axis (world units). The screen size is set by the window backend (or a
// headless run) with SetScreenSize; it starts at 540 × 960.

#include "platform/base/Color.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class Camera : public Behaviour {
    RS_OBJECT(Camera, Behaviour)
public:
    /// The tag that makes a camera the main one.
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    /// Vertical field of view of a perspective camera, degrees (clamped to 1..179 when used).
    float fieldOfView = 60.0f;
    /// Half the view height of an orthographic camera, world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Viewport rectangle on the screen, normalised: x, y (bottom-left corner), width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    /// Cameras draw in ascending depth.
    float depth = 0.0f;

    /// The first enabled camera (in enable order) whose object is tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera, in enable order.
    static std::vector<Camera*> allCameras();

    /// The screen in pixels; sizes below 1 are refused (logged) and the old size kept.
    static void SetScreenSize(int width, int height);
    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }

    /// The viewport rectangle in pixels: x, y, width, height.
    glm::vec4 pixelRect() const;
    /// Width over height of the viewport rectangle in pixels (1 for an empty one).
    float aspect() const;

    /// World to camera space (left-handed, +Z forward).
    glm::mat4 viewMatrix() const;
    /// Camera space to clip space (OpenGL depth range -1..1).
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// `viewport.z` is the distance in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    /// The ray from the near plane through a viewport point (z is ignored).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    /// The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half width and half height of the view at `distance` in front of the camera.
    glm::vec2 HalfExtentAt(float distance) const;
    float SafeFieldOfView() const;

    static inline thread_local int screenWidth_ = 540;
    static inline thread_local int screenHeight_ = 960;
};

}  // namespace engine
