#pragma once
// The JSON side of the field codecs, for code that reads or writes values in the content form
// (loaders, save-file values, codec implementations).

#include "platform/content/LoadContext.h"
#include "platform/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

/// Names the JSON type for error messages.
inline std::string JsonKind(const json& j) {
    return j.type_name();
}

/// Reads one value of a field type, as a field of that type is read.
template <typename T>
void ReadValue(const json& j, T& value, LoadContext& ctx) {
    FieldCodec<T>::Get().Read(j, &value, ctx);
}

/// The content form of one value of a field type.
template <typename T>
json WriteValue(const T& value) {
    return FieldCodec<T>::Get().Write(&value);
}

}  // namespace engine
