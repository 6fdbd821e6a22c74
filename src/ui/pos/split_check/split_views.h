#pragma once

// The views under the split-check page's tabs. Each previews the split of
// the window's current order and, asked by the page to confirm, sends its
// one split request; it answers whether the request completed (a refused one
// throws after the interceptor showed it). The page closes the route.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelth {

class BodyDialogs;
class CurrentOrder;
class FailureReporter;
class FutureAction;
class MergeItemService;
class OrderLookup;
class SplitOrderService;
class Translator;
struct Order;

struct SplitViewDeps {
  CurrentOrder* currentOrder = nullptr;
  const SplitOrderService* splits = nullptr;  // none: a confirm sends nothing and fails
  const OrderLookup* lookup = nullptr;        // none: no rows
  BodyDialogs* dialogs = nullptr;             // the page's; none: the count picker answers none
  std::shared_ptr<const Translator> translator;
  FutureAction* guard = nullptr;  // the page's one-action guard
  const MergeItemService* mergeItem = nullptr;  // none: the item split has no source order
  // The "Notice" with "Yes" and "NO": true for Yes. None: answers none.
  std::function<QCoro::Task<std::optional<bool>>(std::string text)> confirmAlert;
  std::function<void(const std::string& text)> infoAlert;  // none: shown nowhere
  std::shared_ptr<FailureReporter> reporter;                // an unexpected failure of a task nobody awaits
};

class SplitView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split-check page")

 public:
  explicit SplitView(SplitViewDeps deps, QObject* parent = nullptr) : QObject(parent), m_deps(std::move(deps)) {}
  // True once the server answered the split.
  virtual QCoro::Task<bool> confirmSplitOnClicked() = 0;
  // The view is left (a tab change, the page closing); it may still be
  // drawn for a frame after.
  virtual void leave() {}

 protected:
  std::shared_ptr<const Order> order() const;
  SplitViewDeps m_deps;
};

// The even split: a count of checks (from the guest count, at least 2) and
// one preview card per check.
class SplitEvenlyController : public SplitView {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split-check page")
  Q_PROPERTY(int count READ count NOTIFY previewChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY previewChanged)
  Q_PROPERTY(QStringList cardTitles READ cardTitles NOTIFY previewChanged)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY previewChanged)
  Q_PROPERTY(QString footer READ footer NOTIFY previewChanged)
  Q_PROPERTY(bool paid READ paid NOTIFY previewChanged)

 public:
  static constexpr int kMinCount = 2;
  static constexpr int kMaxCount = 100;

  explicit SplitEvenlyController(SplitViewDeps deps, QObject* parent = nullptr);

  int count() const { return m_count; }
  bool ready() const { return m_ready; }
  QStringList cardTitles() const;
  QVariantList rows() const { return m_rows; }
  QString footer() const { return m_footer; }
  bool paid() const { return m_paid; }

  // The previews of `count` checks from the current order as it is now.
  void splitEvenly();
  // The count box: the number picker; a picked number becomes the count.
  Q_INVOKABLE void countOnClicked();
  QCoro::Task<> pickCount();
  // Numbers outside 2..100 are refused.
  void setCount(int count);
  QCoro::Task<bool> confirmSplitOnClicked() override;

 Q_SIGNALS:
  void previewChanged();

 private:
  int m_count = 0;
  bool m_ready = false;
  QVariantList m_rows;
  QString m_footer;
  bool m_paid = false;
};

// The seat split: one column per guest seat, each with its share of the
// shared seat.
class SplitSeatController : public SplitView {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the split-check page")
  Q_PROPERTY(QVariantList columns READ columns CONSTANT)

 public:
  explicit SplitSeatController(SplitViewDeps deps, QObject* parent = nullptr);
  QVariantList columns() const { return m_columns; }
  QCoro::Task<bool> confirmSplitOnClicked() override;

 private:
  QVariantList m_columns;
};

}  // namespace kelth
