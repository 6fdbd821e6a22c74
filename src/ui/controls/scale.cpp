#include "ui/controls/scale.h"

#include <algorithm>

#include <QWindow>

#include "ui/controls/engine_singleton.h"

namespace kelth {

namespace {
constexpr const char* kScaleProperty = "_kelthScale";
}

QSize Scale::designSizeForMode(std::string_view mode) {
  if (mode == "kiosk") return kKioskSize;
  if (mode == "handpos") return kHandheldSize;
  if (mode == "display") return kCustomerDisplaySize;
  return kStaffPosSize;
}

Scale::Scale(QSize designSize, QObject* parent)
    : QObject(parent), m_design(designSize), m_width(designSize.width()), m_height(designSize.height()) {}

void Scale::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kScaleProperty, this);
}

Scale* Scale::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<Scale>(engine, kScaleProperty, [] { return new Scale(kStaffPosSize); });
}

void Scale::setDesignSize(QSize size) {
  if (size.isEmpty() || size == m_design) return;
  m_design = size;
  Q_EMIT changed();
}

void Scale::setWindowWidth(qreal width) {
  if (width <= 0 || width == m_width) return;
  m_width = width;
  Q_EMIT changed();
}

void Scale::setWindowHeight(qreal height) {
  if (height <= 0 || height == m_height) return;
  m_height = height;
  Q_EMIT changed();
}

void Scale::setWindowSize(QSize size) {
  setWindowWidth(size.width());
  setWindowHeight(size.height());
}

void Scale::follow(QWindow& window) {
  setWindowSize(window.size());
  connect(&window, &QWindow::widthChanged, this, [this](int w) { setWindowWidth(w); });
  connect(&window, &QWindow::heightChanged, this, [this](int h) { setWindowHeight(h); });
}

qreal Scale::widthFactor() const {
  return m_width / m_design.width();
}

qreal Scale::heightFactor() const {
  return m_height / m_design.height();
}

qreal Scale::fontFactor() const {
  return std::min(widthFactor(), heightFactor());
}

qreal Scale::readable(qreal designSize) const {
  return std::max(kMinReadableText, designSize * fontFactor());
}

}  // namespace kelth
