/*
 * Progress of a start-up step: leaving the first value counts as started.
 */
#pragma once
#include <cstdint>

namespace TrelkEngine {

enum class InitialisationState : std::int32_t { WAITING_TO_START = 0, INITIALISING = 1, FINISHED = 2 };

}  // namespace TrelkEngine
