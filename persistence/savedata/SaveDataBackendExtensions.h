#pragma once
// Date-time values over any save-data backend, kept as text in the current
// culture (the engine's culture service, invariant unless set otherwise).

#include <string_view>

#include "engine/text/DateTime.h"
#include "persistence/savedata/ISaveDataBackend.h"

namespace TrelkEngine {

struct SaveDataBackendExtensions {
    // defaultValue when the text is missing, empty or does not parse (leniently, current culture).
    static engine::DateTime GetDateTime(ISaveDataBackend& backend, std::string_view key,
                                        engine::DateTime defaultValue);
    // The general date and time form ("G").
    static void SetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime value);
    // The short date form ("d").
    static void SetDate(ISaveDataBackend& backend, std::string_view key, engine::DateTime value);
};

}  // namespace TrelkEngine
