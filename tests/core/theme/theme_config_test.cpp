/*
 * Checks how the cloud address, the theme service's inputs and the theme's inputs are drawn from
 * the environment and a temporary settings store.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/flavor_utils.h"
#include "core/theme/theme_config.h"

namespace kelth {
namespace {

TEST(ThemeConfig, CloudBaseUrlSettingAndStoredInputs) {
  // Null when the variable was unset, which the end of the test uses to restore the environment
  // for later tests.
  const QByteArray saved = qgetenv("KELTH_CLOUD_BASE_URL");
  qunsetenv("KELTH_CLOUD_BASE_URL");
  EXPECT_EQ(cloudBaseUrl().toStdString(), FlavorUtils::getZavikBaseUrl());
  qputenv("KELTH_CLOUD_BASE_URL", "http://127.0.0.1:8123");

  QTemporaryDir dir;
  LocalStorage storage(SpUtil::open(dir.filePath("settings.json")));
  storage.setCompanyId("CO1");
  storage.setBranchId("BR7");
  storage.setCurrentLanguage(2);
  const ThemeServiceInputs s = themeServiceInputsFromStorage(storage)();
  EXPECT_EQ(s.companyId, "CO1");
  EXPECT_EQ(s.branchId, "BR7");
  EXPECT_EQ(s.cloudBaseUrl, "http://127.0.0.1:8123");

  // Language 2 takes the font of the store's second language, zh-Hant; without store data it falls
  // back to Roboto.
  ThemeUtils utils(themeInputsFromStorage(storage, [] { return StoreThemeData{"#2E4371", "zh-Hant"}; }));
  EXPECT_EQ(utils.getLanguageFontFamily(), "JhengHei");
  EXPECT_EQ(utils.getPosTheme().primaryColor.rgba(), 0xFF2E4371u);
  EXPECT_EQ(ThemeUtils(themeInputsFromStorage(storage, {})).getLanguageFontFamily(), "Roboto");

  if (saved.isNull())
    qunsetenv("KELTH_CLOUD_BASE_URL");
  else
    qputenv("KELTH_CLOUD_BASE_URL", saved);
}

}  // namespace
}  // namespace kelth
