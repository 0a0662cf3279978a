#pragma once
// Save-file values for content types: records described for content, asset references and
// lists of them are written with their content codecs, so a reference to a data asset is
// stored by its asset path and loads back as the same asset object. Include it beside
// platform/storage/SaveFiles.h wherever such values are saved or loaded; without it they do
// not compile (they have no plain JSON form).

#include "platform/content/JsonCodecs.h"
#include "platform/storage/SaveCodec.h"

#include <type_traits>

namespace engine {

template <typename T>
struct IsContentValue : std::false_type {};
template <DescribedRecord T>
struct IsContentValue<T> : std::true_type {};
template <typename T>
struct IsContentValue<Ref<T>> : std::true_type {};
template <typename T>
struct IsContentValue<std::vector<T>> : IsContentValue<T> {};

template <typename T>
requires IsContentValue<T>::value struct SaveCodec<T> {
    static nlohmann::json ToJson(const T& value) { return WriteValue(value); }
    static bool FromJson(const nlohmann::json& json, T& value) {
        LoadContext ctx("save file");
        T loaded{};
        try {
            ReadValue(json, loaded, ctx);
            ctx.ResolveDeferred();  // scene references cannot be saved: they fail here
        } catch (const ContentError&) {
            return false;
        }
        value = std::move(loaded);
        return true;
    }
};

}  // namespace engine
