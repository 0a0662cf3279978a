/*
 * Stores the condition for showing a field; the name and JSON value arrive by value and are moved
 * into the members.
 */
#include "utilities/ShowIfAttribute.h"

#include <utility>

namespace ZarvoGame::Utilities::Attributes::ShowIf {

ShowIfAttribute::ShowIfAttribute(std::string comparedPropertyName, nlohmann::json comparedValue,
                                 DisablingTypes disablingType)
    : comparedPropertyName_(std::move(comparedPropertyName)),
      comparedValue_(std::move(comparedValue)),
      disablingType_(disablingType) {}

}  // namespace ZarvoGame::Utilities::Attributes::ShowIf
