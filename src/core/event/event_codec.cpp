/*
 * Decodes event messages from Base64 text to a notification and its inflated text.
 * decodeEventMessage drives the steps: Base64, AES-256-CBC with the caller's key, UTF-8 and JSON,
 * then a second Base64 pass and zlib over the Data field. The byte helpers throw EventDecodeError
 * on bad input, so a later step runs only on the result of one that succeeded; decodeEventKey
 * instead returns none for an unusable key.
 */
#include "core/event/event_codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <QString>
#include <memory>
#include <string>

namespace kelth {

namespace {
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;
}  // namespace

QByteArray decodeBase64Strict(const QByteArray& text) {
  auto r = QByteArray::fromBase64Encoding(
      text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!r) throw EventDecodeError("not Base64");
  return r.decoded;
}

std::optional<QByteArray> decodeEventKey(const QString& base64) {
  // 32 bytes make 44 Base64 characters with padding, but 44 characters without padding hold 33
  // bytes, hence the size test after decoding as well.
  if (base64.size() != 44) return std::nullopt;
  auto r = QByteArray::fromBase64Encoding(
      base64.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!r || r.decoded.size() != kKeyBytes) return std::nullopt;
  return r.decoded;
}

QByteArray aes256CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipherText) {
  if (key.size() != kKeyBytes) throw EventDecodeError("event key is not 32 bytes");
  if (iv.size() != kIvBytes) throw EventDecodeError("initialisation vector is not 16 bytes");
  // CBC works on 16-byte blocks and the padding adds at least one byte, so even an empty plain
  // text fills one block.
  if (cipherText.isEmpty() || cipherText.size() % kIvBytes != 0)
    throw EventDecodeError("cipher text is not a whole number of blocks");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  if (!ctx) throw EventDecodeError("no cipher context");
  const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v) != 1)
    throw EventDecodeError("cipher set-up failed");
  // One spare block, since the decryption call may need room beyond the input size; resize cuts
  // the rest once the true length is known.
  QByteArray out(cipherText.size() + kIvBytes, Qt::Uninitialized);
  int len = 0;
  int total = 0;
  if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                        reinterpret_cast<const unsigned char*>(cipherText.constData()),
                        int(cipherText.size())) != 1)
    throw EventDecodeError("decipher failed");
  total = len;
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
    throw EventDecodeError("bad padding");
  total += len;
  out.resize(total);
  return out;
}

QByteArray inflateZlib(const QByteArray& compressed, qsizetype maxBytes) {
  z_stream zs{};
  // Window bits 15 without offsets: zlib header only, so gzip and raw deflate fail.
  if (inflateInit(&zs) != Z_OK) throw EventDecodeError("inflate set-up failed");
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
  zs.avail_in = uInt(compressed.size());
  QByteArray out;
  char buffer[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const qsizetype produced = qsizetype(sizeof buffer - zs.avail_out);
    // Checked before the append, so out never passes maxBytes however small the input; inflateEnd
    // comes before the throw because z_stream does not free its state itself.
    if (out.size() + produced > maxBytes) {
      inflateEnd(&zs);
      throw EventDecodeError("event data inflates past " + std::to_string(maxBytes) + " bytes");
    }
    out.append(buffer, produced);
    // Spare output room with no input left means inflate is waiting for more; a full buffer
    // instead means another round may still produce bytes.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_BUF_ERROR;  // input ended before the stream did
      break;
    }
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) throw EventDecodeError("not a whole zlib stream");
  return out;
}

std::string utf8WithReplacement(const QByteArray& bytes) {
  return QString::fromUtf8(bytes).toStdString();
}

DecodedEvent decodeEventMessage(const QByteArray& key, const QString& message) {
  const QByteArray raw = decodeBase64Strict(message.toLatin1());
  if (raw.size() < kIvBytes) throw EventDecodeError("message shorter than its initialisation vector");
  // The vector is the last 16 bytes: a 48-byte message is 32 bytes of cipher text and then the
  // vector.
  const QByteArray iv = raw.right(kIvBytes);
  const QByteArray cipherText = raw.left(raw.size() - kIvBytes);
  const std::string json = utf8WithReplacement(aes256CbcDecrypt(key, iv, cipherText));
  DecodedEvent ev{fromJsonText<UDPNotification>(json), {}};
  // A notification without Data is valid and leaves the text empty.
  if (!ev.notification.Data.empty()) {
    const QByteArray data = decodeBase64Strict(QByteArray::fromStdString(ev.notification.Data));
    ev.text = utf8WithReplacement(inflateZlib(data));
  }
  return ev;
}

}  // namespace kelth
