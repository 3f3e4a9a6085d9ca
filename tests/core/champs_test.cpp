/*
 * Checks the field helpers on records: NbChamps counts the fields split by a separator outside
 * double-quoted stretches, ExtraitChamp takes field n (counted from 1), trims it and removes one
 * pair of quotes, EnleveGuillemets trims then unquotes, and PremierMot cuts at the first space.
 * Each test loops over a table of named cases, so a failure reports the case's name.
 */
#include "core/champs.h"

#include <gtest/gtest.h>

namespace lirand {
namespace {

struct CasNb {
  const char* nom;
  std::u16string_view texte;
  int champs;
};

// Worked cases: in "a;\"b;c" the quote opens a stretch that never closes, so the second ';' is not
// counted and there are 2 fields. In "a;\"b;" a separator in the last position still counts,
// giving 3. A quote in the last position opens nothing. Empty text has 0 fields, while a single
// blank has 1.
TEST(NbChamps, CountsSeparatorsOutsideQuotedStretches) {
  const CasNb cas[] = {
      {"empty text", u"", 0},
      {"one blank", u" ", 1},
      {"one word", u"ROSE", 1},
      {"separator alone", u";", 2},
      {"two separators", u";;", 3},
      {"separator first", u";ROSE", 2},
      {"separator last", u"ROSE;", 2},
      {"three fields", u"a;b;c", 3},
      {"separator inside a quoted stretch", u"\"a;b\";c", 2},
      {"unclosed stretch hides the next separator", u"a;\"b;c", 2},
      {"separator last counts inside an unclosed stretch", u"a;\"b;", 3},
      {"quote in the middle of a field opens a stretch", u"a\"b;c\"d;e", 2},
      {"quote at the last position opens nothing", u"a;b\"", 2},
      {"doubled quotes close then reopen", u"\"\";\"\"", 2},
      {"tab beside the separator", u"a\t;b", 2},
  };
  for (const CasNb& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(NbChamps(c.texte, u';'), c.champs);
  }
}

struct CasChamp {
  const char* nom;
  std::u16string_view texte;
  int n;
  std::u16string_view attendu;
};

// Field 0, negative fields and fields past the last one all give an empty view. An unclosed
// stretch makes field 2 of "a;\"b;c" the whole rest, "\"b;c", with its quote kept because it
// stands at only one end, and leaves field 3 empty. Doubled quotes inside a field stay doubled.
TEST(ExtraitChamp, TakesTrimsAndUnquotesOneField) {
  const CasChamp cas[] = {
      {"middle field", u"x;ROSE;12", 2, u"ROSE"},
      {"last field", u"x;ROSE;12", 3, u"12"},
      {"past the last field", u"x;ROSE;12", 4, u""},
      {"field 0", u"x;ROSE;12", 0, u""},
      {"negative field", u"x;ROSE;12", -1, u""},
      {"empty field between separators", u"x;;12", 2, u""},
      {"blanks trimmed", u"x;  ROSE ;12", 2, u"ROSE"},
      {"empty last field", u"x;", 2, u""},
      {"empty first field", u";x", 1, u""},
      {"text without separator", u"ROSE", 1, u"ROSE"},
      {"empty text", u"", 1, u""},
      {"quoted field with a separator", u"\"x;y\";z", 1, u"x;y"},
      {"field after a quoted one", u"\"x;y\";z", 2, u"z"},
      {"quoted field with blanks around", u"  \"x;y\"  ;z", 1, u"x;y"},
      {"unclosed: the quote stands at one end only", u"a;\"b;c", 2, u"\"b;c"},
      {"unclosed stretch holds the rest", u"a;\"b;c", 3, u""},
      {"doubled quotes are not collapsed", u"a;\"b\"\"c\"", 2, u"b\"\"c"},
      {"separator last inside an unclosed stretch", u"a;\"b;", 3, u""},
      {"field holding the unclosed quote", u"a;\"b;", 2, u"\"b"},
  };
  for (const CasChamp& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(ExtraitChamp(c.texte, u';', c.n), c.attendu);
  }
}

// The tab splits only when it is the separator itself; with ',' a record without commas is all
// field 1.
TEST(ExtraitChamp, TabSeparatorIsComparedExactly) {
  EXPECT_EQ(ExtraitChamp(u"DURAND\tPAUL", u'\t', 2), u"PAUL");
  EXPECT_EQ(ExtraitChamp(u"DURAND;PAUL", u',', 1), u"DURAND;PAUL");
}

// A text and what a routine makes of it.
struct CasTexte {
  const char* nom;
  std::u16string_view texte;
  std::u16string_view attendu;
};

// Only one outer pair is removed, and only once both ends hold a quote after trimming. A lone
// quote stays, and control characters such as \x01 and \x1f are trimmed like blanks.
TEST(EnleveGuillemets, RemovesOnePairAfterTrimming) {
  const CasTexte cas[] = {
      {"empty pair", u"\"\"", u""},
      {"one quote", u"\"", u"\""},
      {"trimmed then unquoted", u"  \"ROSE\"  ", u"ROSE"},
      {"blanks inside the quotes kept", u"\" ROSE \"", u" ROSE "},
      {"opening quote only", u"\"ROSE", u"\"ROSE"},
      {"inner quote kept", u"\"a\"b\"", u"a\"b"},
      {"white space only", u" \t\r\n", u""},
      {"control characters trimmed", u"\x01ROSE\x1f", u"ROSE"},
  };
  for (const CasTexte& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(EnleveGuillemets(c.texte), c.attendu);
  }
}

// Only the space ends the word, so a tab stays inside it, and a leading space gives an empty word.
TEST(PremierMot, StopsAtTheFirstBlankOnly) {
  const CasTexte cas[] = {
      {"two words", u"ROSE MARIE", u"ROSE"},
      {"two blanks", u"ROSE  MARIE", u"ROSE"},
      {"leading blank", u" ROSE", u""},
      {"one word", u"ROSE", u"ROSE"},
      {"tab is no blank", u"ROSE\tMARIE", u"ROSE\tMARIE"},
      {"empty text", u"", u""},
  };
  for (const CasTexte& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(PremierMot(c.texte), c.attendu);
  }
}

}  // namespace
}  // namespace lirand
