/*
 * Converts rotations and colours between JSON and their engine types, and names an object for
 * reference errors. Both readers choose the form by JSON type and length, and fail when none
 * matches.
 */
#include "platform/content/FieldCodec.h"

#include "platform/core/Transform.h"

#include <cstdio>

namespace engine {

void FieldCodec<glm::quat>::Read(const json& j, glm::quat& value, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        glm::vec3 euler;
        detail::ReadFloats<3>(j, &euler[0], ctx);
        value = Transform::FromEuler(euler);
    } else if (j.is_array() && j.size() == 4) {
        float q[4];
        detail::ReadFloats<4>(j, q, ctx);
        // The JSON order is x, y, z, w but the glm constructor takes w first: [0, 0, 0, 1] is the
        // identity. Normalizing makes [0, 0, 0, 2] load as the same rotation.
        value = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
    } else {
        ctx.Fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], found " + j.dump());
    }
}

json FieldCodec<glm::quat>::Write(const glm::quat& value) {
    // A rotation read from four numbers is therefore written back as three angles.
    const glm::vec3 e = Transform::ToEuler(value);
    return json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::Read(const json& j, Color& value, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned rgba = 0;
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' || std::sscanf(s.c_str() + 1, "%x", &rgba) != 1)
            ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
        // With nine characters the lowest byte is alpha: "#FF000080" gives colour 0xFF0000 and
        // alpha 128 / 255, about 0.5.
        if (s.size() == 7)
            value = Color::Hex(rgba);
        else
            value = Color::Hex(rgba >> 8, static_cast<float>(rgba & 0xff) / 255.0f);
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a three-number colour is opaque.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) ctx.Fail("expected colour components as numbers, found " + j.dump());
            c[i] = j[i].get<float>();
        }
        value = Color(c[0], c[1], c[2], c[3]);
        return;
    }
    ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + j.dump());
}

json FieldCodec<Color>::Write(const Color& value) {
    return json::array({value.r, value.g, value.b, value.a});
}

std::string detail::DescribeTarget(const Object* target) {
    if (!target) return "nothing";
    return "\"" + target->Name() + "\"";
}

}  // namespace engine
