/*
 * Turns marked-up text into styled runs in one left-to-right scan. Parse hands what stands between
 * a "<" and the next ">" to a StyleStack, which either changes the open styles or refuses the tag.
 * An accepted tag first flushes the pending literal text in the style that held before it; a
 * refused one stays in the literal and so is shown as written. Append drops empty pieces and joins
 * neighbours of equal style, which keeps the run list minimal.
 */
#include "platform/ui/RichTextParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The value 0..15 of a hex digit in either case, or -1, which ParseHexColor uses to refuse the
// whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// A tag value may be quoted: <color="#ff0000">.
std::string_view Unquote(std::string_view value) {
    // A lone quote or a mismatched pair is left in place, so the value parsers then refuse it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The number must use up the whole text, so "12px" fails, and it must be finite and above zero.
// `out` is written only on success.
bool ParseSize(std::string_view text, float& out) {
    if (text.empty()) return false;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (!std::isfinite(value) || value <= 0.0f) return false;
    out = value;
    return true;
}

/// Open tags of each kind, innermost last.
class StyleStack {
public:
    explicit StyleStack(const RichTextStyle& base) : base_(base) {}

    // The innermost colour and size replace those of the base. Bold can only be added: closing all
    // bold tags returns to the base's own setting, so a bold base stays bold.
    RichTextStyle Current() const {
        RichTextStyle style = base_;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        if (boldDepth_ > 0) style.bold = true;
        return style;
    }

    /// Applies the tag between "<" and ">"; false when it is not a tag this parser knows.
    bool Apply(std::string_view tag) {
        // Bold needs only a depth count because its tag carries no value; colour and size keep
        // stacks so that a closing tag brings back the enclosing value.
        if (EqualsIgnoreCase(tag, "b")) {
            ++boldDepth_;
            return true;
        }
        if (EqualsIgnoreCase(tag, "/b")) {
            if (boldDepth_ == 0) return false;
            --boldDepth_;
            return true;
        }
        if (EqualsIgnoreCase(tag, "/color")) return Pop(colors_);
        if (EqualsIgnoreCase(tag, "/size")) return Pop(sizes_);
        const std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = Unquote(tag.substr(equals + 1));
        if (EqualsIgnoreCase(name, "color")) {
            Color color;
            // The value is checked before anything is pushed, so a refused tag leaves the stacks
            // as they were.
            if (!RichTextParser::ParseHexColor(value, color)) return false;
            colors_.push_back(color);
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) {
            float size = 0.0f;
            if (!ParseSize(value, size)) return false;
            sizes_.push_back(size);
            return true;
        }
        return false;
    }

private:
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    RichTextStyle base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int boldDepth_ = 0;
};

void Append(std::vector<RichTextRun>& out, std::string_view text, const RichTextStyle& style) {
    if (text.empty()) return;
    // Tags that change nothing leave no seam: "a<b></b>b" becomes the single run "ab".
    if (!out.empty() && out.back().style == style) {
        out.back().text.append(text);
        return;
    }
    out.push_back(RichTextRun{std::string(text), style});
}

}  // namespace

bool RichTextParser::ParseHexColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Two digits make one channel: "#FF8000" gives 1, 128/255 (about 0.5) and 0, and alpha keeps
    // its initial 1 when only six digits are given.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[channel] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::vector<RichTextRun> RichTextParser::Parse(std::string_view text, const RichTextStyle& base) {
    std::vector<RichTextRun> runs;
    Parse(text, base, runs);
    return runs;
}

void RichTextParser::Parse(std::string_view text, const RichTextStyle& base, std::vector<RichTextRun>& out) {
    out.clear();
    StyleStack styles(base);
    std::size_t literalStart = 0;  // start of the text not yet emitted
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;  // no tag can start here or later
        // Taken before Apply changes the stack, because the pending text belongs to the old style.
        const RichTextStyle before = styles.Current();
        if (!styles.Apply(text.substr(i + 1, close - i - 1))) {
            // Only the "<" is skipped, not the text up to ">", so a real tag inside is still
            // found: in "a<<b>" the first try sees "<b" and fails, the second sees "b", and "a<"
            // is emitted as text.
            ++i;  // a "<" that starts no known tag is text
            continue;
        }
        Append(out, text.substr(literalStart, i - literalStart), before);
        i = close + 1;
        literalStart = i;
    }
    Append(out, text.substr(literalStart), styles.Current());
}

}  // namespace engine
