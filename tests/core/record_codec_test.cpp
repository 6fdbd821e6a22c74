#include <gtest/gtest.h>

#include "core/record.h"

namespace kelth {
namespace {

struct Inner {
  std::int64_t id = 0;
  double price = 0;
  KELTH_RECORD(Inner, KF("id", id), KF("price", price))
};

struct Sample {
  std::int64_t count = 0;
  std::string name;
  bool active = false;
  std::optional<double> amount;
  std::optional<std::string> pin;
  std::vector<Inner> inners;
  std::optional<DateTime> when;
  std::vector<std::optional<std::string>> tags;
  Json extra;
  std::string detailsId;
  KELTH_RECORD(Sample, KF("count", count), KF("name", name), KF("active", active),
               KF("amount", amount), KF("pin", pin, kSecret), KF("inners", inners),
               KF("when", when), KF("tags", tags), KF("extra", extra),
               KF("detailsID", detailsId, TextName("detailsID"), AltKey("detailsId")))
};

struct Node {
  std::string name;
  std::vector<std::shared_ptr<Node>> children;
  KELTH_MUTABLE_RECORD(Node, KF("name", name), KF("children", children))
};

struct Required {
  std::string key;
  KELTH_RECORD(Required, KF("key", key, kRequired))
};

TEST(RecordCodec, EmptyObjectGivesDefaultsAndWritesEveryKeyInOrder) {
  auto s = fromJson<Sample>(Json::object());
  EXPECT_EQ(s, Sample{});
  EXPECT_EQ(toJsonText(s),
            R"({"count":0,"name":"","active":false,"amount":null,"pin":null,"inners":[],)"
            R"("when":null,"tags":[],"extra":null,"detailsID":""})");
}

TEST(RecordCodec, FullObjectRoundTrips) {
  auto text =
      R"({"count":3,"name":"A","active":true,"amount":10.0,"pin":"1234","inners":[{"id":1,"price":2.5}],)"
      R"("when":"2024-01-02T03:04:05.000Z","tags":["x",null],"extra":{"b":1,"a":[2]},"detailsID":"d"})";
  auto s = fromJsonText<Sample>(text);
  EXPECT_EQ(toJsonText(s), text);
  EXPECT_EQ(fromJson<Sample>(toJson(s)), s);
  EXPECT_EQ(recordHash(fromJson<Sample>(toJson(s))), recordHash(s));
}

TEST(RecordCodec, IntegersTakeAnyNumberCutTowardZero) {
  EXPECT_EQ(fromJsonText<Inner>(R"({"id":7.9})").id, 7);
  EXPECT_EQ(fromJsonText<Inner>(R"({"id":-7.9})").id, -7);
  EXPECT_EQ(fromJsonText<Inner>(R"({"price":3})").price, 3.0);
}

TEST(RecordCodec, WrongKindFailsWithPath) {
  struct Case {
    const char* json;
    const char* path;
  };
  for (auto c : {Case{R"({"count":"3"})", "Sample.count"},
                 Case{R"({"active":1})", "Sample.active"},
                 Case{R"({"inners":[{"id":1},{"price":"x"}]})", "Sample.inners[1].price"},
                 Case{R"({"inners":[null]})", "Sample.inners[0]"},
                 Case{R"({"inners":{}})", "Sample.inners"},
                 Case{R"({"when":"yesterday"})", "Sample.when"}}) {
    try {
      fromJsonText<Sample>(c.json);
      ADD_FAILURE() << c.json << " read";
    } catch (const RecordReadError& e) {
      EXPECT_EQ(e.path(), c.path) << c.json;
    }
  }
  EXPECT_THROW(fromJsonText<Required>("{}"), RecordReadError);
  EXPECT_THROW(fromJsonText<Sample>("{nope"), RecordReadError);
}

TEST(RecordCodec, AltKeyIsReadNeverWritten) {
  auto s = fromJsonText<Sample>(R"({"detailsId":"q"})");
  EXPECT_EQ(s.detailsId, "q");
  EXPECT_EQ(toJson(s)["detailsID"], "q");
  EXPECT_FALSE(toJson(s).contains("detailsId"));
}

TEST(RecordCodec, TextFormMasksSecretsAndPrintsDecimals) {
  Sample s;
  s.count = 2;
  s.amount = 10;
  s.pin = "1234";
  s.inners = {Inner{1, 0.1}};
  EXPECT_EQ(toText(s),
            "Sample(count: 2, name: , active: false, amount: 10.0, pin: ***, "
            "inners: [Inner(id: 1, price: 0.1)], when: null, tags: [], extra: null, detailsID: )");
}

TEST(RecordCodec, NanEqualsItself) {
  Inner a{1, std::nan("")};
  EXPECT_EQ(a, a);
  EXPECT_EQ(recordHash(a), recordHash(Inner{1, std::nan("")}));
}

TEST(RecordCodec, MutableRecordsCompareByIdentity) {
  auto j = Json::parse(R"({"name":"a","children":[{"name":"b"}]})");
  auto a = fromJson<std::shared_ptr<Node>>(j);
  auto b = fromJson<std::shared_ptr<Node>>(j);
  EXPECT_NE(a, b);
  EXPECT_EQ(toJson(a), toJson(b));
  a->children.push_back(std::make_shared<Node>());
  EXPECT_EQ(a->children.size(), 2u);
}

TEST(RecordCodec, DateTimesKeepKindAndMicros) {
  auto utc = DateTime::parseIso("2024-01-02T03:04:05Z");
  ASSERT_TRUE(utc);
  EXPECT_TRUE(utc->isUtc());
  EXPECT_EQ(utc->toIso(), "2024-01-02T03:04:05.000Z");
  auto local = DateTime::parseIso("2024-01-02T03:04:05");
  ASSERT_TRUE(local);
  EXPECT_FALSE(local->isUtc());
  EXPECT_EQ(local->toIso(), "2024-01-02T03:04:05.000");
  EXPECT_EQ(DateTime::parseIso("2024-01-02T03:04:05.123456+02:00")->toIso(),
            "2024-01-02T01:04:05.123456Z");
  EXPECT_EQ(DateTime::parseIso("20240102T030405Z")->toIso(), "2024-01-02T03:04:05.000Z");
  EXPECT_FALSE(DateTime::parseIso("2024-13-02"));
}

}  // namespace
}  // namespace kelth

#include "support/record_contract.h"
namespace kelth {
namespace {
KELTH_RECORD_CONTRACT(Inner, R"({"id":1,"price":2.5})")
KELTH_RECORD_CONTRACT(Node, R"({"name":"a","children":[{"name":"b","children":[]}]})")
}  // namespace
}  // namespace kelth
