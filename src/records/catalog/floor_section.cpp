/*
 * Copies floor sections and works out how floor objects look. The object kind number selects a
 * filled rectangle or a picture path, and the colour text is parsed into one packed number. Input
 * that is absent or of another form gives false, the empty picture or no colour instead of an
 * error.
 */
#include "records/catalog/floor_section.h"

#include <cctype>
#include "core/record_define.h"

namespace kelth {

bool FloorSectionDecoration::isPlainRectangle() const {
  if (!sectionObjectId) return false;
  switch (*sectionObjectId) {
    case 6:
    case 9:
    case 12:
    case 16:
    case 19:
      return true;
    default:
      return false;
  }
}

std::shared_ptr<FloorSection> FloorSection::copyWith(const Changes& c) const {
  // The copy constructor copies the table pointers, not the tables, so moving a table through the
  // copy also moves it in this section unless tableList is replaced.
  auto out = std::make_shared<FloorSection>(*this);
  applyChange(out->id, c.id);
  applyChange(out->companyId, c.companyId);
  applyChange(out->branchId, c.branchId);
  applyChange(out->name, c.name);
  applyChange(out->width, c.width);
  applyChange(out->height, c.height);
  applyChange(out->orderIndex, c.orderIndex);
  applyChange(out->color, c.color);
  applyChange(out->floorType, c.floorType);
  applyChange(out->tableList, c.tableList);
  applyChange(out->decorationList, c.decorationList);
  applyChange(out->chairs, c.chairs);
  return out;
}

std::string floorObjectPicture(std::optional<std::int64_t> id) {
  std::string file = "empty.png";
  if (id) {
    const auto n = *id;
    // Each range is shifted so that its file numbers start at 1: id 14 gives "bar2.png" and id 18
    // gives "decor2.png".
    if (n >= 1 && n <= 5)
      file = "table" + std::to_string(n) + ".png";
    else if (n == 7 || n == 8)
      file = "chair" + std::to_string(n - 6) + ".png";
    else if (n >= 10 && n <= 12)
      file = "door" + std::to_string(n - 9) + ".png";
    else if (n >= 13 && n <= 15)
      file = "bar" + std::to_string(n - 12) + ".png";
    else if (n == 17 || n == 18)
      file = "decor" + std::to_string(n - 16) + ".png";
  }
  return "assets/floorPlan/" + file;
}

std::optional<std::uint32_t> floorColor(const std::optional<std::string>& color) {
  if (!color || color->size() != 7) return std::nullopt;
  std::uint32_t rgb = 0;
  for (size_t i = 1; i < 7; ++i) {
    const unsigned char ch = static_cast<unsigned char>((*color)[i]);
    if (!std::isxdigit(ch)) return std::nullopt;
    // Each digit moves the earlier ones up four bits, so "#FF8000" builds up to 0xFF8000.
    rgb = rgb * 16 + static_cast<std::uint32_t>(std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10);
  }
  // The top byte is the alpha, set to full because the text carries none.
  return 0xFF000000u | rgb;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(FloorSectionDecoration)
KELTH_RECORD_DEFINE(FloorSection)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::FloorSectionDecoration)
