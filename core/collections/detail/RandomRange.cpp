#include "core/collections/detail/RandomRange.h"

#include <random>

namespace TrelkEngine::detail {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

std::int32_t RandomRange(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    std::uniform_int_distribution<std::int32_t> dist(min, max - 1);
    return dist(Generator());
}

void SeedRandomRange(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace TrelkEngine::detail
