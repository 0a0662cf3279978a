#pragma once
// Culture-specific number formatting rules: the separators a format text writes.

#include <string>

namespace ZarvoGame::Utilities::Extensions {

struct FormatProvider {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    /// Written between the number and "%" in percent formats.
    std::string percentSpacing = " ";

    /// The culture-invariant rules: "1,234.5", "12.50 %".
    static FormatProvider Invariant() { return FormatProvider{}; }
};

}  // namespace ZarvoGame::Utilities::Extensions
