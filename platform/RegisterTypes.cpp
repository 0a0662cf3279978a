/*
 * Touches the runtime type of each listed engine class once by calling its StaticType and dropping
 * the result, so the calls matter only for their effect on the type registry. The function keeps
 * no state of its own. The calls are grouped by source folder and run alphabetically within each
 * group, the same order as the includes above, so a type's place in the list says nothing about
 * what it derives from or depends on.
 */
#include "platform/RegisterTypes.h"

#include "platform/content/ObjectTemplate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyPresser.h"
#include "platform/input/KeyTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CameraBrain.h"
#include "platform/scene/Joystick.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SplineFollower.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/TextLabel.h"
#include "platform/scene/UniqueId.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventDispatcher.h"

namespace engine {

// A class added to one of these folders needs both its include and a call in this list for this
// function to cover it. AudioClip, AudioMixer and AudioSource live in the same namespace but are
// not among the types touched here, so start-up code cannot count on this call for them.
void RegisterTypes() {
    // content/
    ObjectTemplate::StaticType();
    // core/
    Behaviour::StaticType();
    Component::StaticType();
    DataAsset::StaticType();
    Object::StaticType();
    SceneObject::StaticType();
    Transform::StaticType();
    // input/
    KeyPresser::StaticType();
    KeyTrigger::StaticType();
    // physics/
    BoxCollider::StaticType();
    CapsuleCollider::StaticType();
    Collider::StaticType();
    Rigidbody::StaticType();
    SphereCollider::StaticType();
    // scene/
    Animator::StaticType();
    Camera::StaticType();
    CameraBrain::StaticType();
    Joystick::StaticType();
    MeshRenderer::StaticType();
    ParticleSystem::StaticType();
    SplineFollower::StaticType();
    SplinePath::StaticType();
    TextLabel::StaticType();
    UniqueId::StaticType();
    VirtualCamera::StaticType();
    // ui/
    Button::StaticType();
    Canvas::StaticType();
    Dropdown::StaticType();
    DropdownItem::StaticType();
    Graphic::StaticType();
    Image::StaticType();
    InputField::StaticType();
    RawImage::StaticType();
    RectTransform::StaticType();
    Selectable::StaticType();
    Slider::StaticType();
    Text::StaticType();
    Toggle::StaticType();
    UiEventDispatcher::StaticType();
}

}  // namespace engine
