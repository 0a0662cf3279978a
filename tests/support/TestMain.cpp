// The test binary starts as the game does: every library's types are registered before the first
// test, so content loaded by a test meets the registry the game has.
#include "app/RegisterTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ringshot::RegisterTypes();
    return RUN_ALL_TESTS();
}
