/*
 * Checks floor plan records: sections, their tables and decorations, and the orders kept on a
 * table. Full JSON samples go to the record contract macro, and the tests after it cover what is
 * special here, such as two key spellings, identity comparison, copying and duplicating. A section
 * holds its tables by shared pointer, so a copied section shares them, whereas duplicating a table
 * makes a new one. The last test covers the lookups for drawing, which turn an object id into a
 * picture path and a text into a colour.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <regex>

#include "records/catalog/data.h"
#include "records/catalog/floor_section.h"
#include "support/record_contract.h"

namespace kelth {

KELTH_RECORD_CONTRACT(FloorSectionTableType, R"({"id":"tt-1","companyId":"c","branchId":"b","name":"Booth"})")
KELTH_RECORD_CONTRACT(FloorSectionDecoration,
                      R"({"id":"d-1","name":"Wall","sectionId":"s-1","sectionObjectId":12,"width":20.0,)"
                      R"("height":600.0,"x":900.0,"y":0.5,"rotation":90,"color":"#8B5A2B"})")
KELTH_RECORD_CONTRACT(FloorSectionTableOrder,
                      R"({"companyId":"c","branchId":"b","tableName":"T1","orderId":"o-1","tableType":"Booth",)"
                      R"("seatTime":"2024-05-01T18:30:00.000Z","releaseTime":"2024-05-01T19:45:00.125Z",)"
                      R"("seatDuration":75.5,"seqNum":12,"orderNum":"A012","staffName":"Mia","amountDue":42.5,)"
                      R"("partySize":4,"isLocked":true,"tableStatus":"seated","floorTable":null})")

constexpr const char* kFullTable =
    R"({"id":"t-1","name":"T1","sectionId":"s-1","tableTypeId":"tt-1","sectionObjectId":3,"width":120.0,)"
    R"("height":80.5,"x":100.0,"y":200.0,"rotation":90,"color":"#FFFFFF","tableStatus":"seated",)"
    R"("seatTime":"2024-05-01T18:30:00.123456Z","seats":4,"duration":35.5,"guests":3,"server":"Mia",)"
    R"("hasQROrder":true,"orderTotal":42.5,"orderNumber":"A012","tableType":{"id":"tt-1","companyId":"c",)"
    R"("branchId":"b","name":"Booth"},"orderList":[{"companyId":"c","branchId":"b","tableName":"T1",)"
    R"("orderId":"o-1","tableType":null,"seatTime":null,"releaseTime":null,"seatDuration":null,"seqNum":1,)"
    R"("orderNum":"A012","staffName":null,"amountDue":42.5,"partySize":3,"isLocked":false,)"
    R"("tableStatus":"seated","floorTable":null}],"floorType":"dinein","customerName":"Lee",)"
    R"("chairs":[{"x":1},7,null,"seat"]})";

// "chairs" holds any JSON, so a wrong kind only fails outside the list.
KELTH_RECORD_CONTRACT(FloorSectionTable, kFullTable, {"chairs"})
const std::string kFullSection =
                      std::string(R"({"id":"s-1","companyId":"c","branchId":"b","name":"Main Hall",)"
                                  R"("width":1600.0,"height":1000.0,"orderIndex":1,"color":"#F5F0E6",)"
                                  R"("floorType":"dinein","tableList":[)") +
                          kFullTable +
                          R"(],"decorationList":[{"id":"d-1","name":null,"sectionId":"s-1",)"
                          R"("sectionObjectId":10,"width":1.0,"height":2.0,"x":3.0,"y":4.0,"rotation":0,)"
                          R"("color":null}],"chairs":[[1,2]]})";
// kFullSection lives at namespace scope, so the pointer from c_str() stays valid for the whole
// run; one taken from a temporary string would not.
KELTH_RECORD_CONTRACT(FloorSection, kFullSection.c_str(), {"chairs"})

namespace {

using TablePtr = std::shared_ptr<FloorSectionTable>;

TablePtr readTable(const char* json) { return fromJson<TablePtr>(Json::parse(json)); }

TEST(FloorSectionTable, ReadsIdSpellingsFirstAndAlwaysWritesId) {
  struct Case {
    const char* json;
    std::optional<std::string> sectionId, tableTypeId;
    std::optional<std::int64_t> sectionObjectId;
  };
  // The spelling ending in Id is tried first, and the one ending in ID is used only if the first
  // is missing or null. So A wins over B in the second case, but B is taken in the third.
  // Fractions are cut towards zero: 4.9 gives 4 and -2.7 gives -2.
  const Case cases[] = {
      {R"({"sectionID":"S1","tableTypeID":"T1","sectionObjectID":3})", "S1", "T1", 3},
      {R"({"sectionId":"A","sectionID":"B"})", "A", std::nullopt, std::nullopt},
      {R"({"sectionId":null,"sectionID":"B","tableTypeId":"X","tableTypeID":"Y"})", "B", "X", std::nullopt},
      {R"({"sectionObjectId":4.9})", std::nullopt, std::nullopt, 4},
      {R"({"sectionObjectId":null,"sectionObjectID":-2.7})", std::nullopt, std::nullopt, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto t = readTable(c.json);
    EXPECT_EQ(t->sectionId, c.sectionId);
    EXPECT_EQ(t->tableTypeId, c.tableTypeId);
    EXPECT_EQ(t->sectionObjectId, c.sectionObjectId);
    const Json written = toJson(t);
    EXPECT_FALSE(written.contains("sectionID"));
    EXPECT_FALSE(written.contains("tableTypeID"));
    EXPECT_FALSE(written.contains("sectionObjectID"));
    // A default-made Json is null, which is what an unset id must be written as.
    EXPECT_EQ(written["sectionId"], c.sectionId ? Json(*c.sectionId) : Json());
  }
  // The type check applies to whichever spelling was taken.
  EXPECT_THROW(readTable(R"({"sectionObjectId":"4"})"), RecordReadError);
  EXPECT_THROW(readTable(R"({"sectionObjectID":"4"})"), RecordReadError);
  EXPECT_THROW(readTable(R"({"seatTime":"yesterday"})"), RecordReadError);
  EXPECT_THROW(readTable(R"({"orderList":[5]})"), RecordReadError);

  auto d = fromJson<FloorSectionDecoration>(Json::parse(R"({"sectionID":"S2","sectionObjectID":17})"));
  EXPECT_EQ(d.sectionId, "S2");
  EXPECT_EQ(d.sectionObjectId, 17);
}

TEST(FloorSectionTable, RoundTripKeepsEveryFieldAndTablesCompareByIdentity) {
  auto a = readTable(kFullTable);
  auto b = fromJson<TablePtr>(toJson(a));
  EXPECT_EQ(toJson(b), toJson(a));
  ASSERT_TRUE(b->seatTime);
  // The sample time ends in .123456, so this comparison fails if writing cuts it to milliseconds.
  EXPECT_EQ(b->seatTime->microsSinceEpoch(), a->seatTime->microsSinceEpoch());
  EXPECT_TRUE(b->seatTime->isUtc());
  EXPECT_EQ(b->chairs, a->chairs);
  EXPECT_NE(a, b);

  // Orders are equal only when they hold the same table object.
  auto order = [](const TablePtr& table) {
    FloorSectionTableOrder o;
    o.orderId = "o-1";
    o.floorTable = table;
    return o;
  };
  // Tables a and b have the same contents, so only the identity of the table object can make o3
  // differ from o1.
  const auto o1 = order(a), o2 = order(a), o3 = order(b);
  auto embedded = fromJson<FloorSectionTableOrder>(Json::parse(R"({"orderId":"o-1","floorTable":{"id":"t-1"}})"));
  ASSERT_TRUE(embedded.floorTable);
  EXPECT_EQ(embedded.floorTable->id, "t-1");
  // The embedded table was read from an id alone but is still written with its full set of 25
  // keys, as many as kFullTable has.
  EXPECT_EQ(toJson(embedded)["floorTable"].size(), 25u);
  EXPECT_EQ(o1, o2);
  EXPECT_NE(o1, o3);
  EXPECT_EQ(FloorSectionTableOrder{}, FloorSectionTableOrder{});
}

TEST(FloorSection, EmptyObjectReadsEmptyListsAndWritesTwelveKeys) {
  auto s = fromJson<std::shared_ptr<FloorSection>>(Json::object());
  EXPECT_TRUE(s->tableList.empty());
  EXPECT_TRUE(s->decorationList.empty());
  EXPECT_TRUE(s->chairs.empty());
  const Json written = toJson(s);
  ASSERT_EQ(written.size(), 12u);
  int arrays = 0;
  for (const auto& [key, value] : written.items()) {
    if (value.is_array()) {
      ++arrays;
      EXPECT_TRUE(value.empty()) << key;
    } else {
      EXPECT_TRUE(value.is_null()) << key;
    }
  }
  // Three lists among the twelve keys leave nine nulls, so a section has no other default.
  EXPECT_EQ(arrays, 3);
  auto t = std::make_shared<FloorSectionTable>();
  EXPECT_EQ(toJson(t).size(), 25u);
}

TEST(FloorSection, CopyWithReplacesNamedFieldsAndSharesTheRest) {
  auto s = fromJson<std::shared_ptr<FloorSection>>(
      Json::parse(R"({"id":"s-1","name":"Hall","width":10,"tableList":[{"id":"t-1"}]})"));
  FloorSection::Changes changes;
  changes.name = std::optional<std::string>("Patio");
  // A field not set in Changes keeps its value, as id does, so clearing one needs its own mark:
  // changeToNone takes width from 10 to none.
  changes.width = changeToNone<double>();
  auto copy = s->copyWith(changes);
  EXPECT_NE(copy, s);
  EXPECT_EQ(copy->name, "Patio");
  EXPECT_EQ(copy->width, std::nullopt);
  EXPECT_EQ(copy->id, "s-1");
  ASSERT_EQ(copy->tableList.size(), 1u);
  EXPECT_EQ(copy->tableList[0], s->tableList[0]);  // the same table object
  EXPECT_EQ(s->name, "Hall");
}

TEST(FloorSectionTable, DuplicateIsADeepCopyMovedAndFreed) {
  auto t = readTable(kFullTable);
  // The duplicate gets a new 32-digit hexadecimal id, the suffix _Dup, the status available and a
  // shift of 20 on both axes, from 100 and 200 to 120 and 220. Seat time and orders are carried
  // over unchanged.
  auto dup = t->duplicate();
  ASSERT_TRUE(dup->id);
  EXPECT_TRUE(std::regex_match(*dup->id, std::regex("[0-9a-f]{32}"))) << *dup->id;
  EXPECT_NE(*dup->id, *t->duplicate()->id);
  EXPECT_EQ(dup->name, "T1_Dup");
  EXPECT_EQ(dup->x, 120.0);
  EXPECT_EQ(dup->y, 220.0);
  EXPECT_EQ(dup->tableStatus, "available");
  EXPECT_EQ(dup->width, t->width);
  EXPECT_EQ(dup->seatTime->microsSinceEpoch(), t->seatTime->microsSinceEpoch());
  // The sample's order has a null floorTable, so comparing orders by table identity cannot make
  // these lists differ.
  EXPECT_EQ(dup->orderList, std::vector<FloorSectionTableOrder>(t->orderList));
  // The original is untouched.
  EXPECT_EQ(t->name, "T1");
  EXPECT_EQ(t->x, 100.0);
  EXPECT_EQ(t->tableStatus, "seated");
}

TEST(FloorSectionTable, TypeNameNeedsExactlyOneNamedType) {
  EXPECT_EQ(FloorSectionTable::getTypeName(nullptr, "tt-1"), "");
  auto data = fromJson<DataPtr>(Json::parse(R"({"floorSectionTableTypes":[
      {"id":"tt-1","name":"Booth"},{"id":"tt-2","name":"A"},{"id":"tt-2","name":"B"},{"id":"tt-3"}]})"));
  // tt-1 has one entry with a name. The lookup gives an empty text when the id occurs twice
  // (tt-2), when its entry has no name (tt-3) and when there is no entry (tt-9).
  EXPECT_EQ(FloorSectionTable::getTypeName(data.get(), "tt-1"), "Booth");
  EXPECT_EQ(FloorSectionTable::getTypeName(data.get(), "tt-2"), "");
  EXPECT_EQ(FloorSectionTable::getTypeName(data.get(), "tt-3"), "");
  EXPECT_EQ(FloorSectionTable::getTypeName(data.get(), "tt-9"), "");
}

TEST(FloorPlan, PicturesAndPlainDecorations) {
  // The number in a file name counts from the start of its group: doors begin at 10, so 12 gives
  // door3, and bars begin at 13, so 15 gives bar3. Ids between groups, 0 and a missing id give
  // empty.png.
  const std::pair<std::optional<std::int64_t>, const char*> pictures[] = {
      {1, "table1.png"}, {5, "table5.png"}, {6, "empty.png"},  {7, "chair1.png"}, {8, "chair2.png"},
      {9, "empty.png"},  {10, "door1.png"}, {12, "door3.png"}, {13, "bar1.png"},  {15, "bar3.png"},
      {16, "empty.png"}, {17, "decor1.png"}, {18, "decor2.png"}, {19, "empty.png"}, {0, "empty.png"},
      {std::nullopt, "empty.png"}};
  for (const auto& [id, file] : pictures)
    EXPECT_EQ(floorObjectPicture(id), std::string("assets/floorPlan/") + file) << id.value_or(-1);

#ifdef KELTH_SOURCE_DIR
  // This part runs only if the build defines the source directory, and checks that the pictures
  // for ids 0 to 20 exist on disk.
  for (std::int64_t id = 0; id <= 20; ++id) {
    const std::string path = std::string(KELTH_SOURCE_DIR) + "/" + floorObjectPicture(id);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path))) << path;
  }
#endif

  auto decoration = [](std::int64_t id) {
    FloorSectionDecoration d;
    d.sectionObjectId = id;
    return d;
  };
  // Id 12 is a plain rectangle although it also has the picture door3.png, so one answer cannot be
  // derived from the other.
  for (std::int64_t id : {6, 9, 12, 16, 19}) EXPECT_TRUE(decoration(id).isPlainRectangle()) << id;
  for (std::int64_t id : {1, 10, 13, 17, 20}) EXPECT_FALSE(decoration(id).isPlainRectangle()) << id;
  EXPECT_FALSE(FloorSectionDecoration{}.isPlainRectangle());

  // The first character is skipped whatever it is, the next six are read as hexadecimal digits of
  // either case, and FF is put in front as full opacity. The short form #FFF is not expanded but
  // gives no colour.
  EXPECT_EQ(floorColor("#8B5A2B"), 0xFF8B5A2Bu);
  EXPECT_EQ(floorColor("x00ff7f"), 0xFF00FF7Fu);
  EXPECT_EQ(floorColor("#FFF"), std::nullopt);
  EXPECT_EQ(floorColor("#GG0000"), std::nullopt);
  EXPECT_EQ(floorColor(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace kelth
