// Precompiled, and included before every test file.
#pragma once

#include "engine/PrecompiledScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
