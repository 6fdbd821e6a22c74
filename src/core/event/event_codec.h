#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/event/udp_notification.h"

namespace kelth {

// A message of the event channel that cannot be read; the text says which step failed.
class EventDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The 32-byte key from its configured form: 44 characters of Base64.
// Answers none for anything else.
std::optional<QByteArray> decodeEventKey(const QString& base64);

// Base64 decoding that rejects anything outside the alphabet.
QByteArray decodeBase64Strict(const QByteArray& text);

// AES-256-CBC with PKCS7 padding; throws EventDecodeError on a wrong length or padding.
QByteArray aes256CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipherText);

// The most an event's Data may inflate to. Events are small; a few bytes can
// claim gigabytes, so a message past this is dropped before it takes the memory.
inline constexpr qsizetype kMaxEventTextBytes = 4 * 1024 * 1024;

// Inflates a zlib stream (the two-byte zlib header, not gzip and not raw
// deflate); throws EventDecodeError once the text grows past `maxBytes`.
QByteArray inflateZlib(const QByteArray& compressed, qsizetype maxBytes = kMaxEventTextBytes);

// UTF-8 with malformed sequences replaced by U+FFFD, as UTF-8 again.
std::string utf8WithReplacement(const QByteArray& bytes);

struct DecodedEvent {
  UDPNotification notification;
  std::string text;  // the inflated Data, or empty
};

// The whole reading of one text message: Base64, IV in the last 16 bytes,
// decipher, JSON, strict record read, then Data (at most kMaxEventTextBytes).
// Throws EventDecodeError or RecordReadError.
DecodedEvent decodeEventMessage(const QByteArray& key, const QString& message);

}  // namespace kelth
