/*
 * Supplies the callables from which the theme holders read their inputs. Each call reads the
 * storage again, so a later change of language or branch shows at the next call.
 */
#include "core/theme/theme_config.h"

#include "core/flavor_utils.h"

namespace kelth {

QString cloudBaseUrl() {
  const QString over = qEnvironmentVariable("KELTH_CLOUD_BASE_URL").trimmed();
  // A value of blanks only counts as unset.
  if (!over.isEmpty()) return over;
  return QString::fromStdString(FlavorUtils::getZavikBaseUrl());
}

ThemeInputSource themeInputsFromStorage(const LocalStorage& storage, std::function<StoreThemeData()> storeData) {
  return [&storage, storeData = std::move(storeData)] {
    // An empty callable gives neither colour nor second language.
    const StoreThemeData d = storeData ? storeData() : StoreThemeData{};
    return ThemeInputs{storage.currentLanguage(), d.themeColor, d.secondLanguage};
  };
}

ThemeServiceInputSource themeServiceInputsFromStorage(const LocalStorage& storage) {
  return [&storage] {
    return ThemeServiceInputs{QString::fromStdString(storage.companyId()),
                              QString::fromStdString(storage.branchId()), cloudBaseUrl()};
  };
}

}  // namespace kelth
