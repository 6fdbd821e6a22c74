/*
 * Draws the terminal's signature text as a black line on a white square and returns it as PNG
 * bytes or Base64. The text is split into points first, their bounding box then gives a scale and
 * a centre, and the mapped points become one path that is painted and encoded. Malformed points,
 * an unusable coordinate range and a failed encoding all end in PaxError.
 */
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "payments/pax/pax_utils.h"
#include "payments/terminal_text.h"

namespace kelth {

namespace {

// Fitting the drawing into 200 of 300 pixels leaves about 50 pixels free on each side.
constexpr int kCanvas = 300;
constexpr double kFit = 200.0;

struct Point {
  double x;
  double y;
};

Point pointOf(std::string_view piece) {
  const size_t comma = piece.find(',');
  // Exactly one comma is required: "12,34" is a point, while "12" and "1,2,3" throw. The message
  // quotes at most 40 characters of the piece.
  if (comma == std::string_view::npos || piece.find(',', comma + 1) != std::string_view::npos)
    throw PaxError("a signature point is not two numbers: " + std::string(piece.substr(0, 40)));
  const std::string_view x = piece.substr(0, comma);
  const std::string_view y = piece.substr(comma + 1);
  const auto px = decimalOf(x);
  const auto py = decimalOf(y);
  if (!px || !py) throw PaxError("a signature point is not two numbers: " + std::string(piece.substr(0, 40)));
  return {*px, *py};
}

// The points that make the path: the first piece, then every piece but the last.
std::vector<Point> pathPoints(std::string_view signData) {
  std::string text(signData);
  // The marker goes before the split, since its caret would otherwise count as a separator.
  // "1,1^2,2^3,3^~" becomes "1,1^2,2^3,3", of which the path takes 1,1 and 2,2.
  for (size_t at = text.find("^~"); at != std::string::npos; at = text.find("^~", at)) text.erase(at, 2);
  std::vector<std::string_view> pieces;
  // The pieces are views into text, so text must stay unchanged until the points are read.
  std::string_view rest(text);
  for (;;) {
    const size_t at = rest.find('^');
    pieces.push_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  std::vector<Point> points;
  points.reserve(pieces.size());
  // The first piece is parsed even when it is the only one, so the result has at least one point
  // and signaturePng may call front().
  points.push_back(pointOf(pieces.front()));
  for (size_t i = 1; i + 1 < pieces.size(); ++i) points.push_back(pointOf(pieces[i]));
  return points;
}

}  // namespace

std::vector<unsigned char> PaxUtils::signaturePng(std::string_view signData) {
  const std::vector<Point> points = pathPoints(signData);
  double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
  for (const Point& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double width = maxX - minX;
  const double height = maxY - minY;
  // Two finite coordinates can lie so far apart that their difference overflows to infinity.
  if (!std::isfinite(width) || !std::isfinite(height)) throw PaxError("signature coordinates are out of range");
  // A side of no length does not limit the scale; a single spot keeps its size.
  double scale = 1.0;
  // The smaller ratio keeps the proportions and fits both sides: 400 by 100 gives min(0.5, 2) =
  // 0.5, drawn as 200 by 50.
  if (width > 0 && height > 0) scale = std::min(kFit / width, kFit / height);
  else if (width > 0) scale = kFit / width;
  else if (height > 0) scale = kFit / height;
  const double centreX = minX + width / 2;
  const double centreY = minY + height / 2;

  QPainterPath path;
  // Moves the centre of the bounding box to the middle of the canvas, pixel 150,150.
  auto mapped = [&](const Point& p) {
    return QPointF((p.x - centreX) * scale + kCanvas / 2.0, (p.y - centreY) * scale + kCanvas / 2.0);
  };
  path.moveTo(mapped(points.front()));
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(mapped(points[i]));

  QImage image(kCanvas, kCanvas, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so the background must be painted.
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is saved.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    pen.setWidthF(2.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(path);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw PaxError("the signature picture could not be encoded");
  return {png.begin(), png.end()};
}

std::string PaxUtils::convertSignDataToBase64(std::string_view signData) {
  // An empty text means no signature and yields an empty result; signaturePng would throw on it.
  if (signData.empty()) return {};
  const auto png = signaturePng(signData);
  return QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())).toBase64().toStdString();
}

}  // namespace kelth
