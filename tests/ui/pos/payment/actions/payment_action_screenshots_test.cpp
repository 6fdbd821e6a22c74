// Screenshots of the payment action column's dialogs for review, against the
// stand-in's sample store: the tip dialog at its cash and card widths, the
// promotion-code and tax-exempt dialogs, at 2048x1536 and 1024x768 in
// English and Spanish. The column itself is on the payment page's shots.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/payment_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/controls/payment/promo_tax_views.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// The name goes in without its ending: "TipAdjustDialog" becomes
// qrc:/Kelth/Pos/payment/TipAdjustDialog.qml. The tip dialog comes from this root, the
// promotion-code and tax-exempt views from the shared one below.
QUrl actionQml(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/payment/%1.qml").arg(name)); }
QUrl sharedQml(const char* name) { return QUrl(QString("qrc:/Kelth/Controls/payment/%1.qml").arg(name)); }

PaymentDetail shotCard(const char* reference, const char* number, double paid, double tips) {
  PaymentDetail p;
  p.paymentType = "credit";
  p.posReferenceNumber = reference;
  p.cardNumber = number;
  p.paidAmount = paid;
  p.tipsAmount = tips;
  return p;
}

TEST(PaymentActionScreens, TipPromotionAndTaxDialogs) {
  ColumnBed bed;
  // Gathers what the QML engine warns about from here on, so a broken binding in a dialog fails
  // the test at its end even though its picture was taken.
  QStringList warnings;
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  // The order is changed before it is opened, so the promotion code is there before the notifier
  // loads it.
  Json order = testing::sampleOrderJson();
  order["promotionCode"] = "SAVE5";
  order["sequenceNumber"] = 1;
  order["createdTimeForDisplay"] = order["created"];
  bed.openOrder(order);
  PaymentNotifier* notifier = bed.context().paymentNotifierProvider();
  // The load has to end first, because the promotion-code and tax-exempt controllers below are
  // built on this notifier.
  ASSERT_TRUE(testing::waitFor(notifier->loadOrder()));
  const auto data = bed.context().storeData()->cachedData();
  // Without cached store data the dialogs get no tips setting and so show no presets, rather than
  // a null pointer being read.
  const std::optional<TipsSetting> tips = data ? data->tipsSetting : std::nullopt;
  for (const char* language : {"en_US", "es-MX"}) {
    // The language is loaded before the controllers are built: the title is handed over as
    // finished text, so a controller made earlier would keep the old language's title.
    ASSERT_TRUE(bed.context().i18n().load(language));
    const auto tr = [&](const char* key) { return QString::fromStdString(bed.context().translations()->tr(key)); };
    TipAdjustInputs cash{tr("updateTips"), 53.41, std::nullopt, std::nullopt};
    TipAdjustDialogController cashTip(cash, tips, bed.context().translations());
    // Gives the entry 18, which reads as 18% or $0.18 depending on the mode the store's threshold
    // picks, since no mode is passed for the cash dialog.
    for (const char* k : {"1", "8"}) cashTip.inputNumber(k);
    // Two tenders make the dialog open wide on its card tab. Their paid amounts, 30.00 and 23.41,
    // add up to the base of 53.41.
    TipAdjustInputs card{tr("updateTips"), 53.41, true,
                         std::vector<PaymentDetail>{shotCard("R1", "4242", 30.0, 2.5), shotCard("R2", "1881", 23.41, 0)}};
    TipAdjustDialogController cardTip(card, tips, bed.context().translations());
    // Amount mode counts in cents, so "5" and "00" make 500, shown as $5.00.
    for (const char* k : {"5", "00"}) cardTip.inputNumber(k);
    PromoCodeViewController promo(notifier, nullptr);
    TaxExemptViewController tax(notifier);
    // A second controller holds the typed state, so the empty and the filled view can both be shot
    // at either size without resetting anything in between.
    TaxExemptViewController typed(notifier);
    typed.setTaxId("TX-2026-0042");
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bed.bench.keep(bed.bench.shootDialog(actionQml("TipAdjustDialog"), size, testing::withController(&cashTip)),
                     "TipAdjustDialog_cash" + suffix);
      bed.bench.keep(bed.bench.shootDialog(actionQml("TipAdjustDialog"), size, testing::withController(&cardTip)),
                     "TipAdjustDialog_card" + suffix);
      bed.bench.keep(bed.bench.shootDialog(sharedQml("PromoCodeView"), size, testing::withController(&promo)),
                     "PromoCodeView" + suffix);
      bed.bench.keep(bed.bench.shootDialog(sharedQml("TaxExemptView"), size, testing::withController(&tax)),
                     "TaxExemptView" + suffix);
      bed.bench.keep(bed.bench.shootDialog(sharedQml("TaxExemptView"), size, testing::withController(&typed)),
                     "TaxExemptView_typed" + suffix);
    }
  }
  bed.context().i18n().load("en_US");
  // Objects given to deleteLater go away when their DeferredDelete event is handled. Sending those
  // events now lets warnings raised while the dialogs are torn down reach the list before it is
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
