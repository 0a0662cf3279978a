#pragma once
// Implemented to hear that the UI event dispatcher made this object the selected one.

namespace engine {

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

}  // namespace engine
