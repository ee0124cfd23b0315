#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A multicast event: handlers run in the order they were added. Adding returns a key
// for removing that handler again; a handler may remove itself (or others) while the
// event is being raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Key = std::uint64_t;

    Key Add(Handler handler) {
        const bool empty = !handler;
        handlers_.push_back({nextKey_, std::move(handler), empty});
        return nextKey_++;
    }

    void Remove(Key key) {
        for (auto& entry : handlers_)
            if (entry.key == key) entry.removed = true;
        if (raising_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i)
            if (!handlers_[i].removed) handlers_[i].handler(args...);
        if (--raising_ == 0) Compact();
    }

    int handlerCount() const {
        int n = 0;
        for (const auto& entry : handlers_) n += entry.removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        Key key;
        Handler handler;
        bool removed = false;  // a removed handler may still be running: it is erased later
    };

    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
    }

    // A deque keeps a running handler in place when another handler adds one.
    std::deque<Entry> handlers_;
    Key nextKey_ = 1;
    int raising_ = 0;
};

}  // namespace engine
