#pragma once
// The loadable resources: assets under the content folder's "Resources" folder, by name.

#include "platform/content/AssetDatabase.h"

#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    /// Resources::Load<GameSettings>("GameSettings") reads Resources/GameSettings.json.
    template <typename T>
    static T* Load(const std::string& name) {
        return dynamic_cast<T*>(AssetDatabase::Load("Resources/" + name));
    }
    /// Every asset of type T in Resources/<folder>, ordered by file name.
    template <typename T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> typed;
        for (DataAsset* asset : AssetDatabase::LoadAll("Resources/" + folder))
            if (auto* t = dynamic_cast<T*>(asset)) typed.push_back(t);
        return typed;
    }
};

}  // namespace engine
