/*
 * Shows a state machine's progress in the scene: after the frame's updates, the current state's
 * name goes into a text label and its colour onto a mesh. The references must be assigned from
 * outside; the mesh alone may stay unset.
 */
#include "statemachine/Example/BobStateLabel.h"

#include "platform/base/EnumReflection.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::FiniteStateMachineSystem::Example {

RS_DEFINE(BobStateLabel, "ZarvoGame.FiniteStateMachineSystem.Example") {
    type.Field("bob", &BobStateLabel::bob)
        .Field("label", &BobStateLabel::label)
        .Field("body", &BobStateLabel::body);
}

void BobStateLabel::LateUpdate() {
    BobScript* script = bob.Get();
    engine::TextLabel* text = label.Get();
    if (!script || !text) return;
    const auto state = script->CurrentState();
    text->text = state ? std::string(engine::EnumInfo<BobStates>::Name(*state)) : "...";
    if (engine::MeshRenderer* mesh = body.Get(); mesh && state) {
        static const engine::Color colours[] = {engine::Color::Hex(0x7B5CFA), engine::Color::Hex(0x41C96B),
                                                engine::Color::Hex(0x3FA8F5), engine::Color::Hex(0xFF9A3D),
                                                engine::Color::Hex(0x8A8A99), engine::Color::Hex(0xFFC93C)};
        const int index = static_cast<int>(*state);
        // The table is indexed by the enumeration's value, so its order must follow BobStates:
        // Attack is 3 and takes 0xFF9A3D. Any other value leaves the colour unchanged.
        if (index >= 0 && index < 6) mesh->color = colours[index];
    }
}

}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
