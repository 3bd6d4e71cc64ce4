#pragma once
// The JSON nesting limit the tree reader, writer and copies share: the one
// every reader of outside JSON uses (engine/text/JsonLimits.h).

#include "engine/text/JsonLimits.h"

namespace TrelkEngine::detail {

using engine::JsonDepth;
using engine::JsonTooDeepText;
using engine::kMaxJsonDepth;

}  // namespace TrelkEngine::detail
