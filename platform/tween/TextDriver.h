#pragma once
// Types a text in: at progress p the setter gets the prefix holding ⌊p × n⌋ of its n visible
// characters. Characters are UTF-8 code points, never cut in half; with rich text on, tags
// ("<b>", "</color>") count as nothing and come in whole, together with the next visible
// character (or at the end).

#include "platform/tween/TweenDriver.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class TextDriver final : public TweenDriver {
public:
    using Setter = std::function<void(const std::string&)>;

    TextDriver(Setter setter, std::string text, bool richText);

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;

    /// Visible characters of the text.
    std::size_t VisibleCount() const { return cuts_.size() - 1; }
    /// The prefix that shows `visible` characters.
    std::string Prefix(std::size_t visible) const;

private:
    Setter setter_;
    std::string text_;
    std::vector<std::size_t> cuts_;  // cuts_[k]: byte length of the prefix showing k characters
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
