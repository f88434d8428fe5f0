#pragma once
// The platform tests' name for the shared temporary folder of the tests.

#include "support/temp_folder.h"

namespace tapland::platform_testing {

using TempFolder = tapland::testing::TempFolder;

}  // namespace tapland::platform_testing
