/*
 * Chooses, by a QML file's path and base name, the initial properties that let it be created on
 * its own. One object owns all the controllers and the maps it returns hold bare pointers to them,
 * so it must outlive every item built from them. An empty optional says that the file belongs to
 * neither page.
 */
#pragma once

// Required properties of the gift-certificate page's and the card-transaction
// page's QML files for the smoke test: page controllers without services,
// a summary with one group and the number popups' controllers.

#include <QVariantMap>

#include <optional>

#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/card_order/certificate_page.h"
#include "ui/pos/cc_transaction/batch_summary_view.h"
#include "ui/pos/cc_transaction/cc_transaction_page.h"

namespace kelth::testing {

class CardTransactionSmoke {
 public:
  CardTransactionSmoke() {
    CcTransactionResponse t;
    t.cardType = "Visa";
    t.saleAmount = 10;
    BatchSummary s;
    s.details.emplace_back(std::vector<CcTransactionResponse>{t});
    m_summary = std::make_unique<BatchSummaryViewController>(s, "Mia", nullptr);
  }

  std::optional<QVariantMap> propertiesFor(const QString& file) {
    auto as = [](QObject* o) { return QVariant::fromValue(o); };
    // The last part of the path up to its first dot: "a/cc_transaction/BatchSummaryDialog.qml"
    // gives "BatchSummaryDialog".
    const QString name = file.section('/', -1).section('.', 0, 0);
    // Files under payment/ skip this branch and reach the folder check below.
    if (file.contains("/card_order/") && !file.contains("/payment/")) {
      if (name == "CertificateQuantityPopup") return QVariantMap{{"controller", as(&m_popup)}};
      if (name == "CardOrderPageCertificateSidebarDetail")
        return QVariantMap{{"line", QVariantMap{{"id", "co-1-1"}, {"quantity", 2}, {"number", "Dinner for Two"},
                                                {"amount", "$50.00"}, {"selected", true}}},
                           {"selected", true}};
      // Must stay after the sidebar detail, whose name starts with the same prefix and which needs
      // a line, not a controller.
      if (name.startsWith("CardOrderPageCertificate")) return QVariantMap{{"controller", as(&m_certificate)}};
      return std::nullopt;
    }
    if (!file.contains("/cc_transaction/")) return std::nullopt;
    if (name == "CcTransactionNumberPopup") return QVariantMap{{"controller", as(&m_popup)}};
    if (name == "BatchSummaryView" || name == "BatchSummaryDialog") return QVariantMap{{"controller", as(m_summary.get())}};
    // The fallback for the folder: a new file there gets the page controller unless it is named
    // above.
    return QVariantMap{{"controller", as(&m_page)}};
  }

 private:
  // A loopback server nobody asks: the smoke loads no transactions.
  static CcTransactionPageDeps pageDeps() {
    CcTransactionPageDeps d;
    auto env = std::make_shared<HttpEnvironment>();
    env->endpoint.host = "127.0.0.1";
    d.notifier.env = env;
    return d;
  }

  // Shared by the quantity popup and the number popup, so a value typed in one would show in the
  // other.
  NumberInputPopupController m_popup{QStringLiteral("Enter Quantity"), NumberInputPopupController::Type::Int};
  CardOrderPageCertificateController m_certificate{CertificatePageDeps{}};
  CcTransactionPageController m_page{pageDeps()};
  std::unique_ptr<BatchSummaryViewController> m_summary;
};

}  // namespace kelth::testing
