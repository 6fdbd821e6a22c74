#include "printing/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace kelth {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void noFlush(png_structp) {}

void silentWarning(png_structp, png_const_charp) {}

// Returns false when libpng reported an error; kept free of C++ objects so
// that libpng's longjmp skips no destructor.
bool writePng(const QImage& rgba, QByteArray* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, silentWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba.width()),
               static_cast<png_uint_32>(rgba.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < rgba.height(); ++y)
    png_write_row(png, const_cast<png_bytep>(rgba.constScanLine(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

QByteArray encodeReceiptPng(const QImage& image) {
  if (image.isNull()) throw std::runtime_error("PNG encoding failed: no image");
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QByteArray out;
  if (!writePng(rgba, &out)) throw std::runtime_error("PNG encoding failed");
  return out;
}

}  // namespace kelth
