/*
 * Defines the record support declared for Image and its vectors.
 */
#include "records/catalog/image.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Image)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::Image)
