/*
 * Drives a serial port through libserialport without waiting on it: a timer on the owner's thread
 * asks for received bytes and passes them to one handler. open() must succeed before write() or
 * startListening(), and m_port is non-null only while a fully configured port is held.
 */
#include "scale_link.h"

#include <libserialport.h>

namespace kelth {

namespace {

std::string lastError() {
  char* text = sp_last_error_message();
  // Copied first, because the library's text is freed on the next line.
  std::string out = text ? text : "serial port error";
  sp_free_error_message(text);
  return out;
}

}  // namespace

SerialScaleLink::SerialScaleLink(QObject* parent) : QObject(parent) {
  // Reads never block the UI thread: the port is asked for what it has.
  m_reader.setInterval(20);
  connect(&m_reader, &QTimer::timeout, this, &SerialScaleLink::readAvailable);
}

SerialScaleLink::~SerialScaleLink() { close(); }

bool SerialScaleLink::open(const std::string& portName) {
  close();
  sp_port* port = nullptr;
  if (portName.empty() || sp_get_port_by_name(portName.c_str(), &port) != SP_OK) return false;
  // Each failure undoes what was done so far: a port that did not open is only freed, one that
  // refused its settings is closed as well.
  if (sp_open(port, SP_MODE_READ_WRITE) != SP_OK) {
    sp_free_port(port);
    return false;
  }
  if (sp_set_baudrate(port, 9600) != SP_OK || sp_set_bits(port, 7) != SP_OK ||
      sp_set_parity(port, SP_PARITY_EVEN) != SP_OK || sp_set_stopbits(port, 1) != SP_OK) {
    sp_close(port);
    sp_free_port(port);
    return false;
  }
  m_port = port;
  return true;
}

void SerialScaleLink::close() {
  // The reader stops first, so no tick can use the freed port.
  stopListening();
  if (!m_port) return;
  sp_close(m_port);
  sp_free_port(m_port);
  m_port = nullptr;
}

std::optional<std::string> SerialScaleLink::write(const QByteArray& bytes) {
  if (!m_port) return std::string("Serial port must be initialized");
  if (sp_nonblocking_write(m_port, bytes.constData(), size_t(bytes.size())) < 0) return lastError();
  return std::nullopt;
}

std::optional<std::string> SerialScaleLink::startListening(BytesHandler onBytes) {
  if (!m_port) return std::string("Serial port must be initialized");
  m_onBytes = std::move(onBytes);
  m_reader.start();
  return std::nullopt;
}

void SerialScaleLink::stopListening() {
  m_reader.stop();
  m_onBytes = nullptr;
}

void SerialScaleLink::readAvailable() {
  if (!m_port) return;
  char buffer[256];
  // 0 means nothing has arrived. At 9600 baud and 10 bits a character about 19 bytes come in per
  // 20 ms tick, well below the buffer's 256.
  const sp_return got = sp_nonblocking_read(m_port, buffer, sizeof buffer);
  if (got > 0 && m_onBytes) m_onBytes(QByteArray(buffer, int(got)));
}

}  // namespace kelth
