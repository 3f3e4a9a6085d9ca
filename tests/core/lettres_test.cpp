#include "core/lettres.h"

#include <gtest/gtest.h>

namespace lirand {
namespace {

TEST(SansAccents, FoldsTheTableOnlyAndKeepsCase) {
  const std::pair<std::u16string_view, std::u16string_view> cas[] = {
      {u"Hélène", u"Helene"},     {u"FRANÇOIS", u"FRANCOIS"}, {u"Noël", u"Noel"},
      {u"Zoé", u"Zoe"},           {u"cœur", u"cœur"},         {u"", u""},
      {u"ÝýŸÆæß", u"ÝýŸÆæß"},    // outside the table
      {u"e\u0301", u"e\u0301"},   // combining accents stay
      {u"ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç",
       u"AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(SansAccents(texte), attendu);
}

TEST(MajusculeSansAccent, RaisesAndFolds) {
  const std::pair<char16_t, char16_t> cas[] = {
      {u'é', u'E'}, {u'É', u'E'}, {u'ç', u'C'}, {u'ÿ', u'Y'}, {u'ñ', u'N'}, {u'a', u'A'},
      {u'A', u'A'}, {u'æ', u'æ'}, {u'Ÿ', u'Ÿ'}, {u'-', u'-'}, {u' ', u' '}, {u'1', u'1'},
      {u'ý', u'ý'}, {u'ø', u'O'},
  };
  for (const auto& [c, attendu] : cas) EXPECT_EQ(MajusculeSansAccent(c), attendu) << int(c);
}

TEST(MajusculeAccentuee, RaisesAndKeepsTheAccent) {
  const std::pair<char16_t, char16_t> cas[] = {
      {u'é', u'É'}, {u'É', u'É'}, {u'è', u'È'}, {u'ç', u'Ç'}, {u'ï', u'Ï'}, {u'ô', u'Ô'},
      {u'ñ', u'Ñ'}, {u'ø', u'Ø'}, {u'à', u'À'}, {u'ù', u'Ù'}, {u'ÿ', u'Ÿ'}, {u'a', u'A'},
      {u'A', u'A'}, {u'æ', u'æ'}, {u'œ', u'œ'}, {u'ý', u'ý'}, {u'-', u'-'}, {u' ', u' '},
      {u'1', u'1'}, {u'ß', u'ß'},
  };
  for (const auto& [c, attendu] : cas) EXPECT_EQ(MajusculeAccentuee(c), attendu) << int(c);
}

TEST(MiseEnForme, CapitalAtStartAndAfterHyphenOrBlank) {
  const std::pair<std::u16string_view, std::u16string_view> cas[] = {
      {u"HELENE", u"Helene"},
      {u"hélène", u"Hélène"},
      {u"éloïse", u"Eloïse"},
      // Accented capitals of the table are lowered too (not "EloÏse").
      {u"ÉLOÏSE", u"Eloïse"},
      {u"NOËL", u"Noël"},
      {u"HÉLÈNE", u"Hélène"},
      {u"JEAN-FRANÇOIS", u"Jean-François"},
      {u"JEAN-FRANCOIS", u"Jean-Francois"},
      {u"PIERRE ROSE", u"Pierre Rose"},
      {u"pierre--rose", u"Pierre--Rose"},
      {u"-rose", u"-rose"},
      {u" rose", u" rose"},
      {u"rose-", u"Rose-"},
      {u"l'ange", u"L'ange"},
      {u"", u""},
      {u"ÆLIS-ŒDIPE", u"Ælis-Œdipe"},  // letters outside the table are untouched
      {u"a-é", u"A-E"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(MiseEnForme(texte), attendu);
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
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(MiseEnForme(c.texte), c.sansAccent);
    EXPECT_EQ(MiseEnForme(c.texte, Majuscules::SansAccent), c.sansAccent);
    EXPECT_EQ(MiseEnForme(c.texte, Majuscules::Accentuees), c.accentuees);
  }
}

}  // namespace
}  // namespace lirand
