// A staff card tender that fails, in the real window against the PAX
// stand-in: each failure shows exactly one alert over one mask, and the busy
// overlay is gone under it.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/pax_terminal.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

// The stand-in listens before the window is made, and the window's card
// terminals take its port as the terminal does, from the environment.
struct PaxOnPort {
  PaxOnPort() : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {
    port = pax.listen();
    qputenv("KELTH_PAX_PORT", QByteArray::number(port));
  }
  ~PaxOnPort() { qunsetenv("KELTH_PAX_PORT"); }
  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  quint16 port = 0;
};

class CardFailureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(terminal.port, 0);
    PosTerminalSettings& settings = *bed.shell().context->posTerminalSettingsProvider();
    PosTerminalPaymentSetting payment = settings.value().paymentSetting;
    payment.terminalType = "pax";
    payment.ipAddress = "127.0.0.1";
    payment.requestTip = false;
    settings.setPaymentSetting(payment);
    settings.savePosTerminalSetting();
    testing::openPaymentOfOneLine(bed);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(bed.waitFor("tenderButton_3"));
  }
  int alerts() const { return int(bed.findAll("alertCard").size()); }
  int masks() const { return int(bed.findAll("alertMask").size() + bed.findAll("busyMask").size()); }

  PaxOnPort terminal;
  WindowTestBed bed;
};

TEST_F(CardFailureWindow, EachFailureShowsOneAlertOverOneMask) {
  struct Case {
    const char* name;
    standin::TerminalMode mode;
  };
  for (const Case c : {Case{"declined", standin::TerminalMode::Decline},
                       Case{"unreadable reply", standin::TerminalMode::Garbage},
                       Case{"connection closed", standin::TerminalMode::CloseConnection}}) {
    SCOPED_TRACE(c.name);
    terminal.pax.setMode(c.mode);
    ASSERT_TRUE(bed.tap("tenderButton_3"));
    ASSERT_TRUE(bed.waitFor("alertCard", 15000));
    // Anything a second road would show has come by now.
    bed.settle(500);
    EXPECT_EQ(alerts(), 1) << bed.textsOf("alertHost").toStdString();
    EXPECT_EQ(masks(), 1);
    EXPECT_EQ(bed.find("busyOverlay"), nullptr);
    EXPECT_NE(bed.shell().context->paymentNotifierProvider()->value().order->orderStatus, "paid");
    ASSERT_TRUE(bed.tap("alertOk"));
    ASSERT_TRUE(bed.waitGone("alertCard"));
  }
}

}  // namespace
}  // namespace kelth
