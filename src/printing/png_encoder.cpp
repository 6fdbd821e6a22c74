/*
 * Turns painted receipts into greyscale PNG bytes or one greyscale image, a strip of rows at a
 * time. eachStrip paints each strip with the caller's painter function and hands it on;
 * eachGreyRow flattens its pixels onto white, and the writer's state filters each row before
 * compressing it, through RunDeflater for a negative level and through zlib otherwise. The
 * constructor writes the signature and header, addRows must then supply exactly the declared
 * number of rows from the top, and finish closes the stream once, moving the bytes out.
 */
#include "printing/png_encoder.h"

#include <QPainter>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kelth {

namespace {

constexpr qsizetype kChunkBytes = 1 << 16;

void appendU32(QByteArray& out, quint32 v) {
  const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(bytes, 4);
}

// The length field counts the data alone while the checksum covers type and data, hence the start
// is taken after the length is written.
void appendChunk(QByteArray& out, const char* type, const unsigned char* data, qsizetype length) {
  appendU32(out, static_cast<quint32>(length));
  const qsizetype start = out.size();
  out.append(type, 4);
  if (length) out.append(reinterpret_cast<const char*>(data), length);
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), static_cast<uInt>(length + 4));
  appendU32(out, static_cast<quint32>(crc));
}

// Picks whichever of left, above and upper left lies nearest to a + b - c, with ties going to a,
// then b, the order PNG decoders use. For 10, 20 and 15 the estimate is 15, so c wins.
unsigned char paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
  return static_cast<unsigned char>(pb <= pc ? b : c);
}

// A row as paper shows it: what is transparent is white. Premultiplied
// pixels on white are c + 255 - alpha; grey as qGray weighs it.
void greyRow(const QRgb* pixels, uchar* out, int width) {
  // Most rows of a receipt are bare paper.
  if (std::all_of(pixels, pixels + width, [](QRgb p) { return p == 0; })) {
    std::memset(out, 255, static_cast<std::size_t>(width));
    return;
  }
  for (int x = 0; x < width; ++x) {
    const QRgb p = pixels[x];
    // Black at alpha 128 is stored as 0, so each channel becomes 127; a premultiplied channel
    // never exceeds its alpha, which keeps the sum within 255.
    const int white = 255 - qAlpha(p);
    out[x] = static_cast<uchar>(qGray(qRed(p) + white, qGreen(p) + white, qBlue(p) + white));
  }
}

// Calls `take` with each row of the image in grey.
template <class Take>
void eachGreyRow(const QImage& rows, std::vector<uchar>& buffer, Take take) {
  if (rows.format() == QImage::Format_Grayscale8) {
    for (int y = 0; y < rows.height(); ++y) take(rows.constScanLine(y));
    return;
  }
  const QImage argb = rows.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  buffer.resize(static_cast<std::size_t>(argb.width()));
  for (int y = 0; y < argb.height(); ++y) {
    greyRow(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), buffer.data(), argb.width());
    take(buffer.data());
  }
}

// Deflate's fixed codes (RFC 1951, 3.2.6), bit-reversed for an LSB-first
// stream, with each length's extra bits joined to its code.
struct FixedCodes {
  std::uint16_t literal[286];
  std::uint8_t literalBits[286];
  std::uint32_t length[259];
  std::uint8_t lengthBits[259];

  static std::uint32_t reversed(std::uint32_t code, int bits) {
    std::uint32_t out = 0;
    // Huffman codes go out highest bit first into a stream filled from the lowest: 0x30 in 8 bits
    // becomes 0x0C.
    for (int i = 0; i < bits; ++i) out |= ((code >> i) & 1u) << (bits - 1 - i);
    return out;
  }

  FixedCodes() {
    for (int sym = 0; sym < 286; ++sym) {
      int bits;
      std::uint32_t code;
      if (sym < 144) bits = 8, code = 0x30 + sym;
      else if (sym < 256) bits = 9, code = 0x190 + (sym - 144);
      else if (sym < 280) bits = 7, code = sym - 256;
      else bits = 8, code = 0xC0 + (sym - 280);
      literal[sym] = static_cast<std::uint16_t>(reversed(code, bits));
      literalBits[sym] = static_cast<std::uint8_t>(bits);
    }
    static constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Length 20 finds base 19, so symbol 269 with 7 bits is followed by the offset 1 in 2 bits, 9
    // in all. Searching from the top gives 258 its own symbol 285 instead of 284 with extra bits.
    for (int len = 3; len <= 258; ++len) {
      int c = 28;
      while (base[c] > len) --c;
      const int sym = 257 + c;
      length[len] = literal[sym] | (static_cast<std::uint32_t>(len - base[c]) << literalBits[sym]);
      lengthBits[len] = static_cast<std::uint8_t>(literalBits[sym] + extra[c]);
    }
  }
};

const FixedCodes& fixedCodes() {
  static const FixedCodes codes;
  return codes;
}

// A zlib stream of one fixed-code deflate block holding only literals and
// matches at distance 1 (runs of a byte) or one row back (a row as the one
// before). Rows of bare paper, most of a receipt, cost a compare and a few
// codes instead of deflate's pass over every byte; text rows still shrink
// to their runs.
class RunDeflater {
 public:
  explicit RunDeflater(std::size_t rowBytes) : m_rowBytes(rowBytes) {
    m_out.push_back(0x78);  // deflate, 32K window
    m_out.push_back(0x01);  // no preset dictionary, fastest; (0x78 * 256 + 1) % 31 == 0
    put(1, 1);              // the final block
    put(1, 2);              // fixed codes
    // Deflate reaches back 32768 bytes at most; for longer rows the bit count stays 0, which keeps
    // row() from using row matches. distanceCode also sets that count.
    m_rowDistance = rowBytes <= 32768 ? distanceCode(static_cast<int>(rowBytes)) : 0;
  }

  void row(const unsigned char* bytes, bool sameAsBefore) {
    m_adler = adler32(m_adler, bytes, static_cast<uInt>(m_rowBytes));
    std::size_t i = 0;
    const std::size_t n = m_rowBytes;
    if (sameAsBefore && m_rowDistanceBits) {
      while (n - i >= 3) {
        std::size_t len = std::min<std::size_t>(258, n - i);
        // A match needs 3 bytes, so no tail of 1 or 2 may remain: with 260 left, 257 are taken now
        // and 3 next.
        if (n - i - len > 0 && n - i - len < 3) len = n - i - 3;
        match(len, m_rowDistance, m_rowDistanceBits);
        i += len;
      }
    }
    // A run copies the byte before it, so the row's first byte is written out. A filter byte 2 and
    // 384 zeros become literals 2 and 0, then matches of 258 and 125.
    if (i == 0) literal(bytes[i++]);
    while (i < n) {
      const unsigned char before = bytes[i - 1];
      std::size_t run = 0;
      while (run < 258 && i + run < n && bytes[i + run] == before) ++run;
      if (run >= 3) {
        match(run, 0, 5);  // distance 1: code 0, five bits
        i += run;
      } else {
        literal(bytes[i++]);
      }
    }
  }

  // The stream's bytes, ended; the writer is spent.
  std::vector<unsigned char> finish() {
    const auto& c = fixedCodes();
    // Symbol 256 ends the block; zero bits fill its last byte because the checksum, highest byte
    // first, has to start on a byte boundary.
    put(c.literal[256], c.literalBits[256]);
    if (m_bitCount % 8) put(0, 8 - m_bitCount % 8);
    flushBytes();
    for (int shift = 24; shift >= 0; shift -= 8) m_out.push_back(static_cast<unsigned char>(m_adler >> shift));
    return std::move(m_out);
  }

 private:
  // The distance code of `distance` with its extra bits, and their count.
  std::uint32_t distanceCode(int distance) {
    static constexpr int base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                     193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    // Distance 400 falls to code 17 with base 385: the 5 code bits are reversed, then the offset
    // 15 follows in 7 plain bits, 12 in all.
    int c = 29;
    while (base[c] > distance) --c;
    const int extra = c < 4 ? 0 : c / 2 - 1;
    m_rowDistanceBits = 5 + extra;
    return FixedCodes::reversed(static_cast<std::uint32_t>(c), 5) |
           (static_cast<std::uint32_t>(distance - base[c]) << 5);
  }

  void literal(unsigned char byte) {
    const auto& c = fixedCodes();
    put(c.literal[byte], c.literalBits[byte]);
  }
  void match(std::size_t length, std::uint32_t distance, int distanceBits) {
    const auto& c = fixedCodes();
    put(c.length[length], c.lengthBits[length]);
    put(distance, distanceBits);
  }
  void put(std::uint64_t bits, int count) {
    // At most 31 bits wait here and the longest addition is 18, so the 64-bit store cannot
    // overflow.
    m_bits |= bits << m_bitCount;
    m_bitCount += count;
    if (m_bitCount >= 32) flushBytes();
  }
  void flushBytes() {
    while (m_bitCount >= 8) {
      m_out.push_back(static_cast<unsigned char>(m_bits));
      m_bits >>= 8;
      m_bitCount -= 8;
    }
  }

  std::size_t m_rowBytes;
  std::uint32_t m_rowDistance = 0;
  int m_rowDistanceBits = 0;
  std::uint64_t m_bits = 0;
  int m_bitCount = 0;
  uLong m_adler = adler32(0, nullptr, 0);
  std::vector<unsigned char> m_out;
};

}  // namespace

// Everything the writer carries from row to row. Either runs is set or the zlib stream is open,
// never both: deflated and pending serve zlib alone, filteredBefore the run coder alone. previous
// holds the last unfiltered line, all zeros before the first.
struct GrayPngWriter::State {
  int width = 0;
  int height = 0;
  int filter = kFilter;
  int rowsWritten = 0;
  z_stream zs{};
  std::vector<unsigned char> previous;
  std::vector<unsigned char> filtered;
  std::vector<unsigned char> deflated;
  std::vector<uchar> grey;
  QByteArray out;
  std::unique_ptr<RunDeflater> runs;  // else zlib
  std::vector<unsigned char> filteredBefore;
  bool zlibOpen = false;

  ~State() {
    if (zlibOpen) deflateEnd(&zs);
  }

  // Writes from the start of the buffer, so pending output has to be in a chunk already; deflate
  // is called until it reports the stream's end, since one buffer may not hold all it kept back.
  void finishStream() {
    for (;;) {
      zs.next_out = deflated.data();
      zs.avail_out = static_cast<uInt>(deflated.size());
      const int rc = deflate(&zs, Z_FINISH);
      if (rc == Z_STREAM_ERROR) throw std::runtime_error("PNG encoding failed");
      const auto produced = static_cast<qsizetype>(deflated.size() - zs.avail_out);
      if (produced) appendChunk(out, "IDAT", deflated.data(), produced);
      if (rc == Z_STREAM_END) return;
    }
  }

  void row(const unsigned char* line) {
    const auto w = static_cast<std::size_t>(width);
    // Each PNG row starts with its filter number, and the differences below wrap modulo 256, which
    // the decoder's addition undoes.
    filtered[0] = static_cast<unsigned char>(filter);
    unsigned char* f = filtered.data() + 1;
    const unsigned char* up = previous.data();
    switch (filter) {
      case 0:
        std::memcpy(f, line, w);
        break;
      case 1:
        for (std::size_t i = 0; i < w; ++i) f[i] = static_cast<unsigned char>(line[i] - (i ? line[i - 1] : 0));
        break;
      case 2:
        if (std::memcmp(line, up, w) == 0) {
          std::memset(f, 0, w);
          break;
        }
        for (std::size_t i = 0; i < w; ++i) f[i] = static_cast<unsigned char>(line[i] - up[i]);
        break;
      case 3:
        for (std::size_t i = 0; i < w; ++i)
          f[i] = static_cast<unsigned char>(line[i] - (((i ? line[i - 1] : 0) + up[i]) >> 1));
        break;
      default:
        for (std::size_t i = 0; i < w; ++i)
          f[i] = static_cast<unsigned char>(line[i] - paeth(i ? line[i - 1] : 0, up[i], i ? up[i - 1] : 0));
        break;
    }
    std::memcpy(previous.data(), line, w);
    if (runs) {
      // The run coder copies filtered bytes, so these are compared rather than the lines: with the
      // Up filter, of three equal lines bearing ink the second becomes zeros and only the third
      // repeats its predecessor.
      const bool same = rowsWritten > 0 && filtered == filteredBefore;
      runs->row(filtered.data(), same);
      // The swap keeps this row for the next comparison without a copy; the buffer received is
      // fully overwritten by the next row.
      if (!same) filteredBefore.swap(filtered);
      ++rowsWritten;
      return;
    }
    zs.next_in = filtered.data();
    zs.avail_in = static_cast<uInt>(filtered.size());
    while (zs.avail_in) {
      // Only full output buffers become chunks here; the rest waits for more rows.
      zs.next_out = deflated.data() + (deflated.size() - pendingRoom());
      const uInt room = pendingRoom();
      zs.avail_out = room;
      if (deflate(&zs, Z_NO_FLUSH) == Z_STREAM_ERROR) throw std::runtime_error("PNG encoding failed");
      pending += room - zs.avail_out;
      // Emptied as soon as it is full, so each deflate call has room to write; with none it could
      // not progress and the loop would not end.
      if (pendingRoom() == 0) {
        appendChunk(out, "IDAT", deflated.data(), static_cast<qsizetype>(pending));
        pending = 0;
      }
    }
    ++rowsWritten;
  }

  std::size_t pending = 0;
  uInt pendingRoom() const { return static_cast<uInt>(deflated.size() - pending); }
};

GrayPngWriter::GrayPngWriter(int width, int height, int filter, int level, bool runLengths)
    : m_state(std::make_unique<State>()) {
  if (width <= 0 || height <= 0) throw std::length_error("PNG encoding failed: empty image");
  State& s = *m_state;
  s.width = width;
  s.height = height;
  s.filter = std::clamp(filter, 0, 4);
  s.previous.assign(static_cast<std::size_t>(width), 0);
  s.filtered.assign(static_cast<std::size_t>(width) + 1, 0);
  // A negative level selects the run coder; the filter applies either way, runLengths only with
  // zlib.
  if (level < 0) {
    s.runs = std::make_unique<RunDeflater>(s.filtered.size());
    s.filteredBefore.assign(s.filtered.size(), 0);
  } else {
    s.deflated.assign(static_cast<std::size_t>(kChunkBytes), 0);
    if (deflateInit2(&s.zs, std::min(level, 9), Z_DEFLATED, 15, 8, runLengths ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("PNG encoding failed");
    s.zlibOpen = true;
  }
  s.out.append("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13] = {};
  const auto put = [&](int at, quint32 v) {
    header[at] = static_cast<unsigned char>(v >> 24);
    header[at + 1] = static_cast<unsigned char>(v >> 16);
    header[at + 2] = static_cast<unsigned char>(v >> 8);
    header[at + 3] = static_cast<unsigned char>(v);
  };
  put(0, static_cast<quint32>(width));
  put(4, static_cast<quint32>(height));
  header[8] = 8;  // bits per sample; colour type 0 (grey), no interlace
  appendChunk(s.out, "IHDR", header, 13);
}

GrayPngWriter::~GrayPngWriter() = default;

void GrayPngWriter::addRows(const QImage& rows) {
  State& s = *m_state;
  if (rows.isNull()) return;
  if (rows.width() != s.width) throw std::invalid_argument("PNG rows of another width");
  // Both checks come before the first row is coded, so a refused image leaves the writer as it
  // was.
  if (s.rowsWritten + rows.height() > s.height) throw std::length_error("PNG rows past the image's height");
  eachGreyRow(rows, s.grey, [&](const uchar* line) { s.row(line); });
}

QByteArray GrayPngWriter::finish() {
  State& s = *m_state;
  if (s.rowsWritten != s.height) throw std::length_error("PNG encoding failed: rows missing");
  if (s.runs) {
    const std::vector<unsigned char> stream = s.runs->finish();
    s.runs.reset();
    // IDAT chunks may split the stream anywhere: 150000 bytes become chunks of 65536, 65536 and
    // 18928.
    for (std::size_t at = 0; at < stream.size(); at += static_cast<std::size_t>(kChunkBytes)) {
      const auto length = std::min<std::size_t>(static_cast<std::size_t>(kChunkBytes), stream.size() - at);
      appendChunk(s.out, "IDAT", stream.data() + at, static_cast<qsizetype>(length));
    }
    appendChunk(s.out, "IEND", nullptr, 0);
    return std::move(s.out);
  }
  // Has to precede finishStream, which fills the same buffer from its start.
  if (s.pending) {
    appendChunk(s.out, "IDAT", s.deflated.data(), static_cast<qsizetype>(s.pending));
    s.pending = 0;
  }
  s.finishStream();
  appendChunk(s.out, "IEND", nullptr, 0);
  return std::move(s.out);
}

namespace {

// Strips are transparent as the canvases are (the handheld's paints its
// paper white itself), so text is antialiased as on a whole canvas.
void eachStrip(int width, int height, const StripPainter& paint, const std::function<void(const QImage&)>& take) {
  QImage strip(width, std::min(kStripHeight, height), QImage::Format_ARGB32_Premultiplied);
  if (strip.isNull()) throw std::length_error("receipt strip could not be allocated");
  // The 64-bit counter cannot overflow when the height is near int's limit; a height of 1200 gives
  // strips of 512, 512 and 176.
  for (std::int64_t top = 0; top < height; top += kStripHeight) {
    const int rows = static_cast<int>(std::min<std::int64_t>(kStripHeight, height - top));
    strip.fill(Qt::transparent);
    {
      // The painter's scope closes before the strip is handed on, so painting has ended when its
      // pixels are read.
      QPainter painter(&strip);
      // Set before the move, so the rectangle is in strip coordinates; afterwards it would sit at
      // the canvas's top and hide every later strip.
      painter.setClipRect(0, 0, width, rows);
      painter.translate(0, -static_cast<double>(top));
      paint(painter, top, rows);
    }
    take(rows == strip.height() ? strip : strip.copy(0, 0, width, rows));
  }
}

}  // namespace

QByteArray encodeStripsPng(int width, int height, const StripPainter& paint) {
  GrayPngWriter writer(width, height);
  eachStrip(width, height, paint, [&](const QImage& rows) { writer.addRows(rows); });
  return writer.finish();
}

QImage paintWhole(int width, int height, const StripPainter& paint) {
  QImage whole(width, height, QImage::Format_Grayscale8);
  if (whole.isNull()) throw std::length_error("receipt image could not be allocated");
  int at = 0;
  std::vector<uchar> buffer;
  eachStrip(width, height, paint, [&](const QImage& rows) {
    eachGreyRow(rows, buffer,
                [&](const uchar* line) { std::memcpy(whole.scanLine(at++), line, static_cast<std::size_t>(width)); });
  });
  return whole;
}

QByteArray encodeReceiptPng(const QImage& image) {
  if (image.isNull()) throw std::runtime_error("PNG encoding failed: no image");
  // The image is cut into strips so that the greyscale conversion needs only one strip's worth of
  // extra pixels at a time.
  GrayPngWriter writer(image.width(), image.height());
  for (int top = 0; top < image.height(); top += kStripHeight)
    writer.addRows(image.copy(0, top, image.width(), std::min(kStripHeight, image.height() - top)));
  return writer.finish();
}

}  // namespace kelth
