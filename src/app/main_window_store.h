#pragma once

#include <memory>
#include <string>

namespace kelth {

class LocalStorage;
class WindowContext;

// Opens the main window's context on its settings store. The device id is
// stored before the context makes its clients: a client keeps the "pos_id"
// it was made with, so one made earlier would name no terminal all the run.
void openMainWindowStore(WindowContext& context, const std::shared_ptr<LocalStorage>& storage,
                         const std::string& deviceId);

}  // namespace kelth
