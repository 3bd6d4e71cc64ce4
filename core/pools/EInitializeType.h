#pragma once
// When a framework component (a pool, an instance manager, the network clock)
// initialises itself. INIT_FACADE: as a step of the initialisation facade; the
// component does nothing itself for this value, its owner or proxy drives it.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace TrelkEngine {

enum class EInitializeType : std::int32_t { AWAKE = 0, START = 1, MANUAL = 2, INIT_FACADE = 3 };
KELVO_ENUM_NAMES(EInitializeType, AWAKE, START, MANUAL, INIT_FACADE)

}  // namespace TrelkEngine
