#pragma once

// The weighing-scale dialog: asks the scale for a weight ("W", CR) every
// 500 ms while open, gathers the answer's bytes (LF dropped) until ETX and
// shows the weight, its status and the price it makes. Confirm answers the
// weight's number; it is enabled only for a real reading in the item's unit
// (a scale "In Motion" included), never for 0, an error or a closed port.
// Cancel answers nothing. Closing stops the poll and closes the port.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/pos/taking_order/scale_link.h"

namespace kelth {

struct ScaleStatus {
  std::optional<std::string> weight;
  std::optional<std::string> message;
  bool isOpen = false;
};

class ReadScaleController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by whoever opens the dialog")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString unitPriceText READ unitPriceText CONSTANT)
  Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
  Q_PROPERTY(bool readingGood READ readingGood NOTIFY statusChanged)
  Q_PROPERTY(QString weightText READ weightText NOTIFY statusChanged)
  Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY statusChanged)

 public:
  static constexpr int kPollMs = 500;

  // `pollMs` 0: no timer (tests poll by hand).
  ReadScaleController(QString title, double unitPrice, std::string unitType, std::unique_ptr<ScaleLink> link,
                      std::string portName, int pollMs = kPollMs, QObject* parent = nullptr);
  ~ReadScaleController() override;

  // Opens the port and starts the listener and the poll.
  void open();
  // One weight request.
  void poll();
  // Stops the poll, closes the port.
  void shutDown();

  QString title() const { return m_title; }
  QString unitPriceText() const;
  QString statusText() const;
  bool readingGood() const;
  QString weightText() const;
  bool canConfirm() const;
  double weightNumber() const;
  const ScaleStatus& status() const { return m_status; }

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void statusChanged();
  // The weight; invalid when cancelled.
  void finished(const QVariant& weight);

 private:
  void receive(const QByteArray& bytes);
  void answer();
  void setStatus(ScaleStatus status);

  QString m_title;
  double m_unitPrice;
  std::string m_unitType;
  std::unique_ptr<ScaleLink> m_link;
  std::string m_portName;
  QTimer m_poll;
  std::vector<char> m_buffer;
  ScaleStatus m_status;
  bool m_done = false;
};

}  // namespace kelth
