#include "platform/services/Log.h"

int main() {
    engine::Log::Info("Ringshot");
    return 0;
}
