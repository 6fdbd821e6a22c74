// Loads every QML file of the terminal's modules offscreen and fails on any
// QML warning. A page with required properties gets them from kFixtures.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <map>

#include "app/body_controller.h"
#include "ui/display/number_popup.h"
#include "app/presentation_display_host.h"
#include "app/qml_setup.h"
#include "tests/ui/pos/floor_plan/floor_plan_smoke.h"
#include "tests/ui/pos/back_office/back_office_smoke.h"
#include "tests/ui/pos/customer_page/customer_page_smoke.h"
#include "tests/ui/pos/customer_panel/customer_panel_smoke.h"
#include "tests/ui/pos/card_order/house_account_order_smoke.h"
#include "tests/ui/pos/card_order/gift_card_smoke.h"
#include "tests/ui/pos/online_order/online_order_smoke.h"
#include "tests/ui/pos/order_column/order_column_smoke.h"
#include "tests/ui/pos/orders_overview/orders_overview_smoke.h"
#include "tests/ui/pos/payment/payment_fixtures.h"
#include "ui/qml_engine_setup.h"
#include "tests/ui/pos/split_check/split_check_smoke.h"
#include "tests/ui/controls/tables/table_dialogs_smoke.h"
#include "tests/ui/pos/taking_order/taking_order_fixtures.h"
#include "tests/ui/handheld/handheld_views_smoke.h"
#include "tests/ui/pos/terminal_settings/terminal_settings_smoke.h"
#include "tests/ui/pos/card_order/membership_card_order_smoke.h"
#include "tests/ui/pos/cc_transaction/card_transaction_smoke.h"
#include "ui/display/credit_card_page.h"
#include "ui/display/receipt_page.h"

namespace kelth {
namespace {

// Loads each QML resource in turn through one shared engine and collects the warnings in
// g_messages, which has to be empty when that file is done. Two sources feed the list: Qt's
// message handler, installed only around a single file, and the engine's warnings signal. For each
// file, fresh fixtures are built, initial properties are chosen, and the page is created, settled
// and destroyed. Events are then drained once more before the list is checked. The page holds
// plain pointers into the fixtures, so they must outlive it and its deferred deletes.
QStringList g_messages;

// A message handler is a plain function pointer and cannot carry state, which is why the list is a
// global. Warnings, criticals and fatals are recorded; debug and info text is dropped and, while
// this handler is installed, not printed.
void captureMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) g_messages << text;
}

// Objects a page may need as its required properties.
struct Fixture {
  // Member order matters: storage opens a file inside dir, and body is built on storage.
  // Destruction runs in reverse, so the directory is removed after its users are gone.
  QTemporaryDir dir;
  LocalStorage storage{SpUtil::open(dir.filePath("settings.json"))};
  BodyController body{storage, "pos", nullptr, {}};
  SecondaryDisplayRouter router;
  testing::TakingOrderFixtures takingOrder;
  testing::PaymentFixtures payment;
  display::SecondaryScreenNumberInputPopup numberPopup{"Tips", "money", 12.3, QColor("#2E4371"), QColor("#CBD0DC")};
  display::SecondaryScreenCreditCardController card;
  display::SecondaryScreenReceiptController receipt;
};

// Resource path -> initial properties.
const std::map<QString, std::function<QVariantMap(Fixture&)>> kFixtures = {
    {":/Kelth/App/Main.qml", [](Fixture& f) { return QVariantMap{{"body", QVariant::fromValue(&f.body)}}; }},
    {":/Kelth/App/Body.qml", [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.body)}}; }},
    {":/Kelth/Display/SecondaryScreenNumberInputPopup.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.numberPopup)}}; }},
    {":/Kelth/Display/NumberInputPopupKeyboard.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.numberPopup)}}; }},
    {":/Kelth/Display/SecondaryScreenCreditCardTips.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.card)}}; }},
    {":/Kelth/Display/SecondaryScreenCreditCardPayFooter.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.card)}}; }},
    {":/Kelth/Display/SecondaryScreenSignature.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.card)}}; }},
    {":/Kelth/Display/SecondaryScreenSignatureFooter.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.card)}}; }},
    {":/Kelth/Display/SecondaryScreenReceiptSelections.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.receipt)}}; }},
    {":/Kelth/Display/SecondaryScreenTextReceipt.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.receipt)}}; }},
    {":/Kelth/Display/SecondaryScreenEmailReceipt.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.receipt)}}; }},
    {":/Kelth/Display/SecondaryScreenEmailReceiptFooter.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.receipt)}}; }},
    {":/Kelth/Display/SecondaryScreenThankYou.qml",
     [](Fixture& f) { return QVariantMap{{"controller", QVariant::fromValue(&f.receipt)}}; }},
    {":/Kelth/App/SecondaryDisplayWindow.qml",
     [](Fixture& f) { return QVariantMap{{"router", QVariant::fromValue(&f.router)}}; }},
};

// Runs what creating or destroying a page posted (calls made later, zero-time
// timers, deferred deletes), a few rounds since one may post the next; a
// warning they raise is the page's.
void settle() {
  // Each round delivers what the one before it posted, so a chain such as a timer that calls
  // deleteLater, whose destructor posts again, still finishes here.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // With no event loop running, processEvents leaves deferred deletes queued, so they are sent
    // explicitly; the null receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

QStringList allQmlFiles() {
  QStringList files;
  QDirIterator it(kQmlResourceRoot, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  // Sorting fixes the load order, so a failure that depends on what the shared engine loaded
  // earlier can be repeated.
  files.sort();
  return files;
}

TEST(QmlSmokeTest, EveryPageLoadsWithoutWarnings) {
  const QStringList files = allQmlFiles();
  // The roots of every front end are among them.
  for (const char* root : {"Pos/LandscapePOS", "Handheld/PortraitPOS", "Kiosk/PortraitKiosk",
                           "Tablet/LandscapeKiosk", "Display/CustomerFacingDisplayPage", "App/Main"}) {
    // Also guards against an empty or partial listing: with no files found, the loop below would
    // pass without loading a thing. "App/Main" is looked up as ":/Kelth/App/Main.qml".
    EXPECT_TRUE(files.contains(QString(":/Kelth/%1.qml").arg(root))) << root;
  }
  // One engine for every file: an engine per file compiled the shared controls
  // and imports again each time, which made this test the slowest of the suite.
  QQmlEngine engine;
  prepareQmlEngine(engine);
  QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
    for (const auto& e : errors) g_messages << e.toString();
  });
  // The signal above already records these warnings. Left on, the engine would also print them
  // through the message handler, and each would be listed twice.
  engine.setOutputWarningsToStandardError(false);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    // Built anew for each file, so state changed by one page does not reach the next. It and the
    // helpers below sit outside the inner block so that they outlive the page.
    Fixture fixture;
    testing::OrderColumnSmoke orderColumn;
    testing::FloorPlanSmoke floorPlan;
    testing::BackOfficeSmoke backOffice;
    testing::CustomerPanelSmoke customerPanel;
    testing::CustomerPageSmoke customerPage;
    testing::TerminalSettingsSmoke terminalSettings;
    testing::SplitCheckSmoke splitCheck;
    testing::OnlineOrderSmoke onlineOrder;
    testing::TableDialogsSmoke tableDialogs;
    testing::OrdersOverviewSmoke ordersOverview;
    testing::HouseAccountOrderSmoke houseAccountOrder;
    testing::MembershipCardOrderSmoke membershipCardOrder;
    testing::GiftCardSmoke giftCard;
    testing::CardTransactionSmoke cardTransaction;
    testing::HandheldViewsSmoke handheldViews;
    // Drops anything the engine reported since the previous file's check, so that it is not blamed
    // on this one.
    g_messages.clear();
    auto previous = qInstallMessageHandler(captureMessages);
    {
      // Resource paths start with a colon, so ":/Kelth/App/Main.qml" becomes the URL
      // "qrc:/Kelth/App/Main.qml".
      QQmlComponent component(&engine, QUrl("qrc" + file));
      auto it = kFixtures.find(file);
      // An entry in kFixtures comes first, then the order-taking fixtures; the payment fixtures
      // are asked only if the result is still empty.
      QVariantMap props = it == kFixtures.end() ? fixture.takingOrder.propsFor(file) : it->second(fixture);
      if (props.isEmpty()) props = fixture.payment.propsFor(file);
      // From here on, a helper that answers for the file replaces the whole map rather than adding
      // to it, so where two answer, the later one wins. This helper is also given the order-taking
      // page's properties to work from.
      if (auto column = orderColumn.propertiesFor(file, fixture.takingOrder.propsFor(":/Kelth/Pos/taking_order/TakingOrderPage.qml")))
        props = *column;
      if (auto floor = floorPlan.propertiesFor(file)) props = *floor;
      if (auto page = backOffice.propertiesFor(file)) props = *page;
      if (auto panel = customerPanel.propertiesFor(file)) props = *panel;
      if (auto page = customerPage.propertiesFor(file)) props = *page;
      if (auto page = terminalSettings.propertiesFor(file)) props = *page;
      if (auto split = splitCheck.propertiesFor(file)) props = *split;
      if (auto online = onlineOrder.propertiesFor(file)) props = *online;
      if (auto dialog = tableDialogs.propertiesFor(file)) props = *dialog;
      if (auto overview = ordersOverview.propertiesFor(file)) props = *overview;
      if (auto page = houseAccountOrder.propertiesFor(file)) props = *page;
      if (auto membership = membershipCardOrder.propertiesFor(file)) props = *membership;
      if (auto page = giftCard.propertiesFor(file)) props = *page;
      if (auto cards = cardTransaction.propertiesFor(file)) props = *cards;
      if (auto views = handheldViews.propertiesFor(file)) props = *views;
      // A component that did not compile is reported, not created (Qt 6.4
      // crashes creating it with initial properties).
      std::unique_ptr<QObject> object(component.isError() ? nullptr : component.createWithInitialProperties(props));
      // Covers both a compile error and a failed creation. The added entry makes the list
      // non-empty, so the file fails even if the error text is blank.
      if (!object) g_messages << component.errorString();
      // Runs while the page is still alive, so its delayed calls and timers fire against live
      // objects. The block then destroys the page before its component.
      settle();
    }
    // What the page left to be deleted goes before the fixtures it may refer to.
    settle();
    // Restored before the fixtures are destroyed, so messages from their teardown go to the
    // earlier handler and are not counted against the page.
    qInstallMessageHandler(previous);
    // An EXPECT lets the loop go on to the remaining files, and the scoped trace names the file in
    // each failure.
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join("\n").toStdString();
  }
}

}  // namespace
}  // namespace kelth
