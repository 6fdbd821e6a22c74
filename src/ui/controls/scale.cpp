/*
 * Relates the window's current size to a design size and gives out the ratios, along with a floor
 * for text size. A followed window feeds its size changes into the setters, whose one shared
 * signal makes bindings read the factors again. The text floor works apart from this: it watches a
 * text item's own properties and raises them when they fall too low.
 */
#include "ui/controls/scale.h"

#include <algorithm>

#include <QMetaMethod>
#include <QMetaProperty>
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

// The window starts at the design size, so the factors are 1 until a real size comes in.
Scale::Scale(QSize designSize, QObject* parent)
    : QObject(parent), m_design(designSize), m_width(designSize.width()), m_height(designSize.height()) {}

void Scale::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kScaleProperty, this);
}

Scale* Scale::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<Scale>(engine, kScaleProperty, [] { return new Scale(kStaffPosSize); });
}

void Scale::setDesignSize(QSize size) {
  // An empty size is refused because the factors divide by the design width and height.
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

// Width and height are announced separately, so a change of both emits the signal twice, the first
// time with the old height.
void Scale::setWindowSize(QSize size) {
  setWindowWidth(size.width());
  setWindowHeight(size.height());
}

void Scale::follow(QWindow& window) {
  // The current size is taken at once, since the signals below report later changes only.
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

// A 1024 by 1152 window on the 2048 by 1536 design has factors 0.5 and 0.75, so fonts scale by
// 0.5.
qreal Scale::fontFactor() const {
  return std::min(widthFactor(), heightFactor());
}

qreal Scale::readable(qreal designSize) const {
  return std::max(kMinReadableText, designSize * fontFactor());
}

// A font sized in points has a pixel size of -1, so points are converted at 96 per inch: 8 points
// are about 10.7 pixels, under the floor, and become 9 points, which is 12 pixels.
QFont Scale::readableFont(QFont font) {
  if (font.pixelSize() > 0) {
    if (font.pixelSize() < kMinReadableText) font.setPixelSize(int(kMinReadableText));
  } else if (font.pointSizeF() > 0 && font.pointSizeF() * 96 / 72 < kMinReadableText) {
    font.setPointSizeF(kMinReadableText * 72 / 96);
  }
  return font;
}

void Scale::keepReadable(QObject* text) {
  if (!text) return;
  const QMetaObject* meta = text->metaObject();
  // The item's type is known only at run time, so signal and slot are joined as meta-methods. The
  // unique connection below lets the same item be passed in again without doubling it.
  static const QMetaMethod raise = staticMetaObject.method(staticMetaObject.indexOfSlot("raiseFontOfSender()"));
  // Written through the properties' setters, not from QML, so the item's own
  // bindings stay and a later window size is followed again. A text that
  // shrinks to fit (fontSizeMode) keeps the floor too.
  for (const char* name : {"font", "minimumPixelSize"}) {
    const int index = meta->indexOfProperty(name);
    if (index < 0) continue;
    const QMetaMethod notify = meta->property(index).notifySignal();
    if (notify.isValid()) connect(text, notify, this, raise, Qt::UniqueConnection);
  }
  raiseFont(*text);
}

void Scale::raiseFontOfSender() {
  if (QObject* text = sender()) raiseFont(*text);
}

void Scale::raiseFont(QObject& text) {
  const QFont font = text.property("font").value<QFont>();
  const QFont raised = readableFont(font);
  // Written only when it differs. The write triggers the notify signal and so this function again,
  // which then finds the font already raised and stops.
  if (raised != font) text.setProperty("font", raised);
  const QVariant least = text.property("minimumPixelSize");
  if (least.isValid() && least.toInt() < kMinReadableText) text.setProperty("minimumPixelSize", int(kMinReadableText));
}

}  // namespace kelth
