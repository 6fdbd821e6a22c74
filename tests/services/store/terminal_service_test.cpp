#include <gtest/gtest.h>

#include "core/http_test_support.h"
#include "support/wait_for.h"
#include "services/store/terminal_service.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
// Qualified, so the lookup never meets QCoro's own waitFor.
using ::kelth::testing::runTask;

TEST(TerminalService, RegisterStoresTheNameAndToastsOnChange) {
  HttpTestBed bed;  // stored name "Till 1", deviceId "till-7"
  TerminalService service(bed.env());
  EXPECT_TRUE(runTask(service.registerTerminal()));
  EXPECT_EQ(bed.storage->terminalName(), "POS 1");
  EXPECT_EQ(service.terminalName(), "POS 1");
  // The terminal is identified by the stored device id, not by its name.
  EXPECT_EQ(bed.server.requestsTo("GET", "/api/data/terminal").at(0).query, "computer_name=till-7");
  ASSERT_EQ(bed.reporter->toasts.size(), 1u);
  EXPECT_EQ(bed.reporter->toasts[0].text, "Set terminal successful");
  EXPECT_EQ(bed.reporter->toasts[0].position, ToastPosition::Center);

  EXPECT_TRUE(runTask(service.registerTerminal()));  // same name: no toast
  EXPECT_EQ(bed.reporter->toasts.size(), 1u);
  // The argument asks for the toast even though the name is unchanged.
  EXPECT_TRUE(runTask(service.registerTerminal(true)));
  EXPECT_EQ(bed.reporter->toasts.size(), 2u);
}

TEST(TerminalService, FailedRegistrationChangesNothing) {
  HttpTestBed bed;
  TerminalService refused(bed.refusedEnv());
  EXPECT_FALSE(runTask(refused.registerTerminal(true)));
  EXPECT_EQ(bed.storage->terminalName(), "Till 1");
  // The service takes the name only from a successful answer, so it has none here although storage
  // still holds "Till 1".
  EXPECT_FALSE(refused.terminalName());

  TerminalService service(bed.env());
  // Valid JSON with a good status, but an array is no name.
  bed.server.replyOnce("GET", "/api/data/terminal", StandinReply::json(Json::array()));
  EXPECT_FALSE(runTask(service.registerTerminal()));
  EXPECT_EQ(bed.storage->terminalName(), "Till 1");
  EXPECT_TRUE(bed.reporter->toasts.empty());

  // The server's refusal is text as well; it is shown once and is no name.
  bed.server.replyOnce("GET", "/api/data/terminal", StandinReply::text("Terminal not found", 404));
  EXPECT_FALSE(runTask(service.registerTerminal(true)));
  EXPECT_EQ(bed.storage->terminalName(), "Till 1");
  EXPECT_FALSE(service.terminalName());
  EXPECT_TRUE(bed.reporter->toasts.empty());
  ASSERT_FALSE(bed.reporter->alerts.empty());
  EXPECT_EQ(bed.reporter->alerts.back(), "Terminal not found");
}

TEST(TerminalService, BuildRegistersOnlyWithoutAStoredName) {
  HttpTestBed bed;
  TerminalService service(bed.env());
  EXPECT_EQ(runTask(service.build()), "Till 1");
  // A stored name is enough: build() returns it without asking the server.
  EXPECT_TRUE(bed.server.drivenRequests().empty());

  // An empty name counts as none, so build() registers and returns the server's name.
  bed.storage->setTerminalName("");
  EXPECT_EQ(runTask(service.build()), "POS 1");
  EXPECT_EQ(service.terminalName(), "POS 1");
  EXPECT_EQ(bed.server.requestsTo("GET", "/api/data/terminal").size(), 1u);
}

TEST(TerminalService, RenameLeavesTheStoredNameAndListsTerminals) {
  HttpTestBed bed;
  TerminalService service(bed.env());
  EXPECT_EQ(runTask(service.setTerminalName("Bar 2")).code, 200);
  EXPECT_EQ(bed.storage->terminalName(), "Till 1");
  const Json list = runTask(service.getPosIds());
  // Must hold before list[0] is read below.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["computerName"], "till-7");
  EXPECT_EQ(list[0]["terminalName"], "Bar 2");

  bed.server.replyOnce("PUT", "/v2/data/terminal", StandinReply::text("Name taken", 409));
  // The server's 409 comes back as code 500, just like the request that cannot be sent at all
  // below. Callers can tell success from failure by it, but not the reason.
  EXPECT_EQ(runTask(service.setTerminalName("Bar 3")).code, 500);
  TerminalService refused(bed.refusedEnv());
  EXPECT_EQ(runTask(refused.setTerminalName("Bar 3")).code, 500);
}

}  // namespace
}  // namespace kelth
