#include "ui/controls/scale.h"

#include <algorithm>

#include "ui/controls/engine_singleton.h"

namespace kelth {

namespace {
constexpr const char* kEngineProperty = "_kelthScale";
}

QSize Scale::designSizeForMode(std::string_view mode) {
  if (mode == "kiosk") return kKioskSize;
  if (mode == "handpos") return kHandheldSize;
  if (mode == "display") return kCustomerDisplaySize;
  return kStaffPosSize;
}

Scale::Scale(QObject* parent) : QObject(parent) {}

void Scale::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kEngineProperty, this);
}

Scale* Scale::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<Scale>(engine, kEngineProperty, [] { return new Scale; });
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

qreal Scale::widthFactor() const {
  return m_width / m_design.width();
}

qreal Scale::heightFactor() const {
  return m_height / m_design.height();
}

qreal Scale::fontFactor() const {
  return std::min(widthFactor(), heightFactor());
}

}  // namespace kelth
