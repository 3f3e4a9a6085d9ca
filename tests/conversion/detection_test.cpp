/*
 * Checks the guesses made from a list's first records: which separator cuts them into a steady
 * number of fields, with the separator in use kept when it fits, and which header field holds the
 * first name, found by its usual titles or by a title given.
 */
#include "conversion/detection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lirand {
namespace {

// One guess: `actuel` is the separator chosen before it, and an empty `attendu` means the lines
// give no clear answer, so the choice in use is left alone.
struct CasSeparateur {
  const char* nom;
  std::vector<Texte> lignes;
  char16_t actuel;
  std::optional<char16_t> attendu;
};

TEST(Detection, SeparateurDesPremiersEnregistrements) {
  const std::vector<CasSeparateur> cas = {
      {"virgules", {u"Code,Nom,Prenom", u"1,DURAND,HELENE", u"2,MARTIN,JEAN"}, u';', u','},
      {"tabulations", {u"1\tDURAND\tHELENE", u"2\tMARTIN\tJEAN"}, u';', u'\t'},
      {"le choix en place reste quand il convient", {u"1;DURAND, Paul;HELENE", u"2;MARTIN, Luc;JEAN"}, u';', u';'},
      {"le plus de champs l'emporte", {u"1;a,b,c", u"2;d,e,f"}, u'\t', u','},
      {"à égalité, rien", {u"1;a,b", u"2;c,d"}, u'\t', std::nullopt},
      {"un seul champ", {u"HELENE", u"JEAN"}, u';', std::nullopt},
      {"des nombres de champs qui varient", {u"a,b", u"a,b,c", u"a", u"a,b,c,d"}, u';', std::nullopt},
      {"une virgule entre guillemets ne compte pas", {u"\"DURAND, Paul\";HELENE", u"\"MARTIN, Luc\";JEAN"}, u',', u';'},
      {"lignes blanches ignorées", {u"", u"a,b", u"  ", u"c,d"}, u';', u','},
      {"base vide", {}, u';', std::nullopt},
  };
  for (const CasSeparateur& c : cas) {
    EXPECT_EQ(DetecteSeparateur(c.lignes, c.actuel), c.attendu) << c.nom;
  }
}

// The shares used here show the tolerance to stray lines: nine agreeing lines out of ten still
// give the comma, but nine out of eleven give no answer.
TEST(Detection, UneLigneIsoleeNeChangePasLeChoix) {
  // Nine records in ten use the commas; the tenth is a stray line.
  std::vector<Texte> lignes(9, u"a,b,c");
  lignes.push_back(u"commentaire");
  EXPECT_EQ(DetecteSeparateur(lignes, u';'), std::optional<char16_t>(u','));
  lignes.push_back(u"autre");
  EXPECT_EQ(DetecteSeparateur(lignes, u';'), std::nullopt);
}

// Case, accents, surrounding blanks and quotes, a plural, and the English forms joined by a space,
// underscore, dash or nothing are accepted; added words, digits, a cut word or an empty title are
// refused.
TEST(Detection, TitresDePrenom) {
  for (const VueTexte t : {u"Prénom", u"PRENOM", u"prenom", u"prénom", u" \"Prénoms\" ", u"First name", u"firstname",
                          u"FIRST_NAME", u"first-name", u"Given name", u"Forename"}) {
    EXPECT_TRUE(NommePrenom(t)) << std::string(t.begin(), t.end());
  }
  for (const VueTexte t : {u"Nom", u"Prénom accentué", u"Prénom2", u"", u"name", u"PRENO"}) {
    EXPECT_FALSE(NommePrenom(t)) << std::string(t.begin(), t.end());
  }
}

TEST(Detection, ChampDuPrenomDansLEnTete) {
  const std::optional<ChampTrouve> trouve = ChampPrenom(u"Code,Nom,\"Prénom\",Ville", u',');
  ASSERT_TRUE(trouve);
  // Positions count from 1, so the third field is 3, and the title comes back without its quotes.
  EXPECT_EQ(trouve->position, 3);
  EXPECT_EQ(trouve->titre, u"Prénom");
  EXPECT_FALSE(ChampPrenom(u"Code;Nom;Ville", u';'));
  // Cut with another separator, the header is one field that names nothing.
  EXPECT_FALSE(ChampPrenom(u"Code,Nom,Prénom", u';'));
}

TEST(Detection, ChampNommeParSonTitre) {
  // The title given is matched without regard to case or accents, so "prenom" finds "Prénom"; an
  // empty title finds nothing.
  EXPECT_EQ(ChampNomme(u"Code;Nom;Prénom", u';', u"prenom"), std::optional<int>(3));
  EXPECT_EQ(ChampNomme(u"Code;Nom;Prénom", u';', u"Nom"), std::optional<int>(2));
  EXPECT_EQ(ChampNomme(u"Code;Nom;Prénom", u';', u"Ville"), std::nullopt);
  EXPECT_EQ(ChampNomme(u"Code;Nom;Prénom", u';', u""), std::nullopt);
}

}  // namespace
}  // namespace lirand
