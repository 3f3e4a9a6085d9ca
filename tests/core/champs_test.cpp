#include "core/champs.h"

#include <gtest/gtest.h>

namespace lirand {
namespace {

struct CasNb {
  std::u16string_view texte;
  int champs;
};

TEST(NbChamps, CountsSeparatorsOutsideQuotedStretches) {
  const CasNb cas[] = {
      {u"", 0},
      {u" ", 1},
      {u"ROSE", 1},
      {u";", 2},
      {u";;", 3},
      {u";ROSE", 2},
      {u"ROSE;", 2},
      {u"a;b;c", 3},
      {u"\"a;b\";c", 2},         // the first semicolon lies inside the stretch
      {u"a;\"b;c", 2},           // unclosed stretch hides the second semicolon
      {u"a;\"b;", 3},            // ...but a separator standing last still counts
      {u"a\"b;c\"d;e", 2},       // a quote in the middle of a field opens a stretch
      {u"a;b\"", 2},             // a quote at the last position opens nothing
      {u"\"\";\"\"", 2},         // doubled quotes: close then reopen
      {u"a\t;b", 2},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(NbChamps(c.texte, u';'), c.champs) << "texte: " << std::string(c.texte.begin(), c.texte.end());
  }
}

struct CasChamp {
  std::u16string_view texte;
  int n;
  std::u16string_view attendu;
};

TEST(ExtraitChamp, TakesTrimsAndUnquotesOneField) {
  const CasChamp cas[] = {
      {u"x;ROSE;12", 2, u"ROSE"},
      {u"x;ROSE;12", 3, u"12"},
      {u"x;ROSE;12", 4, u""},
      {u"x;ROSE;12", 0, u""},
      {u"x;ROSE;12", -1, u""},
      {u"x;;12", 2, u""},
      {u"x;  ROSE ;12", 2, u"ROSE"},
      {u"x;", 2, u""},
      {u";x", 1, u""},
      {u"ROSE", 1, u"ROSE"},
      {u"", 1, u""},
      {u"\"x;y\";z", 1, u"x;y"},
      {u"\"x;y\";z", 2, u"z"},
      {u"  \"x;y\"  ;z", 1, u"x;y"},
      {u"a;\"b;c", 2, u"\"b;c"},     // unclosed: the quote stands at one end only
      {u"a;\"b;c", 3, u""},
      {u"a;\"b\"\"c\"", 2, u"b\"\"c"},  // doubled quotes are not collapsed
      {u"a;\"b;", 3, u""},           // separator last inside an unclosed stretch
      {u"a;\"b;", 2, u"\"b"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(ExtraitChamp(c.texte, u';', c.n), c.attendu)
        << "texte: " << std::string(c.texte.begin(), c.texte.end()) << " n=" << c.n;
  }
}

TEST(ExtraitChamp, TabSeparatorIsComparedExactly) {
  EXPECT_EQ(ExtraitChamp(u"DURAND\tPAUL", u'\t', 2), u"PAUL");
  EXPECT_EQ(ExtraitChamp(u"DURAND;PAUL", u',', 1), u"DURAND;PAUL");
}

TEST(EnleveGuillemets, RemovesOnePairAfterTrimming) {
  const std::pair<std::u16string_view, std::u16string_view> cas[] = {
      {u"\"\"", u""},
      {u"\"", u"\""},
      {u"  \"ROSE\"  ", u"ROSE"},
      {u"\" ROSE \"", u" ROSE "},
      {u"\"ROSE", u"\"ROSE"},
      {u"\"a\"b\"", u"a\"b"},
      {u" \t\r\n", u""},
      {u"\x01ROSE\x1f", u"ROSE"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(EnleveGuillemets(texte), attendu);
}

TEST(PremierMot, StopsAtTheFirstBlankOnly) {
  const std::pair<std::u16string_view, std::u16string_view> cas[] = {
      {u"ROSE MARIE", u"ROSE"}, {u"ROSE  MARIE", u"ROSE"}, {u" ROSE", u""},
      {u"ROSE", u"ROSE"},       {u"ROSE\tMARIE", u"ROSE\tMARIE"}, {u"", u""},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(PremierMot(texte), attendu);
}

}  // namespace
}  // namespace lirand
