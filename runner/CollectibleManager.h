#pragma once
// The currency counts the pick-ups feed: one entry per currency type, a change channel raised
// on every change, and the amounts written to and read back from the preferences store under
// the member name of each type.

#include "framework/Singleton.h"
#include "framework/events/GameEvent.h"
#include "platform/content/Callbacks.h"
#include "platform/content/NoPayload.h"
#include "platform/core/Ref.h"
#include "runner/CollectibleItem.h"
#include "runner/CurrencyItem.h"

#include <string>
#include <vector>

namespace Game::Scripts::Play::Collectibles {

class CollectibleManager : public ZarvoGame::Utilities::Singleton<CollectibleManager> {
    RS_OBJECT(CollectibleManager, ZarvoGame::Utilities::Singleton<CollectibleManager>)
public:
    /// At most one entry per type; entries are only ever appended.
    std::vector<CurrencyItem> currencies;
    /// The item definitions; an item's position is the numeric value of its type.
    std::vector<engine::Ref<CollectibleItem>> allCollectableItems;
    /// Raised after every change made by AddAmount or RemoveAmount.
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onCurrencyChange;
    /// Asks the game panel to refresh its collectible bar after a store or a read-back. The
    /// kit sits below the HUD, so the panel's UpdateCollectibleBar is bound here in content.
    engine::Callbacks<engine::NoPayload> collectibleBarRefresh;

    void Start() override;

    /// The amount of CollectibleType1, creating its entry if missing.
    float GetCollectibleType1Amount();
    /// The entry with the largest amount among types other than None (earliest on ties);
    /// throws InvalidOperationError when there is none.
    CurrencyItem MaxCurrencyItem() const;
    /// The entry with the smallest amount among types other than None (earliest on ties);
    /// throws InvalidOperationError when there is none.
    CurrencyItem MinCurrencyItem() const;

    /// Fills an empty list with one empty entry per declared type but None.
    void InitCurrencies();
    /// The entry of `collectableType`, appended with 0 when missing. Valid until the next append.
    CurrencyItem& GetCurrencyAddIfNotExists(CollectibleItem::Type collectableType);
    /// Adds `amount` (unchecked) and raises the change channel.
    void AddAmount(int amount, CollectibleItem::Type collectableType);
    /// Takes `amount` off, not below 0, and raises the change channel.
    void RemoveAmount(int amount, CollectibleItem::Type type);
    /// Writes the amount of every listed item's type to the preferences store and saves it.
    void SetTotalCollectibleCount();
    /// Reads the amount of every listed item's type back (0 when never stored), without a change raise.
    void GetTotalCollectibleCount();

    /// The preferences key of a type: its member name, or its decimal value when undeclared.
    static std::string PreferenceKey(CollectibleItem::Type type);

private:
    void RaiseCurrencyChange();
    std::vector<CurrencyItem> NamedCurrencies() const;
};

}  // namespace Game::Scripts::Play::Collectibles
