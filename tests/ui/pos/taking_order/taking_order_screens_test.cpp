// Screenshots of the order-taking page along the item road, against the
// stand-in's sample store, at the staff POS's design size and at 1024x768:
// the menu, the inline options, the full-screen modifiers, the combo
// sections, the special requests and the page's dialogs.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QQmlEngine>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "records/catalog/menu.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "ui/controls/i18n.h"
#include "ui/pos/taking_order/menu_detail_controller.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/taking_order/page_popups.h"
#include "ui/pos/taking_order/read_scale_controller.h"
#include "tests/ui/pos/taking_order/taking_order_fakes.h"
#include "tests/ui/pos/taking_order/taking_order_test_support.h"

namespace kelth {
namespace {

using testing::RecordingOptionActions;
using testing::runTask;
using testing::TakingOrderBed;

// A scale that answers every weight request at once.
class AnsweringScale : public ScaleLink {
 public:
  bool open(const std::string&) override { return m_open = true; }
  bool isOpen() const override { return m_open; }
  void close() override { m_open = false; }
  // The reply reaches the handler before this returns, so a caller that asks for a weight has its
  // bytes without a turn of the event loop. With no listener the request is simply dropped.
  std::optional<std::string> write(const QByteArray&) override {
    // The length is passed by hand: two spaces, 1.25, lb, a return, 00, a return and the closing
    // byte make 13.
    if (m_handler) m_handler(QByteArray("  1.25lb\r00\r\x03", 13));
    return std::nullopt;
  }
  std::optional<std::string> startListening(BytesHandler h) override {
    m_handler = std::move(h);
    return std::nullopt;
  }
  void stopListening() override { m_handler = nullptr; }
  bool listening() const override { return bool(m_handler); }

 private:
  bool m_open = false;
  BytesHandler m_handler;
};

struct ScreensBed : TakingOrderBed {
  std::shared_ptr<RecordingOptionActions> actions = std::make_shared<RecordingOptionActions>();
  std::unique_ptr<TakingOrderController> page;
  // Every QML warning, up to the page's end with a dialog open: each one fails.
  QStringList qmlWarnings;

  // The warning handler is connected before the page exists, so warnings from the first load are
  // gathered too. The dependencies are changed before the controller is built from them.
  ScreensBed() {
    QObject::connect(&bench.engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
      for (const auto& e : errors) qmlWarnings << e.toString();
    });
    // The window's own wiring with three parts replaced: the option actions are recorded, the
    // scale answers by itself and the back office host is a fixed name.
    TakingOrderDeps d = deps();
    d.actions = actions;
    d.scaleLink = [] { return std::make_unique<AnsweringScale>(); };
    d.backOfficeHost = "bo.kelth.test";
    TakingOrderParams params;
    params.orderType = "stay";
    page = std::make_unique<TakingOrderController>(d, params);
    runTask(page->start());
  }

  MenuDetailController& menu() { return *page->menuDetail(); }
  PagePopups& host() { return *page->pageDialogs(); }
  // A tap beside the popup on top; its waiter hears of it a turn later.
  void tapBeside() {
    DialogService& d = ctx.dialogs();
    d.barrierTapped(d.topId());
    QCoreApplication::processEvents();
  }
  // The last entry of the dialog list is the one on top. An empty string means that no dialog is
  // open.
  QString topUrl() {
    const QVariantList open = ctx.dialogs().dialogs();
    return open.isEmpty() ? QString() : open.back().toMap().value("url").toString();
  }

  // Looks the item up by its menu item id in the loaded menu book and gives the first match, or
  // nullptr when the id is not on the menu.
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t id) {
    for (const auto& p : ctx.storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == id) return p;
    return nullptr;
  }

  // Renders the one live controller at both sizes, so a step yields two pictures, such as
  // TakingOrder_menu_1024x768. A failing ASSERT in here leaves this function only; the calling
  // test goes on.
  void shoot(const QString& step) {
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QImage shot = bench.shoot(testing::takingOrderQml("TakingOrderPage"), size,
                                      {{"controller", QVariant::fromValue(page.get())}});
      ASSERT_FALSE(shot.isNull()) << step.toStdString();
      const QString path = bench.save(shot, QString("TakingOrder_%1_%2x%3").arg(step).arg(size.width()).arg(size.height()));
      EXPECT_TRUE(QFileInfo::exists(path));
      // Objects queued with deleteLater go now, so warnings raised while the view is torn down
      // count against this step and not the next.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(qmlWarnings.isEmpty()) << step.toStdString() << ":\n" << qmlWarnings.join("\n").toStdString();
      qmlWarnings.clear();
    }
  }
};

TEST(TakingOrderScreens, AlongTheItemRoad) {
  ScreensBed t;
  ASSERT_TRUE(t.loaded);
  ASSERT_NE(t.page->menuDetail(), nullptr);
  t.shoot("menu");

  ASSERT_TRUE(runTask(t.menu().itemRoad(t.placed(1003))));
  ASSERT_NE(t.menu().miniModifier(), nullptr);
  t.shoot("inlineOptions");

  // A new order is created before this item and again before 1007. The ASSERTs end the test when a
  // step of the road fails, since the next picture would show the wrong view.
  ASSERT_TRUE(runTask(t.ctx.orderServiceProvider()->createOrder(CreateOrderRequest{})));
  ASSERT_TRUE(runTask(t.menu().itemRoad(t.placed(1012))));
  ASSERT_EQ(t.menu().view(), "fullModifier");
  t.shoot("fullScreenModifiers");

  ASSERT_TRUE(runTask(t.ctx.orderServiceProvider()->createOrder(CreateOrderRequest{})));
  ASSERT_TRUE(runTask(t.menu().itemRoad(t.placed(1007))));
  ASSERT_EQ(t.menu().view(), "comboSections");
  t.shoot("comboSections");

  // The special requests are opened through the holders' flag and not by a tap, after the menu
  // view left by the combo is reset. The flag goes back to false before the next picture.
  t.ctx.holders()->menuView.reset();
  t.ctx.holders()->toggleSpecialRequestView.set(true);
  ASSERT_NE(t.menu().specialRequest(), nullptr);
  t.shoot("specialRequests");
  t.ctx.holders()->toggleSpecialRequestView.set(false);

  t.menu().chooseCategory(4);  // Specials: open-price, weighed, sold-out, full-screen
  t.shoot("specials");
}

TEST(TakingOrderScreens, TheDialogs) {
  ScreensBed t;
  NumberPopupRequest number;
  number.title = "Custom Amount";
  number.type = "money";
  // The task ends only when the popup is answered, so it runs detached; waiting for it here would
  // block the test before the picture.
  startDetached(t.host().numberInput(number), "number popup");
  ASSERT_EQ(t.host().kind(), "number");
  auto* popup = qobject_cast<NumberInputPopupController*>(t.host().body());
  ASSERT_NE(popup, nullptr);
  for (const char* k : {"1", "2", "5"}) popup->press(k);
  t.shoot("numberPopup");
  t.tapBeside();

  ScaleRequest scale{"Scale Item", 12.99, "lb"};
  startDetached(t.host().readScale(scale), "scale dialog");
  ASSERT_EQ(t.host().kind(), "scale");
  auto* dialog = qobject_cast<ReadScaleController*>(t.host().body());
  ASSERT_NE(dialog, nullptr);
  // One poll is enough, because the scale answers inside the write. The 1.25 lb reply at 12.99 a
  // pound makes 16.2375, shown as $16.24.
  dialog->poll();
  EXPECT_EQ(dialog->statusText(), "Total: $16.24");
  t.shoot("scaleDialog");
  t.tapBeside();

  CustomItemRequest custom{"Market Fish", "customItem.enterItemName", std::nullopt, 18.0};
  startDetached(t.host().customItem(custom), "open item");
  ASSERT_EQ(t.host().kind(), "customItem");
  t.shoot("openItemDialog");
  t.tapBeside();
  // The last tap has to leave neither a popup kind on the page nor a dialog in the window's list.
  EXPECT_EQ(t.host().kind(), "");
  EXPECT_TRUE(t.topUrl().isEmpty());

  // Every language fits the menu side.
  for (const char* language : {"zh-Hans", "zh-Hant", "es-MX"}) {
    ASSERT_TRUE(t.ctx.i18n().load(language));
    // The view is opened after the language is loaded and closed after its picture, so each
    // language opens it anew.
    t.ctx.holders()->toggleSpecialRequestView.set(true);
    t.shoot(QString("specialRequests_%1").arg(language));
    t.ctx.holders()->toggleSpecialRequestView.set(false);
  }
}

TEST(TakingOrderScreens, AnOpenDialogAnswersNothingWhenThePageEnds) {
  ScreensBed t;
  NumberPopupRequest number;
  number.title = "Custom Amount";
  number.type = "money";
  // The task is kept and not detached, because its result is what this test checks. The popup is
  // already open when the call returns, as the next line shows.
  auto answer = t.host().numberInput(number);
  EXPECT_EQ(t.topUrl(), "qrc:/Kelth/Controls/popups/NumberInputPopup.qml");
  t.shoot("numberPopupOnItsOwn");
  // Ending the page with the popup still open must finish the waiting task with no value;
  // otherwise the wait below would not get its answer.
  t.page.reset();
  EXPECT_EQ(testing::waitFor(std::move(answer)), std::nullopt);
}

}  // namespace
}  // namespace kelth
