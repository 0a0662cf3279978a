#include "IdleAutoplayer.h"

#include "idle/buildings/CrafterBuilding.h"
#include "idle/buildings/storages/InputStorage.h"
#include "idle/buildings/storages/OutputStorage.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "idle/slots/PlaceSlot.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Joystick.h"

#include <limits>

namespace ringshot {
namespace {

using namespace ZarvoGame::IdleSystem;
using Buildings::Storages::InputStorage;
using Buildings::Storages::OutputStorage;
using Buildings::Storages::PlayerStorage;
using Objects::IdlePlayer;

int Carried(const PlayerStorage& stack, const Scriptables::Currency* currency) {
    int count = 0;
    for (const auto& item : stack.ItemsReadonly())
        if (item.Get() && item->currency.Get() == currency) ++count;
    return count;
}

glm::vec3 Where(const engine::Component& component) {
    return component.GetTransform().position();
}

}  // namespace

IdlePlayer* IdleAutoplayer::Player() {
    return player_.Get([]() -> IdlePlayer* {
        for (IdlePlayer* player : engine::SceneObject::FindObjectsOfType<IdlePlayer>())
            if (player->type == IdlePlayer::Type::User) return player;
        return nullptr;
    });
}

bool IdleAutoplayer::ChooseTarget(IdlePlayer& player, glm::vec3& target) {
    PlayerStorage* stack = player.storage.Get();
    if (!stack) return false;
    const glm::vec3 at = Where(player);
    // Each list once a frame: the choice below only reads them.
    const auto slots = engine::SceneObject::FindObjectsOfType<Objects::Slots::PlaceSlot>();
    const auto outputs = engine::SceneObject::FindObjectsOfType<OutputStorage>();
    const auto inputs = engine::SceneObject::FindObjectsOfType<InputStorage>();
    // 1. An open place slot, once the player carries its price, or all there is to carry of it.
    for (Objects::Slots::PlaceSlot* slot : slots) {
        if (slot->State() != Objects::Slots::PlaceSlotState::Unlocked) continue;
        const Scriptables::Producer* producer = slot->data.producer.Get();
        const Scriptables::Currency* price = producer ? producer->cost.currency.Get() : nullptr;
        const int held = Carried(*stack, price);
        if (held == 0) continue;
        bool more = false;
        for (OutputStorage* output : outputs)
            if (output->data.currency.Get() == price && output->ItemsCount() > 0) more = true;
        if (static_cast<float>(held) >= slot->data.RemainingAmount() || stack->IsFull() || !more) {
            target = Where(*slot);
            return true;
        }
    }
    // 2. The crafter's inputs, for what the player carries.
    for (InputStorage* input : inputs)
        if (!input->IsFull() && Carried(*stack, input->consumingCurrency.Get()) > 0) {
            target = Where(*input);
            return true;
        }
    if (stack->IsFull()) return false;
    // 3. The fullest output within reach: crafted items first, then the input the crafter lacks.
    OutputStorage* best = nullptr;
    float bestScore = -std::numeric_limits<float>::max();
    auto needed = [stack, &slots, &inputs](const Scriptables::Currency* currency) {
        for (auto* slot : slots) {
            const Scriptables::Producer* producer = slot->data.producer.Get();
            // A slot still hidden will ask for its price too (and holding some may open it).
            if (slot->State() != Objects::Slots::PlaceSlotState::Producing && producer &&
                producer->cost.currency.Get() == currency &&
                static_cast<float>(Carried(*stack, currency)) < slot->data.RemainingAmount())
                return true;
        }
        for (InputStorage* input : inputs)
            if (input->consumingCurrency.Get() == currency) return true;
        return false;
    };
    for (OutputStorage* output : outputs) {
        // Items nothing takes would only fill the stack.
        if (output->ItemsCount() == 0 || !needed(output->data.currency.Get())) continue;
        float score = static_cast<float>(output->ItemsCount()) - 0.15f * glm::distance(at, Where(*output));
        if (output->GetSceneObject().GetComponentInParent<Buildings::CrafterBuilding>()) score += 6.0f;
        for (InputStorage* input : inputs)
            if (input->consumingCurrency == output->data.currency) score += 2.0f * (6 - input->ItemsCount());
        if (score > bestScore) {
            bestScore = score;
            best = output;
        }
    }
    if (!best) return false;
    target = Where(*best);
    return true;
}

void IdleAutoplayer::PollInput() {
    // The stick first: it is at hand, and without it (outside the idle world) there is no
    // player to look for.
    engine::Joystick* stick = engine::Joystick::Find("Movement");
    IdlePlayer* player = stick ? Player() : nullptr;
    if (!player) return;
    glm::vec3 target{0.0f};
    glm::vec2 axes{0.0f};
    if (ChooseTarget(*player, target)) {
        glm::vec3 gap = target - Where(*player);
        gap.y = 0.0f;
        if (glm::length(gap) > kArrivedDistance) axes = glm::normalize(glm::vec2(gap.x, gap.z));
    }
    stick->SetAxes(axes);
}

}  // namespace ringshot
