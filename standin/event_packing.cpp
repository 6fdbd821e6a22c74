/*
 * Builds event messages in two layers. packEventData compresses the event text for a
 * notification's Data; packEvent then turns the whole notification into JSON and has
 * packEventMessage encipher it, so Data ends up as Base64 inside an enciphered, Base64'd message.
 * Failures in zlib or OpenSSL surface as std::runtime_error, a wrong key or IV size as
 * std::invalid_argument.
 */
#include "standin/event_packing.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace kelth::standin {

QByteArray compressEventText(std::string_view text, EventCompression format) {
  // zlib picks the wrapper by this number: 15 gives a zlib header and checksum, 31 (15 + 16) a
  // gzip one, and a negative value bare deflate data with neither.
  const int windowBits = format == EventCompression::Zlib ? 15 : format == EventCompression::Gzip ? 31 : -15;
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflate set-up failed");
  // deflateBound gives the worst-case size, so one Z_FINISH call can take all the input; any
  // result but Z_STREAM_END is therefore a failure.
  QByteArray out(int(deflateBound(&zs, uLong(text.size()))), Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = uInt(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(qsizetype(zs.total_out));
  return out;
}

std::string packEventData(std::string_view text, EventCompression format) {
  return compressEventText(text, format).toBase64().toStdString();
}

// Z_FINISH is never used, so the stream has no final block or checksum. The result is made of
// whole blocks: the first one always, then repeats until compressedBytes is reached or passed.
QByteArray endlessZerosStream(qsizetype compressedBytes) {
  z_stream zs{};
  if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflate set-up failed");
  const QByteArray zeros(1 << 20, '\0');
  // A full flush forgets what came before, so every later MiB compresses to the same bytes.
  auto nextMiB = [&] {
    // deflateBound is meant for a finishing call, so 64 more bytes leave room for what the full
    // flush appends.
    QByteArray out(int(deflateBound(&zs, uLong(zeros.size()))) + 64, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    zs.avail_in = uInt(zeros.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    if (deflate(&zs, Z_FULL_FLUSH) != Z_OK || zs.avail_in != 0) throw std::runtime_error("deflate failed");
    out.resize(out.size() - qsizetype(zs.avail_out));
    return out;
  };
  QByteArray stream = nextMiB();  // with the zlib header
  // The first block carries the header and may appear only once; this second one has none and can
  // be repeated.
  const QByteArray again = nextMiB();
  deflateEnd(&zs);
  while (stream.size() < compressedBytes) stream += again;
  return stream;
}

QByteArray aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
  if (key.size() != 32 || iv.size() != 16) throw std::invalid_argument("key must be 32 bytes, iv 16");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  // PKCS7 padding adds 1 to 16 bytes, so 16 spare bytes are enough: 20 bytes of plain text become
  // 32, and 16 also become 32.
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  int len = 0;
  int total = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(iv.constData())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                        int(plain.size())) != 1)
    throw std::runtime_error("encipher failed");
  total = len;
  // Writes the padded last block behind what the update wrote; for 20 bytes the update gives 16
  // and this adds 16.
  if (EVP_EncryptFinal_ex(ctx.get(), o + total, &len) != 1) throw std::runtime_error("encipher failed");
  out.resize(total + len);
  return out;
}

static QByteArray randomBytes(int n) {
  QByteArray b(n, Qt::Uninitialized);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), n) != 1) throw std::runtime_error("no random bytes");
  return b;
}

QString packEventMessage(const QByteArray& key, const std::string& json, IvPlacement placement, QByteArray iv) {
  // With a fresh IV the same notification gives a different message each time; pass one for
  // repeatable output.
  if (iv.isEmpty()) iv = randomBytes(16);
  const QByteArray cipher = aes256CbcEncrypt(key, iv, QByteArray::fromStdString(json));
  const QByteArray whole = placement == IvPlacement::Last ? cipher + iv : iv + cipher;
  return QString::fromLatin1(whole.toBase64());
}

QString packEvent(const QByteArray& key, const UDPNotification& notification) {
  return packEventMessage(key, toJsonText(notification));
}

// 32 bytes is the only key size aes256CbcEncrypt accepts.
QByteArray randomEventKey() { return randomBytes(32); }

}  // namespace kelth::standin
