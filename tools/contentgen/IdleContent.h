#pragma once
// The idle world: its currencies, producers and storage kinds, the item and building templates,
// and the IdleDemo scene.

#include "GameContent.h"

namespace contentgen {

void AddIdleContent(ContentFiles& files);

}  // namespace contentgen
