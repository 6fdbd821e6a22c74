/*
 * Expands the record definitions for CloseOutReportSetting and for vectors of it.
 */
#include "records/receipt/close_out_report_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CloseOutReportSetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::CloseOutReportSetting)
