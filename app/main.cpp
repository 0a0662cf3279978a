/*
 * Turns the command line into one of three runs: storing an editor PIN, a simulation, or the game
 * itself. Options are parsed first, then their paths are checked, and help is answered between the
 * two, so it works even with unusable paths. Misuse, an invalid PIN included, exits with 2, and a
 * PIN digest that cannot be stored with 1. Messages about failures go to standard error.
 */
#include "CommandLine.h"
#include "GameApp.h"
#include "RegisterTypes.h"
#include "Simulator.h"
#include "editor/EditorSettingsFile.h"
#include "editor/PasswordDigest.h"
#include "platform/storage/DataFolder.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace {

/// One line of standard input, not echoed when it is a terminal.
std::string ReadPinLine() {
    termios saved{};
    // Both must hold: without settings read by tcgetattr there would be nothing valid to restore.
    // Piped input gets no prompt.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::cerr << "Editor PIN: " << std::flush;
        termios quiet = saved;
        // Clears ECHO alone, so the terminal's line editing, such as backspace, goes on working.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed, so the cursor is still on the prompt's line.
        std::cerr << "\n";
    }
    // getline drops the "\n" but leaves the "\r" of a CRLF line: "1234\r" becomes "1234" here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

/// --set-editor-pin: the digits themselves are never printed or stored.
int SetEditorPin(const ringshot::Options& options) {
    using Game::Scripts::UI::Editors::EditorSettingsFile;
    using Game::Scripts::UI::Editors::PasswordDigest;
    if (options.dataDir) engine::DataFolder::SetRoot(*options.dataDir);
    std::string pin = ReadPinLine();
    const bool valid = PasswordDigest::IsValidPin(pin);
    const auto digest = valid ? PasswordDigest::Create(pin) : std::nullopt;
    // Comes after the check and the digest, since it leaves nothing but zero characters in `pin`.
    std::fill(pin.begin(), pin.end(), '\0');
    if (!valid) {
        std::cerr << "ringshot: --set-editor-pin needs 4 to 12 digits (0-9) on standard input; nothing was "
                     "changed\n";
        return 2;
    }
    // An empty digest short-circuits, so nothing is written for it.
    if (!digest || !EditorSettingsFile::WritePasswordDigest(*digest)) {
        std::cerr << "ringshot: could not store the editor PIN digest in " << EditorSettingsFile::kFileName
                  << " in the data folder\n";
        return 1;
    }
    std::cout << "ringshot: editor PIN set (its digest is in " << EditorSettingsFile::kFileName
              << " in the data folder)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ringshot::RegisterTypes();
    std::string error;
    auto options = ringshot::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "ringshot: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << ringshot::UsageText();
        return 0;
    }
    if (!ringshot::CheckOptionPaths(*options, error)) {
        std::cerr << "ringshot: " << error << "\n";
        return 2;
    }
    // Tested before `simulate`, so the PIN wins when both are set.
    if (options->setEditorPin) return SetEditorPin(*options);
    if (options->simulate) return ringshot::RunSimulation(*options);
    return ringshot::GameApp(std::move(*options)).Run();
}
