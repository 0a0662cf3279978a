#pragma once
// The ring progress record: for every ring of a level's map and every brick of the ring, the
// points left and whether the brick is broken. Plain records, saved as compact JSON.

#include "platform/core/FieldCodec.h"

#include <vector>

namespace ZarvoGame {

struct ListClassProperties {
    int brickCount = 0;
    bool brickControl = false;
    static void Describe(engine::RecordFields<ListClassProperties>& r);
};

struct ListLayers {
    std::vector<ListClassProperties> listOflistClassProperties;
    static void Describe(engine::RecordFields<ListLayers>& r);
};

struct ListClass {
    std::vector<ListLayers> listOfListLayers;
    static void Describe(engine::RecordFields<ListClass>& r);
};

}  // namespace ZarvoGame
