#include "printing/receipt_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

// The resource's registration must be named outside any namespace.
static void initReceiptFontResource() { Q_INIT_RESOURCE(kelth_receipt_fonts); }

namespace kelth {

namespace {

QStringList loadFamilies() {
  initReceiptFontResource();
  QStringList families;
  for (const char* path : {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Bold.ttf",
                           ":/fonts/wqy-microhei.ttc"}) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    if (id < 0) continue;
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (!names.isEmpty() && !families.contains(names.front())) families << names.front();
  }
  // A family missing from the resources still names the intended face.
  if (!families.contains(QStringLiteral("Roboto"))) families.prepend(QStringLiteral("Roboto"));
  return families;
}

// Registering with Qt's font database is once per process; the list never
// changes afterwards.
const QStringList& families() {
  static const QStringList list = loadFamilies();
  return list;
}

}  // namespace

QFont receiptFont(double pixelSize, int weight, bool lineThrough) {
  QFont font;
  font.setFamilies(families());
  // Qt's font engine sizes fonts in whole pixels (33.6 draws at 34).
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  font.setStrikeOut(lineThrough);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace kelth
