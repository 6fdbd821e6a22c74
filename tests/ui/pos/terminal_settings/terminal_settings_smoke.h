#pragma once

// The objects the terminal settings page's QML files need as their required
// properties, for the smoke test: an unopened controller over nothing.

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/pos/terminal_settings/terminal_page_controller.h"

namespace kelth::testing {

class TerminalSettingsSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    if (!file.contains("/terminal_settings/")) return std::nullopt;
    const QString name = file.section('/', -1).section('.', 0, 0);
    static const QStringList withController{"TerminalPage", "TerminalPageFooter", "TerminalPageGeneralSetting",
                                            "TerminalPageDeviceSetting", "TerminalPagePaymentSetting",
                                            "TerminalPageServerSetting", "TerminalPagePrinterSetting"};
    if (!withController.contains(name)) return std::nullopt;
    return QVariantMap{{"controller", QVariant::fromValue(&m_page)}};
  }

 private:
  TerminalPageController m_page{TerminalPageDeps{}};
};

}  // namespace kelth::testing
