/*
 * Checks the built-in name list exactly as stored. It checks the size, a few entries at fixed
 * places, and that every entry has 3 to 11 code units. Each entry must start with a capital A to Z
 * and go on with small letters a to z or non-ASCII code units. The non-ASCII code units must add
 * up to exactly the expected table of counts.
 */
#include "namelist/listeintegree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lirand {
namespace {

TEST(ListeIntegree, ContentAsStored) {
  const auto l = ListeIntegree();
  ASSERT_EQ(l.size(), 251u);
  EXPECT_EQ(l[0], u"Abélard");
  EXPECT_EQ(l[1], u"Abélia");
  EXPECT_EQ(l[2], u"Abélia");
  // The stored order puts Téo after Térésa rather than before Téofil, and the sort tests in
  // ordreliste_test rely on those three places.
  EXPECT_EQ(l[229], u"Téofil");
  EXPECT_EQ(l[230], u"Térésa");
  EXPECT_EQ(l[231], u"Téo");
  EXPECT_EQ(l[250], u"Zoé");
  // Accented letters, one precomposed code unit each, with their counts.
  std::map<char16_t, int> accents;
  for (std::size_t n = 0; n < l.size(); ++n) {
    SCOPED_TRACE("entry " + std::to_string(n));
    const auto e = l[n];
    EXPECT_GE(e.size(), 3u);
    EXPECT_LE(e.size(), 11u);
    // An empty entry has already failed the size check above, and skipping it keeps e[0] from
    // being read past the end.
    if (e.empty()) continue;
    EXPECT_TRUE(e[0] >= u'A' && e[0] <= u'Z');
    for (std::size_t i = 1; i < e.size(); ++i) {
      // Every code unit above 0x7F is tallied, so an unexpected letter, or a count off by one,
      // fails the map comparison at the end.
      if (e[i] > 0x7F) {
        ++accents[e[i]];
      } else {
        EXPECT_TRUE(e[i] >= u'a' && e[i] <= u'z');
      }
    }
  }
  const std::map<char16_t, int> attendu = {{u'é', 193}, {u'è', 38}, {u'ë', 28}, {u'ï', 16},
                                           {u'î', 2},   {u'ô', 3},  {u'ç', 2},  {u'â', 2}};
  EXPECT_EQ(accents, attendu);
}

}  // namespace
}  // namespace lirand
