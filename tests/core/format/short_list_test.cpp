// The short text form of a list of labels: enclosed, and past its length the
// first three and the last two labels around "...".

#include <gtest/gtest.h>

#include "core/format/short_list.h"

namespace kelth {
namespace {

TEST(ShortList, EnclosesAndShortensOnlyPastItsLength) {
  const std::string twenty(20, 'a');
  const std::vector<std::string> six = {twenty, "b", "c", "d", "e", "f"};
  struct Case {
    const char* name;
    std::vector<std::string> labels;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"none", {}, "()"},
      {"one", {"Rice"}, "(Rice)"},
      {"short", {"a", "b", "c", "d", "e", "f", "g"}, "(a, b, c, d, e, f, g)"},
      {"exactly the length", {std::string(78, 'x')}, "(" + std::string(78, 'x') + ")"},
      {"five long ones stay whole", {twenty, twenty, twenty, twenty, twenty},
       "(" + twenty + ", " + twenty + ", " + twenty + ", " + twenty + ", " + twenty + ")"},
      {"six long ones lose the middle", {twenty, twenty, twenty, "middle", twenty, twenty},
       "(" + twenty + ", " + twenty + ", " + twenty + ", ..., " + twenty + ", " + twenty + ")"},
      {"short enough with six", six, "(" + twenty + ", b, c, d, e, f)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shortListText(c.labels), c.text);
  }
  // Counted in characters, not bytes: 68 characters of three bytes each fit.
  std::string wide;
  for (int i = 0; i < 26; ++i) wide += "\xE9\xA5\xAD";
  const std::vector<std::string> wideLabels = {wide, wide, "a", "b", "c", "d"};
  EXPECT_EQ(shortListText(wideLabels), "(" + wide + ", " + wide + ", a, b, c, d)");
}

}  // namespace
}  // namespace kelth
