/*
 * Writes the device id to the settings store, then gives that same shared store to the window's
 * context.
 */
#include "app/main_window_store.h"

#include "app/window_context.h"
#include "core/settings/local_storage.h"

namespace kelth {

void openMainWindowStore(WindowContext& context, const std::shared_ptr<LocalStorage>& storage,
                         const std::string& deviceId) {
  storage->setDeviceId(deviceId);
  context.storeOpened(storage);
}

}  // namespace kelth
