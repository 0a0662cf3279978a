#include "CommandLine.h"
#include "GameApp.h"

#include <iostream>

int main(int argc, char** argv) {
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
    return ringshot::GameApp(std::move(*options)).Run();
}
