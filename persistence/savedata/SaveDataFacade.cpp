/*
 * Holds the process-wide save-data state and routes typed reads and writes to a group, the global
 * one when the caller passes none. Calls that need a group or a backend go through S(), which
 * builds the default backend and the global group on first use; Raw() gives the same state without
 * that set-up. Named groups live in an ordered vector, with the last one looked up kept in a
 * one-entry cache. InitOnLoad ties Load and Save to the app-open and app-close events.
 */
#include "persistence/savedata/SaveDataFacade.h"

#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "persistence/detail/EnsuringEvent.h"
#include "persistence/savedata/SaveDataBackend_PlayerPrefs.h"
#include "persistence/session/AppOpenCloseEvents.h"

namespace TrelkEngine {

using engine::Log;

namespace {

struct State {
    bool ready = false;
    std::shared_ptr<ISaveDataBackend> defaultBackend;
    std::shared_ptr<SaveDataGroup> globalData;
    // Insertion order is the save and load order.
    std::vector<std::shared_ptr<SaveDataGroup>> extGroups;
    // The last group Lookup found and its id. The two change together: a group left here after its
    // deletion would go on being found.
    std::string cachedGroupID;
    std::shared_ptr<SaveDataGroup> cachedGroup;
    engine::Event<> onSave;
    engine::Event<> onLoaded;

    void Reset() {
        ready = false;
        defaultBackend.reset();
        globalData.reset();
        extGroups.clear();
        cachedGroupID.clear();
        cachedGroup.reset();
        onSave.Clear();
        onLoaded.Clear();
    }
};

// The default backend for the groups' hot path, kept equal to S().defaultBackend once set up.
ISaveDataBackend* g_defaultBackend = nullptr;

State& Raw() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("SaveDataFacade.state", [] {
        s.Reset();
        // The raw pointer goes with the state: after Reset drops the backend it could point at a
        // freed object.
        g_defaultBackend = nullptr;
    });
    return s;
}

// The state, set up before any other use: default backend first, then the
// global group, which reads its key list from that backend.
State& S() {
    State& s = Raw();
    if (!s.ready) {
        // Without this, the SaveDataGroup constructor would call _pDefaultBackend, which would
        // call S() again and start building another global group, without end.
        s.ready = true;  // the global group asks for the default backend while it is built
        if (!s.defaultBackend) s.defaultBackend = std::make_shared<SaveDataBackend_PlayerPrefs>();
        // Set before the global group is built: its constructor reads the key list through this
        // pointer, and a null here would leave it with no key data.
        g_defaultBackend = s.defaultBackend.get();
        Log::Info(std::string(SaveDataFacade::LOG_TAG) + "InitDefaultBackend: " +
                  (s.defaultBackend ? s.defaultBackend->_pSaveDataBackendId() : "null"));
        s.globalData = std::make_shared<SaveDataGroup>("global", false);
    }
    return s;
}

std::string IdOf(const ISaveDataBackend* backend) { return backend ? backend->_pSaveDataBackendId() : "null"; }

}  // namespace

ISaveDataGroup& SaveDataFacade::GroupOrGlobal(ISaveDataGroup* group) {
    return group ? *group : static_cast<ISaveDataGroup&>(*S().globalData);
}

bool SaveDataFacade::HasKey(std::string_view key, ISaveDataGroup* group) { return GroupOrGlobal(group).HasKey(key); }
bool SaveDataFacade::GetBool(std::string_view key, bool defaultValue, ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetBool(key, defaultValue);
}
std::int32_t SaveDataFacade::GetInt(std::string_view key, std::int32_t defaultValue, ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetInt(key, defaultValue);
}
std::int64_t SaveDataFacade::GetLong(std::string_view key, std::int64_t defaultValue, ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetLong(key, defaultValue);
}
std::uint64_t SaveDataFacade::GetULong(std::string_view key, std::uint64_t defaultValue, ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetULong(key, defaultValue);
}
float SaveDataFacade::GetFloat(std::string_view key, float defaultValue, ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetFloat(key, defaultValue);
}
double SaveDataFacade::GetDouble(std::string_view key, double defaultValue, ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetDouble(key, defaultValue);
}
std::optional<std::string> SaveDataFacade::GetString(std::string_view key,
                                                     std::optional<std::string_view> defaultValue,
                                                     ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetString(key, defaultValue);
}
engine::DateTime SaveDataFacade::GetDateTime(std::string_view key, engine::DateTime defaultValue,
                                             ISaveDataGroup* group) {
    return GroupOrGlobal(group).GetDateTime(key, defaultValue);
}
void SaveDataFacade::SetBool(std::string_view key, bool value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetBool(key, value);
}
void SaveDataFacade::SetInt(std::string_view key, std::int32_t value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetInt(key, value);
}
void SaveDataFacade::SetLong(std::string_view key, std::int64_t value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetLong(key, value);
}
void SaveDataFacade::SetULong(std::string_view key, std::uint64_t value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetULong(key, value);
}
void SaveDataFacade::SetFloat(std::string_view key, float value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetFloat(key, value);
}
void SaveDataFacade::SetDouble(std::string_view key, double value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetDouble(key, value);
}
void SaveDataFacade::SetString(std::string_view key, std::string_view value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetString(key, value);
}
void SaveDataFacade::SetDateTime(std::string_view key, engine::DateTime value, ISaveDataGroup* group) {
    GroupOrGlobal(group).SetDateTime(key, value);
}
void SaveDataFacade::DeleteKey(std::string_view key, ISaveDataGroup* group) { GroupOrGlobal(group).DeleteKey(key); }

void SaveDataFacade::DeleteAll(ISaveDataGroup* group) {
    if (group) {
        group->DeleteAll();
        return;
    }
    State& s = S();
    s.globalData->DeleteAll();
    for (const auto& named : NamedGroups()) named->DeleteAll();
}

// Listeners run first so that what they write is part of this flush, and the list of named groups
// is taken after them, so a group made by a listener is flushed too. Each group saves its own
// backend: with the global group and two named groups on the default backend, that backend's Save
// is called three times.
void SaveDataFacade::Save() {
    State& s = S();
    // One bad writer must not cost every other value: each listener is guarded.
    detail::RaiseGuarded(s.onSave, LOG_TAG);
    const auto flush = [](SaveDataGroup& group) {
        if (!group.Save())
            Log::Error(std::string(LOG_TAG) + "Save: group " + group._pGroupId() +
                       " could not be flushed; it is tried again at the next save");
    };
    flush(*s.globalData);
    for (const auto& named : NamedGroups()) flush(*named);
}

// Loads the backends only; the groups' key lists are not read again. A key that first appears with
// the load is found when it is read, through SaveDataGroup::FindKeyData. The event comes last so
// that listeners read loaded values.
void SaveDataFacade::Load() {
    State& s = S();
    s.globalData->Load();
    for (const auto& named : NamedGroups()) named->Load();
    TriggerOnLoadedEvent();
}

void SaveDataFacade::TriggerOnLoadedEvent() {
    detail::RaiseGuarded(S().onLoaded, LOG_TAG);
}

// Checks the cached group, then scans in creation order. A hit refreshes the cache; a miss is not
// remembered and gives null.
std::shared_ptr<SaveDataGroup> SaveDataFacade::Lookup(std::string_view groupID) {
    State& s = S();
    if (s.cachedGroup && s.cachedGroupID == groupID) return s.cachedGroup;
    for (const auto& group : s.extGroups) {
        if (group->_pGroupId() == groupID) {
            s.cachedGroupID = std::string(groupID);
            s.cachedGroup = group;
            return group;
        }
    }
    return nullptr;
}

std::shared_ptr<ISaveDataGroup> SaveDataFacade::FindSaveDataGroup(std::string_view groupID) {
    return Lookup(groupID);
}

// An id already in use logs an error and gives the existing group, and the passed backend is then
// ignored.
std::shared_ptr<ISaveDataGroup> SaveDataFacade::CreateSaveDataGroup(
    std::string_view groupID, std::shared_ptr<ISaveDataBackend> nonDefaultBackend) {
    Log::Info(std::string(LOG_TAG) + "CreateSaveDataGroup: " + std::string(groupID));
    if (auto existing = Lookup(groupID)) {
        Log::Error(std::string(LOG_TAG) + "CreateSaveDataGroup: Group already exists:" + std::string(groupID));
        return existing;
    }
    auto group = std::make_shared<SaveDataGroup>(std::string(groupID), true);
    // The constructor has already read a key list from the default backend, if there is one;
    // setting another backend drops that and reads the list from the new one.
    if (nonDefaultBackend) group->_pNonDefaultBackend(std::move(nonDefaultBackend));
    S().extGroups.push_back(group);
    return group;
}

std::shared_ptr<ISaveDataGroup> SaveDataFacade::FindOrCreateSaveDataGroup(
    std::string_view groupID, std::shared_ptr<ISaveDataBackend> nonDefaultBackend) {
    auto found = Lookup(groupID);
    if (!found) return CreateSaveDataGroup(groupID, std::move(nonDefaultBackend));
    if (nonDefaultBackend && nonDefaultBackend != found->_pNonDefaultBackend())
        Log::Error(std::string(LOG_TAG) + "FindOrCreateSaveDataGroup: Found group with wrong back-end");
    return found;
}

void SaveDataFacade::DeleteSaveDataGroup(std::string_view groupID) {
    Log::Info(std::string(LOG_TAG) + "DeleteSaveDataGroup: " + std::string(groupID));
    auto group = Lookup(groupID);
    if (!group) return;
    // Values go before the flag is set: once the group is marked deleted, DeleteAll would log the
    // deleted-group error and remove nothing.
    group->DeleteAll();
    State& s = S();
    std::erase(s.extGroups, group);
    group->_pIsDeleted(true);
    // Lookup has just cached this group. Left there, the next lookup of the id would return the
    // deleted group and block creating a fresh one.
    if (s.cachedGroup == group) {
        s.cachedGroup.reset();
        s.cachedGroupID.clear();
    }
}

void SaveDataFacade::SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    // Set-up runs first even here, so a first call still builds the PlayerPrefs backend and lets
    // the global group read its key list from it before the new backend takes over.
    State& s = S();
    Log::Info(std::string(LOG_TAG) + "SetDefaultBackend: " + IdOf(backend.get()));
    s.defaultBackend = std::move(backend);
    // Kept in step with the shared pointer; groups without a backend of their own use the new one
    // from their next call. Null is accepted: their reads then give defaults, and their writes are
    // logged and dropped.
    g_defaultBackend = s.defaultBackend.get();
}

void SaveDataFacade::SetBackend(std::shared_ptr<ISaveDataBackend> backend) {
    Log::Info(std::string(LOG_TAG) + "SetBackend: " + IdOf(backend.get()));
    // Null takes the global group back to the default backend.
    S().globalData->_pNonDefaultBackend(std::move(backend));
}

engine::Event<>& SaveDataFacade::_pOnSave() { return Raw().onSave; }
engine::Event<>& SaveDataFacade::_pOnLoaded() { return Raw().onLoaded; }
ISaveDataBackend* SaveDataFacade::_pDefaultBackend() {
    if (Raw().ready) return g_defaultBackend;
    return S().defaultBackend.get();
}
const std::shared_ptr<ISaveDataBackend>& SaveDataFacade::_pDefaultBackendShared() { return S().defaultBackend; }
SaveDataGroup& SaveDataFacade::_pGlobalData() { return *S().globalData; }

std::vector<std::shared_ptr<SaveDataGroup>> SaveDataFacade::NamedGroups() {
    return S().extGroups;  // a copy: a listener or flush may create or delete groups meanwhile
}

void SaveDataFacade::InitOnLoad() {
    S();
    // If the open event has already gone by, its load is made up for here; the handlers below are
    // added in either case.
    if (AppOpenCloseEvents::_pHasHandledAppOpen()) {
        Log::Error(std::string(LOG_TAG) + "InitOnLoad: Unexpected already handled app open");
        Load();
    }
    AppOpenCloseEvents::_pOnAppOpen().Add([] { Load(); });
    AppOpenCloseEvents::_pOnAppClose().Add([] { Save(); });
    CreateDebugMenu();
}

}  // namespace TrelkEngine
