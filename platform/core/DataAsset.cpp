#include "platform/core/DataAsset.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo& info =
        TypeRegistry::DeclareRoot("engine.DataAsset", "DataAsset", &Object::StaticType());
    return info;
}
const TypeInfo& DataAsset::GetType() const {
    return StaticType();
}

// Assets belong to the asset database, which frees them when it is cleared; destroying one
// only forgets its identity so references read empty.
void DataAsset::DestroyNow() {}

}  // namespace engine
