/*
 * Keeps a carousel's current page and page count and asks the view to move through moveRequested.
 * An animated move leaves m_page alone until the view reports back through viewSettled(), which
 * also runs the owner's callback; setCount() and setInitialPage() change the page without it.
 */
#include "ui/handheld/page_carousel.h"

namespace kelth::handheld {

PageCarouselController::PageCarouselController(QObject* parent) : QObject(parent) {}

void PageCarouselController::setCount(int count) {
  if (count < 0) count = 0;
  if (count != m_count) {
    m_count = count;
    Q_EMIT countChanged();
  }
  if (m_page >= m_count && m_count > 0) {
    m_page = m_count - 1;
    Q_EMIT currentPageChanged();
  }
}

void PageCarouselController::setInitialPage(int page) {
  if (page < 0 || page == m_page) return;
  m_page = page;
  Q_EMIT currentPageChanged();
}

bool PageCarouselController::animateToPage(int page, int durationMs) {
  if (page < 0 || page >= m_count || page == m_page) return false;
  if (durationMs <= 0) {
    // Settled before the request, so the view's own report of this page finds nothing to change
    // and the callback runs once.
    viewSettled(page);
    Q_EMIT moveRequested(page, 0);
    return true;
  }
  Q_EMIT moveRequested(page, durationMs);
  return true;
}

void PageCarouselController::viewSettled(int page) {
  if (page < 0 || page >= m_count || page == m_page) return;
  m_page = page;
  Q_EMIT currentPageChanged();
  if (m_onPageChanged) m_onPageChanged(page);
}

}  // namespace kelth::handheld
