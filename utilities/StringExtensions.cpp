/*
 * Shortens, fills, cuts and empties UTF-8 texts, working on byte offsets and returning new
 * strings. Truncate converts byte sequences to UTF-16 counts, ToString copies a template while
 * replacing its placeholders, and Substring relies on Find for both of its anchors. RemoveBetween
 * first collects its matches from the right and then rebuilds the text from the left.
 */
#include "utilities/StringExtensions.h"

#include "utilities/ValueFormatter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {
namespace {

// Bytes in the UTF-8 sequence starting with `lead`; stray bytes count as one.
std::size_t SequenceLength(unsigned char lead) {
    // The order matters: a lead byte of 0xF0 or more would also pass the lower thresholds.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IgnoresCase(StringComparison comparison) {
    return comparison == StringComparison::InvariantCultureIgnoreCase ||
           comparison == StringComparison::OrdinalIgnoreCase;
}

// Index of `needle` in `text` at or after `start`, or npos.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t start,
                 StringComparison comparison) {
    if (!IgnoresCase(comparison)) return text.find(needle, start);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes above 0x7F become where char is signed.
    const auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    if (needle.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = start; i + needle.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k) same = fold(text[i + k]) == fold(needle[k]);
        if (same) return i;
    }
    return std::string_view::npos;
}

// Tells whether `tag` ends exactly at `end`. The size test comes first so that the unsigned
// subtraction cannot wrap; an empty tag matches at any position within the text.
bool EndsAt(std::string_view text, std::size_t end, std::string_view tag) {
    return end >= tag.size() && text.substr(end - tag.size(), tag.size()) == tag;
}

}  // namespace

std::string StringExtensions::Truncate(std::string_view value, int maxLength) {
    // An empty value returns before the length is checked, so it does not raise even for a
    // negative length.
    if (value.empty()) return std::string(value);
    if (maxLength < 0) throw std::out_of_range("Truncate: maxLength must not be negative");
    std::size_t units = 0;
    std::size_t byte = 0;
    while (byte < value.size()) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(value[byte]));
        // For "a" followed by a four-byte character and a maxLength of 2, the count would go from
        // 1 to 3, so just "a" is returned.
        const std::size_t unitsOfChar = length == 4 ? 2 : 1;  // beyond the basic plane: a surrogate pair
        if (units + unitsOfChar > static_cast<std::size_t>(maxLength))
            return std::string(value.substr(0, byte));
        units += unitsOfChar;
        byte += length;
    }
    return std::string(value);
}

std::string StringExtensions::ToString(const NamedMembers& anObject, std::string_view aFormat,
                                       const FormatProvider& formatProvider) {
    std::string output;
    // `copied` marks the first template byte not yet written out, and `search` where to look for
    // the next brace. They part ways after an empty "{}".
    std::size_t copied = 0;
    std::size_t search = 0;
    // Placeholders are "{", one or more characters other than "}", then "}"; no escapes.
    while (true) {
        const std::size_t open = aFormat.find('{', search);
        if (open == std::string_view::npos) break;
        const std::size_t close = aFormat.find('}', open + 1);
        if (close == std::string_view::npos) break;
        // An empty "{}" is plain text: the search moves past its brace while `copied` stays, so
        // the pair is written with the text around it.
        if (close == open + 1) {
            search = open + 1;
            continue;
        }
        const std::string_view inner = aFormat.substr(open + 1, close - open - 1);
        output.append(aFormat.substr(copied, open - copied));
        // The first colon splits the placeholder, so "T:hh:mm" gives the name "T" and the format
        // "hh:mm".
        const std::size_t colon = inner.find(':');
        const std::string_view name = inner.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
        if (const NamedMembers::Getter* getter = anObject.Find(name)) {
            const MemberValue value = (*getter)();
            output += format.empty() ? ValueFormatter::Text(value)
                                     : ValueFormatter::Format(value, format, formatProvider);
        } else {
            output.append(aFormat.substr(open, close - open + 1));
        }
        copied = search = close + 1;
    }
    if (copied < aFormat.size()) output.append(aFormat.substr(copied));
    return output;
}

// For "a=1;b=2" with anchors "=" and ";", start becomes 2 and end 3, which returns "1".
std::string StringExtensions::Substring(std::string_view text, std::string_view from, std::string_view until,
                                        StringComparison comparison) {
    std::size_t start = 0;
    if (!from.empty()) {
        const std::size_t found = Find(text, from, 0, comparison);
        if (found == std::string_view::npos)
            throw std::invalid_argument("from: Failed to find an instance of the first anchor");
        start = found + from.size();
    }
    std::size_t end = text.size();
    if (!until.empty()) {
        // Searching from `start` keeps the last anchor from matching inside the first and ensures
        // that `end` is not before `start`.
        end = Find(text, until, start, comparison);
        if (end == std::string_view::npos)
            throw std::invalid_argument("until: Failed to find an instance of the last anchor");
    }
    return std::string(text.substr(start, end - start));
}

// With tags "[" and "]", the text "[a[b]" has one match, from 2 to 5, because the nearest start
// tag wins. The result is "[a[]".
std::string StringExtensions::RemoveBetween(std::string_view sourceString, std::string_view startTag,
                                            std::string_view endTag) {
    // Where a match ending at `end` starts: an end tag ending there, and the nearest start tag
    // before it with no line break in between (the shortest content wins).
    const auto matchStartFor = [&](std::size_t end) -> std::optional<std::size_t> {
        if (!EndsAt(sourceString, end, endTag)) return std::nullopt;
        for (std::size_t contentStart = end - endTag.size();; --contentStart) {
            if (EndsAt(sourceString, contentStart, startTag)) return contentStart - startTag.size();
            // This is the way out when no start tag is found; it also stops the unsigned index
            // before it would drop below zero.
            if (contentStart == 0 || sourceString[contentStart - 1] == '\n') return std::nullopt;
        }
    };

    // Matches as (start, end), found from the right and never overlapping.
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    std::size_t position = sourceString.size();
    while (true) {
        if (const auto start = matchStartFor(position)) {
            matches.emplace_back(*start, position);
            if (*start < position) {
                position = *start;  // the next match may end where this one starts
                continue;
            }
        }
        if (position == 0) break;
        --position;  // also steps past an empty match, which would otherwise be found again
    }

    std::string result;
    std::size_t copied = 0;
    // The matches were collected from right to left, so walking them in reverse lets `copied`
    // advance steadily through the source.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        result.append(sourceString.substr(copied, it->first - copied));
        result.append(startTag);
        result.append(endTag);
        copied = it->second;
    }
    result.append(sourceString.substr(copied));
    return result;
}

}  // namespace ZarvoGame::Utilities::Extensions
