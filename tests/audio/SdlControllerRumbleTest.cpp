// Controller rumble on a virtual SDL controller that records what its motors were told.

#include "platform/audio/SdlControllerRumble.h"
#include "platform/base/Log.h"
#include "platform/services/Haptics.h"
#include "platform/services/HapticsRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The two motor strengths of one rumble request, in the order SDL passes them.
struct MotorCommand {
    Uint16 low;
    Uint16 high;
};

// Opens the rumble output before a controller exists; tests that need one attach a virtual pad
// afterwards. Its callback fills `commands`, which is how they see what the motors were told.
class SdlControllerRumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        std::string error;
        rumble = SdlControllerRumble::Open(error);
        ASSERT_NE(rumble, nullptr) << error;
    }
    void TearDown() override {
        // Haptics holds a plain pointer to the output, so it is cleared before the output is
        // destroyed. The virtual pad goes last, once nothing uses it, and only if one was
        // attached.
        Haptics::SetOutput(nullptr);
        rumble.reset();
        if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
    }

    void AttachController() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = &commands;
        // SDL takes a plain function pointer, so the lambda captures nothing and reaches
        // `commands` through userdata. Returning 0 reports success.
        desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
            static_cast<std::vector<MotorCommand>*>(userdata)->push_back({low, high});
            return 0;
        };
        virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(virtualIndex, 0) << SDL_GetError();
        // Lets SDL process the new device, so that the output can find it.
        SDL_PumpEvents();
    }

    std::unique_ptr<SdlControllerRumble> rumble;
    std::vector<MotorCommand> commands;
    int virtualIndex = -1;
};

TEST_F(SdlControllerRumbleTest, WithoutAControllerNothingIsDelivered) {
    Haptics::SetOutput(rumble.get());
    HapticsRecorder recorder;
    EXPECT_FALSE(rumble->HasController());
    EXPECT_FALSE(Haptics::Play(5));
    // The request is still recorded when no motor could be reached; only its delivery says so.
    ASSERT_EQ(recorder.Events().size(), 1u);
    EXPECT_EQ(recorder.Events()[0].delivery, HapticDelivery::Nothing);
}

TEST_F(SdlControllerRumbleTest, PatternsBecomeMotorBurstsInOrder) {
    AttachController();
    ASSERT_TRUE(rumble->HasController());
    EXPECT_EQ(rumble->ControllerName(), "Test pad");
    Haptics::SetOutput(rumble.get());

    ASSERT_TRUE(Haptics::Play(8));  // soft impact: all low motor
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_GT(commands[0].low, 0);
    EXPECT_EQ(commands[0].high, 0);

    commands.clear();
    ASSERT_TRUE(Haptics::Play(1));  // success: a light tap, then a strong one 0.1 s later
    ASSERT_EQ(commands.size(), 1u);
    // Only the first tap is sent by Play. The second waits in the queue until Pump finds it due.
    EXPECT_EQ(rumble->PendingPulses(), 1u);
    // Waits at most 300 * 5 ms = 1.5 s for a pulse due after 0.1 s, so a stuck queue fails the
    // checks below instead of hanging.
    for (int i = 0; i < 300 && rumble->PendingPulses() > 0; ++i) {
        SDL_Delay(5);
        rumble->Pump();
    }
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_GT(commands[1].low, commands[0].low);
    EXPECT_GT(commands[1].high, commands[0].high);
}

TEST_F(SdlControllerRumbleTest, CanBeLimitedToRequestsThatAskForRumble) {
    AttachController();
    rumble->rumbleOnlyWhenAsked = true;
    Haptics::SetOutput(rumble.get());
    // The same pattern is refused without the option and delivered with it, so the request makes
    // the difference and not the pattern.
    EXPECT_FALSE(Haptics::Play(6));
    EXPECT_TRUE(commands.empty());
    HapticOptions options;
    options.controllerRumble = true;
    EXPECT_TRUE(Haptics::Play(6, options));
    EXPECT_EQ(commands.size(), 1u);
}

}  // namespace
}  // namespace engine
