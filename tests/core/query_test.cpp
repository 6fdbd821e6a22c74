/*
 * Checks how query text and path segments are escaped, both by exact text and by reading the
 * result back. A small form decoder plays the receiving server, and QUrl shows that the escapes
 * survive inside a full address. The plus sign needs the most care: a form decoder reads a bare +
 * as a space, so it has to travel as %2B.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <map>

#include "core/query.h"

namespace kelth {
namespace {

// What a server does with application/x-www-form-urlencoded query text.
std::vector<std::pair<std::string, std::string>> decodeAsForm(const std::string& query) {
  auto decode = [](std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        out += ' ';
      } else if (s[i] == '%' && i + 2 < s.size()) {
        // Two hex digits give one byte: %2B gives 43, the plus sign. A UTF-8 letter is rebuilt
        // from several such escapes.
        out += char(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string_view rest = query;
  while (!rest.empty()) {
    auto amp = rest.find('&');
    auto part = rest.substr(0, amp);
    auto eq = part.find('=');
    // Splits at the first = only. A key without one gets an empty value.
    pairs.emplace_back(decode(part.substr(0, eq)),
                       eq == std::string_view::npos ? "" : decode(part.substr(eq + 1)));
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
  }
  return pairs;
}

TEST(Query, ValuesTakeTheServerTextForms) {
  Query q;
  q.add("staff", "Ann").add("id", std::int64_t(42)).add("count", 3).add("amount", 10.0)
      .add("tip", 2.5).add("print", true).add("void", false)
      .add("absent", std::optional<std::string>{}).add("empty", "")
      .add("when", DateTime::fromFields(2024, 1, 2, 3, 4, 5, 6))
      .add("maybe", std::optional<double>(1.0));
  // An absent optional writes the bare key and an empty text writes the key with =, so the two
  // stay apart.
  EXPECT_EQ(q.toString(),
            "staff=Ann&id=42&count=3&amount=10.0&tip=2.5&print=true&void=false&absent&empty="
            "&when=2024-01-02%2003%3A04%3A05.006&maybe=1.0");
}

TEST(Query, TextsComeBackLetterForLetterFromAFormDecoder) {
  // "a%2Bb" already looks escaped, so its percent sign must be escaped too or it would come back
  // as "a+b".
  for (std::string note : {"1+1 & x=y #5", "a%2Bb", "50% off; ok?", "Crème brûlée 辣", "/path?x=1"}) {
    Query q;
    q.add("note", note).add("n+k", "v");
    auto pairs = decodeAsForm(q.toString());
    ASSERT_EQ(pairs.size(), 2u) << q.toString();
    EXPECT_EQ(pairs[0].first, "note");
    EXPECT_EQ(pairs[0].second, note);
    EXPECT_EQ(pairs[1].first, "n+k");
  }
  Query plus;
  plus.add("note", "1+1");
  EXPECT_EQ(plus.toString(), "note=1%2B1");
}

TEST(Query, KeepsItsEncodingInsideAQUrl) {
  Query q;
  q.add("note", "1+1 & x=y #5");
  QUrl url("http://127.0.0.1:5000/api/order");
  // StrictMode takes the text as already encoded instead of trying to correct it.
  url.setQuery(QString::fromStdString(q.toString()), QUrl::StrictMode);
  EXPECT_EQ(url.toEncoded().toStdString(),
            "http://127.0.0.1:5000/api/order?note=1%2B1%20%26%20x%3Dy%20%235");
}

TEST(Query, PathSegmentStaysOneSegment) {
  EXPECT_EQ(encodePathSegment("Patio 1/A"), "Patio%201%2FA");
  EXPECT_EQ(encodePathSegment("T-12_b.~"), "T-12_b.~");
  // A bare .. would be resolved as a step up the path, so its dots are escaped, while a dot inside
  // a name stays.
  EXPECT_EQ(encodePathSegment(".."), "%2E%2E");
  EXPECT_EQ(encodePathSegment("a?b#c"), "a%3Fb%23c");
  QUrl url("http://127.0.0.1:5000/v2/floor/" + QString::fromStdString(encodePathSegment("Patio 1/A")));
  // The slashes before v2, floor and the segment make three; an unescaped one in the name would
  // make four.
  EXPECT_EQ(url.path(QUrl::FullyEncoded).count('/'), 3);
}

}  // namespace
}  // namespace kelth
