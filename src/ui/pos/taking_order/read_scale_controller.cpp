/*
 * Turns a scale's byte stream into a weight that the user can confirm. The timer calls poll(),
 * which empties the buffer and sends a request; receive() gathers the reply, and at its end marker
 * answer() splits it into weight and message. Each result goes through setStatus(), and the texts
 * and flags for QML are computed from m_status on every read. confirm() and cancel() share m_done,
 * so finished is emitted at most once.
 */
#include "read_scale_controller.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/math_utils.h"

namespace kelth {

namespace {

constexpr char kEtx = 3;
constexpr char kLf = 10;
constexpr char kCr = 13;
// Far more than any scale shows; a longer reading is noise on the line.
constexpr std::size_t kMaxWeightChars = 32;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Digits and points only; none when that is no number (no digit, two points,
// too long). Read with from_chars: a point whatever locale the process runs in.
std::optional<double> numberOf(const std::string& weight) {
  // Traced on " 1.25LB": the space and letters are dropped, "1.25" is kept, and the result is
  // 1.25. "1.2.3" has two points and gives none.
  std::string kept;
  int points = 0;
  bool digit = false;
  for (char c : weight) {
    if (c >= '0' && c <= '9') {
      kept += c;
      digit = true;
    } else if (c == '.') {
      kept += c;
      ++points;
    }
  }
  if (!digit || points > 1 || kept.size() > kMaxWeightChars) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), value, std::chars_format::fixed);
  // The whole text must be consumed; a number followed by leftovers is not accepted.
  if (error != std::errc() || end != kept.data() + kept.size()) return std::nullopt;
  return value;
}

std::string lettersOf(const std::string& weight) {
  std::string out;
  for (char c : weight)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += c;
  return out;
}

}  // namespace

ReadScaleController::ReadScaleController(QString title, double unitPrice, std::string unitType,
                                         std::unique_ptr<ScaleLink> link, std::string portName, int pollMs,
                                         QObject* parent)
    : QObject(parent),
      m_title(std::move(title)),
      m_unitPrice(unitPrice),
      m_unitType(std::move(unitType)),
      m_link(std::move(link)),
      m_portName(std::move(portName)) {
  // With 0 the interval stays 0, which open() takes as the sign not to start the timer.
  if (pollMs > 0) {
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &ReadScaleController::poll);
  }
}

ReadScaleController::~ReadScaleController() { shutDown(); }

void ReadScaleController::open() {
  // The timer may start before the port is open, since poll() returns early without a listening
  // link.
  if (m_poll.interval() > 0) m_poll.start();
  if (!m_link) {
    setStatus({});
    return;
  }
  // Nothing an earlier dialog left open is reused.
  if (m_link->isOpen()) {
    m_link->close();
    setStatus({});
  }
  m_link->open(m_portName);
  ScaleStatus opened;
  opened.isOpen = m_link->isOpen();
  setStatus(opened);
  if (!m_link->isOpen() || m_link->listening()) return;
  // The handler is kept by the link, so it holds a guarded pointer and drops bytes that arrive
  // once the controller is gone.
  QPointer<ReadScaleController> self(this);
  if (auto error = m_link->startListening([self](const QByteArray& bytes) {
        if (self) self->receive(bytes);
      })) {
    m_link->close();
    // isOpen stays false here, so statusText() says Not Connected; the error text itself is found
    // in status().
    ScaleStatus failed;
    failed.message = *error;
    setStatus(failed);
  }
}

void ReadScaleController::poll() {
  if (!m_link || !m_link->listening()) return;
  // answer() leaves the buffer as it is. A finished or broken-off reply is dropped here, before
  // the next request, so that two replies do not run together.
  m_buffer.clear();
  // Starting from the current status keeps the last weight beside the error message. The message
  // is what stops canConfirm() from accepting that old weight.
  ScaleStatus next = m_status;
  if (!m_link->isOpen()) {
    next.message = "Serial port must be initialized";
    setStatus(next);
    return;
  }
  if (auto error = m_link->write(QByteArray("W\r", 2))) {
    next.message = *error;
    setStatus(next);
  }
}

// Runs on confirm or cancel and again in the destructor. The first run frees the port without
// waiting for the controller's deferred deletion.
void ReadScaleController::shutDown() {
  m_poll.stop();
  if (m_link) m_link->close();
}

void ReadScaleController::receive(const QByteArray& bytes) {
  for (char b : bytes) {
    if (b == kEtx)
      answer();
    else if (b != kLf)
      m_buffer.push_back(b);
  }
}

void ReadScaleController::answer() {
  ScaleStatus next;
  next.isOpen = m_link && m_link->isOpen();
  const auto cr = std::find(m_buffer.begin(), m_buffer.end(), kCr);
  // A reply needs a CR and at least one character after it. For " 1.25LB", CR, "10" the weight is
  // " 1.25LB" and the message In Motion; "00" sets no message.
  if (cr == m_buffer.end() || cr + 1 == m_buffer.end()) {
    next.message = "Failed to parse weight";
    setStatus(next);
    return;
  }
  next.weight = std::string(m_buffer.begin(), cr);
  // A lone status character after the CR selects no message.
  const char a = *(cr + 1);
  // The check above ensures one character after the CR, so cr + 2 is at most the end and may be
  // compared with it.
  const char b = cr + 2 < m_buffer.end() ? *(cr + 2) : '\0';
  if (a == '0' && b == '1')
    next.message = "Under Capacity";
  else if (a == '0' && b == '2')
    next.message = "Over Capacity";
  else if (a == '1' && b == '0')
    next.message = "In Motion";
  setStatus(next);
}

void ReadScaleController::setStatus(ScaleStatus status) {
  m_status = std::move(status);
  Q_EMIT statusChanged();
}

QString ReadScaleController::unitPriceText() const {
  return QString::fromStdString("@ " + MathUtils::currencyFormat(m_unitPrice) + " /" + m_unitType);
}

QString ReadScaleController::statusText() const {
  // The order decides what is shown: a closed port hides any message, and a message hides the
  // weight. With 1.25 lb at 4 per lb the total is 5.
  if (!m_status.isOpen) return QStringLiteral("Not Connected");
  if (m_status.message) return QString::fromStdString(*m_status.message);
  if (!m_status.weight || m_status.weight->empty()) return QStringLiteral("Error");
  if (lower(*m_status.weight).find(m_unitType) == std::string::npos) return QStringLiteral("Check Units!");
  return QString::fromStdString("Total: " + MathUtils::currencyFormat(weightNumber() * m_unitPrice));
}

bool ReadScaleController::readingGood() const {
  // A message of any kind makes this false, In Motion too, although canConfirm() accepts that one.
  return m_status.isOpen && !m_status.message && m_status.weight && !m_status.weight->empty() &&
         lower(*m_status.weight).find(m_unitType) != std::string::npos;
}

double ReadScaleController::weightNumber() const {
  if (!m_status.weight) return 0;
  return numberOf(*m_status.weight).value_or(0);
}

QString ReadScaleController::weightText() const {
  // The shortest exact form has no point for whole numbers, so 2 becomes "2.0" while 1.25 stays
  // "1.25".
  QString number = QString::number(weightNumber(), 'f', QLocale::FloatingPointShortest);
  if (!number.contains('.')) number += ".0";
  const std::string letters = m_status.weight ? lettersOf(*m_status.weight) : std::string();
  return number + " " + QString::fromStdString(letters);
}

bool ReadScaleController::canConfirm() const {
  if (!m_status.isOpen || !m_status.weight) return false;
  if (m_status.message && *m_status.message != "In Motion") return false;
  const auto number = numberOf(*m_status.weight);
  // Text without a usable number is refused here, whereas weightNumber() would report it as 0.
  if (!number || *number <= 0) return false;
  return lower(*m_status.weight).find(lower(m_unitType)) != std::string::npos;
}

void ReadScaleController::confirm() {
  if (m_done || !canConfirm()) return;
  // Set before the signal, so a cancel() or second confirm() reached from a finished handler does
  // nothing. shutDown() leaves m_status alone, and the weight can still be read after it.
  m_done = true;
  shutDown();
  Q_EMIT finished(weightNumber());
}

void ReadScaleController::cancel() {
  if (m_done) return;
  m_done = true;
  shutDown();
  Q_EMIT finished(QVariant());
}

}  // namespace kelth
