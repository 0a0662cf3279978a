#pragma once
// A shared object loaded from content (settings, event channels, templates). Nobody owns it
// but the asset database; it lives for the application run.

#include "platform/core/Object.h"

#include <string>

namespace engine {

class DataAsset : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    /// Path under the content folder without extension, e.g. "Resources/GameSettings".
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }
    /// Called once after its fields were read from content.
    virtual void OnLoaded() {}

protected:
    void DestroyNow() override;

private:
    std::string assetPath_;
};

}  // namespace engine
