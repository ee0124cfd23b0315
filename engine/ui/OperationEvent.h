#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The listeners of a UI event (a button's click, its pointer down or up), each
// registered with the name of the operation it calls, written `Class.Operation(args)`
// ("LevelSelection.LevelsClick(3)"). The names let the scenario runner and the tests
// press a button the way a player would, and let a dump tell what a button does.
class OperationEvent {
public:
    // A name of any other shape is kept, with a warning.
    void AddListener(std::string operation, std::function<void()> call);
    void RemoveAllListeners() { listeners_.clear(); }
    bool Calls(std::string_view operation) const;
    // The operation names, in the order they were added.
    std::vector<std::string> operations() const;
    bool empty() const { return listeners_.empty(); }

    // Calls every listener in order; listeners added meanwhile wait for the next time.
    void Invoke() const;

private:
    struct Listener {
        std::string operation;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
