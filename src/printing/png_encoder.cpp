#include "printing/png_encoder.h"

#include <QPainter>

#include <zlib.h>

#include <algorithm>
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

void appendChunk(QByteArray& out, const char* type, const unsigned char* data, qsizetype length) {
  appendU32(out, static_cast<quint32>(length));
  const qsizetype start = out.size();
  out.append(type, 4);
  if (length) out.append(reinterpret_cast<const char*>(data), length);
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), static_cast<uInt>(length + 4));
  appendU32(out, static_cast<quint32>(crc));
}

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

}  // namespace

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

  ~State() { deflateEnd(&zs); }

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
    zs.next_in = filtered.data();
    zs.avail_in = static_cast<uInt>(filtered.size());
    while (zs.avail_in) {
      // Only full output buffers become chunks here; the rest waits for more rows.
      zs.next_out = deflated.data() + (deflated.size() - pendingRoom());
      const uInt room = pendingRoom();
      zs.avail_out = room;
      if (deflate(&zs, Z_NO_FLUSH) == Z_STREAM_ERROR) throw std::runtime_error("PNG encoding failed");
      pending += room - zs.avail_out;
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
  s.deflated.assign(static_cast<std::size_t>(kChunkBytes), 0);
  if (deflateInit2(&s.zs, std::clamp(level, 0, 9), Z_DEFLATED, 15, 8, runLengths ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("PNG encoding failed");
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
  if (s.rowsWritten + rows.height() > s.height) throw std::length_error("PNG rows past the image's height");
  eachGreyRow(rows, s.grey, [&](const uchar* line) { s.row(line); });
}

QByteArray GrayPngWriter::finish() {
  State& s = *m_state;
  if (s.rowsWritten != s.height) throw std::length_error("PNG encoding failed: rows missing");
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
  for (std::int64_t top = 0; top < height; top += kStripHeight) {
    const int rows = static_cast<int>(std::min<std::int64_t>(kStripHeight, height - top));
    strip.fill(Qt::transparent);
    {
      QPainter painter(&strip);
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
  GrayPngWriter writer(image.width(), image.height());
  for (int top = 0; top < image.height(); top += kStripHeight)
    writer.addRows(image.copy(0, top, image.width(), std::min(kStripHeight, image.height() - top)));
  return writer.finish();
}

}  // namespace kelth
