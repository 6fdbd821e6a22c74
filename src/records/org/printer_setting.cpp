/*
 * Expands the record definition macro for the receipt and slip switches.
 */
#include "records/org/printer_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PrinterSetting)
}  // namespace kelth
