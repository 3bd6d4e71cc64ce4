#pragma once
// Multicast event used across the whole system.
//
// Add returns a handle; remove by handle or by (object, tag) identity, where the
// tag names the member a subscriber bound (any stable pointer, usually the
// address of a member function wrapper or a string literal).
// Raising walks a snapshot of the list: handlers may add and remove freely, and
// removals take effect from the next raise. The snapshot is a shared, immutable
// vector, so a raise allocates nothing; only subscription changes copy.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandle Add(Handler handler, const void* owner = nullptr, const void* tag = nullptr) {
        auto next = std::make_shared<List>(entries_ ? *entries_ : List{});
        const EventHandle handle = ++lastHandle_;
        next->push_back(Entry{handle, owner, tag, std::make_shared<Handler>(std::move(handler))});
        entries_ = std::move(next);
        return handle;
    }

    // Binds a member function; it can later be removed with Remove(obj, &T::Member).
    template <typename T>
    EventHandle Add(T* obj, void (T::*member)(Args...)) {
        return Add([obj, member](Args... args) { (obj->*member)(std::forward<Args>(args)...); }, obj,
                   MemberTag(member));
    }

    bool Remove(EventHandle handle) {
        return RemoveIf([handle](const Entry& e) { return e.handle == handle; }, true);
    }

    // Removes the most recent subscription with this identity, as a delegate
    // subtraction would.
    bool Remove(const void* owner, const void* tag) {
        return RemoveIf([owner, tag](const Entry& e) { return e.owner == owner && e.tag == tag; }, true);
    }

    template <typename T>
    bool Remove(T* obj, void (T::*member)(Args...)) {
        return Remove(static_cast<const void*>(obj), MemberTag(member));
    }

    // Drops every subscription of one owner (used when an owner is destroyed).
    int RemoveAllOf(const void* owner) {
        int removed = 0;
        while (RemoveIf([owner](const Entry& e) { return e.owner == owner; }, false)) ++removed;
        return removed;
    }

    void Clear() { entries_.reset(); }
    bool Empty() const { return !entries_ || entries_->empty(); }
    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Contains(const void* owner, const void* tag) const {
        if (!entries_) return false;
        for (const auto& e : *entries_)
            if (e.owner == owner && e.tag == tag) return true;
        return false;
    }

    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) const {
        auto snapshot = entries_;  // keeps the list alive while handlers change it
        if (!snapshot) return;
        for (const auto& e : *snapshot) (*e.fn)(args...);
    }
    template <typename... CallArgs>
    void operator()(CallArgs&&... args) const { Invoke(std::forward<CallArgs>(args)...); }

    // Hands each handler of a snapshot to call(handler), so a raiser can run
    // every one guarded (one that throws must not stop the rest).
    template <typename Call>
    void InvokeEach(Call&& call) const {
        auto snapshot = entries_;
        if (!snapshot) return;
        for (const auto& e : *snapshot) call(*e.fn);
    }

private:
    struct Entry {
        EventHandle handle;
        const void* owner;
        const void* tag;
        std::shared_ptr<Handler> fn;
    };
    using List = std::vector<Entry>;

    template <typename M>
    static const void* MemberTag(M member) {
        // One static per distinct member pointer type+value gives a stable identity.
        // std::list keeps element addresses stable as it grows.
        static std::list<std::pair<M, int>> registry;
        for (auto& [m, id] : registry)
            if (m == member) return &id;
        registry.emplace_back(member, 0);
        return &registry.back().second;
    }

    template <typename Pred>
    bool RemoveIf(Pred pred, bool lastFirst) {
        if (!entries_) return false;
        const List& cur = *entries_;
        for (std::size_t n = 0; n < cur.size(); ++n) {
            const std::size_t i = lastFirst ? cur.size() - 1 - n : n;
            if (pred(cur[i])) {
                auto next = std::make_shared<List>(cur);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const List> entries_;
    EventHandle lastHandle_ = 0;
};

}  // namespace engine
