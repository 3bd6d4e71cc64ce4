#pragma once
// The physics test level's crate drop: a key drops a crate above the middle
// of the floor, through an object spawner on a prefab pool. The pool reuses
// the oldest crate once all are out, so the level never fills up.

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace content::testlevel {

// The key that drops a crate.
inline constexpr engine::KeyCode kCrateDropKey = engine::KeyCode::C;
// Where dropped crates appear: above the floor, clear of the body's start.
inline constexpr engine::Vector3 kCrateDropPoint{-3.0f, 2.5f, 0.0f};
// Crates in the pool; the next drop after these takes back the oldest one.
inline constexpr int kCrateDropPoolSize = 6;
inline constexpr float kDroppedCrateSize = 0.6f;
inline constexpr float kDroppedCrateMass = 1.5f;
inline constexpr const char* kDroppedCrateTemplate = "DroppedCrate";

// The crate template the pool clones.
void RegisterCrateDropTemplates();
// The pool, the spawner and the key watcher, into the level being built.
void BuildCrateDrop();

}  // namespace content::testlevel
