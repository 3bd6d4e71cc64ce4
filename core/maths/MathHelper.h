#pragma once
// All families of MathHelper.

#include "core/maths/MathHelperExtents.h"
#include "core/maths/MathHelperGeometry.h"
#include "core/maths/MathHelperScalar.h"
#include "core/maths/SimEqSolver.h"
