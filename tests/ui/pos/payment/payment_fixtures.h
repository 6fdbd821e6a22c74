/*
 * Holds a ready-made controller for the payment pages and dialogs, built on empty dependencies,
 * and turns the path of a QML file into the initial properties that file is created with. A caller
 * passes a resource path to propsFor, which checks the folder, takes the bare file name and looks
 * up the controller registered under it. The properties carry plain pointers to the members, so
 * the fixtures object must outlive the QML items made from them. An empty map means that nothing
 * is to be set.
 */
#pragma once

// The controllers the payment page's QML files require, for the QML smoke
// test: each made with no services, which every page must survive.

#include <QString>
#include <QVariantMap>

#include <map>

#include "ui/pos/payment/actions/payment_action_panel.h"
#include "ui/controls/payment/promo_tax_views.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"
#include "ui/pos/payment/card_order/card_payment_page.h"
#include "ui/pos/payment/complete/payment_complete_dialog.h"
#include "ui/pos/payment/method/comp_input_controller.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/payment/split/payment_split_controller.h"
#include "ui/pos/payment/tender/tender_view_controllers.h"

namespace kelth::testing {

// The members are QObjects, so this struct cannot be copied; pass it by reference.
struct PaymentFixtures {
  PaymentPageController page{PaymentPageDeps{}};
  NoticeDialogController notice{"Message", "NO", "Yes"};
  SelectionDialogController selection{"Title", {"One", "Two"}};
  TextInputDialogController text{"Title", "Message", "Hint"};
  PaymentCompleteDialogController complete{10, 10, std::nullopt, 0};
  AmountKeypadDialogController amount{"Amount"};
  PaymentMethodController method{PaymentMethodDeps{}};
  CompInputController comp{30.0, nullptr};
  CompletedPaymentController completed{CompletedPaymentController::Deps{}};
  CardOrderPreviewDialogController cardOrderPreview{CardOrderPreviewDeps{}, CardOrder{}};
  CardPaymentPageController cardPayment{CardPaymentPageDeps{}, CardOrder{}};
  PaymentSplitController split{PaymentSplitDeps{}};
  // The outer braces initialise the member; the inner pair is the argument, an empty list of
  // orders.
  ShowSplitOrderController picker{{}};
  VoucherViewController voucher{TenderViewDeps{}, {}, {}};
  CertificateViewController certificate{TenderViewDeps{}, {}, {}};
  CouponViewController coupon{TenderViewDeps{}, {}, {}};
  EbtViewController ebt{TenderViewDeps{}, {}, {}};
  PaymentActionPanelController actions{PaymentActionDeps{}};
  TipAdjustDialogController tip{TipAdjustInputs{}, std::nullopt, nullptr};
  PromoCodeViewController promo{nullptr, nullptr};
  TaxExemptViewController taxExempt{nullptr};

  // Initial properties of a file under :/Kelth/Pos/payment/ (and the two views
  // it takes from :/Kelth/Controls/payment/); empty for others.
  QVariantMap propsFor(const QString& file) {
    if (!file.startsWith(":/Kelth/Pos/payment/") && !file.startsWith(":/Kelth/Controls/payment/")) return {};
    // This widget takes an "entry" property instead of "controller", and the object comes from the
    // card payment controller. It has to be answered before the lookup below, where it has no key.
    if (file.endsWith("/PaymentCouponWidget.qml")) return {{"entry", QVariant::fromValue(cardPayment.coupon())}};
    // Keys are QML file names without folder or suffix, so a renamed QML file needs its key
    // changed too, or it gets no controller.
    const std::map<QString, QObject*> controllers = {
        {"PaymentPage", &page},         {"NoticeDialog", &notice},       {"SelectionDialog", &selection},
        {"TextInputDialog", &text},     {"PaymentCompleteDialog", &complete}, {"AmountKeypadDialog", &amount},
        {"PaymentMethodView", &method}, {"CompInputView", &comp},        {"CompletedPaymentView", &completed},
        {"CardOrderPreviewDialog", &cardOrderPreview}, {"CardPaymentPage", &cardPayment},
        {"PaymentSplitView", &split},
        {"ShowSplitOrder", &picker},
        {"VoucherView", &voucher},      {"CertificateView", &certificate}, {"CouponView", &coupon},
        {"EbtView", &ebt},              {"PaymentActionPanel", &actions}, {"TipAdjustDialog", &tip},
        {"PromoCodeView", &promo},      {"TaxExemptView", &taxExempt}};
    // Takes the part after the last slash and drops the four characters of ".qml":
    // ":/Kelth/Pos/payment/PaymentPage.qml" becomes "PaymentPage". The name must have at least
    // four characters, which chopped() requires.
    const auto it = controllers.find(file.section('/', -1).chopped(4));
    if (it == controllers.end()) return {};
    // The map's value type makes this a QObject pointer, whichever controller was found; ownership
    // stays with the struct.
    return {{"controller", QVariant::fromValue(it->second)}};
  }
};

}  // namespace kelth::testing
