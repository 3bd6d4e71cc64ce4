#pragma once
// The static entry to save data: the default backend, the global group
// ("global", keys stored under their own names) and the named groups (keys
// stored as "<groupId>_<key>"), with typed reads and writes whose group
// defaults to the global one.
//
//   SaveDataFacade::SetInt("coins", 3);                       // store key "coins"
//   auto g = SaveDataFacade::FindOrCreateSaveDataGroup("G");
//   SaveDataFacade::SetInt("coins", 3, g.get());              // store key "G_coins"
//   SaveDataFacade::_pOnSave().Add([] { /* write values now */ });
//
// Save raises _pOnSave (listeners write their values), then flushes the
// global group and each named group in creation order. A listener that throws
// is logged and the others still run, and the groups are flushed regardless.
// A flush that fails is logged; the backend keeps the unsaved data, so the
// next Save tries again. Load loads every group, then raises _pOnLoaded.
//
// Groups are shared: a deleted group stays alive for those who still hold it
// and answers every operation with the deleted-group error.
//
// All state is static and reset between tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/text/DateTime.h"
#include "persistence/savedata/ISaveDataBackend.h"
#include "persistence/savedata/ISaveDataGroup.h"
#include "persistence/savedata/SaveDataGroup.h"

namespace TrelkEngine {

class SaveDataFacade {
public:
    static constexpr const char* LOG_TAG = "[SaveDataFacade] ";

    static bool HasKey(std::string_view key, ISaveDataGroup* group = nullptr);
    static bool GetBool(std::string_view key, bool defaultValue, ISaveDataGroup* group = nullptr);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue, ISaveDataGroup* group = nullptr);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue, ISaveDataGroup* group = nullptr);
    static std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue, ISaveDataGroup* group = nullptr);
    static float GetFloat(std::string_view key, float defaultValue, ISaveDataGroup* group = nullptr);
    static double GetDouble(std::string_view key, double defaultValue, ISaveDataGroup* group = nullptr);
    static std::optional<std::string> GetString(std::string_view key, std::optional<std::string_view> defaultValue,
                                                ISaveDataGroup* group = nullptr);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue,
                                        ISaveDataGroup* group = nullptr);
    static void SetBool(std::string_view key, bool value, ISaveDataGroup* group = nullptr);
    static void SetInt(std::string_view key, std::int32_t value, ISaveDataGroup* group = nullptr);
    static void SetLong(std::string_view key, std::int64_t value, ISaveDataGroup* group = nullptr);
    static void SetULong(std::string_view key, std::uint64_t value, ISaveDataGroup* group = nullptr);
    static void SetFloat(std::string_view key, float value, ISaveDataGroup* group = nullptr);
    static void SetDouble(std::string_view key, double value, ISaveDataGroup* group = nullptr);
    static void SetString(std::string_view key, std::string_view value, ISaveDataGroup* group = nullptr);
    static void SetDateTime(std::string_view key, engine::DateTime value, ISaveDataGroup* group = nullptr);
    static void DeleteKey(std::string_view key, ISaveDataGroup* group = nullptr);
    // With a group, that group; without one, the global group and then every named group.
    static void DeleteAll(ISaveDataGroup* group = nullptr);

    static void Save();
    static void Load();
    static void TriggerOnLoadedEvent();

    // Named groups only: "global" names a named group like any other.
    static std::shared_ptr<ISaveDataGroup> FindSaveDataGroup(std::string_view groupID);
    static std::shared_ptr<ISaveDataGroup> CreateSaveDataGroup(
        std::string_view groupID, std::shared_ptr<ISaveDataBackend> nonDefaultBackend = nullptr);
    static std::shared_ptr<ISaveDataGroup> FindOrCreateSaveDataGroup(
        std::string_view groupID, std::shared_ptr<ISaveDataBackend> nonDefaultBackend = nullptr);
    static void DeleteSaveDataGroup(std::string_view groupID);

    // Existing groups are not told: their key lists stay as read from the old backend.
    static void SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    // The global group's own backend (its key list is read again).
    static void SetBackend(std::shared_ptr<ISaveDataBackend> backend);

    static engine::Event<>& _pOnSave();
    static engine::Event<>& _pOnLoaded();
    static ISaveDataBackend* _pDefaultBackend();
    static const std::shared_ptr<ISaveDataBackend>& _pDefaultBackendShared();
    static void _pDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) { SetDefaultBackend(std::move(backend)); }

    // The groups themselves, for the developer pages and the text form.
    static SaveDataGroup& _pGlobalData();
    // Named groups in creation order.
    static std::vector<std::shared_ptr<SaveDataGroup>> NamedGroups();

    // The before-first-scene hook (engine::StartupHooks, order kSaveData): binds Load to the
    // app-open and Save to the app-close event (creating the "AppOpenCloseEvents" object),
    // and registers the developer page.
    static void InitOnLoad();

    // ---- the developer pages (SaveDataFacadeDebugMenu.h) ----
    class DebugMenu;
    // Makes the root page "SAVE DATA FACADE" and registers it (InitOnLoad does this).
    static void CreateDebugMenu();
    static const std::shared_ptr<DebugMenu>& _pDebugMenu();

private:
    static ISaveDataGroup& GroupOrGlobal(ISaveDataGroup* group);
    static std::shared_ptr<SaveDataGroup> Lookup(std::string_view groupID);
};

}  // namespace TrelkEngine
