// Precompiled, and included before every file that stands above the engine: the part of it that nearly all of them use.
// A change to any of these headers rebuilds the whole game, so only settled ones belong here.
#pragma once

#include "engine/base/Precompiled.h"

#include "engine/base/Color.h"
#include "engine/base/DateTime.h"
#include "engine/base/FrameStep.h"
#include "engine/base/Geometry.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/base/Time.h"
#include "engine/reflect/BoundEvent.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
