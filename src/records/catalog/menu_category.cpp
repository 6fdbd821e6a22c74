/*
 * Expands the out-of-line macros for the two records that menu_category.h declares.
 */
#include "records/catalog/menu_category.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(MenuCategoryName)
KELTH_RECORD_DEFINE(MenuCategory)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::MenuCategoryName)
KELTH_RECORD_VECTOR_DEFINE(kelth::MenuCategory)
