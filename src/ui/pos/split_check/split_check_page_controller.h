#pragma once

// The split-check page "/split-check": which split methods the current
// order offers (decided once, when the page starts), the selected one with
// its view, and the two confirm controls. The page sends nothing itself: it
// asks the shown view to confirm and closes the route with true once that
// view's request completed. One confirm runs at a time.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <vector>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/split_check/split_print_flag.h"
#include "ui/pos/split_check/split_views.h"

namespace kelth {

class FailureReporter;
class Navigator;

struct SplitCheckDeps {
  CurrentOrder* currentOrder = nullptr;
  const SplitOrderService* splits = nullptr;
  const OrderLookup* lookup = nullptr;
  BodyDialogs* dialogs = nullptr;  // the window's host
  std::shared_ptr<const Translator> translator;
  SplitPrintFlag* printFlag = nullptr;  // the window's
  std::shared_ptr<FailureReporter> reporter;  // an unexpected failure
  Navigator* navigator = nullptr;             // closes the route; none: the page stays
  const MergeItemService* mergeItem = nullptr;  // the window's
  std::function<QCoro::Task<std::optional<bool>>(std::string text)> confirmAlert;
  std::function<void(const std::string& text)> infoAlert;
};

class SplitCheckPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  // Each {method, key}: the method's name ("evenly" ...) and its label's key.
  Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
  Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
  // The view of the selected method.
  Q_PROPERTY(QObject* view READ view NOTIFY selectedChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit SplitCheckPageController(SplitCheckDeps deps, QObject* parent = nullptr);
  ~SplitCheckPageController() override;

  // The method names of the tabs for an order, in strip order.
  static QStringList tabMethods(const Order& order);
  // "ESplitMethod." + name.
  static QString methodText(const QString& method);

  QVariantList tabs() const;
  QStringList tabNames() const { return m_tabs; }
  QString selected() const { return m_selected; }
  QObject* view() const { return m_view.get(); }
  SplitView* splitView() const { return m_view.get(); }
  FutureAction* guard() const { return m_guard.get(); }
  // Where the page's dialogs open (closed with the page).
  BodyDialogs& dialogs() { return m_dialogs; }

  // A tab: its method becomes the selected one and its view starts afresh.
  Q_INVOKABLE void tabHeader(const QString& method);
  Q_INVOKABLE void confirmSplitOnClicked();
  Q_INVOKABLE void confirmSplitAndPrintOnClicked();
  // Awaitable forms; false (nothing sent) while another runs.
  QCoro::Task<bool> confirm(bool print);

 Q_SIGNALS:
  void selectedChanged();

 private:
  QCoro::Task<void> runConfirm(bool print);
  void showView();
  void close();

  SplitCheckDeps m_deps;
  BodyDialogScope m_dialogs;
  std::unique_ptr<FutureAction> m_guard;
  QStringList m_tabs;
  QString m_selected;
  std::unique_ptr<SplitView> m_view;
  // Views left by a tab change: kept until the page goes, since the QML view
  // they fed may outlive the change by a frame.
  std::vector<std::unique_ptr<SplitView>> m_retired;
  QPointer<SplitPrintFlag> m_printFlag;
  bool m_closed = false;
};

}  // namespace kelth
