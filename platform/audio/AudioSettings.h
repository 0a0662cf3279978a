#pragma once
// How the audio system opens its output.

namespace engine {

struct AudioSettings {
    /// No device: sounds are recorded by the null output (the --headless run).
    bool headless = false;
    int frequency = 44100;
    int channels = 2;
    /// Device buffer in sample frames; small keeps taps and sounds together (~12 ms).
    int bufferFrames = 512;
    /// Sounds that can play at once; the oldest is cut when all are busy.
    int voices = 32;
};

}  // namespace engine
