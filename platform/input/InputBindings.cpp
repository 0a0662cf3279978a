/*
 * Keeps the button and axis bindings in two lists with unique names, which the input system walks
 * at each poll to compute the named inputs.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

template <typename T>
void Upsert(std::vector<T>& list, T item) {
    // A linear search by name; a replaced entry keeps its place in the list, a new one goes last.
    auto same =
        std::find_if(list.begin(), list.end(), [&](const T& existing) { return existing.name == item.name; });
    if (same != list.end())
        *same = std::move(item);
    else
        list.push_back(std::move(item));
}

}  // namespace

InputBindings InputBindings::Defaults() {
    InputBindings bindings;
    // Fields are name, keys, mouse buttons: left Ctrl or mouse button 0 holds Fire1.
    bindings.SetButton({"Fire1", {KeyCode::LeftControl}, {0}});
    bindings.SetButton({"Fire2", {KeyCode::LeftAlt}, {1}});
    bindings.SetButton({"Fire3", {KeyCode::LeftShift}, {2}});
    bindings.SetButton({"Jump", {KeyCode::Space}, {}});
    bindings.SetButton({"Submit", {KeyCode::Return, KeyCode::KeypadEnter}, {}});
    bindings.SetButton({"Cancel", {KeyCode::Escape}, {}});
    // The keys for +1 come first, then those for -1.
    bindings.SetAxis({"Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}});
    bindings.SetAxis({"Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}});
    return bindings;
}

void InputBindings::SetButton(Button button) {
    Upsert(buttons_, std::move(button));
}

void InputBindings::SetAxis(Axis axis) {
    Upsert(axes_, std::move(axis));
}

}  // namespace engine
