/*
 * Registers the wave's three settings under their field names; the private index and item members
 * are left unregistered.
 */
#include "idle/objects/WavyStack.h"

#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::IdleSystem::Objects {

RS_DEFINE(WavyStack, "ZarvoGame.IdleSystem.Objects") {
    type.Field("slotContainer", &WavyStack::slotContainer)
        .Field("waveDelay", &WavyStack::waveDelay)
        .Field("waveOffset", &WavyStack::waveOffset);
}

}  // namespace ZarvoGame::IdleSystem::Objects
