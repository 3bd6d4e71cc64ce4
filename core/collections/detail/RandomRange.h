#pragma once
// The one random source of the collection helpers: an integer drawn uniformly
// from [min, max). Shared by every pick and shuffle, so a test can seed it once.

#include <cstdint>

namespace TrelkEngine::detail {

// Requires max > min.
std::int32_t RandomRange(std::int32_t min, std::int32_t max);

// Restarts the sequence (tests use it for repeatable runs).
void SeedRandomRange(std::uint32_t seed);

}  // namespace TrelkEngine::detail
