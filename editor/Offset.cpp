/*
 * Names the members of an axis entry for the engine's record description, which reaches them by
 * these strings.
 */
#include "editor/Offset.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI::Components {

void Offset::Describe(engine::RecordFields<Offset>& r) {
    r.Field("offsetName", &Offset::offsetName).Field("text", &Offset::text).Field("offset", &Offset::offset);
}

}  // namespace Game::Scripts::UI::Components
