/*
 * Turns a capture into plain strings, so that a test checks level, text and order of the log in a
 * single vector comparison.
 */
#pragma once
// Captured log lines as "Level: text", so a failed comparison prints readably.

#include "platform/base/Log.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace ZarvoGame::FiniteStateMachineSystem::testing {

inline std::vector<std::string> LoggedLines(const engine::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : capture.Lines()) {
        // Any level other than Info or Warning is labelled as an error.
        const char* level = line.level == engine::LogLevel::Info      ? "Info: "
                            : line.level == engine::LogLevel::Warning ? "Warning: "
                                                                      : "Error: ";
        lines.push_back(level + line.text);
    }
    return lines;
}

}  // namespace ZarvoGame::FiniteStateMachineSystem::testing
