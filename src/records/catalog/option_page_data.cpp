/*
 * Expands the definition macro once for the option page record.
 */
#include "records/catalog/option_page_data.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OptionPageData)
}  // namespace kelth
