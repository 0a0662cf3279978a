#pragma once
// The saved form of a storage: how many items it held, of which currency, with which limit.

#include "idle/scriptables/Currency.h"
#include "idle/scriptables/Storage.h"
#include "platform/core/FieldCodec.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Buildings::Storages {

struct StorageData {
    std::int32_t resourceCount = 0;
    engine::Ref<Scriptables::Currency> currency;
    engine::Ref<Scriptables::Storage> storage;

    static void Describe(engine::RecordFields<StorageData>& r) {
        r.Field("resourceCount", &StorageData::resourceCount)
            .Field("currency", &StorageData::currency)
            .Field("storage", &StorageData::storage);
    }
};

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages
