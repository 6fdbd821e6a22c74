// The staff POS navigator and its route table: names to pages, typed
// arguments, the stack rules and what the route observer is told.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/navigation/routing_observer.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/shell/pos_routes.h"

namespace kelth::pos_shell_navigator_tests {
namespace {

// Drives a real navigator over the real route table and checks three views of each move: the
// navigator's own stack, the signals the window acts on, and what the route observer was told.
// Moves start from a first push of "/", usually swapped for "/main", and later steps build on the
// stack left by earlier ones. The keyboard here does nothing; it is there because the observer
// needs one.
struct NavigatorNoKeyboard : TouchKeyboard {
  void close() override {}
};

// A route without a name is listed as "null", so it still takes its place in the comparison
// instead of vanishing from it.
std::vector<std::string> observed(const RoutingObserver& o) {
  std::vector<std::string> out;
  for (const auto& r : o.routeStack()) out.push_back(r->name.value_or("null"));
  return out;
}

// Each member is handed to the next one, so their order matters: they are built top down and
// destroyed bottom up, and the navigator goes before the observer it points to.
struct NavigatorTest : ::testing::Test {
  NavigatorNoKeyboard keyboard;
  RoutingObserver observer{keyboard};
  PosNavigator nav{posRouteTable(), &observer};
};

TEST(PosRouteTable, NamesResolveExactlyAndTheRestGoHome) {
  const PosRouteTable table = posRouteTable();
  for (const char* name : {"/", "/main", "/start-up", "/taking-order", "/dine-in", "/customer-info",
                           "/customer-order-history", "/payment", "/split-check", "/card-order-payment", "/customer",
                           "/card-order-membership", "/card-order-hub", "/card-order-gift-card",
                           "/card-order-gift-card-history", "/card-order-house-account", "/card-order-certificate",
                           "/cc-transaction", "/online-order", "/dtw", "/payout", "/terminal", "/summary",
                           "/closeout", "/backOffice", "/help"}) {
    EXPECT_TRUE(table.contains(name)) << name;
    // find() answers an unknown name with the home route, so comparing the name tells a real match
    // from that fallback.
    EXPECT_EQ(table.find(name).name, name);
  }
  // Lookup is by the whole name and case counts: "/Main" and "/main/" both land on "/", although
  // "/main" exists.
  for (const char* unknown : {"/start-order", "/Main", "", "/main/"}) EXPECT_EQ(table.find(unknown).name, "/") << unknown;
  // Only the home page comes without a transition.
  for (const PosRoute& r : table.routes()) EXPECT_EQ(r.animated, r.name != "/main") << r.name;
}

TEST_F(NavigatorTest, UnknownNameOpensHomeUnderThatName) {
  ASSERT_TRUE(nav.push("/"));
  // Set up after the first push, so the spy records just the push under test.
  QSignalSpy pushed(&nav, &PosNavigator::pushed);
  ASSERT_TRUE(nav.push("/start-order"));
  ASSERT_EQ(pushed.size(), 1);
  EXPECT_EQ(pushed[0][1].toUrl(), nav.table().find("/").page);
  // The page is the home page, but both the stack and the observer keep the name that was asked
  // for, not "/".
  EXPECT_EQ(nav.currentRoute(), "/start-order");
  EXPECT_EQ(observer.currentRouteName(), "/start-order");
}

TEST_F(NavigatorTest, ArgumentsAreTyped) {
  nav.push("/");
  // Wrong type, a required one missing, and an argument for a route without one.
  EXPECT_FALSE(nav.push("/taking-order", QVariant::fromValue(DineInArgs{})));
  EXPECT_FALSE(nav.push("/taking-order"));
  EXPECT_FALSE(nav.push("/card-order-payment"));
  // A refused push leaves the stack as it was: three failures later "/" is still alone on it.
  EXPECT_EQ(nav.depth(), 1);
  EXPECT_TRUE(nav.push("/online-order"));  // optional
  EXPECT_TRUE(nav.push("/online-order", QVariant::fromValue(OptionalIdArg{"o-1"})));
  TakingOrderParams stay;
  stay.orderType = "stay";
  EXPECT_TRUE(nav.push("/taking-order", QVariant::fromValue(stay)));
  EXPECT_EQ(nav.currentRoute(), "/taking-order");
}

TEST_F(NavigatorTest, PlaceholderPagesCarryTheirRouteName) {
  PosRouteTable table = posRouteTable();
  PosRoute later{"/later", QUrl("qrc:/Kelth/Controls/PlaceholderPage.qml")};
  later.placeholder = true;
  table.add(later);
  // Hides the fixture's navigator, whose table lacks "/later". The route is added to the table
  // before this navigator is made from it.
  PosNavigator nav{table, &observer};
  nav.push("/");
  QSignalSpy pushed(&nav, &PosNavigator::pushed);
  nav.push("/later");
  ASSERT_EQ(pushed.size(), 1);
  const QVariantMap props = pushed[0][2].toMap();
  // The route was given no title, so its name is what the page gets to show.
  EXPECT_EQ(props["title"].toString(), "/later");
  EXPECT_TRUE(pushed[0][3].toBool());
}

TEST_F(NavigatorTest, StackRulesAndWhatTheObserverHears) {
  nav.push("/");
  nav.replaceAll("/main");
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main"}));
  // The two stacks differ on purpose here: the navigator has dropped "/", while the observer still
  // lists it under "/main". The same "/" is still there at the end of this test.
  EXPECT_EQ(observed(observer), (std::vector<std::string>{"/", "/main"}));
  nav.push("/dtw");
  nav.push("/payout");
  EXPECT_EQ(observer.previousRouteName(), "/dtw");

  // The bottom route is never popped.
  nav.pop();
  nav.pop();
  // Two pages lie over "/main", so the third pop is the one that must change nothing.
  nav.pop();
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main"}));
  EXPECT_EQ(observer.currentRouteName(), "/main");

  nav.push("/dtw");
  nav.push("/payout");
  nav.push("/summary");
  QSignalSpy popped(&nav, &PosNavigator::popped);
  EXPECT_TRUE(nav.popUntil("/dtw"));
  ASSERT_EQ(popped.size(), 1);
  // The pages go in one signal that carries their number: from /main, /dtw, /payout, /summary the
  // last two go, and the named route itself stays.
  EXPECT_EQ(popped[0][0].toInt(), 2);
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/dtw"}));
  EXPECT_EQ(observer.currentRouteName(), "/dtw");
  // A name that is not on the stack pops nothing.
  EXPECT_FALSE(nav.popUntil("/payment"));
  EXPECT_EQ(nav.depth(), 2);

  QSignalSpy replaced(&nav, &PosNavigator::replacedTop);
  nav.replaceTop("/terminal");
  EXPECT_EQ(replaced.size(), 1);
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/terminal"}));
  // The observer swaps its top entry too, so "/dtw" is gone from its list instead of lying under
  // "/terminal".
  EXPECT_EQ(observed(observer), (std::vector<std::string>{"/", "/main", "/terminal"}));
}

// No route goes onto itself: a push of the top route replaces it, and a
// route put in place of the top over the same route replaces that one (the
// fresh order after a payment), so back always leaves the page.
TEST_F(NavigatorTest, NoRouteGoesOntoItself) {
  nav.push("/");
  nav.replaceAll("/main");
  nav.push("/dtw");
  nav.push("/taking-order", QVariant::fromValue(TakingOrderParams{}));
  nav.push("/payment");
  // The stack is /main, /dtw, /taking-order, /payment. Taking the place of "/payment" alone would
  // put "/taking-order" on another "/taking-order", so the lower one goes as well and three routes
  // are left.
  nav.replaceWith({"/taking-order", {}, "to go", std::nullopt, 1});
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/dtw", "/taking-order"}));
  EXPECT_EQ(observer.currentRouteName(), "/taking-order");
  EXPECT_EQ(observer.previousRouteName(), "/dtw");
  // Back now leads to "/dtw"; with the old order page left below, it would show "/taking-order"
  // again.
  nav.pop();
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/dtw"}));
}

// The order's own page anywhere below goes with the pages over it: after
// each delivery order one customer panel stays, not one more per order.
TEST_F(NavigatorTest, AfterOrderMoveReplacesItsPageFurtherDown) {
  nav.push("/");
  nav.replaceAll("/main");
  for (int order = 0; order < 3; ++order) {
    CustomerInfoArgs info;
    info.entree = CustomerInfoEntree::delivery;
    // Pushed in the first round alone: later rounds start on the "/customer-info" that the
    // previous replaceWith left on top.
    if (order == 0) nav.push("/customer-info", QVariant::fromValue(info));
    nav.push("/taking-order", QVariant::fromValue(TakingOrderParams{}));
    nav.push("/payment");
    // Each round goes from /main, /customer-info, /taking-order, /payment back to two routes. The
    // page of the same name is two below the top here, so looking just under the top would not
    // find it.
    nav.replaceWith({"/customer-info", {}, "delivery", std::nullopt, 1});
    EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/customer-info"})) << "order " << order;
  }
  EXPECT_EQ(observed(observer), (std::vector<std::string>{"/", "/main", "/customer-info"}));

  nav.push("/dine-in", QVariant::fromValue(DineInArgs{"dinein"}));
  nav.push("/taking-order", QVariant::fromValue(TakingOrderParams{}));
  nav.push("/payment");
  // The cut stops at the "/dine-in" below, so the "/customer-info" under it, which belongs to the
  // earlier orders, stays.
  nav.replaceWith({"/dine-in", "dinein", {}, std::nullopt, 1});
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/customer-info", "/dine-in"}));
}

TEST_F(NavigatorTest, AfterOrderPagesGetTheirTypedArguments) {
  nav.push("/");
  nav.replaceAll("/main");
  TakingOrderParams first;
  nav.push("/taking-order", QVariant::fromValue(first));

  // No "/dine-in" lies below, so this replaces the top and nothing else.
  nav.replaceWith({"/dine-in", "bar", {}, std::nullopt, 1});
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main", "/dine-in"}));

  // The request carries plain strings, yet "/taking-order" refuses a push without its typed
  // argument. Arriving there shows that the navigator built one from them.
  nav.replaceWith({"/taking-order", {}, "to go", std::nullopt, 1});
  EXPECT_EQ(nav.currentRoute(), "/taking-order");

  nav.replaceWith({"/customer-info", {}, "pickup", std::nullopt, 1});
  EXPECT_EQ(nav.currentRoute(), "/customer-info");

  // Clears the whole stack, not just the top, and leaves the new route as its single entry.
  nav.pushAlone("/main");
  EXPECT_EQ(nav.names(), (std::vector<std::string>{"/main"}));
}

TEST(PosNavigator, ControllersLiveWithTheirRoute) {
  PosRouteTable table;
  // The route's own maker returns null, so any controller seen below came from the maker set on
  // the navigator. The navigator also has to work with no observer.
  table.add({"/", QUrl("qrc:/x.qml"), {}, false, true, [](const QVariant&) { return std::unique_ptr<QObject>(); }});
  PosNavigator nav(table, nullptr);
  // Watches the controller without owning it: the unique_ptr goes to the navigator, and the
  // QPointer turns null once the object is destroyed.
  QPointer<QObject> made;
  nav.setControllerMaker([&](const PosRoute&, const QVariant&) {
    auto c = std::make_unique<QObject>();
    made = c.get();
    return c;
  });
  nav.push("/");
  // Copied because the next push overwrites "made".
  QPointer<QObject> first = made;
  ASSERT_TRUE(first);
  EXPECT_EQ(nav.topController(), first.data());
  // The name differs from "/", so the rule against a route on itself does not apply and the first
  // controller stays below.
  nav.push("/other");  // the home route again, with a controller of its own
  QPointer<QObject> second = made;
  EXPECT_NE(first, second);
  nav.pop();
  // No event loop runs here, so a controller given to deleteLater() would still exist without this
  // call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
}

}  // namespace
}  // namespace kelth::pos_shell_navigator_tests
