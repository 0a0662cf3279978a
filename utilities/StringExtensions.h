#pragma once
// Text helpers: shortening, template filling from named members, the text between two
// anchors, and emptying what lies between pairs of tags.
// Texts are UTF-8; lengths and counts are in UTF-16 code units, as the game's texts are measured.

#include "utilities/FormatProvider.h"
#include "utilities/NamedMembers.h"
#include "utilities/StringComparison.h"

#include <string>
#include <string_view>

namespace ZarvoGame::Utilities::Extensions {

class StringExtensions {
public:
    /// The first `maxLength` code units of `value`, or `value` itself when it is not longer.
    /// A character that would be cut in half is left out whole. A negative length raises std::out_of_range.
    static std::string Truncate(std::string_view value, int maxLength);

    /// Fills "{Name}" and "{Name:format}" placeholders from `anObject`'s members; a name the
    /// object lacks stays in braces. Raises std::invalid_argument for an absent member value or
    /// a format its value cannot take.
    static std::string ToString(const NamedMembers& anObject, std::string_view aFormat,
                                const FormatProvider& formatProvider = FormatProvider::Invariant());

    /// The text after the first `from` and before the first `until` that follows it; an empty
    /// anchor means the start or the end. A missing anchor raises std::invalid_argument with
    /// "from: Failed to find an instance of the first anchor" or
    /// "until: Failed to find an instance of the last anchor".
    static std::string Substring(std::string_view text, std::string_view from = {},
                                 std::string_view until = {},
                                 StringComparison comparison = StringComparison::InvariantCulture);

    /// Empties what lies between each `startTag` and the `endTag` after it, keeping the tags.
    /// Matching runs from the right: each end tag pairs with the nearest start tag before it on
    /// the same line.
    static std::string RemoveBetween(std::string_view sourceString, std::string_view startTag,
                                     std::string_view endTag);
};

}  // namespace ZarvoGame::Utilities::Extensions
