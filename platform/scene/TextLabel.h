#pragma once
// Text in the world: facing the camera or lying on its object's surface (points on bricks,
// rising money). Drawn by the renderer backend.

#include "platform/base/Color.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnabledSet.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class TextLabel : public Behaviour {
    RS_OBJECT(TextLabel, Behaviour)
public:
    std::string text;
    float size = 0.5f;  // em size in world units
    Color color;
    bool faceCamera = true;
    bool bold = true;
    float outlineWidth = 0.08f;
    Color outlineColor = Color(0, 0, 0, 1);
    bool alwaysOnTop = false;
    glm::vec3 offset{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<TextLabel*>& All();

private:
    friend class EnabledSet<TextLabel>;
    int enabledSetIndex_ = -1;
};

}  // namespace engine
