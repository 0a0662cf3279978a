#pragma once
// The idle economy's data assets: currencies, producers, storages and upgrades. Every rule
// compares them by identity (the same asset object); the save files store them by asset path.

#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace ZarvoGame::IdleSystem::Scriptables {

class IdleItem : public engine::DataAsset {
    RS_OBJECT(IdleItem, engine::DataAsset)
public:
    /// The image the idle user interface shows for the item (a sprite name).
    std::string sprite;
    /// A display title; no rule reads it.
    std::string title;

    ~IdleItem() override = 0;
};

}  // namespace ZarvoGame::IdleSystem::Scriptables
