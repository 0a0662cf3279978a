#include "runner/ImageFillSetter.h"

#include "platform/core/TypeBuilder.h"
#include "runner/ValueRange.h"

namespace ZarvoGame::UIElements {

RS_DEFINE(ImageFillSetter, "ZarvoGame.UIElements") {
    type.Field("variable", &ImageFillSetter::variable)
        .Field("min", &ImageFillSetter::min)
        .Field("max", &ImageFillSetter::max)
        .Field("image", &ImageFillSetter::image);
}

void ImageFillSetter::Update() {
    engine::Image* target = image.Get();
    if (!target) return;
    // A NaN value (a broken health figure) reads as empty rather than poisoning the bar.
    const float value = variable.Value();
    target->SetFillAmount(value == value ? NormalisedPosition(value, min.Value(), max.Value()) : 0.0f);
}

}  // namespace ZarvoGame::UIElements
