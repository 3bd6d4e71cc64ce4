// The timed events' stored record read from any text: it never throws; a
// refused text changes nothing; an accepted one, written again, reads back to
// the same items and the same text, and its expiry texts parse without harm.
#include <string>

#include "engine/log/Log.h"
#include "persistence/time/TimedEventSystem.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::TimedEventSystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text = fuzz::Text(data, size);

    TimedEventSystem system;
    FUZZ_CHECK(system.FromJson(R"({"_eventItems":[{"_id":"kept","_expiryDateTimeStr":"","_hasExpired":false,"_isActive":true}]})"));
    const std::string before = system.ToJson();
    if (!system.FromJson(text)) {
        FUZZ_CHECK(system.ToJson() == before);
        return 0;
    }
    system.Initialise();

    const std::string written = system.ToJson();
    TimedEventSystem again;
    FUZZ_CHECK(again.FromJson(written));
    again.Initialise();
    FUZZ_CHECK(again._pNumEvents() == system._pNumEvents());
    FUZZ_CHECK(again._pNumActiveEvents() == system._pNumActiveEvents());
    FUZZ_CHECK(again._pNumExpiredEvents() == system._pNumExpiredEvents());
    FUZZ_CHECK(again.ToJson() == written);
    for (int i = 0; i < system._pNumEvents(); ++i) {
        const TimedEventSystem::EventItem* a = system.GetEventByIndex(i);
        const TimedEventSystem::EventItem* b = again.GetEventByIndex(i);
        FUZZ_CHECK(a && b && a->_id == b->_id && a->GetExpiryDateTime() == b->GetExpiryDateTime());
    }
    return 0;
}
