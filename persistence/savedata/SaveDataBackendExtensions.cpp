/*
 * Stores date-times as text in a backend's string slot and parses them back. Reading and writing
 * both use the current culture, so text written under another culture may not parse and then gives
 * the default.
 */
#include "persistence/savedata/SaveDataBackendExtensions.h"

#include "engine/text/Culture.h"

namespace TrelkEngine {

engine::DateTime SaveDataBackendExtensions::GetDateTime(ISaveDataBackend& backend, std::string_view key,
                                                        engine::DateTime defaultValue) {
    // The null default lets an absent key be told from stored text.
    const std::optional<std::string> text = backend.GetString(key, std::nullopt);
    if (!text || text->empty()) return defaultValue;
    engine::DateTime parsed;
    if (!engine::DateTime::TryParse(*text, parsed, engine::Culture::Current())) return defaultValue;
    return parsed;
}

void SaveDataBackendExtensions::SetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, value.ToString("G", engine::Culture::Current()));
}

// Only the date is kept; the time of day is lost.
void SaveDataBackendExtensions::SetDate(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, value.ToString("d", engine::Culture::Current()));
}

}  // namespace TrelkEngine
