#pragma once
// BooleanStateRequests: one on/off value that many sources want to influence.
// Each source files a wanted state at a priority; the highest priority wins,
// agreeing requests at the top decide together, disagreement there goes to
// ResolveConflict (the default state in the base). The result is written
// through the setter only when it differs from what the getter reads.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "engine/object/Object.h"

namespace TrelkEngine {

class TrelkDebugMenu;

class BooleanStateRequests {
public:
    static constexpr const char* LOG_TAG = "[BooleanStateRequests] ";
    static constexpr int32_t DEFAULT_PRIORITY = 0;

    using DSetState = std::function<void(bool value)>;
    using DGetState = std::function<bool()>;

    // Which fields make a filed request the same as a standing one.
    enum class ERequestField : int32_t {
        NULL_ = 0,
        SOURCE = 1,
        PRIORITY = 2,
        STATE = 4,
        DEFAULT_ID_FIELDS = 1,
    };

    // Who filed a request, compared by identity. An engine object reads as
    // null once destroyed, and its standing requests are then dropped.
    class Source {
    public:
        Source() = default;
        Source(std::nullptr_t) {}                   // NOLINT(google-explicit-constructor)
        Source(const void* identity) : identity_(identity) {}  // NOLINT(google-explicit-constructor)
        // A non-object source named by `text` (for the developer page).
        Source(const void* identity, std::string text) : identity_(identity), text_(std::move(text)) {}
        Source(const engine::Object* object)  // NOLINT(google-explicit-constructor)
            : identity_(object), life_(object != nullptr ? object->liveness() : nullptr) {}

        bool IsNull() const { return identity_ == nullptr || (life_ != nullptr && !life_->alive); }
        // An engine object's live text form, else the text given, else "null".
        std::string ToString() const;
        const void* identity() const { return identity_; }
        friend bool operator==(const Source& a, const Source& b) { return a.identity_ == b.identity_; }

    private:
        const void* identity_ = nullptr;
        std::shared_ptr<const engine::detail::Liveness> life_;  // engine objects only
        std::string text_;
    };

    struct Request {
        Request(Source source, int32_t priority, bool state) : _source(std::move(source)), _priority(priority), _state(state) {}
        Source _source;
        int32_t _priority;
        bool _state;
    };

    // A named request source for callers without an object of their own.
    class Context {
    public:
        Context() : _name("Anon") {}
        explicit Context(std::string name) : _name(std::move(name)) {}
        std::string ToString() const { return _name; }
        std::string _name;
    };

    // Leaves everything unset; RequestState then only logs.
    BooleanStateRequests() = default;
    // Applies the default at once if the controlled value differs.
    BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                         ERequestField requestIdFields = ERequestField::SOURCE);
    virtual ~BooleanStateRequests() = default;
    BooleanStateRequests(const BooleanStateRequests&) = delete;
    BooleanStateRequests& operator=(const BooleanStateRequests&) = delete;

    // wantRequest true files or updates (source, priority, wantState); false
    // withdraws the request matching it under the identity fields.
    void RequestState(bool wantRequest, const Source& source, int32_t priority, bool wantState);
    void SetDefaultState(bool defaultState);
    // Drops every request and applies the default.
    void Clear() { ResetState(); }
    // Standing requests in filing order; the action may withdraw the one it is given.
    void ForEachStateRequest(const std::function<void(const Source&, int32_t, bool)>& action);

    bool defaultState() const { return _defaultState; }
    std::size_t requestCount() const { return _requests.size(); }

    // A developer page listing the standing requests, with a "Reset State"
    // button; not registered (its owner does that). Defined apart, in
    // BooleanStateRequestsDebugMenu.cpp. The page holds this set weakly.
    std::shared_ptr<TrelkDebugMenu> CreateDebugMenu(const std::string& menuName);

protected:
    virtual bool ResolveConflict(int32_t priority);

    void ResetState();
    void AddStateRequest(const Source& source, int32_t priority, bool state);
    void RemoveStateRequest(const Source& source, int32_t priority, bool state);
    std::list<Request>::iterator FindRequest(const Source& source, int32_t priority, bool state);
    bool GetDesiredState(bool isRefreshing);
    void CheckState(const std::function<void(bool)>& onWrongState, bool isRefreshing);
    void RefreshState();

    DSetState _setState;
    DGetState _getState;
    bool _defaultState = false;
    ERequestField _requestIdFields = ERequestField::SOURCE;
    std::list<Request> _requests;

private:
    std::string DebugInfoText();
    std::shared_ptr<BooleanStateRequests*> _lifeToken = std::make_shared<BooleanStateRequests*>(this);
};

constexpr BooleanStateRequests::ERequestField operator|(BooleanStateRequests::ERequestField a,
                                                        BooleanStateRequests::ERequestField b) {
    return static_cast<BooleanStateRequests::ERequestField>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasField(BooleanStateRequests::ERequestField fields, BooleanStateRequests::ERequestField f) {
    return (static_cast<int32_t>(fields) & static_cast<int32_t>(f)) != 0;
}

}  // namespace TrelkEngine
