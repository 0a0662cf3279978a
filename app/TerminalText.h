#pragma once
// Text from the command line or a script, made safe to echo in a message: control characters
// (escape sequences could move the cursor, retitle or clear the terminal) and bytes that are
// not UTF-8 are shown as \xNN, everything else as it is.

#include <string>
#include <string_view>

namespace ringshot {

std::string TerminalText(std::string_view text);

}  // namespace ringshot
