#pragma once
// One-shot callback list of the screen family: taken and cleared before it
// runs, so a callback may queue callbacks for the next time. Two buffers take
// turns, so a steady show/exit cycle runs without allocating.

#include <functional>
#include <utility>
#include <vector>

namespace TrelkEngine::detail {

class OneShotCallbacks {
public:
    using Callback = std::function<void()>;

    void Add(Callback cb) {
        if (cb) _items.push_back(std::move(cb));
    }
    void Clear() { _items.clear(); }
    bool Empty() const { return _items.empty(); }
    std::size_t Count() const { return _items.size(); }

    // Runs what was queued before the call, in order; returns whether there was any.
    bool Run() {
        if (_items.empty()) return false;
        std::vector<Callback> taken;
        taken.swap(_spare);  // an empty buffer, unless a nested run holds it
        taken.swap(_items);
        for (auto& cb : taken) cb();
        taken.clear();
        if (_spare.capacity() == 0) _spare.swap(taken);
        return true;
    }

private:
    std::vector<Callback> _items;
    std::vector<Callback> _spare;
};

}  // namespace TrelkEngine::detail
