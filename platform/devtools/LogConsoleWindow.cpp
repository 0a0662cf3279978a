/*
 * Draws one ImGui window from a LogConsole: a row of level filters over a scrolling list of the
 * lines those filters let through. Filter clicks and Clear go straight into the console before the
 * list asks it for visible lines, so a change shows in the same frame. The level table drives both
 * the filter row and the line colours.
 */
#include "platform/devtools/LogConsoleWindow.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace engine {
namespace {

struct LevelStyle {
    LogLevel level;
    const char* name;
    ImVec4 color;
};

// Row order here is the checkbox order, and the first row supplies the colour for a level that is
// not listed.
const std::array<LevelStyle, 3> kLevels{{
    {LogLevel::Info, "Info", ImVec4(0.85f, 0.85f, 0.85f, 1.0f)},
    {LogLevel::Warning, "Warning", ImVec4(1.00f, 0.80f, 0.25f, 1.0f)},
    {LogLevel::Error, "Error", ImVec4(1.00f, 0.40f, 0.35f, 1.0f)},
}};

const ImVec4& ColorOf(LogLevel level) {
    for (const LevelStyle& style : kLevels)
        if (style.level == level) return style.color;
    return kLevels[0].color;
}

void DrawFilters(LogConsole& console) {
    for (const LevelStyle& style : kLevels) {
        // ImGui flips this local copy on a click; the console changes only through SetLevelShown.
        bool shown = console.IsLevelShown(style.level);
        // The count changes every frame; the id after "##" keeps the checkbox the same widget.
        const std::string label =
            std::string(style.name) + " (" + std::to_string(console.Count(style.level)) + ")##" + style.name;
        ImGui::PushStyleColor(ImGuiCol_Text, style.color);
        if (ImGui::Checkbox(label.c_str(), &shown)) console.SetLevelShown(style.level, shown);
        ImGui::PopStyleColor();
        ImGui::SameLine();
    }
    if (ImGui::Button("Clear")) console.Clear();
}

void DrawLines(const LogConsole& console) {
    ImGui::BeginChild("lines", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar);
    // Read before any line is submitted: it tells whether the user was at the bottom, and
    // scrolling up makes it false and stops the following.
    const bool followNewest = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    const std::vector<LogLine> lines = console.VisibleLines();
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(lines.size()));
    // The clipper yields only the rows in view, so a long log costs little to draw.
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const LogLine& line = lines[static_cast<std::size_t>(row)];
            ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(line.level));
            // Drawn without format parsing, so a '%' in a log line is harmless.
            ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
            ImGui::PopStyleColor();
        }
    }
    clipper.End();
    if (followNewest) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

}  // namespace

void DrawLogConsoleWindow(LogConsole& console) {
    if (!console.IsVisible()) return;
    // First opening: fit a portrait phone-sized window, leaving the top half of the game visible.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    // On a 400x640 display this gives 384x320; on 1080x1920 the caps win and it is 560x360.
    ImGui::SetNextWindowSize(ImVec2(std::min(560.0f, display.x - 16.0f), std::min(360.0f, display.y * 0.5f)),
                             ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(kLogConsoleWindowTitle, &open)) {
        DrawFilters(console);
        ImGui::Separator();
        DrawLines(console);
    }
    // ImGui requires End even when Begin returned false for a collapsed window.
    ImGui::End();
    if (!open) console.Hide();
}

}  // namespace engine
