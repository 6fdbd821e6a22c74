/*
 * Table-driven checks that flavour text maps to a mode and a back end, and that terminal type keys
 * map to display names, with unmatched text giving an empty string.
 */
#include <gtest/gtest.h>

#include "core/flavor_utils.h"
#include "core/terminal_type_utils.h"

#include "support/wait_for.h"

namespace kelth {
namespace {

TEST(FlavorUtilsTest, ModeFromFlavourText) {
  // A mode is found anywhere in the text, so "handpos" gives "pos"; "tablet_order" wins over
  // "kiosk" whichever comes first.
  const std::pair<const char*, const char*> cases[] = {
      {"kiosk_prod", "kiosk"},        {"tablet_order_kiosk", "tablet_order"},
      {"kiosk_tablet_order", "tablet_order"}, {"pos_uat", "pos"},
      {"handpos", "pos"},             {"demo", ""},
      {"", ""},
  };
  for (auto [flavor, mode] : cases) EXPECT_EQ(FlavorUtils::modeOf(flavor), mode) << flavor;
}

TEST(FlavorUtilsTest, TestBackEndOnlyForUatFlavours) {
  EXPECT_TRUE(FlavorUtils::isUatFlavor("kiosk_uat"));
  EXPECT_FALSE(FlavorUtils::isUatFlavor("kiosk_prod"));
  // Expected values come from the build's own flavour, so these two checks hold in UAT and
  // production builds alike.
  EXPECT_EQ(FlavorUtils::getZavikBaseUrl(),
            std::string(FlavorUtils::isUAT() ? BuildInfo::cloudBaseUrlUat() : BuildInfo::cloudBaseUrlProd()));
  EXPECT_EQ(FlavorUtils::getMode(), FlavorUtils::modeOf(BuildInfo::flavor()));
}

TEST(TerminalTypeUtilsTest, DisplayNames) {
  // Keys are case-sensitive: "pax" has a name, "PAX" does not.
  const std::pair<const char*, const char*> cases[] = {
      {"none", "None"}, {"pax", "Pax"}, {"dejavoo", "Dejavoo"}, {"clover", "Clover"},
      {"cardconnect", "CardConnect"}, {"adyenTerminal", "Adyen"}, {"adyenCardReader", ""}, {"PAX", ""},
  };
  for (auto [type, name] : cases) EXPECT_EQ(TerminalTypeUtils::getPosDisplayTerminalType(type), name) << type;
  EXPECT_FALSE(kelth::testing::waitFor(TerminalTypeUtils::supportAdyenCardReader()));
}

}  // namespace
}  // namespace kelth
