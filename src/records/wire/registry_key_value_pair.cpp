/*
 * Holds the record definitions for RegistryKeyValuePair, a pair of texts.
 */
#include "records/wire/registry_key_value_pair.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(RegistryKeyValuePair)
}  // namespace kelth
