// The extended list file as shipped, loaded and sorted as the program does,
// then searched entry by entry.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "conversion/fichiertexte.h"
#include "conversion/codageutf8.h"
#include "core/lettres.h"
#include "core/listenoms.h"
#include "core/prenom.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand {
namespace {

const char* const kFichier = LIRAND_LISTE_ETENDUE;

std::vector<Texte> ChargeEtendue() {
  MemoireLignes lignes;
  ChargeFichier(lignes, kFichier);
  return CopieLignes(lignes);
}

Texte Cle(VueTexte t) {
  Texte k(t);
  for (char16_t& c : k) c = CleDe(c);
  return k;
}

std::string Utf8(VueTexte t) { return VersUtf8(t); }

bool Minuscule(char16_t c) {
  return (c >= u'a' && c <= u'z') || (EstAccentuee(c) && MajusculeAccentuee(c) != c);
}
bool Capitale(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (EstAccentuee(c) && MajusculeAccentuee(c) == c);
}

// Joins a few names for a failure message, and says how many there were.
std::string Resume(const std::vector<Texte>& noms) {
  std::string s = std::to_string(noms.size());
  s.append(" :");
  for (std::size_t i = 0; i < noms.size() && i < 20; ++i) s.append(" ").append(Utf8(noms[i]));
  return s;
}

TEST(ListeEtendue, FileAsTheProgramSavesLists) {
  std::ifstream f(kFichier, std::ios::binary);
  ASSERT_TRUE(f) << kFichier;
  const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_GE(octets.size(), 5u);
  EXPECT_EQ(octets.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(octets.substr(octets.size() - 2), "\r\n");
  // Every break a CR LF pair: the bytes of the CR or LF that stand alone.
  std::vector<std::size_t> seuls;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if ((octets[i] == '\n' && (i == 0 || octets[i - 1] != '\r')) ||
        (octets[i] == '\r' && (i + 1 == octets.size() || octets[i + 1] != '\n'))) {
      seuls.push_back(i);
    }
  }
  EXPECT_TRUE(seuls.empty()) << seuls.size() << " CR or LF alone, the first at byte " << (seuls.empty() ? 0 : seuls[0]);
  MemoireLignes lignes;
  ChargeFichier(lignes, kFichier);
  EXPECT_EQ(lignes.EncodageFichier(), Encodage::Utf8);
  EXPECT_GE(lignes.Nombre(), 3000);
}

// Every line an entry: one part, a capital (with or without accent) then
// small letters, all of a-z or the accented table; one spelling per key; the
// built-in spellings kept.
TEST(ListeEtendue, EntriesKeysAndBuiltInSpellings) {
  const std::vector<Texte> entrees = ChargeEtendue();
  std::vector<Texte> malformees;
  std::set<Texte> cles;
  std::vector<Texte> doublons;
  int accentuees = 0;
  for (const Texte& e : entrees) {
    bool bonne = e.size() >= 2 && Capitale(e[0]);
    for (std::size_t i = 1; i < e.size() && bonne; ++i) bonne = Minuscule(e[i]);
    if (!bonne) malformees.push_back(e);
    if (!cles.insert(Cle(e)).second) doublons.push_back(e);
    for (char16_t c : e) {
      if (EstAccentuee(c)) {
        ++accentuees;
        break;
      }
    }
  }
  EXPECT_TRUE(malformees.empty()) << Resume(malformees);
  EXPECT_TRUE(doublons.empty()) << Resume(doublons);
  EXPECT_GE(accentuees, 1000);

  const std::set<Texte> presentes(entrees.begin(), entrees.end());
  std::vector<Texte> absentes;
  for (const auto e : ListeIntegree()) {
    if (presentes.count(Texte(e)) == 0) absentes.emplace_back(e);
  }
  EXPECT_TRUE(absentes.empty()) << Resume(absentes);
}

class ListeEtendueParLocale : public testing::TestWithParam<const char*> {};

// Sorted as a list given to the batch is sorted, the list keeps every entry,
// stands in search-key order, and each entry comes back from its plain
// capitals: as it is with accented capitals, re-cased without.
TEST_P(ListeEtendueParLocale, EveryEntryFoundByItsPlainCapitals) {
  const OrdreListe ordre(GetParam());
  std::vector<Texte> entrees = ChargeEtendue();
  const std::size_t nombre = entrees.size();
  TriCommande(entrees, ordre);
  ASSERT_EQ(entrees.size(), nombre);
  std::vector<Texte> horsOrdre;
  for (std::size_t i = 1; i < entrees.size(); ++i) {
    if (!(Cle(entrees[i - 1]) < Cle(entrees[i]))) horsOrdre.push_back(entrees[i]);
  }
  EXPECT_TRUE(horsOrdre.empty()) << Resume(horsOrdre);

  const VecteurNoms liste(entrees);
  std::vector<Texte> manquees;
  for (const Texte& e : entrees) {
    const Texte cle = Cle(e);
    if (ChercheAccentue(liste, cle) != e ||
        FormatePrenom(liste, cle, Majuscules::Accentuees) != e ||
        FormatePrenom(liste, cle) != MiseEnForme(e)) {
      manquees.push_back(e);
    }
  }
  EXPECT_TRUE(manquees.empty()) << Resume(manquees);
}

// "" is the locale of the environment the tests run in.
INSTANTIATE_TEST_SUITE_P(Locales, ListeEtendueParLocale, testing::Values("fr_FR", "root", ""),
                         [](const auto& info) {
                           return *info.param ? std::string(info.param) : "environment";
                         });

class IndexParLocale : public testing::TestWithParam<const char*> {};

// The index a run searches finds every entry from its plain capitals, with
// the list sorted at start-up by a locale whose order is not the search's
// (sv_SE puts Ä and Å after Z, cs_CZ CH after H), left in file order, or
// reversed; the entries carry stray blanks as a list typed by hand may.
TEST_P(IndexParLocale, EveryEntryFoundWhateverTheListsOrder) {
  const std::string locale = GetParam();
  const OrdreListe ordre(locale);
  const std::vector<Texte> fichier = ChargeEtendue();
  std::vector<Texte> triee = fichier;
  TriDemarrage(triee, ordre);
  if (locale != "fr_FR") {
    // The case is real: this locale's order leaves the list out of key order.
    bool horsOrdre = false;
    for (std::size_t i = 1; i < triee.size(); ++i) horsOrdre = horsOrdre || Cle(triee[i]) < Cle(triee[i - 1]);
    EXPECT_TRUE(horsOrdre);
  }
  std::vector<Texte> inverse(fichier.rbegin(), fichier.rend());
  std::vector<Texte> blancs;
  for (std::size_t i = 0; i < fichier.size(); ++i) {
    blancs.push_back(i % 3 == 0 ? u"  " + fichier[i] : i % 3 == 1 ? u"\t" + fichier[i] + u" " : fichier[i]);
  }
  const std::pair<const char*, const std::vector<Texte>*> ordres[] = {
      {"start-up sort", &triee}, {"file order", &fichier}, {"reversed", &inverse}, {"stray blanks", &blancs}};
  for (const auto& [nom, entrees] : ordres) {
    SCOPED_TRACE(nom);
    const ListeRecherche recherche{VecteurNoms(*entrees)};
    std::vector<Texte> manquees;
    for (const Texte& e : fichier) {
      Texte sortie;
      AjouteFormatePrenom(recherche, Cle(e), sortie, nullptr, Majuscules::Accentuees);
      if (sortie != e) manquees.push_back(e);
    }
    EXPECT_TRUE(manquees.empty()) << manquees.size() << " missed: " << Resume(manquees);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, IndexParLocale, testing::Values("sv_SE", "cs_CZ", "fr_FR"));

// A few first names through the sorted list, as a base would give them.
TEST(ListeEtendue, FirstNamesOfABase) {
  std::vector<Texte> entrees = ChargeEtendue();
  TriCommande(entrees, OrdreListe("fr_FR"));
  const VecteurNoms liste(std::move(entrees));
  struct Cas {
    const char* nom;
    std::u16string_view brut;
    std::u16string_view sansAccent;
    std::u16string_view accentuees;
  };
  const Cas cas[] = {
      {"accent on the initial only", u"ELODIE", u"Elodie", u"Élodie"},
      {"inner accents", u"HELENE", u"Hélène", u"Hélène"},
      {"compound", u"JEAN-FRANCOIS", u"Jean-François", u"Jean-François"},
      {"compound with an initial accent", u"MARIE-EVE", u"Marie-Eve", u"Marie-Ève"},
      {"part that is no name alone", u"MARIE-THE", u"Marie-Thé", u"Marie-Thé"},
      {"plain spelling kept", u"EVA", u"Eva", u"Eva"},
      {"built-in spelling wins", u"ELEONORE", u"Eléonore", u"Eléonore"},
      {"not in the list", u"XYZ", u"Xyz", u"Xyz"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(FormatePrenom(liste, c.brut), c.sansAccent);
    EXPECT_EQ(FormatePrenom(liste, c.brut, Majuscules::Accentuees), c.accentuees);
  }
}

}  // namespace
}  // namespace lirand
