#pragma once
// Registration of the types the audio backend (ringshot_audio) defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace engine::audio {

/// Registers every type the audio backend defines; calling it again does nothing.
void RegisterTypes();

}  // namespace engine::audio
