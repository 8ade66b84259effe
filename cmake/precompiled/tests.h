// Precompiled for test programs that are not built on the views: the base set and GoogleTest.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base.h"
