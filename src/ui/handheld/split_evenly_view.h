#pragma once

// The even split: a count of checks, starting at the order's guests, and
// one preview per check on the page carousel, each the order with every
// line's amount and every total divided by the count. The count chooser
// offers 2 to 100; the server divides the order and places the remainder
// cents, so the previews' shares need not add up to the order's amounts.
// A count below 2 is refused on confirm: it would be no split.

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "ui/controls/body_dialogs.h"
#include "ui/handheld/page_carousel.h"
#include "ui/handheld/split_check_page.h"

namespace kelth::handheld {

class SplitEvenlyViewController : public SplitViewBase {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSplitEvenlyController)
  QML_UNCREATABLE("made by the split-check page")
  Q_PROPERTY(int count READ count NOTIFY previewsChanged)
  Q_PROPERTY(QVariantList previews READ previews NOTIFY previewsChanged)
  Q_PROPERTY(kelth::handheld::PageCarouselController* carousel READ carousel CONSTANT)

 public:
  static constexpr int kMinCount = 2;
  static constexpr int kCarouselMoveMs = 0;

  SplitEvenlyViewController(HandheldShell& shell, std::shared_ptr<const SplitCheckServices> services,
                            SplitConfirmSignal* confirm, std::shared_ptr<const Order> order,
                            QObject* parent = nullptr);

  int count() const { return m_count; }
  // One card per check (none for a count below 1).
  QVariantList previews() const { return m_previews; }
  PageCarouselController* carousel() { return &m_carousel; }

  // The previews for the count.
  void splitEvenly();
  // A number picked in the chooser: the count, the previews, the first one shown.
  void pickCount(int count);
  // The count box: opens the chooser; a picked number becomes the count.
  Q_INVOKABLE void countOnClicked();
  QCoro::Task<> chooseCount();
  QCoro::Task<bool> confirmSplitOnClicked() override;

 Q_SIGNALS:
  void previewsChanged();

 private:
  std::shared_ptr<const Order> m_order;
  int m_count = 0;
  QVariantList m_previews;
  PageCarouselController m_carousel;
  BodyDialogScope m_dialogs;
};

}  // namespace kelth::handheld
