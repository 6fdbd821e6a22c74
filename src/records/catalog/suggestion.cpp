/*
 * Expands the definition macro for the preset record, without a vector form.
 */
#include "records/catalog/suggestion.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Suggestion)
}  // namespace kelth
