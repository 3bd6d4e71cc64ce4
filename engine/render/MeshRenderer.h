#pragma once
// MeshFilter, MeshRenderer and SkinnedMeshRenderer live in Renderer.h.
#include "engine/render/Renderer.h"
