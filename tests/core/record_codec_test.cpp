/*
 * Checks the record codec: types declared with KELTH_RECORD are read from JSON, written back,
 * printed as text, compared, hashed and copied. The small records each serve certain rules: Sample
 * mixes field kinds and options, Node is shared and mutable, Shaped has optional lists and copies,
 * and Seat prints itself. JSON and the text form are separate outputs, and a field option may
 * affect just one of them.
 */
#include <gtest/gtest.h>

#include "core/record.h"
#include "core/record_define.h"

namespace kelth {
namespace {

struct Inner {
  std::int64_t id = 0;
  double price = 0;
  KELTH_RECORD(Inner, KF("id", id), KF("price", price))
};
KELTH_RECORD_DEFINE(Inner)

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
  // The order of the fields is the order of the keys in both outputs. The secret mark on pin hides
  // its value in the text form only; JSON carries it in full, so a stored record can be read back.
  KELTH_RECORD(Sample, KF("count", count), KF("name", name), KF("active", active),
               KF("amount", amount), KF("pin", pin, kSecret), KF("inners", inners),
               KF("when", when), KF("tags", tags), KF("extra", extra),
               KF("detailsID", detailsId, TextName("detailsID"), AltKey("detailsId")))
};
KELTH_RECORD_DEFINE(Sample)

struct Node {
  std::string name;
  std::vector<std::shared_ptr<Node>> children;
  // Nodes are read as shared pointers and compare by identity, so two reads of one text are not
  // equal.
  KELTH_MUTABLE_RECORD(Node, KF("name", name), KF("children", children))
};
KELTH_RECORD_DEFINE(Node)

struct Required {
  std::string key;
  // A missing key normally leaves the field's default; with kRequired, reading "{}" throws.
  KELTH_RECORD(Required, KF("key", key, kRequired))
};
KELTH_RECORD_DEFINE(Required)

TEST(RecordCodec, EmptyObjectGivesDefaultsAndWritesEveryKeyInOrder) {
  auto s = fromJson<Sample>(Json::object());
  EXPECT_EQ(s, Sample{});
  EXPECT_EQ(toJsonText(s),
            R"({"count":0,"name":"","active":false,"amount":null,"pin":null,"inners":[],)"
            R"("when":null,"tags":[],"extra":null,"detailsID":""})");
}

TEST(RecordCodec, FullObjectRoundTrips) {
  // The texts are compared letter for letter, so 10.0 must keep its decimal and the keys inside
  // extra must stay in the order b, a.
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
  // Cut toward zero and not rounded down, which would give -8.
  EXPECT_EQ(fromJsonText<Inner>(R"({"id":-7.9})").id, -7);
  EXPECT_EQ(fromJsonText<Inner>(R"({"price":3})").price, 3.0);
}

TEST(RecordCodec, WrongKindFailsWithPath) {
  struct Case {
    const char* json;
    const char* path;
  };
  // The path starts at the record type and goes down to the bad value, with list positions counted
  // from zero: the second inner record gives inners[1]. A null fails here because the elements are
  // not optional, while tags accepts one.
  for (auto c : {Case{R"({"count":"3"})", "Sample.count"},
                 Case{R"({"active":1})", "Sample.active"},
                 Case{R"({"inners":[{"id":1},{"price":"x"}]})", "Sample.inners[1].price"},
                 Case{R"({"inners":[null]})", "Sample.inners[0]"},
                 Case{R"({"inners":{}})", "Sample.inners"},
                 Case{R"({"when":"yesterday"})", "Sample.when"}}) {
    try {
      fromJsonText<Sample>(c.json);
      // Does not leave the test as FAIL would, so the remaining cases still run.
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
  // Under plain == a NaN differs from itself, and a record holding one would then never equal its
  // own copy. Equality treats it as equal, so the hash has to agree.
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
  // A time without a fraction still prints three digits; six appear when there are microseconds,
  // as below.
  EXPECT_EQ(utc->toIso(), "2024-01-02T03:04:05.000Z");
  auto local = DateTime::parseIso("2024-01-02T03:04:05");
  ASSERT_TRUE(local);
  EXPECT_FALSE(local->isUtc());
  EXPECT_EQ(local->toIso(), "2024-01-02T03:04:05.000");
  // An offset is turned into UTC: 03:04 at +02:00 is 01:04Z.
  EXPECT_EQ(DateTime::parseIso("2024-01-02T03:04:05.123456+02:00")->toIso(),
            "2024-01-02T01:04:05.123456Z");
  EXPECT_EQ(DateTime::parseIso("20240102T030405Z")->toIso(), "2024-01-02T03:04:05.000Z");
  EXPECT_FALSE(DateTime::parseIso("2024-13-02"));
}

struct Shaped {
  std::optional<std::vector<std::string>> notes;  // none differs from empty
  std::optional<std::string> token;
  Json any;
  std::string label;
  KELTH_RECORD(Shaped, KF("notes", notes), KF("token", token, kOmitIfNone), KF("any", any),
               KF("label", label))

  struct Changes {
    // Two layers: the outer says whether a change was given, the inner may itself be none. One
    // layer could not tell "leave it" from "clear it".
    Change<std::optional<std::vector<std::string>>> notes;
    Change<std::optional<std::string>> token;
    Change<std::string> label;
  };
  // Starts from a full copy, so a field without a change keeps its value, as does `any`, which has
  // no entry in Changes.
  Shaped copyWith(const Changes& c = {}) const {
    Shaped out = *this;
    applyChange(out.notes, c.notes);
    applyChange(out.token, c.token);
    applyChange(out.label, c.label);
    return out;
  }
};
KELTH_RECORD_DEFINE(Shaped)

struct Seat {
  std::int64_t seatNumber = 0;
  KELTH_RECORD(Seat, KF("seatNumber", seatNumber))
  std::string textForm() const { return "Seat " + std::to_string(seatNumber); }
};
KELTH_RECORD_DEFINE(Seat)

TEST(RecordCodec, OptionalListNoneDiffersFromEmptyAndOmitIfNone) {
  auto none = fromJsonText<Shaped>(R"({"notes":null})");
  auto empty = fromJsonText<Shaped>(R"({"notes":[],"token":"t"})");
  EXPECT_FALSE(none.notes);
  ASSERT_TRUE(empty.notes);
  EXPECT_NE(none, empty);
  // token is left out of the JSON because of kOmitIfNone, but the text form below still prints it
  // as null.
  EXPECT_EQ(toJsonText(none), R"({"notes":null,"any":null,"label":""})");
  EXPECT_EQ(toJsonText(empty), R"({"notes":[],"token":"t","any":null,"label":""})");
  EXPECT_EQ(toText(none), "Shaped(notes: null, token: null, any: null, label: )");
  EXPECT_THROW(fromJsonText<Shaped>(R"({"notes":["a",null]})"), RecordReadError);
}

TEST(RecordCodec, CopyWithTellsNotGivenFromGivenNone) {
  Shaped s;
  s.token = "t";
  s.label = "x";
  EXPECT_EQ(s.copyWith(), s);
  Shaped::Changes notGiven;
  notGiven.token = std::nullopt;  // an absent Change, whatever it wraps
  EXPECT_EQ(s.copyWith(notGiven).token, "t");
  Shaped::Changes toNone;
  toNone.token = changeToNone<std::string>();
  EXPECT_FALSE(s.copyWith(toNone).token);
  Shaped::Changes emptyOptional;
  // Given as a value of the inner type, this counts as a change and clears the token, while the
  // bare nullopt above sets the outer layer and changes nothing.
  emptyOptional.token = std::optional<std::string>{};
  EXPECT_FALSE(s.copyWith(emptyOptional).token);
  Shaped::Changes label;
  label.label = "y";
  EXPECT_EQ(s.copyWith(label).label, "y");
  EXPECT_EQ(s.copyWith(label).token, "t");
}

TEST(RecordCodec, AnyJsonKeepsValueAndHashesLikeItCompares) {
  auto a = fromJsonText<Shaped>(R"({"any":{"k":[1,null,"x"]}})");
  EXPECT_EQ(toJsonText(a), R"({"notes":null,"any":{"k":[1,null,"x"]},"label":""})");
  auto one = fromJsonText<Shaped>(R"({"any":1})");
  auto oneDecimal = fromJsonText<Shaped>(R"({"any":1.0})");
  // The JSON library compares 1 and 1.0 as equal, so the hash must not depend on which kind of
  // number was stored.
  EXPECT_EQ(one, oneDecimal);
  EXPECT_EQ(recordHash(one), recordHash(oneDecimal));
}

TEST(RecordCodec, OwnTextFormReplacesTheGenericOne) {
  EXPECT_EQ(toText(Seat{3}), "Seat 3");
  // A record's own text form is also used for elements of a list.
  EXPECT_EQ(toText(std::vector<Seat>{Seat{1}, Seat{2}}), "[Seat 1, Seat 2]");
}

TEST(RecordCodec, IntegerOutOfRangeFailsInsteadOfWrapping) {
  EXPECT_THROW(fromJsonText<Inner>(R"({"id":1e30})"), RecordReadError);
  // This is 2^64 - 1, which would wrap to -1 in a signed 64-bit integer.
  EXPECT_THROW(fromJsonText<Inner>(R"({"id":18446744073709551615})"), RecordReadError);
  // Must not pass through a double, which would round it up to 2^63, one past the range.
  EXPECT_EQ(fromJsonText<Inner>(R"({"id":9223372036854775807})").id, INT64_MAX);
  EXPECT_EQ(fromJsonText<Inner>(R"({"id":-9.2e18})").id, -9200000000000000000LL);
}

TEST(RecordCodec, DecimalsInShortestFormWithAPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Each value prints with the fewest digits that read back to the same double. Whole numbers gain
  // .0, negative zero keeps its sign, and very large or small values use an exponent.
  for (auto c : {Case{10, "10.0"}, Case{0, "0.0"}, Case{-0.0, "-0.0"}, Case{0.1, "0.1"},
                 Case{100000, "100000.0"}, Case{123456789012, "123456789012.0"},
                 Case{0.1 + 0.2, "0.30000000000000004"}, Case{1e21, "1e+21"},
                 Case{1.5e-7, "1.5e-7"}, Case{0.000001, "0.000001"}, Case{-2.5, "-2.5"}}) {
    EXPECT_EQ(formatDouble(c.value), c.text) << c.text;
  }
  Inner i{1, 100000};
  EXPECT_EQ(toJsonText(i), R"({"id":1,"price":100000.0})");
  EXPECT_EQ(toText(i), "Inner(id: 1, price: 100000.0)");
}

}  // namespace
}  // namespace kelth

#include "support/record_contract.h"
namespace kelth {
namespace {
// An unnamed namespace opened again in the same translation unit is the same one, so Inner and
// Node from above are visible here.
KELTH_RECORD_CONTRACT(Inner, R"({"id":1,"price":2.5})")
KELTH_RECORD_CONTRACT(Node, R"({"name":"a","children":[{"name":"b","children":[]}]})")
}  // namespace
}  // namespace kelth
