// Precompiled, and included before every test file.
#pragma once

#include "engine/base/Precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
