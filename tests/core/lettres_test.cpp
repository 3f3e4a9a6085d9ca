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

}  // namespace
}  // namespace lirand
