#pragma once
// Work that the splash waits for before it lets the game scene in: a behaviour that spreads its
// set-up over the splash's frames (a pool of objects made a few at a time) also implements this.

namespace Game::Scripts::UI {

class LoadingTask {
public:
    /// How much of the work is done, 0..1; the splash goes once every task reads 1.
    virtual float LoadingProgress() const = 0;

protected:
    ~LoadingTask() = default;
};

}  // namespace Game::Scripts::UI
