// The audio tests start by registering the types of the libraries they link, the engine core's
// before the audio backend's (the devtools backend defines none).
#include "platform/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::RegisterTypes();
    engine::audio::RegisterTypes();
    return RUN_ALL_TESTS();
}
