#pragma once
#include <functional>
#include <vector>

/// A list of handlers invoked together; an empty event does nothing when raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    void add(Handler h) { handlers.push_back(std::move(h)); }
    void clear() { handlers.clear(); }
    bool empty() const { return handlers.empty(); }
    void operator()(Args... args) const {
        auto copy = handlers;  // a handler may add or clear handlers
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers;
};
