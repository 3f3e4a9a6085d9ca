// The model of accents: the data file shipped is the one the program learns
// from the lists, it reads back, and it suggests as measured by holding out
// names of the extended list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/codageutf8.h"
#include "conversion/erreur.h"
#include "conversion/fichiertexte.h"
#include "core/lettres.h"
#include "lignes/memoirelignes.h"
#include "namelist/modeleaccents.h"

namespace lirand {
namespace {

std::vector<Texte> ChargeEtendue() {
  MemoireLignes lignes;
  ChargeFichier(lignes, LIRAND_LISTE_ETENDUE);
  return CopieLignes(lignes);
}

std::string LitOctets(const char* chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The extended list without the given names.
std::vector<Texte> Sans(std::vector<Texte> liste, const std::vector<Texte>& ecartes) {
  std::erase_if(liste, [&](const Texte& n) { return std::find(ecartes.begin(), ecartes.end(), n) != ecartes.end(); });
  return liste;
}

TEST(ModeleAccents, LeFichierLivreEstCeQueLeProgrammeApprend) {
  const std::string livre = LitOctets(LIRAND_MODELE_ACCENTS);
  ASSERT_FALSE(livre.empty());
  // Byte for byte: construire-modele.py and the program learn alike.
  EXPECT_TRUE(ModeleAccents::ApprendListes(ChargeEtendue()).Ecrit() == livre)
      << "relancer namelist/etendue/construire-modele.py";
  const ModeleAccents lu = ModeleAccents::Charge(LIRAND_MODELE_ACCENTS);
  EXPECT_TRUE(lu.Ecrit() == livre);
}

// The three figures the model is held to, over ten folds of the list.
TEST(ModeleAccents, ValidationCroiseeSurLaListeEtendue) {
  const MesureModele m = ValidationCroisee(ChargeEtendue());
  const double exacts = double(m.accentuesExacts) / m.accentues;
  const double laisses = double(m.simplesLaisses) / m.simples;
  const double precision = double(m.propositionsExactes) / m.propositions;
  std::printf("accentués exacts %.1f %% (%d/%d), proposés et exacts %.1f %% ; sans accent laissés %.1f %% (%d/%d) ; "
              "propositions exactes %.1f %% (%d/%d)\n",
              100 * exacts, m.accentuesExacts, m.accentues, 100.0 * m.accentuesProposes / m.accentues,
              100 * laisses, m.simplesLaisses, m.simples, 100 * precision, m.propositionsExactes, m.propositions);
  EXPECT_GE(exacts, 0.70);
  EXPECT_GE(laisses, 0.97);
  EXPECT_GE(precision, 0.90);
}

TEST(ModeleAccents, SuggereLOrthographeDUnNomTenuALEcart) {
  // Names the list holds, taken out of it before learning.
  const std::vector<Texte> ecartes = {u"Clémentine", u"Anaïs", u"Noémie", u"Chloé", u"Raphaël", u"Timothée"};
  const ModeleAccents modele = ModeleAccents::Apprend(Sans(ChargeEtendue(), ecartes));
  for (const Texte& nom : ecartes) {
    Texte capitales;
    for (const char16_t c : nom) capitales.push_back(CleDe(c));
    const SuggestionAccents s = modele.Suggere(capitales);
    EXPECT_TRUE(s.orthographe == nom) << VersUtf8(nom) << " : " << VersUtf8(s.orthographe);
    EXPECT_GE(s.confiance, ModeleAccents::kSeuilDefaut);
    EXPECT_LE(s.confiance, 1.0);
  }
}

TEST(ModeleAccents, RienPourUnNomSansAccent) {
  const std::vector<Texte> ecartes = {u"Arthur", u"Bruno", u"Patrick", u"Christophe", u"Olivia"};
  const ModeleAccents modele = ModeleAccents::Apprend(Sans(ChargeEtendue(), ecartes));
  for (const Texte& nom : ecartes) {
    Texte capitales;
    for (const char16_t c : nom) capitales.push_back(CleDe(c));
    EXPECT_TRUE(modele.Suggere(capitales).orthographe.empty()) << VersUtf8(nom);
    // The best spelling is the plain one, with how sure the model is of it.
    EXPECT_TRUE(modele.Meilleure(capitales).orthographe == nom) << VersUtf8(nom);
  }
}

TEST(ModeleAccents, RienPourCeQuiNEstPasFaitDeLettres) {
  const ModeleAccents modele = ModeleAccents::Charge(LIRAND_MODELE_ACCENTS);
  for (const VueTexte nom : {u"", u"JEAN-PIERRE", u"O'NEIL", u"MARIE ANNE", u"ANNE2", u"ŒDIPE"}) {
    EXPECT_TRUE(modele.Meilleure(nom).orthographe.empty());
    EXPECT_TRUE(modele.Suggere(nom).orthographe.empty());
  }
  // Accents already there, case, and letters outside the table's accents
  // of French names are read through the key.
  EXPECT_TRUE(modele.Meilleure(u"hélene").orthographe == modele.Meilleure(u"HELENE").orthographe);
}

// A name already written with its accents gets no suggestion of itself.
TEST(ModeleAccents, RienPourUnNomDejaAccentue) {
  const ModeleAccents modele = ModeleAccents::Charge(LIRAND_MODELE_ACCENTS);
  ASSERT_TRUE(modele.Suggere(u"VALERIE").orthographe == u"Valérie");
  for (const VueTexte nom : {u"Valérie", u"VALéRIE", u"valérie"}) {
    EXPECT_TRUE(modele.Suggere(nom).orthographe.empty()) << VersUtf8(nom);
  }
  // A part accented otherwise still gets the model's spelling.
  EXPECT_TRUE(modele.Suggere(u"Valèrie").orthographe == u"Valérie");
}

// The names of the list the model was learned from come back as the list
// spells them, before the model's guesses.
TEST(ModeleAccents, LesNomsConnusDAbord) {
  ModeleAccents modele = ModeleAccents::Charge(LIRAND_MODELE_ACCENTS);
  const SuggestionAccents avant = modele.Suggere(u"HELENE", 0.0);
  ASSERT_TRUE(modele.Suggere(u"CLEMENTINE").orthographe == u"Clémentine");
  // Known names, one of them kept plain by its list.
  modele.FixeConnus(VecteurNoms({u"Clementine", u"Hélène", u"Zoé"}));
  const SuggestionAccents helene = modele.Suggere(u"HELENE");
  EXPECT_TRUE(helene.orthographe == u"Hélène");
  EXPECT_EQ(helene.confiance, 1.0);
  EXPECT_LT(avant.confiance, 1.0);
  EXPECT_TRUE(modele.Suggere(u"CLEMENTINE").orthographe.empty());  // the list keeps it plain
  EXPECT_TRUE(modele.Suggere(u"Zoé").orthographe.empty());         // already so written
  EXPECT_TRUE(modele.Suggere(u"NOEMIE").orthographe == u"Noémie");  // not known: the model
}

TEST(ModeleAccents, UnModeleVideNeProposeRien) {
  const ModeleAccents vide;
  EXPECT_TRUE(vide.Suggere(u"HELENE").orthographe.empty());
  EXPECT_TRUE(vide.Meilleure(u"HELENE").orthographe == u"Helene");
}

TEST(ModeleAccents, UnTexteQuiNEstPasUnModeleEstRefuse) {
  const std::string entete = "orvy-lirand modele-accents 1\n";
  for (const std::string& texte : {std::string(), std::string("orvy-lirand modele-accents 2\n"),
                                    entete + "B\t\t\t1 2\n",         // not an accentable letter
                                    entete + "E\t\t\t1 2 3 4\n",     // four counts for five variants
                                    entete + "E\t\t\t1 2 3 4 5 6\n", // six
                                    entete + "E\tA^\t\t1 2 3 4 5\n", // the start inside
                                    entete + "E\t\t$A\t1 2 3 4 5\n", // the end inside
                                    entete + "E\tABCD\t\t1 2 3 4 5\n",
                                    entete + "E\t\t\t1 2 x 4 5\n", entete + "E\t\t1 2 3 4 5\n",
                                    entete + "E\t\t\t-1 2 3 4 5\n", entete + "E\t\t\t99999999999 2 3 4 5\n"}) {
    EXPECT_THROW(ModeleAccents::Lit(texte), Erreur) << texte;
  }
  EXPECT_NO_THROW(ModeleAccents::Lit(entete + "E\t^H\tL$\t1 2 3 4 5\r\n"));
}

TEST(ModeleAccents, UnFichierManquantEstSignale) {
  try {
    ModeleAccents::Charge("/nonexistent/LirandModeleAccents.txt");
    FAIL();
  } catch (const Erreur& e) {
    EXPECT_NE(e.Message().find(u"LirandModeleAccents.txt"), Texte::npos);
  }
}

}  // namespace
}  // namespace lirand
