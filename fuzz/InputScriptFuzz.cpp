// Fuzz target: the script of scripted input (`--script FILE`), parsed and handed to the
// scripted input source as a run would.

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto events =
        ringshot::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!events) {
        if (error.empty()) __builtin_trap();  // a refused script always says why
        return 0;
    }
    engine::ScriptedInputSource input;
    ringshot::InputScriptRunner runner(*events, input);
    return 0;
}
