/*
 * Tells the smoke test which initial properties a customer panel QML file needs, keyed by the
 * file's base name. A path outside the folder and a part left out on purpose both give nullopt.
 */
#pragma once

// The customer panel's parts for the QML smoke test: each given an inert
// panel controller.

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/pos/customer_panel/customer_info_controller.h"

namespace kelth::testing {

class CustomerPanelSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    if (!file.contains("/customer_panel/")) return std::nullopt;
    const QString name = file.section('/', -1).section('.', 0, 0);
    if (name == "CustomerInfo" || name == "CustomerPageScanPopup") return std::nullopt;
    if (name == "CustomerInfoAddressMap") return QVariantMap{{"controller", QVariant::fromValue<QObject*>(m_panel.map())}};
    QVariantMap props{{"controller", QVariant::fromValue<QObject*>(&m_panel)}};
    if (name == "CustomerFieldRow") {
      props["keys"] = QStringList{"city", "state", "zip"};
      props["fieldNames"] = QStringList{"city", "state", "zip"};
    }
    return props;
  }

 private:
  // The property maps carry bare pointers into this controller, so this object must outlive the
  // QML items built from them.
  CustomerInfoController m_panel;
};

}  // namespace kelth::testing
