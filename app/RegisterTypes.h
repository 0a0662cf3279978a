#pragma once
// Every library registers the types it defines from one RegisterTypes() next to its code; this
// calls them all, each library after the ones it builds on. The game binary, the test main and the
// benchmarks call it first thing, before any content is loaded: content naming a type that no list
// holds fails to load, naming the type.

namespace ringshot {

/// Registers the types of every library the game is built from (app/ itself defines none).
void RegisterTypes();

}  // namespace ringshot
