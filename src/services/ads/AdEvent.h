// A network's event: handlers subscribed with +=, raised in subscription order.
#pragma once

#include <functional>
#include <vector>

template <class... Args>
class AdEvent {
public:
    void operator+=(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Raise(Args... args) const {
        const auto handlers = handlers_;  // a handler may subscribe more
        for (const auto& h : handlers) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};
