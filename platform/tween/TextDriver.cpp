#include "platform/tween/TextDriver.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Length of the tag starting at `at` ('<' up to the next '>', no '<' or line break inside), or 0.
std::size_t TagLength(const std::string& text, std::size_t at) {
    if (text[at] != '<') return 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i > at + 1 ? i - at + 1 : 0;
        if (c == '<' || c == '\n') return 0;
    }
    return 0;
}

std::size_t CodePointLength(const std::string& text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

}  // namespace

TextDriver::TextDriver(Setter setter, std::string text, bool richText)
    : setter_(std::move(setter)), text_(std::move(text)) {
    std::vector<std::size_t> characterEnds;
    for (std::size_t at = 0; at < text_.size();) {
        if (const std::size_t tag = richText ? TagLength(text_, at) : 0) {
            at += tag;
            continue;
        }
        at += CodePointLength(text_, at);
        characterEnds.push_back(at);
    }
    if (characterEnds.empty()) {
        cuts_.push_back(text_.size());  // nothing visible: the text (tags alone) goes in at once
        return;
    }
    // k characters show the text up to the end of the k-th; the last cut takes trailing tags too.
    cuts_.push_back(0);
    for (std::size_t k = 1; k < characterEnds.size(); ++k) cuts_.push_back(characterEnds[k - 1]);
    cuts_.push_back(text_.size());
}

std::string TextDriver::Prefix(std::size_t visible) const {
    visible = std::min(visible, VisibleCount());
    return text_.substr(0, cuts_[visible]);
}

void TextDriver::Start(Object*, bool) {
    shown_ = static_cast<std::size_t>(-1);
}

void TextDriver::Apply(Object*, const TweenFrame& frame) {
    const float p = std::clamp(frame.eased, 0.0f, 1.0f);
    const std::size_t n = VisibleCount();
    const std::size_t visible =
        std::min(n, static_cast<std::size_t>(std::floor(p * static_cast<float>(n) + 1e-4f)));
    if (visible == shown_) return;
    shown_ = visible;
    if (setter_) setter_(Prefix(visible));
}

}  // namespace engine
