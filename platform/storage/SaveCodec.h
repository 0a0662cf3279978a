#pragma once
// How a type becomes a save-file value and back. The primary template uses nlohmann's
// to_json / from_json found by ADL, so any record with those functions (or
// NLOHMANN_DEFINE_TYPE_*) saves as is. Engine types whose JSON form needs more than their
// fields (asset references, handles) specialize SaveCodec:
//
//     template <> struct engine::SaveCodec<MyAssetRef> {
//         static nlohmann::json ToJson(const MyAssetRef& value);
//         static bool FromJson(const nlohmann::json& json, MyAssetRef& value);
//     };
//
// FromJson returns false for a value of the wrong shape; it must not throw.

#include <nlohmann/json.hpp>

namespace engine {

template <typename T>
struct SaveCodec {
    static nlohmann::json ToJson(const T& value) { return nlohmann::json(value); }

    static bool FromJson(const nlohmann::json& json, T& value) {
        try {
            json.get_to(value);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
};

}  // namespace engine
