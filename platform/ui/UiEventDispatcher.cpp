#include "platform/ui/UiEventDispatcher.h"

#include "platform/content/TypeBuilder.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Ref<UiEventDispatcher>>& Enabled() {
    static std::vector<Ref<UiEventDispatcher>> enabled;
    return enabled;
}
}  // namespace

RS_DEFINE(UiEventDispatcher, "engine") {}

UiEventDispatcher* UiEventDispatcher::current() {
    auto& list = Enabled();
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().Get();
}

void UiEventDispatcher::OnEnable() { Enabled().push_back(this); }

void UiEventDispatcher::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.Get() == this; }),
               list.end());
}

}  // namespace engine
