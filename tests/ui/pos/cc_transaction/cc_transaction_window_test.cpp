// The card-transaction page and the gift-certificate page in the real
// window against the stand-ins, by taps: a row's tip on the keypad sent when
// another row is tapped, the invoice search popup, the void through the
// confirmation, the summary dialog and the batch close with its dialog; a
// certificate added, its quantity typed in the popup and pay opening the
// card-order payment page.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/ui/pos/cc_transaction/cc_transaction_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class CardTransactionWindow : public ::testing::Test {
 protected:
  CardTransactionWindow()
      : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {}

  void SetUp() override {
    ASSERT_NE(pax.listen(), 0);
    testing::grantAllCardRights(bed.shell());
    auto base = bed.shell().deps.ccTransactionPage;
    bed.shell().deps.ccTransactionPage = [this, base] {
      CcTransactionPageDeps d = base ? base() : CcTransactionPageDeps{};
      d.notifier.terminals = terminalContext();
      if (!terminals) terminals = std::make_unique<PaymentTerminalService>(terminalContext());
      d.terminals = terminals.get();
      return d;
    };
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = "pax";
    setting.paymentSetting.ipAddress = "127.0.0.1";
    StoredRecords(*bed.shell().bed.storage).setPosTerminalSetting(setting);
  }
  TerminalContext terminalContext() {
    TerminalContext t;
    t.env = bed.shell().bed.env();
    t.ports.pax = pax.port();
    t.ports.dejavoo = 1;
    t.timeouts = {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::seconds(10)};
    return t;
  }
  std::vector<standin::RecordedRequest> sent(const std::string& method, const std::string& path) {
    return bed.shell().bed.server.requestsTo(method, path);
  }
  int rowCount() {
    QQuickItem* table = bed.find("ccTransactionTable");
    return table ? table->property("rowCount").toInt() : -1;
  }
  void closeAlert() {
    ASSERT_TRUE(bed.tap("alertOk"));
    ASSERT_TRUE(bed.waitGone("statusAlert"));
  }

  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  WindowTestBed bed;
  std::unique_ptr<PaymentTerminalService> terminals;
};

// A refund typed on the page, the page left while the terminal refunds: the
// refund is recorded, its slip printed and its alert shown all the same.
TEST_F(CardTransactionWindow, ARefundWithThePageLeftMidWayIsRecordedPrintedAndAlerted) {
  testing::seedTransactions(bed.shell(), {testing::cardTxn("A", "1001", "Mia", 20)});
  bed.shell().nav().push("/cc-transaction");
  ASSERT_TRUE(bed.waitForPage("CcTransactionPage"));
  ASSERT_TRUE(bed.waitFor([&] { return rowCount() == 1; }));
  ASSERT_TRUE(bed.tap("ccTransactionAction_refund"));
  ASSERT_TRUE(bed.waitFor("CcTransactionNumberPopup"));
  for (const char* k : {"8", "5", "0"}) ASSERT_TRUE(bed.tap(QString("numberKey_") + k));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  bed.shell().nav().pop();  // left while the terminal works
  ASSERT_TRUE(bed.waitFor([&] { return sent("POST", "/api/creditcard/refund").size() == 1; }, 10000));
  ASSERT_TRUE(bed.waitFor("statusAlert", 10000));
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("$8.50")) << bed.textsOf("statusAlert").toStdString();
  ASSERT_TRUE(bed.waitFor([&] {
    return !bed.shell().bed.printServer.requestsTo("POST", "/api/printv2/credit/transaction").empty();
  }));
  ASSERT_EQ(pax.transactions().size(), 1u);
  EXPECT_EQ(pax.transactions()[0].amountCents, 850);
  closeAlert();
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(CardTransactionWindow, TipSearchVoidSummaryAndBatchCloseByTaps) {
  const PaymentResult paid = testing::waitFor(PaymentTerminalApi("pax", terminalContext()).payCC("P1", false, 20, 0));
  ASSERT_TRUE(paid.success) << paid.message;
  auto sale = testing::cardTxn("P1", "1001", "Mia", 20);
  sale.RefNum = paid.response->transactionNumber;
  testing::seedTransactions(bed.shell(), {sale, testing::cardTxn("B", "1002", "Mia", 5)});

  bed.shell().nav().push("/cc-transaction");
  ASSERT_TRUE(bed.waitForPage("CcTransactionPage"));
  ASSERT_TRUE(bed.waitFor([&] { return rowCount() == 2; }));
  ASSERT_NE(bed.find("ccTransactionKeypad"), nullptr);
  bed.shoot("Window_CcTransactionPage");

  // A's tip on the keypad, sent once B is tapped.
  ASSERT_TRUE(bed.tap("DataTableRow_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("ccTransactionTable")->property("selectedRow").toInt() == 0; }));
  ASSERT_TRUE(bed.tap("keypadKey_5"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("DataTableRow_0").contains("$0.05"); }))
      << bed.textsOf("DataTableRow_0").toStdString();
  EXPECT_TRUE(sent("POST", "/api/creditcard/tip/adjust").empty());
  ASSERT_TRUE(bed.tap("DataTableRow_1"));
  ASSERT_TRUE(bed.waitFor([&] { return sent("POST", "/api/creditcard/tip/adjust").size() == 1; }));
  EXPECT_EQ(sent("POST", "/api/creditcard/tip/adjust")[0].queryValue("transaction_id"), "P1");
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("ccTransactionTable")->property("selectedRow").toInt() == 1; }));

  // The invoice search, typed and confirmed; then closed, which reloads.
  ASSERT_TRUE(bed.tap("ccTransactionSearch"));
  ASSERT_TRUE(bed.waitFor("CcTransactionNumberPopup"));
  for (const char* k : {"1", "0", "0", "2"}) ASSERT_TRUE(bed.tap(QString("numberKey_") + k));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return rowCount() == 1; }));
  EXPECT_TRUE(bed.textsOf("ccTransactionSearch").contains("1002"));
  const std::size_t loads = sent("GET", "/api/creditcard/transactions/unbatched").size();
  ASSERT_TRUE(bed.tap("ccTransactionSearch"));
  ASSERT_TRUE(bed.waitFor("CcTransactionNumberPopup"));
  ASSERT_TRUE(bed.tap("numberPopupClose"));
  ASSERT_TRUE(bed.waitFor([&] { return rowCount() == 2; }));
  EXPECT_EQ(sent("GET", "/api/creditcard/transactions/unbatched").size(), loads + 1);

  // The void of A through the confirmation.
  ASSERT_TRUE(bed.tap("DataTableRow_0"));
  ASSERT_TRUE(bed.waitFor([&] { return sent("POST", "/api/creditcard/tip/adjust").size() == 2; }));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("ccTransactionTable")->property("selectedRow").toInt() == 0; }));
  ASSERT_TRUE(bed.tap("ccTransactionAction_delete"));
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  bed.shoot("Window_CcTransactionVoidConfirm");
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor("statusAlert", 10000));
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("Transaction voided : $20.05")) << bed.textsOf("statusAlert").toStdString();
  EXPECT_TRUE(pax.transactions().at(0).voided);
  EXPECT_EQ(sent("POST", "/v2/creditcard/void").size(), 1u);
  closeAlert();
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("DataTableRow_0").contains("Void"); }));

  // The summary dialog: printed again from its button, closed by its icon.
  ASSERT_TRUE(bed.tap("ccTransactionAction_summary"));
  ASSERT_TRUE(bed.waitFor("BatchSummaryDialog"));
  EXPECT_TRUE(bed.textsOf("batchSummaryTotals").contains("$5.00")) << bed.textsOf("batchSummaryTotals").toStdString();
  ASSERT_TRUE(bed.tap("batchSummaryPrint"));
  bed.shoot("Window_BatchSummaryDialog");
  ASSERT_TRUE(bed.tap("batchSummaryClose"));
  ASSERT_TRUE(bed.waitGone("BatchSummaryDialog"));

  // The batch close: confirmed; B's tip (saved when A was tapped) cannot be
  // adjusted on a terminal that never charged it, so the holder asks whether
  // to go on; settled on the PAX stand-in, shown, and the open view reloaded
  // once its dialog closed.
  ASSERT_TRUE(bed.tap("ccTransactionAction_batch"));
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor([&] {
    return bed.find("confirmDialog") && bed.textsOf("confirmDialog").contains("anyway");
  }, 15000)) << bed.textsOf("confirmDialog").toStdString();
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor("BatchSummaryDialog", 15000));
  EXPECT_EQ(sent("POST", "/api/creditcard/batch").size(), 1u);
  EXPECT_EQ(rowCount(), 2);
  ASSERT_TRUE(bed.tap("batchSummaryClose"));
  ASSERT_TRUE(bed.waitGone("BatchSummaryDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return rowCount() == 0; }));
  // The holder's own alerts (the failed adjust, the settle) stay under the
  // dialog until they are answered.
  for (int i = 0; i < 3 && bed.find("statusAlert"); ++i) {
    ASSERT_TRUE(bed.tap("alertOk"));
    bed.settle(100);
  }
  EXPECT_EQ(bed.find("statusAlert"), nullptr);
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

// A pending adjust the terminal declines: one alert, with the count, over
// one mask; none of the holder's own besides.
TEST_F(CardTransactionWindow, AFailedTipAdjustShowsOneAlert) {
  auto pending = testing::cardTxn("P9", "1009", "Mia", 10, 2);
  pending.status = "Pending Adjust";
  pending.creditTerminalType = "pax";
  testing::seedTransactions(bed.shell(), {pending});
  pax.setModeFor("P9", standin::TerminalMode::Decline);

  bed.shell().nav().push("/cc-transaction");
  ASSERT_TRUE(bed.waitForPage("CcTransactionPage"));
  ASSERT_TRUE(bed.waitFor([&] { return rowCount() == 1; }));
  ASSERT_TRUE(bed.tap("ccTransactionAction_tipAdjust"));
  ASSERT_TRUE(bed.waitFor("statusAlert", 15000));
  bed.settle(500);
  EXPECT_EQ(bed.findAll("statusAlert").size(), 1) << bed.textsOf("alertHost").toStdString();
  EXPECT_EQ(bed.findAll("alertMask").size(), 1);
  EXPECT_EQ(bed.find("busyOverlay"), nullptr);
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("1 tip adjusts failed")) << bed.textsOf("statusAlert").toStdString();
  closeAlert();
}

TEST_F(CardTransactionWindow, ACertificateItsTypedQuantityAndPayByTaps) {
  bed.shell().nav().push("/card-order-certificate");
  ASSERT_TRUE(bed.waitForPage("CardOrderPageCertificate"));
  ASSERT_TRUE(bed.waitFor("certificateButton_0"));
  bed.tap("certificatePay");
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(bed.textsOf("statusAlert").contains("The order is empty."));
  closeAlert();

  ASSERT_TRUE(bed.tap("certificateButton_1"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("certificateLine_").isEmpty(); }));
  const QString line = bed.findAll("certificateLine_").at(0)->objectName();
  const QString id = line.mid(QString("certificateLine_").size());
  ASSERT_TRUE(bed.tap("certificateQuantity_" + id));
  ASSERT_TRUE(bed.waitFor("CertificateQuantityPopup"));
  for (const char* k : {"1", "5", "0", "0"}) ASSERT_TRUE(bed.tap(QString("numberKey_") + k));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("certificateQuantity_" + id) == "999"; }))
      << bed.textsOf("certificateQuantity_" + id).toStdString();
  ASSERT_TRUE(bed.tap("certificateAction_minus"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("certificateQuantity_" + id) == "998"; }));
  bed.shoot("Window_CardOrderPageCertificate");
  ASSERT_TRUE(bed.tap("certificatePay"));
  ASSERT_TRUE(bed.waitForPage("CardPaymentPage"));
  EXPECT_EQ(bed.route(), "/card-order-payment");
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
