#pragma once

// The controller of a handheld page carousel (PageCarousel.qml): the page it
// shows, a move to a page (at once or over a duration with an ease-in curve)
// and the owner's callback when the page changes, by a swipe or by a move.
// The carousel has no wrap-around; a page out of range is refused.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kelth::handheld {

class PageCarouselController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

 public:
  using PageChanged = std::function<void(int page)>;

  explicit PageCarouselController(QObject* parent = nullptr);

  int currentPage() const { return m_page; }
  int count() const { return m_count; }
  // The pages shown; the current page stays where it is when still in range.
  void setCount(int count);
  // Where the carousel opens; no callback.
  void setInitialPage(int page);
  void setOnPageChanged(PageChanged onPageChanged) { m_onPageChanged = std::move(onPageChanged); }

  // Moves to `page` over `durationMs` (0: at once); false when out of
  // range or already there.
  bool animateToPage(int page, int durationMs);
  // The view settled on `page` (a swipe, or the end of a move).
  Q_INVOKABLE void viewSettled(int page);

 Q_SIGNALS:
  void currentPageChanged();
  void countChanged();
  // The view animates there; it reports the end through viewSettled.
  void moveRequested(int page, int durationMs);

 private:
  int m_page = 0;
  int m_count = 0;
  PageChanged m_onPageChanged;
};

}  // namespace kelth::handheld
