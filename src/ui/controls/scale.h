#pragma once

// The window's scaling from its front end's design size to its real size.
// Pages lay out in design units and multiply by the factors: width-scaled
// sizes by widthFactor, height-scaled by heightFactor, font-scaled by
// fontFactor (the smaller of the two, so text fits both ways).
// QML knows it as DesignScale (QtQuick's Scale is a transform):
//   width: 100 * DesignScale.widthFactor

#include <QFont>
#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <string_view>

class QJSEngine;
class QWindow;
class QQmlEngine;

namespace kelth {

class Scale : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(DesignScale)
  QML_SINGLETON
  Q_PROPERTY(QSize designSize READ designSize WRITE setDesignSize NOTIFY changed)
  Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
  Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)
  Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY changed)
  Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY changed)
  Q_PROPERTY(qreal fontFactor READ fontFactor NOTIFY changed)
  Q_PROPERTY(qreal minTapTarget READ minTapTarget CONSTANT)

 public:
  static constexpr QSize kStaffPosSize{2048, 1536};  // staff POS and table-side tablet
  static constexpr QSize kKioskSize{1080, 1920};
  static constexpr QSize kHandheldSize{720, 1280};
  static constexpr QSize kCustomerDisplaySize{1920, 1080};

  // The design size of a stored mode ("pos", "tablet_order", "kiosk",
  // "handpos"; "display" for the customer display); the staff POS's for
  // any other.
  static QSize designSizeForMode(std::string_view mode);

  // Shown at the design size until told otherwise. Not default-constructible,
  // so that QML takes the window's from create().
  explicit Scale(QSize designSize, QObject* parent = nullptr);

  void attachTo(QQmlEngine& engine);
  static Scale* create(QQmlEngine* engine, QJSEngine*);

  QSize designSize() const { return m_design; }
  void setDesignSize(QSize size);
  qreal windowWidth() const { return m_width; }
  void setWindowWidth(qreal width);
  qreal windowHeight() const { return m_height; }
  void setWindowHeight(qreal height);
  void setWindowSize(QSize size);
  // Tracks the window's size from now on.
  void follow(QWindow& window);

  qreal widthFactor() const;
  qreal heightFactor() const;
  qreal fontFactor() const;
  // Text that must stay readable on a small window: the design size scaled
  // by font, never below kMinReadableText pixels.
  static constexpr qreal kMinReadableText = 12;
  Q_INVOKABLE qreal readable(qreal designSize) const;
  // A finger's reach: the least width and height of a tap target.
  static constexpr qreal kMinTapTarget = 44;
  qreal minTapTarget() const { return kMinTapTarget; }
  // Keeps the text item's font at kMinReadableText pixels or more, whatever
  // its font binding gives, the binding staying live (KelthText calls it,
  // so every text of the controls and the pages has the floor).
  Q_INVOKABLE void keepReadable(QObject* text);
  // The font raised to the floor, unchanged when it is already readable.
  static QFont readableFont(QFont font);

 Q_SIGNALS:
  void changed();

 private Q_SLOTS:
  void raiseFontOfSender();

 private:
  static void raiseFont(QObject& text);
  QSize m_design = kStaffPosSize;
  qreal m_width = kStaffPosSize.width();
  qreal m_height = kStaffPosSize.height();
};

}  // namespace kelth
