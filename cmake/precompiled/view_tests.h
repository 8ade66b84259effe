// Precompiled for test programs built on the views: the views set, GoogleTest and the view tester.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "views.h"
