/*
 * Places the record macro's definitions for CustomResponse in one source file.
 */
#include "core/http/custom_response.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CustomResponse)
}  // namespace kelth
