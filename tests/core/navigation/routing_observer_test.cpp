/*
 * Drives a RoutingObserver by hand through pushes, pops, replacements and removals, then compares
 * its route stack, its previous and current names and its calls to the keyboard and the focus
 * hook. The names are not always what the stack would suggest, so several tests check both.
 */
#include <gtest/gtest.h>

#include "core/navigation/routing_observer.h"
#include "core/navigation/touch_keyboard.h"

namespace kelth {
namespace {

struct CountingKeyboard : TouchKeyboard {
  int closes = 0;
  void close() override { ++closes; }
};

using Names = std::vector<std::optional<std::string>>;

class RoutingObserverTest : public ::testing::Test {
 protected:
  Names stack() const {
    Names n;
    for (const auto& r : observer.routeStack()) n.push_back(r->name);
    return n;
  }
  // Hands over the last pushed route as the one below. `top` follows pushes only, so a test does
  // its pushes before any pop, replacement or removal.
  RoutePtr push(std::optional<std::string> name) {
    auto r = makeRoute(std::move(name));
    observer.didPush(r, top);
    top = r;
    return r;
  }

  CountingKeyboard keyboard;
  int focusClears = 0;
  // Declared after the keyboard and the counter it uses, so both exist before it and outlive it.
  RoutingObserver observer{keyboard, [this] { ++focusClears; }};
  RoutePtr top;
};

TEST_F(RoutingObserverTest, PushRemovesEarlierRoutesOfTheSameNameAndTracksNames) {
  push("/a");
  EXPECT_EQ(observer.previousRouteName(), std::nullopt);
  EXPECT_EQ(observer.currentRouteName(), "/a");
  push("/b");
  push("/a");
  // The second /a takes out the first, so [/a, /b] becomes [/b, /a].
  EXPECT_EQ(stack(), (Names{"/b", "/a"}));
  EXPECT_EQ(observer.previousRouteName(), "/b");
  EXPECT_EQ(observer.currentRouteName(), "/a");
  EXPECT_EQ(keyboard.closes, 3);
  EXPECT_EQ(focusClears, 3);
}

TEST_F(RoutingObserverTest, PushOfMainResetsTheStack) {
  push("/login");
  push("/x");
  push("/main");
  EXPECT_EQ(stack(), (Names{"/", "/main"}));
  // The previous name is /main itself, although the stack has / below it.
  EXPECT_EQ(observer.previousRouteName(), "/main");
  EXPECT_EQ(observer.currentRouteName(), "/main");
}

TEST_F(RoutingObserverTest, UnnamedRoutesDropEachOther) {
  push("/a");
  push(std::nullopt);
  push("/b");
  push(std::nullopt);
  // Having no name counts as a name here: the second unnamed push removes the first and leaves the
  // named routes alone.
  EXPECT_EQ(stack(), (Names{"/a", "/b", std::nullopt}));
}

TEST_F(RoutingObserverTest, PopNamesTheRouteBelowTheTop) {
  auto a = push("/a");
  auto b = push("/b");
  auto c = push("/c");
  auto d = push("/d");
  observer.didPop(d, c);
  EXPECT_EQ(stack(), (Names{"/a", "/b", "/c"}));
  EXPECT_EQ(observer.previousRouteName(), "/b");
  EXPECT_EQ(observer.currentRouteName(), "/c");
  observer.didPop(c, b);  // two left: the first route
  EXPECT_EQ(observer.previousRouteName(), "/a");
  EXPECT_EQ(observer.currentRouteName(), "/b");
  observer.didPop(b, a);
  EXPECT_EQ(observer.previousRouteName(), "/a");
  observer.didPop(a, nullptr);  // empty: no route to read, nothing out of range
  EXPECT_TRUE(stack().empty());
  EXPECT_EQ(observer.previousRouteName(), std::nullopt);
  EXPECT_EQ(observer.currentRouteName(), std::nullopt);
  // Four pushes and four pops, with one close for each.
  EXPECT_EQ(keyboard.closes, 8);
}

// A pop matches the route object, unlike a push, which clears earlier routes by name.
TEST_F(RoutingObserverTest, PopRemovesThatRouteOnlyByIdentity) {
  auto a = push("/a");
  auto b = push("/b");
  observer.didPop(makeRoute(std::string("/b")), a);  // another route of the same name
  EXPECT_EQ(stack(), (Names{"/a", "/b"}));
  observer.didPop(b, a);
  EXPECT_EQ(stack(), (Names{"/a"}));
}

TEST_F(RoutingObserverTest, ReplaceSwapsRoutesAndKeepsTheNames) {
  auto a = push("/a");
  auto b = push("/b");
  observer.didReplace(makeRoute(std::string("/c")), a);
  // The new route goes on top and not into the old one's place, so [/a, /b] becomes [/b, /c]. The
  // names stay as the last push left them, even though /a is gone.
  EXPECT_EQ(stack(), (Names{"/b", "/c"}));
  EXPECT_EQ(observer.previousRouteName(), "/a");
  EXPECT_EQ(observer.currentRouteName(), "/b");
  // With no old route nothing is taken out and the new one is just added.
  observer.didReplace(makeRoute(std::string("/d")), nullptr);
  EXPECT_EQ(stack(), (Names{"/b", "/c", "/d"}));
  EXPECT_EQ(keyboard.closes, 4);
  (void)b;
}

TEST_F(RoutingObserverTest, RemoveRouteDropsEveryRouteOfThatName) {
  push("/dine-in");
  push("/taking-order");
  push("/payment");
  push("/receipt");
  observer.removeRoute("/taking-order");
  EXPECT_EQ(stack(), (Names{"/dine-in", "/payment", "/receipt"}));
  // Unlike a replacement, a removal works the names out again from the routes that remain.
  EXPECT_EQ(observer.previousRouteName(), "/payment");
  EXPECT_EQ(observer.currentRouteName(), "/receipt");
  observer.removeRoute("/receipt");
  EXPECT_EQ(observer.previousRouteName(), "/dine-in");
  observer.removeRoute("/dine-in");
  observer.removeRoute("/payment");
  EXPECT_EQ(observer.previousRouteName(), std::nullopt);
  EXPECT_EQ(keyboard.closes, 4);  // removing is no navigation
}

TEST(TouchKeyboardTest, PlatformKeyboardCloseIsSafeWithNoKeyboardOpen) {
  auto keyboard = makePlatformTouchKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->close();
  RoutingObserver observer(*keyboard);  // no focus hook given
  // The push still closes the keyboard and must cope with the missing hook and with no previous
  // route.
  observer.didPush(makeRoute(std::string("/a")), nullptr);
  EXPECT_EQ(observer.routeStack().size(), 1u);
}

}  // namespace
}  // namespace kelth
