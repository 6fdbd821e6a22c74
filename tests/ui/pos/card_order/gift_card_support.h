#pragma once

// The gift-card pages against the stand-in local server, the cloud stand-in
// and the PAX stand-in, their questions scripted: what each was asked in
// order, answered from a queue (none once it runs out).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/card_order_wiring.h"
#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "standin/cloud_standin.h"
#include "standin/pax_terminal.h"
#include "support/scripted_dialogs.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/pos/card_order/gift_card_deps.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/terminal_standin_support.h"

namespace kelth::testing {

// Logs a question with a prefix for its kind, then answers from the queue for that kind. The kinds
// share one log, so tests can check the order between them, and an unexpected question shows up
// there too.
class ScriptedGiftCardDialogs : public GiftCardDialogs {
 public:
  QCoro::Task<std::optional<QString>> cardNumber(QString title, bool historyButton) override {
    // The suffix records whether the history button was offered, which the answer alone would not
    // show.
    asked.push_back("number:" + title + (historyButton ? "|history" : ""));
    co_return nextScripted(numbers);
  }
  QCoro::Task<std::optional<double>> amount(QString title) override {
    asked.push_back("amount:" + title);
    co_return nextScripted(amounts);
  }
  QCoro::Task<void> history(GiftCard card, std::vector<GiftCardTransactionHistory> entries) override {
    asked.push_back("history:" + QString::fromStdString(card.cardNumber));
    shownEntries = std::move(entries);
    co_return;
  }
  QCoro::Task<GiftCardPreviewChoice> preview(CardOrder order) override {
    asked.push_back("preview:" + QString::fromStdString(order.id.value_or("")));
    // Runs before the choice is read, so a test can look at the page while the preview is open, or
    // still queue the choice from here.
    if (onPreview) onPreview();
    // An empty queue answers None, the counterpart of the empty optional that the other questions
    // give.
    GiftCardPreviewChoice c = GiftCardPreviewChoice::None;
    if (!previews.empty()) {
      c = previews.front();
      previews.pop_front();
    }
    co_return c;
  }
  QCoro::Task<std::optional<TipAdjustDialogResult>> tip(TipAdjustInputs inputs) override {
    asked.push_back("tip:" + inputs.title);
    tipInputs = inputs;
    co_return nextScripted(tips);
  }
  QCoro::Task<std::optional<QString>> voidReason() override {
    asked.push_back("reason");
    co_return nextScripted(reasons);
  }

  std::deque<std::optional<QString>> numbers;
  std::deque<std::optional<double>> amounts;
  std::deque<GiftCardPreviewChoice> previews;
  std::deque<std::optional<TipAdjustDialogResult>> tips;
  std::deque<std::optional<QString>> reasons;
  std::function<void()> onPreview;
  std::vector<QString> asked;
  std::vector<GiftCardTransactionHistory> shownEntries;
  std::optional<TipAdjustInputs> tipInputs;
};

// Drops the delay but still fires through the event loop, so a callback does not run inside the
// call that started the timer. Tests need not wait for real timeouts.
class ZeroTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds, std::function<void()> fire) override { QTimer::singleShot(0, std::move(fire)); }
};

// The window's services with a card-order service and a terminal facade on
// the PAX stand-in; the sample store loaded, its company and branch stored.
class GiftCardBed : public ::testing::Test {
 protected:
  // Relies on the order of the members: the certificate is written into dir, and pax is built from
  // the certificate, so dir, certificate and pax must stay declared in that order.
  GiftCardBed() : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {}

  void SetUp() override {
    // The port has to be known before the terminal context below is built with it.
    ASSERT_NE(pax.listen(), 0);
    ASSERT_NE(cloud.listen(), 0);
    shell.bed.storage->setCompanyId("c-1001");
    shell.loadStore();
    shell.signIn("1111");
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = "pax";
    setting.paymentSetting.ipAddress = "127.0.0.1";
    // The terminal type and address are stored before the services are made, so they find a PAX
    // terminal on this machine.
    StoredRecords(*shell.bed.storage).setPosTerminalSetting(setting);
    const TerminalContext t = standInTerminals(shell.bed.env(), pax.port(), &timers);
    CardOrderServiceDeps c;
    c.env = shell.bed.env();
    c.terminals = t;
    c.staff = &shell.staff();
    c.dialogs = serviceDialogs;
    cards = std::make_unique<CardOrderService>(c);
    terminals = std::make_unique<PaymentTerminalService>(t);
  }

  // The pages' services on the stand-ins, the questions and alerts scripted.
  GiftCardPagesDeps deps() {
    // Starts from the app's wiring and swaps in the bed's services, dialogs, clock and navigation.
    // The service pointers are not owning, and the lambdas capture this.
    GiftCardPagesDeps d = giftCardPagesDeps(*shell.context);
    d.cardOrders = cards.get();
    d.terminals = terminals.get();
    d.cloudHost = cloud.baseUrl().toStdString();
    d.dialogs = dialogs;
    d.alerts = alerts;
    // Reads now on each call, so a test can move the time after the page is built.
    d.clock = [this] { return now; };
    // Logs the rights asked for and answers with authoriser as it stands at that moment. It is
    // empty by default, which plays a refusal.
    d.askStaff = [this](std::vector<StaffPermission> rights, bool checkCurrent) -> QCoro::Task<std::optional<Staff>> {
      asked.push_back(rights);
      (void)checkCurrent;
      return answerStaff();
    };
    // The two lists grow together, so an index in pushed finds its argument in pushedArgs.
    d.push = [this](const std::string& route, const QVariant& arg) {
      pushed.push_back(route);
      pushedArgs.push_back(arg);
    };
    d.leave = [this] { ++leaves; };
    return d;
  }

  // A coroutine of the fixture and not of the lambda above: a coroutine lambda would reach its
  // captures through the lambda object, which may be gone when it resumes.
  QCoro::Task<std::optional<Staff>> answerStaff() { co_return authoriser; }

  // A member of the sample store by nick name, as the gate would hand it.
  Staff member(const std::string& nick) {
    for (const Staff& s : shell.context->storeData()->cachedData()->staffs)
      if (s.nickName == nick) return s;
    // A wrong name fails the test but still returns an empty staff member, so the caller runs on.
    ADD_FAILURE() << nick;
    return Staff{};
  }

  std::vector<standin::RecordedRequest> sent(const std::string& method, const std::string& path) {
    return shell.bed.server.requestsTo(method, path);
  }
  // Gives the texts of the alerts of one kind in the order shown, leaving out others such as the
  // loading overlay.
  std::vector<std::string> alertKinds(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& c : alerts->calls)
      if (c.kind == kind) out.push_back(c.text);
    return out;
  }
  std::string tr(const char* key) { return shell.context->translations()->tr(key); }

  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  standin::CloudStandin cloud;
  ZeroTimers timers;
  ShellBed shell;
  std::shared_ptr<ScriptedDialogs> serviceDialogs = std::make_shared<ScriptedDialogs>();
  // Declared after timers and shell, which it was given pointers to, so it is destroyed before
  // them.
  std::unique_ptr<CardOrderService> cards;
  std::unique_ptr<PaymentTerminalService> terminals;
  std::shared_ptr<ScriptedGiftCardDialogs> dialogs = std::make_shared<ScriptedGiftCardDialogs>();
  std::shared_ptr<ScriptedDialogs> alerts = std::make_shared<ScriptedDialogs>();
  DateTime now = DateTime::fromFields(2026, 3, 14, 18, 5);
  std::optional<Staff> authoriser;
  // The rights asked of the staff gate, separate from dialogs->asked, which logs the page's
  // questions.
  std::vector<std::vector<StaffPermission>> asked;
  std::vector<std::string> pushed;
  std::vector<QVariant> pushedArgs;
  int leaves = 0;
};

}  // namespace kelth::testing
