// The runner kit's coin count in the brick shooter's top bar: the collectibles manager reads the
// stored amounts when a level loads and refreshes the HUD's counter whenever an amount changes.
#include "GameContent.h"
#include "UiBuilder.h"

namespace contentgen {

void AddCollectibleCounter(ContentDocument& doc, UiBuilder& ui, Id hud, Id gamePanel) {
    using C = ContentDocument;
    // Between the level caption and the settings button, right of the editor's hold area, so
    // the purse below keeps the middle of the bar to itself.
    const Id pill =
        ui.Image(hud, "CollectibleCounter", Place::At(1, 1, -317, -130, 190, 88), "#2D1F5A99", "", 44, false);
    // Silver, so the runner's coins never read as the purse's gold money.
    ui.Image(pill, "CoinIcon", Place::At(0, 0.5f, 40, 0, 64, 64), "#C9D3E8", "coin", 0, false);
    ui.Text(pill, "CoinText", Place::At(0, 0.5f, 136, 0, 110, 80), "0", 50, "#E4EAF6", "MiddleLeft");
    doc.SetField(gamePanel, "collectibleBarText", C::Ref(ui.lastComponent()));

    // Active from the start (the HUD is not), so it is the one manager the panel asks.
    const Id holder = doc.Object("Collectibles");
    const Id manager =
        doc.Component(holder, "CollectibleManager",
                      {{"dontDestroy", false},
                       {"allCollectableItems", json::array({C::Asset("Items/None"), C::Asset("Items/Coin")})},
                       {"onCurrencyChange", C::Asset("Events/OnCurrencyChange")},
                       {"collectibleBarRefresh", json::array({C::Call(gamePanel, "UpdateCollectibleBar")})}});
    doc.ChannelListenerObject(holder, "OnLevelLoad",
                              json::array({C::Call(manager, "GetTotalCollectibleCount")}));
}

}  // namespace contentgen
