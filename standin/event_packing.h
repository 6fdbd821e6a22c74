#pragma once

// Packs change events the way the local server does: the event text
// zlib-compressed and Base64'd into Data, the notification's JSON enciphered
// with AES-256-CBC (PKCS7), the IV appended, the whole Base64'd. The knobs
// make the wrong forms a broken server would send.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "core/event/udp_notification.h"

namespace kelth::standin {

enum class EventCompression { Zlib, Gzip, RawDeflate };
enum class IvPlacement { Last, First };

QByteArray compressEventText(std::string_view text, EventCompression format = EventCompression::Zlib);
// Base64 of the compressed text, as Data carries it.
std::string packEventData(std::string_view text, EventCompression format = EventCompression::Zlib);

// A zlib stream of at least `compressedBytes` that inflates about a thousand
// times larger (zeros) and never ends: the Data of an inflation bomb.
QByteArray endlessZerosStream(qsizetype compressedBytes);

// An empty iv means a fresh random one.
QByteArray aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain);
QString packEventMessage(const QByteArray& key, const std::string& json, IvPlacement placement = IvPlacement::Last,
                         QByteArray iv = {});
QString packEvent(const QByteArray& key, const UDPNotification& notification);

// A fresh key in its configured form (44 characters of Base64) and as bytes.
QByteArray randomEventKey();

}  // namespace kelth::standin
