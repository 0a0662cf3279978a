// The console window drawn into a headless ImGui context (no backend, no GL).

#include "platform/base/Log.h"
#include "platform/devtools/LogConsoleWindow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace engine {
namespace {

// Gives each test its own ImGui context and a console that keeps 100 lines. Log calls reach the
// console without being passed to it, and DrawFrame turns its state into a vertex count that tests
// can compare.
class LogConsoleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither reads nor writes window settings, so no layout carries
        // over between runs.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // The pixels are not used, but asking for them builds the font atlas, which NewFrame
        // requires when no backend does it.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    /// One ImGui frame drawing the console; returns the vertices ImGui produced.
    int DrawFrame() {
        ImGui::NewFrame();
        DrawLogConsoleWindow(console);
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }

    LogConsole console{100};
};

TEST_F(LogConsoleWindowTest, DrawsOnlyWhileVisible) {
    Log::Info("ready");
    Log::Warning("slow frame");
    Log::Error("missing clip");
    EXPECT_EQ(DrawFrame(), 0);
    EXPECT_EQ(ImGui::FindWindowByName(kLogConsoleWindowTitle), nullptr);

    console.Show();
    EXPECT_GT(DrawFrame(), 0);
    ImGuiWindow* window = ImGui::FindWindowByName(kLogConsoleWindowTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active);

    console.Hide();
    // ImGui updates a window's active flag as frames pass, so one more frame has to run after
    // Hide.
    DrawFrame();
    EXPECT_FALSE(window->Active);
}

TEST_F(LogConsoleWindowTest, ManyLinesAndFilteredLevelsDrawWithoutTrouble) {
    // The remainder by 3 cycles through the levels, 100 lines of each.
    for (int i = 0; i < 300; ++i) Log::Write(static_cast<LogLevel>(i % 3), fmt::format("line {}", i));
    console.Show();
    const int all = DrawFrame();
    console.SetLevelShown(LogLevel::Info, false);
    console.SetLevelShown(LogLevel::Warning, false);
    for (int frame = 0; frame < 3; ++frame) EXPECT_GT(DrawFrame(), 0);
    EXPECT_GT(all, 0);
    // Of 300 lines the last 100 fit. Hiding levels changes what is drawn, not what is stored.
    EXPECT_EQ(console.Lines().size(), 100u);
}

}  // namespace
}  // namespace engine
