#pragma once
// Base of the settings data assets: T::Current() loads the asset named like the type from the
// loadable resources (the asset database returns the same object every time).

#include "platform/content/Resources.h"
#include "platform/core/DataAsset.h"

namespace ZarvoGame::Settings {

template <typename T>
class BaseSettings : public engine::DataAsset {
public:
    /// Null when the resources hold no such asset; the asset is a required part of the content.
    static T* Current() { return engine::Resources::Load<T>(T::StaticType().shortName()); }
};

}  // namespace ZarvoGame::Settings
