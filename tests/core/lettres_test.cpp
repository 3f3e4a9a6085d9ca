/*
 * Checks the letter routines behind name formatting: SansAccents folds a fixed table of accented
 * letters and keeps case, while MajusculeSansAccent and MajusculeAccentuee raise a single letter,
 * dropping or keeping its accent. MiseEnForme lowers a name and raises the first letter and the
 * letters after a hyphen or blank, with Majuscules choosing which kind of capital and SansAccent
 * as the default. Letters outside the table, such as æ, œ, ý, Ÿ and ß, come out unchanged from
 * every routine.
 */
#include "core/lettres.h"

#include <gtest/gtest.h>

namespace lirand {
namespace {

// A text and what a routine makes of it.
struct CasTexte {
  const char* nom;
  std::u16string_view texte;
  std::u16string_view attendu;
};

// A letter and the capital a routine makes of it.
struct CasLettre {
  const char* nom;
  char16_t lettre;
  char16_t attendu;
};

// Only precomposed letters of the table are folded, so a combining accent after 'e' stays. ø and ÿ
// are in the table and fold to o and y, while Ý, ý, Ÿ, Æ, æ and ß are not.
TEST(SansAccents, FoldsTheTableOnlyAndKeepsCase) {
  const CasTexte cas[] = {
      {"small letters", u"Hélène", u"Helene"},
      {"capitals", u"FRANÇOIS", u"FRANCOIS"},
      {"diaeresis", u"Noël", u"Noel"},
      {"last letter", u"Zoé", u"Zoe"},
      {"ligature kept", u"cœur", u"cœur"},
      {"empty text", u"", u""},
      {"letters outside the table", u"ÝýŸÆæß", u"ÝýŸÆæß"},
      {"combining accents stay", u"e\u0301", u"e\u0301"},
      {"the whole table",
       u"ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç",
       u"AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc"},
  };
  for (const CasTexte& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(SansAccents(c.texte), c.attendu);
  }
}

// A letter outside the table is not even raised: æ, Ÿ and ý come back unchanged, while ø becomes a
// plain O.
TEST(MajusculeSansAccent, RaisesAndFolds) {
  const CasLettre cas[] = {
      {"e acute", u'é', u'E'},
      {"E acute", u'É', u'E'},
      {"c cedilla", u'ç', u'C'},
      {"y diaeresis", u'ÿ', u'Y'},
      {"n tilde", u'ñ', u'N'},
      {"plain small letter", u'a', u'A'},
      {"plain capital", u'A', u'A'},
      {"ligature outside the table", u'æ', u'æ'},
      {"Y diaeresis outside the table", u'Ÿ', u'Ÿ'},
      {"hyphen", u'-', u'-'},
      {"blank", u' ', u' '},
      {"digit", u'1', u'1'},
      {"y acute outside the table", u'ý', u'ý'},
      {"o stroke", u'ø', u'O'},
  };
  for (const CasLettre& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(MajusculeSansAccent(c.lettre), c.attendu);
  }
}

// ÿ is raised to Ÿ (U+0178), which lies outside Latin-1. Ligatures, ý and ß have no capital here
// and stay as they are.
TEST(MajusculeAccentuee, RaisesAndKeepsTheAccent) {
  const CasLettre cas[] = {
      {"e acute", u'é', u'É'},
      {"E acute", u'É', u'É'},
      {"e grave", u'è', u'È'},
      {"c cedilla", u'ç', u'Ç'},
      {"i diaeresis", u'ï', u'Ï'},
      {"o circumflex", u'ô', u'Ô'},
      {"n tilde", u'ñ', u'Ñ'},
      {"o stroke", u'ø', u'Ø'},
      {"a grave", u'à', u'À'},
      {"u grave", u'ù', u'Ù'},
      {"y diaeresis leaves Latin-1", u'ÿ', u'Ÿ'},
      {"plain small letter", u'a', u'A'},
      {"plain capital", u'A', u'A'},
      {"ligature ae outside the table", u'æ', u'æ'},
      {"ligature oe outside the table", u'œ', u'œ'},
      {"y acute outside the table", u'ý', u'ý'},
      {"hyphen", u'-', u'-'},
      {"blank", u' ', u' '},
      {"digit", u'1', u'1'},
      {"sharp s", u'ß', u'ß'},
  };
  for (const CasLettre& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(MajusculeAccentuee(c.lettre), c.attendu);
  }
}

// A leading hyphen or blank leaves the next letter small ("-rose"), yet inside a name each hyphen
// or blank raises the letter after it ("Pierre--Rose"). An apostrophe raises nothing. By default
// an accented capital loses its accent: "a-é" gives "A-E", while inner accents stay ("Eloïse").
TEST(MiseEnForme, CapitalAtStartAndAfterHyphenOrBlank) {
  const CasTexte cas[] = {
      {"capitals", u"HELENE", u"Helene"},
      {"small letters", u"hélène", u"Hélène"},
      {"accented initial", u"éloïse", u"Eloïse"},
      // Accented capitals of the table are lowered too (not "EloÏse").
      {"accented capitals lowered", u"ÉLOÏSE", u"Eloïse"},
      {"capital with diaeresis", u"NOËL", u"Noël"},
      {"capitals with accents", u"HÉLÈNE", u"Hélène"},
      {"compound with cedilla", u"JEAN-FRANÇOIS", u"Jean-François"},
      {"compound", u"JEAN-FRANCOIS", u"Jean-Francois"},
      {"after a blank", u"PIERRE ROSE", u"Pierre Rose"},
      {"after two hyphens", u"pierre--rose", u"Pierre--Rose"},
      {"leading hyphen", u"-rose", u"-rose"},
      {"leading blank", u" rose", u" rose"},
      {"trailing hyphen", u"rose-", u"Rose-"},
      {"after an apostrophe no capital", u"l'ange", u"L'ange"},
      {"empty text", u"", u""},
      {"letters outside the table untouched", u"ÆLIS-ŒDIPE", u"Ælis-Œdipe"},
      {"accented part after a hyphen", u"a-é", u"A-E"},
  };
  for (const CasTexte& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(MiseEnForme(c.texte), c.attendu);
  }
}

// The same re-casing with either kind of capital: only the capitals it makes
// differ, and only where the letter carries an accent.
TEST(MiseEnForme, AccentedCapitalsAsAChoice) {
  struct Cas {
    const char* nom;
    std::u16string_view texte;
    std::u16string_view sansAccent;
    std::u16string_view accentuees;
  };
  // œ is outside the table, so "œdipe" keeps a small initial under both choices, and "-ève" stays
  // as it is because of its leading hyphen.
  const Cas cas[] = {
      {"initial small accent", u"élodie", u"Elodie", u"Élodie"},
      {"initial capital accent", u"ÉLODIE", u"Elodie", u"Élodie"},
      {"plain initial stays plain", u"ELODIE", u"Elodie", u"Elodie"},
      {"inner accents kept lowered", u"ÉLOÏSE", u"Eloïse", u"Éloïse"},
      {"after hyphen", u"jean-éric", u"Jean-Eric", u"Jean-Éric"},
      {"after blank", u"marie ève", u"Marie Eve", u"Marie Ève"},
      {"cedilla", u"çeline", u"Celine", u"Çeline"},
      {"y diaeresis leaves Latin-1", u"ÿvon", u"Yvon", u"Ÿvon"},
      {"ligature untouched", u"œdipe", u"œdipe", u"œdipe"},
      {"after apostrophe no capital", u"l'élan", u"L'élan", u"L'élan"},
      {"hyphen at the end", u"ève-", u"Eve-", u"Ève-"},
      {"leading hyphen", u"-ève", u"-ève", u"-ève"},
      {"empty", u"", u"", u""},
  };
  // Calling without a choice must give the same result as Majuscules::SansAccent.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(MiseEnForme(c.texte), c.sansAccent);
    EXPECT_EQ(MiseEnForme(c.texte, Majuscules::SansAccent), c.sansAccent);
    EXPECT_EQ(MiseEnForme(c.texte, Majuscules::Accentuees), c.accentuees);
  }
}

}  // namespace
}  // namespace lirand
