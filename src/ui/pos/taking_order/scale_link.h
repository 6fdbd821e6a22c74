#pragma once

// The line to a weighing scale on a serial port, and the terminal's one over
// libserialport (9600 baud, 7 data bits, even parity, 1 stop bit). Received
// bytes arrive in chunks on the UI thread; nothing blocks.

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

struct sp_port;

namespace kelth {

class ScaleLink {
 public:
  using BytesHandler = std::function<void(const QByteArray&)>;
  virtual ~ScaleLink() = default;
  // False when the port does not exist or does not open.
  virtual bool open(const std::string& portName) = 0;
  virtual bool isOpen() const = 0;
  virtual void close() = 0;
  // The library's error text when the write failed.
  virtual std::optional<std::string> write(const QByteArray& bytes) = 0;
  // Delivers every chunk read to `onBytes` until stopped; an error text when
  // the reader cannot start.
  virtual std::optional<std::string> startListening(BytesHandler onBytes) = 0;
  virtual void stopListening() = 0;
  virtual bool listening() const = 0;
};

class SerialScaleLink : public QObject, public ScaleLink {
  Q_OBJECT
 public:
  explicit SerialScaleLink(QObject* parent = nullptr);
  ~SerialScaleLink() override;

  bool open(const std::string& portName) override;
  bool isOpen() const override { return m_port != nullptr; }
  void close() override;
  std::optional<std::string> write(const QByteArray& bytes) override;
  std::optional<std::string> startListening(BytesHandler onBytes) override;
  void stopListening() override;
  bool listening() const override { return m_reader.isActive(); }

 private:
  void readAvailable();
  sp_port* m_port = nullptr;
  QTimer m_reader;
  BytesHandler m_onBytes;
};

}  // namespace kelth
