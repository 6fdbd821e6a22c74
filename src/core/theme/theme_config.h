#pragma once

// Where the theme holders' inputs come from in a running terminal.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/settings/local_storage.h"
#include "core/theme/theme_service.h"
#include "core/theme/theme_utils.h"

namespace kelth {

// KELTH_CLOUD_BASE_URL when set (the demo's loopback cloud), else the
// build's cloud of its flavour.
QString cloudBaseUrl();

// What the POS theme reads of the loaded store data: the POS other-settings'
// theme colour and the POS display settings' second language, none without
// store data.
struct StoreThemeData {
  std::optional<std::string> themeColor;
  std::optional<std::string> secondLanguage;
};

// The storage must outlive the sources.
ThemeInputSource themeInputsFromStorage(const LocalStorage& storage, std::function<StoreThemeData()> storeData);
ThemeServiceInputSource themeServiceInputsFromStorage(const LocalStorage& storage);

}  // namespace kelth
