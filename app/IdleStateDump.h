#pragma once
// The idle economy's part of --dump-state: "idle" with the totals by currency name, the unlocked
// items' names, the offline seconds, the place slots and the carried and stored items.

namespace ringshot {

void AddIdleStateSection();

}  // namespace ringshot
