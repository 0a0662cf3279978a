#pragma once
// The look of the 3D scene shared by the level and template builders: the material colours
// and the MeshRenderer fields of the primitives they are made of.

#include "ContentDocument.h"

#include <string>

namespace contentgen::look {

inline const char* const kGold = "#FFC93C";
inline const char* const kGoldGlow = "#6B4A00";
inline const char* const kMoneyGreen = "#3DBE5A";
inline const char* const kMoneyBand = "#F4F1DE";
inline const char* const kRock = "#8E8A99";
inline const char* const kRockDark = "#6F6A7D";
inline const char* const kRockLight = "#A8A4B3";
inline const char* const kGem = "#38E1FF";
inline const char* const kGemGlow = "#1A8FB0";
inline const char* const kBuff = "#7B3DF0";
inline const char* const kBuffGlow = "#5A22C8";
inline const char* const kBuffRim = "#FF9CFF";
inline const char* const kBuffRimGlow = "#E040FF";
inline const char* const kTurret = "#F7F4FF";
inline const char* const kTurretAccent = "#7B5CFA";
inline const char* const kTurretDark = "#3B2A6B";
inline const char* const kFloor = "#9D8BE6";
inline const char* const kTrack = "#D9CFF7";
inline const char* const kLabelOutline = "#2A1B4D";
inline const char* const kSky = "#8FD3FF";

/// A primitive ("Cube", "Sphere", "Cylinder", "Torus") of the given size and colour.
inline json Mesh(const std::string& mesh, json size, const std::string& color, float roughness = 0.45f) {
    return json{{"mesh", mesh}, {"color", color}, {"size", std::move(size)}, {"roughness", roughness}};
}

/// The same with a glow.
inline json Glowing(json mesh, const std::string& emission) {
    mesh["emission"] = emission;
    return mesh;
}

/// An arc brick centred `radius` behind its object (the object sits on the arc's middle).
inline json Arc(float radius, float depth, float height, float spanDegrees, const std::string& color,
                float y = 0) {
    return json{{"mesh", "RingSegment"},
                {"color", color},
                {"offset", {0, y, -radius}},
                {"innerRadius", radius - depth * 0.5f},
                {"outerRadius", radius + depth * 0.5f},
                {"height", height},
                {"spanDegrees", spanDegrees},
                {"bevel", 0.07},
                {"roughness", 0.4}};
}

/// A points label: bold white with a dark outline, facing the camera.
inline json PointsLabel(const std::string& text, float size = 0.34f) {
    return json{{"text", text}, {"size", size},         {"color", "#FFFFFF"},           {"faceCamera", true},
                {"bold", true}, {"outlineWidth", 0.14}, {"outlineColor", kLabelOutline}};
}

}  // namespace contentgen::look

namespace contentgen::look {

/// `hex` ("#RRGGBB") moved towards white by `amount` (0..1); negative amounts darken.
inline std::string Tint(const std::string& hex, float amount) {
    auto channel = [&](int at) {
        const float c =
            static_cast<float>(std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16));
        const float mixed = amount >= 0 ? c + (255.0f - c) * amount : c * (1.0f + amount);
        return static_cast<int>(mixed + 0.5f);
    };
    static const char* const digits = "0123456789ABCDEF";
    std::string out = "#";
    for (int at = 1; at <= 5; at += 2) {
        const int v = channel(at);
        out += digits[v / 16];
        out += digits[v % 16];
    }
    return out;
}

}  // namespace contentgen::look
