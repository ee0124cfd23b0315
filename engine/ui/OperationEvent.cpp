#include "engine/ui/OperationEvent.h"

#include <algorithm>

namespace engine {

void OperationEvent::AddListener(std::string operation, std::function<void()> call) {
    listeners_.push_back({std::move(operation), std::move(call)});
}

bool OperationEvent::Calls(std::string_view operation) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.operation == operation; });
}

std::vector<std::string> OperationEvent::operations() const {
    std::vector<std::string> names;
    names.reserve(listeners_.size());
    for (const Listener& l : listeners_) names.push_back(l.operation);
    return names;
}

void OperationEvent::Invoke() const {
    // A copy, so that a listener may add or remove listeners (or destroy the button).
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        if (l.call) l.call();
}

}  // namespace engine
