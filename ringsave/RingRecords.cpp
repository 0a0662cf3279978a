/*
 * Names the fields of the nested records, from cell to rings to bricks. JsonSave spells the same
 * keys by hand, so a rename has to change both.
 */
#include "ringsave/RingRecords.h"

namespace ZarvoGame {

void ListClassProperties::Describe(engine::RecordFields<ListClassProperties>& r) {
    r.Field("brickCount", &ListClassProperties::brickCount)
        .Field("brickControl", &ListClassProperties::brickControl);
}
void ListLayers::Describe(engine::RecordFields<ListLayers>& r) {
    r.Field("listOflistClassProperties", &ListLayers::listOflistClassProperties);
}
void ListClass::Describe(engine::RecordFields<ListClass>& r) {
    r.Field("listOfListLayers", &ListClass::listOfListLayers);
}

}  // namespace ZarvoGame
