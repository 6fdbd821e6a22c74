#pragma once

// The sample restaurant's store data set, as GET /api/data serves it.

#include <string>

#include "core/record.h"

namespace kelth::standin {

// KELTH_STANDIN_STORE_DATA when set, else standin/sample/store_data.json of
// the source tree.
std::string sampleStoreDataPath();

// The sample set; throws std::runtime_error when the file cannot be read.
Json sampleStoreData();

}  // namespace kelth::standin
