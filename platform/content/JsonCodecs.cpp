// Every field codec's JSON code, compiled once: the registering files only pick a codec.
#include "platform/content/JsonCodecs.h"

#include "platform/base/Color.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/storage/JsonNumbers.h"

#include <cmath>
#include <cstdio>

namespace engine {

// The default for codecs whose values hold no references: there is nothing to rewrite in a clone.
void ValueCodec::Remap(void*, const RemapContext&) const {}

// The access part finds the field inside the object and the codec interprets what is there. Both
// deal in untyped pointers, so they must have been chosen for the same field type.
json FieldInfo::Write(const Object& object) const {
    return codec->Write(access->Address(object));
}

namespace {

std::string DescribeTarget(const Object* target) {
    if (!target) return "nothing";
    return "\"" + target->Name() + "\"";
}

// `target` must point at a T: the cast is not checked. The codec has no state of its own, so one
// instance serves all fields of the type.
template <typename T>
class ArithmeticValueCodec final : public ValueCodec {
public:
    constexpr ArithmeticValueCodec() : ValueCodec(false) {}
    void Read(const json& j, void* target, LoadContext& ctx) const override {
        T& value = *static_cast<T*>(target);
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) ctx.Fail("expected a boolean, found " + JsonKind(j));
            value = j.get<bool>();
        } else {
            if (!j.is_number()) ctx.Fail("expected a number, found " + JsonKind(j));
            if constexpr (std::is_integral_v<T>) {
                // Truncating and comparing accepts a whole number written as a float: 4.0 passes,
                // 4.5 fails.
                if (j.is_number_float() && std::trunc(j.get<double>()) != j.get<double>())
                    ctx.Fail("expected an integer, found " + j.dump());
            }
            // Tested before the conversion, because get<T> casts silently: 300 read into an
            // unsigned char would become 44.
            if (!JsonNumberFits<T>(j)) ctx.Fail("the number " + j.dump() + " is out of range");
            value = j.get<T>();
        }
    }
    json Write(const void* value) const override { return *static_cast<const T*>(value); }
};

// Checks that the array holds n numbers before writing through `out`, which must have room for
// that many. Numbers are stored as they pass, so a failure at the third leaves the first two
// changed.
void ReadFloats(const json& j, float* out, int n, LoadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(n))
        ctx.Fail("expected an array of " + std::to_string(n) + " numbers, found " + j.dump());
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number())
            ctx.Fail("expected an array of " + std::to_string(n) + " numbers, found " + j.dump());
        // JSON numbers are parsed as doubles, so one such as 1e300 is valid JSON yet too large for
        // a float.
        if (!JsonNumberFits<float>(j[i])) ctx.Fail("the number " + j[i].dump() + " is out of range");
        out[i] = j[i].get<float>();
    }
}

template <int N>
class FloatVectorValueCodec final : public ValueCodec {
public:
    using V = glm::vec<N, float, glm::defaultp>;
    constexpr FloatVectorValueCodec() : ValueCodec(false) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override {
        // The vector is filled in place as a plain float array, which relies on glm storing its
        // components side by side.
        ReadFloats(j, &(*static_cast<V*>(value))[0], N, ctx);
    }
    json Write(const void* value) const override {
        const V& v = *static_cast<const V*>(value);
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

class StringCodec final : public ValueCodec {
public:
    constexpr StringCodec() : ValueCodec(false) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override {
        if (!j.is_string()) ctx.Fail("expected a string, found " + JsonKind(j));
        *static_cast<std::string*>(value) = j.get<std::string>();
    }
    json Write(const void* value) const override { return *static_cast<const std::string*>(value); }
};

// Reads two forms but writes one: four numbers are taken as a quaternion, and what comes back out
// is Euler degrees.
class RotationCodec final : public ValueCodec {
public:
    constexpr RotationCodec() : ValueCodec(false) {}
    void Read(const json& j, void* target, LoadContext& ctx) const override {
        glm::quat& value = *static_cast<glm::quat*>(target);
        if (j.is_array() && j.size() == 3) {
            glm::vec3 euler;
            ReadFloats(j, &euler[0], 3, ctx);
            value = Transform::FromEuler(euler);
        } else if (j.is_array() && j.size() == 4) {
            float q[4];
            ReadFloats(j, q, 4, ctx);
            // w comes last in JSON and first in the glm constructor. [0, 0, 1, 1] becomes w = 1, z
            // = 1, and normalizing scales both to about 0.707: a quarter turn around z.
            value = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        } else {
            ctx.Fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], found " + j.dump());
        }
    }
    json Write(const void* value) const override {
        const glm::vec3 e = Transform::ToEuler(*static_cast<const glm::quat*>(value));
        return json::array({e.x, e.y, e.z});
    }
};

class ColorCodec final : public ValueCodec {
public:
    constexpr ColorCodec() : ValueCodec(false) {}
    void Read(const json& j, void* target, LoadContext& ctx) const override {
        Color& value = *static_cast<Color*>(target);
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            unsigned rgba = 0;
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
                std::sscanf(s.c_str() + 1, "%x", &rgba) != 1)
                ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            // The length tells the two forms apart. "#3366CC40" parses to 0x3366CC40: shifting
            // right by 8 leaves 0x3366CC, and the low byte 0x40 gives alpha 64 / 255, about 0.25.
            if (s.size() == 7)
                value = Color::Hex(rgba);
            else
                value = Color::Hex(rgba >> 8, static_cast<float>(rgba & 0xff) / 255.0f);
            return;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // The fourth entry keeps its 1 when three numbers are given, which makes the colour
            // opaque.
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number()) ctx.Fail("expected colour components as numbers, found " + j.dump());
                if (!JsonNumberFits<float>(j[i])) ctx.Fail("the number " + j[i].dump() + " is out of range");
                c[i] = j[i].get<float>();
            }
            value = Color(c[0], c[1], c[2], c[3]);
            return;
        }
        ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + j.dump());
    }
    json Write(const void* target) const override {
        const Color& value = *static_cast<const Color*>(target);
        return json::array({value.r, value.g, value.b, value.a});
    }
};

// Lists of bool need their own codec: std::vector<bool> stores bits and has no element addresses,
// so ListCodec's walk over the element bytes cannot work on it.
class BoolListCodec final : public ValueCodec {
public:
    constexpr BoolListCodec() : ValueCodec(false) {}
    void Read(const json& j, void* target, LoadContext& ctx) const override {
        auto& value = *static_cast<std::vector<bool>*>(target);
        if (!j.is_array()) ctx.Fail("expected an array, found " + JsonKind(j));
        value.clear();
        value.resize(j.size());
        // Elements go through the plain bool codec, so a bad one fails with the same message as a
        // single field, plus its index in the path.
        const ValueCodec& element = FieldCodec<bool>::Get();
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, std::to_string(i));
            bool b = false;
            element.Read(j[i], &b, ctx);
            value[i] = b;
        }
    }
    json Write(const void* target) const override {
        json a = json::array();
        for (bool item : *static_cast<const std::vector<bool>*>(target)) a.push_back(item);
        return a;
    }
};

}  // namespace

// The body is visible only in this source file, so a type can be used elsewhere only if it is
// instantiated below. A new arithmetic type needs its own line there, or the program will not
// link.
template <typename T>
const ValueCodec& detail::ArithmeticCodec() {
    // One shared instance for each T, living as long as the program, so callers can keep the
    // reference.
    static constexpr ArithmeticValueCodec<T> codec;
    return codec;
}
template const ValueCodec& detail::ArithmeticCodec<bool>();
// char, signed char and unsigned char are three distinct types in C++, as are long and long long
// even where they have the same width. Each therefore needs its own instantiation.
template const ValueCodec& detail::ArithmeticCodec<char>();
template const ValueCodec& detail::ArithmeticCodec<signed char>();
template const ValueCodec& detail::ArithmeticCodec<unsigned char>();
template const ValueCodec& detail::ArithmeticCodec<short>();
template const ValueCodec& detail::ArithmeticCodec<unsigned short>();
template const ValueCodec& detail::ArithmeticCodec<int>();
template const ValueCodec& detail::ArithmeticCodec<unsigned int>();
template const ValueCodec& detail::ArithmeticCodec<long>();
template const ValueCodec& detail::ArithmeticCodec<unsigned long>();
template const ValueCodec& detail::ArithmeticCodec<long long>();
template const ValueCodec& detail::ArithmeticCodec<unsigned long long>();
template const ValueCodec& detail::ArithmeticCodec<float>();
template const ValueCodec& detail::ArithmeticCodec<double>();

// Works like ArithmeticCodec above: the lengths instantiated below, 1 to 4, are the ones that
// link.
template <int N>
const ValueCodec& detail::FloatVectorCodec() {
    static constexpr FloatVectorValueCodec<N> codec;
    return codec;
}
template const ValueCodec& detail::FloatVectorCodec<1>();
template const ValueCodec& detail::FloatVectorCodec<2>();
template const ValueCodec& detail::FloatVectorCodec<3>();
template const ValueCodec& detail::FloatVectorCodec<4>();

const ValueCodec& FieldCodec<std::string>::Get() {
    static constexpr StringCodec codec;
    return codec;
}

const ValueCodec& FieldCodec<glm::quat>::Get() {
    static constexpr RotationCodec codec;
    return codec;
}

const ValueCodec& FieldCodec<Color>::Get() {
    static constexpr ColorCodec codec;
    return codec;
}

const ValueCodec& FieldCodec<std::vector<bool>>::Get() {
    static constexpr BoolListCodec codec;
    return codec;
}

// The enum's type is hidden behind access_, which converts to and from int, so this one body
// serves different enums.
void EnumCodec::Read(const json& j, void* value, LoadContext& ctx) const {
    if (j.is_string()) {
        auto parsed = access_.parse(j.get<std::string>());
        if (!parsed) ctx.Fail("unknown enumeration member \"" + j.get<std::string>() + "\"");
        access_.set(value, *parsed);
    } else if (j.is_number_integer()) {
        // Checked against int because the value passes through one. Whether a member has that
        // value is not checked.
        if (!JsonNumberFits<int>(j)) ctx.Fail("the number " + j.dump() + " is out of range");
        access_.set(value, j.get<int>());
    } else {
        ctx.Fail("expected an enumeration member name or integer, found " + JsonKind(j));
    }
}

json EnumCodec::Write(const void* value) const {
    const int number = access_.get(value);
    std::string_view name = access_.name(number);
    // A number without a member name is written as it is, and Read takes it back through its
    // integer branch.
    if (name.empty()) return number;
    return std::string(name);
}

void RefCodec::Read(const json& j, void* value, LoadContext& ctx) const {
    access_.assignCast(value, nullptr);  // empty until read
    if (j.is_null()) return;
    if (!j.is_object()) ctx.Fail("expected {\"ref\": id}, {\"asset\": path} or null, found " + j.dump());
    if (auto it = j.find("asset"); it != j.end()) {
        if (!it->is_string()) ctx.Fail("asset path must be a string");
        DataAsset* asset = ctx.LoadAsset(it->get<std::string>());
        // An asset is at hand during the read, so a misfit is reported here, while the scopes
        // still name the field. A scene reference cannot be judged until its target exists.
        if (!access_.assignExact(value, asset))
            ctx.Fail("asset \"" + it->get<std::string>() + "\" is not of the field's type");
        return;
    }
    auto it = j.find("ref");
    if (it == j.end() || !it->is_number_integer()) ctx.Fail("expected {\"ref\": id}, found " + j.dump());
    // The callback holds the slot's address and its own copy of the assign function. The value
    // must not move before the deferred references are resolved.
    ctx.Defer(it->get<long long>(), [slot = value, assign = access_.assignCast](Object* target) {
        // A target of the wrong kind is refused by the assignment itself. The path is left empty
        // because the scopes that were open during Read have closed by then.
        if (!assign(slot, target))
            throw ContentError("",
                               "reference to " + DescribeTarget(target) + " does not fit the field's type");
    });
}

json RefCodec::Write(const void* value) const {
    Object* target = access_.target(value);
    // Scene objects have no lasting name to store, so they come out as null, like an empty
    // reference or an asset without a path.
    if (auto* asset = dynamic_cast<DataAsset*>(target); asset && !asset->assetPath().empty())
        return json{{"asset", asset->assetPath()}};
    return nullptr;
}

void RefCodec::Remap(void* value, const RemapContext& map) const {
    Object* target = access_.target(value);
    if (!target) return;
    Object* mapped = map.Map(target);
    // Skipped when the map returns the same object, so a reference to something that was not
    // copied keeps its target.
    if (mapped != target) access_.assignCast(value, mapped);
}

void ListCodec::Read(const json& j, void* value, LoadContext& ctx) const {
    if (!j.is_array()) ctx.Fail("expected an array, found " + JsonKind(j));
    // The list gets its final size before any element is read. Growing it element by element could
    // move the storage and leave deferred references with stale slots.
    access_.reset(value, j.size());
    // Fetched after the reset, which may have allocated new storage.
    auto* element = static_cast<unsigned char*>(access_.data(value));
    // The element type is unknown here, so the walk goes by bytes: with elements of 12 bytes, the
    // third one starts at byte 24.
    for (std::size_t i = 0; i < j.size(); ++i, element += access_.elementSize) {
        LoadContext::Scope scope(ctx, std::to_string(i));
        element_.Read(j[i], element, ctx);
    }
}

json ListCodec::Write(const void* value) const {
    json a = json::array();
    const std::size_t count = access_.size(value);
    // The accessor takes a non-const pointer, hence the const_cast; the elements are only read.
    const auto* element = static_cast<const unsigned char*>(access_.data(const_cast<void*>(value)));
    for (std::size_t i = 0; i < count; ++i, element += access_.elementSize)
        a.push_back(element_.Write(element));
    return a;
}

void ListCodec::Remap(void* value, const RemapContext& map) const {
    // Saves walking a long list of plain values, where no element could change.
    if (!element_.HoldsReferences()) return;
    const std::size_t count = access_.size(value);
    auto* element = static_cast<unsigned char*>(access_.data(value));
    for (std::size_t i = 0; i < count; ++i, element += access_.elementSize) element_.Remap(element, map);
}

// The entries drive the loop, so keys in the JSON that no entry names are passed over without an
// error.
void RecordCodec::Read(const json& j, void* value, LoadContext& ctx) const {
    if (!j.is_object()) ctx.Fail("expected an object, found " + JsonKind(j));
    for (const RecordEntry& e : entries_) {
        auto it = j.find(e.name);
        if (it == j.end()) continue;  // missing fields keep their defaults
        LoadContext::Scope scope(ctx, e.name);
        // The entry's accessor turns the record's address into the member's, and the codec writes
        // there directly. Nothing is copied, so a reference deferred inside a nested record points
        // at its final slot.
        e.codec->Read(*it, e.member->Address(value), ctx);
    }
}

json RecordCodec::Write(const void* value) const {
    // Starting from an empty object makes a record without entries come out as {}, which Read
    // accepts, where a default json value would be null.
    json o = json::object();
    for (const RecordEntry& e : entries_)
        o[e.name] = e.codec->Write(e.member->Address(const_cast<void*>(value)));
    return o;
}

void RecordCodec::Remap(void* value, const RemapContext& map) const {
    // Members that cannot hold references are skipped. Nested lists and records are reached
    // through their own codecs, so one call covers the whole value.
    for (const RecordEntry& e : entries_)
        if (e.codec->HoldsReferences()) e.codec->Remap(e.member->Address(value), map);
}

}  // namespace engine
