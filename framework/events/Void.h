#pragma once
// The payload of channels that carry no data. All values are equal.

namespace ZarvoGame::EventBroadcastSystem::Types {

struct Void {
    bool operator==(const Void&) const { return true; }
};

}  // namespace ZarvoGame::EventBroadcastSystem::Types
