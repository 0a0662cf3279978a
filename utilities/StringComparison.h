#pragma once
// How a text search compares characters. There are no linguistic rules here: the culture
// modes compare code units like the ordinal ones, and ignoring case folds ASCII letters only.

namespace ZarvoGame::Utilities::Extensions {

enum class StringComparison {
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

}  // namespace ZarvoGame::Utilities::Extensions
