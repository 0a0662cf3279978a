#pragma once
// Every frame, fills a user-interface image (a bar or a ring) by where a shared value sits
// between a minimum and a maximum.

#include "framework/variables/FloatReference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace ZarvoGame::UIElements {

class ImageFillSetter : public engine::Behaviour {
    RS_OBJECT(ImageFillSetter, engine::Behaviour)
public:
    VariablesReferences::FloatReference variable;
    VariablesReferences::FloatReference min;
    VariablesReferences::FloatReference max;
    engine::Ref<engine::Image> image;

    void Update() override;
};

}  // namespace ZarvoGame::UIElements
