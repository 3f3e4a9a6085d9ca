#include "core/prenom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/lettres.h"
#include "namelist/listeintegree.h"

namespace lirand {
namespace {

Texte Cle(VueTexte t) {
  Texte k(t);
  for (char16_t& c : k) c = CleDe(c);
  return k;
}

VecteurNoms ListeStockee() {
  std::vector<Texte> v;
  for (auto e : ListeIntegree()) v.emplace_back(e);
  return VecteurNoms(std::move(v));
}

// The built-in list in search-key order, equal keys kept in stored order.
VecteurNoms ListeTriee() {
  VecteurNoms l = ListeStockee();
  std::stable_sort(l.Entrees().begin(), l.Entrees().end(),
                   [](const Texte& a, const Texte& b) { return Cle(a) < Cle(b); });
  return l;
}

// Counts the entries that the lookup reads, to check the probe bound.
class ListeComptee final : public ListeNoms {
 public:
  explicit ListeComptee(const ListeNoms& l) : l_(l) {}
  int Nombre() const override { return l_.Nombre(); }
  VueTexte Entree(int i) const override {
    ++lectures;
    return l_.Entree(i);
  }
  mutable int lectures = 0;

 private:
  const ListeNoms& l_;
};

TEST(FormatePrenom, BuiltInListCases) {
  const VecteurNoms liste = ListeTriee();
  struct Cas {
    const char* nom;
    std::u16string_view brut;
    std::u16string_view attendu;
  };
  const Cas cas[] = {
      {"capitals", u"HELENE", u"Hélène"},
      {"small letters", u"helene", u"Hélène"},
      {"accented small letters: not matched, only re-cased", u"hélène", u"Hélène"},
      {"accented capitals: not matched, lowered", u"HÉLÈNE", u"Hélène"},
      {"compound", u"JEAN-FRANCOIS", u"Jean-François"},
      {"compound in small letters", u"jean-francois", u"Jean-François"},
      {"compound, one part accented", u"JEAN-FRANÇOIS", u"Jean-François"},
      {"diaeresis", u"ELOISE", u"Eloïse"},
      {"accented capitals, re-cased", u"ÉLOÏSE", u"Eloïse"},
      {"last entry", u"ZOE", u"Zoé"},
      {"diaeresis on e", u"NOEL", u"Noël"},
      {"entry stored twice", u"ABELIA", u"Abélia"},
      {"not in the list", u"PIERRE", u"Pierre"},
      {"blanks around", u"  ZOE  ", u"Zoé"},
      {"blanks around the hyphen", u"ZOE - NOEL", u"Zoé-Noël"},
      {"trailing hyphen", u"ZOE-", u"Zoé-"},
      {"leading hyphen", u"-ZOE", u"-Zoé"},
      {"empty part", u"ZOE--NOEL", u"Zoé--Noël"},
      {"hyphen alone", u"-", u"-"},
      {"blanks only", u"  ", u""},
      {"empty", u"", u""},
      {"quoted part", u"\"ZOE\"-NOEL", u"Zoé-Noël"},
      {"quoted hyphen: one part", u"\"ROSE-MARIE\"", u"Rose-Marie"},
      {"control characters around", u"\tTEO\r", u"Téo"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(FormatePrenom(liste, c.brut), c.attendu);
  }
}

// A name of a million hyphenated parts is formatted in one walk: the test's
// time limit (see CMakeLists.txt) is far above a linear walk's cost and far
// below that of walking the name again for every part.
TEST(FormatePrenom, MillionPartsInOneWalk) {
  const VecteurNoms liste = ListeTriee();
  constexpr int kParties = 1'000'000;
  Texte brut;
  Texte attendu;
  for (int i = 0; i < kParties; ++i) {
    brut += i % 2 == 0 ? u"ZOE-" : u"\"NOEL\"-";
    attendu += i % 2 == 0 ? u"Zoé-" : u"Noël-";
  }
  brut.pop_back();
  attendu.pop_back();
  EXPECT_EQ(FormatePrenom(liste, brut), attendu);
}

// Names whose only accent is on the initial come back with it only when the
// re-casing keeps accented capitals; the lookup itself does not change.
TEST(FormatePrenom, AccentedCapitalsAsAChoice) {
  const VecteurNoms liste({u"Edmée", u"Élodie", u"Éric", u"Ève", u"François", u"Hélène",
                           u"Jean", u"Noël"});
  struct Cas {
    const char* nom;
    std::u16string_view brut;
    std::u16string_view sansAccent;
    std::u16string_view accentuees;
  };
  const Cas cas[] = {
      {"initial accent from the list", u"ELODIE", u"Elodie", u"Élodie"},
      {"short name", u"eve", u"Eve", u"Ève"},
      {"plain initial from the list", u"EDMEE", u"Edmée", u"Edmée"},
      {"compound, both found", u"JEAN-ERIC", u"Jean-Eric", u"Jean-Éric"},
      {"compound, accented part not matched", u"JEAN-ÉRIC", u"Jean-Eric", u"Jean-Éric"},
      {"inner accents only", u"HELENE", u"Hélène", u"Hélène"},
      {"cedilla inside", u"FRANCOIS-NOEL", u"François-Noël", u"François-Noël"},
      {"not in the list", u"EMMA", u"Emma", u"Emma"},
      {"accented name not in the list", u"ÉMMA", u"Emma", u"Émma"},
      {"empty part kept", u"EVE--ELODIE", u"Eve--Elodie", u"Ève--Élodie"},
      {"blank", u"  ", u"", u""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(FormatePrenom(liste, c.brut), c.sansAccent);
    EXPECT_EQ(FormatePrenom(liste, c.brut, Majuscules::Accentuees), c.accentuees);
    Texte ajoute = u"x;";
    AjouteFormatePrenom(liste, c.brut, ajoute, nullptr, Majuscules::Accentuees);
    EXPECT_EQ(ajoute, u"x;" + Texte(c.accentuees));
  }
}

TEST(FormatePrenom, EmptyListOnlyReCases) {
  const VecteurNoms vide;
  EXPECT_EQ(FormatePrenom(vide, u"HELENE"), u"Helene");
  EXPECT_EQ(FormatePrenom(vide, u"JEAN-FRANCOIS"), u"Jean-Francois");
}

TEST(FormatePrenom, UserEntryWithAccentedCapitals) {
  const VecteurNoms liste({u"HÉLÈNE"});
  EXPECT_EQ(FormatePrenom(liste, u"HELENE"), u"Hélène");
}

TEST(ChercheAccentue, EqualKeysFollowTheProbeOrder) {
  EXPECT_EQ(ChercheAccentue(VecteurNoms({u"René", u"Rene"}), u"RENE"), u"René");
  EXPECT_EQ(ChercheAccentue(VecteurNoms({u"Rene", u"René"}), u"RENE"), u"Rene");
  // The first probe is the middle entry.
  EXPECT_EQ(ChercheAccentue(VecteurNoms({u"Rene", u"René", u"Rose"}), u"RENE"), u"René");
  // Five equal keys: the middle entry is probed first and matches; a name
  // with an accented letter has the same key but is never found.
  const VecteurNoms cinq({u"Ab", u"Ab", u"Ab", u"Ab", u"Ab"});
  EXPECT_EQ(IndexAccentue(cinq, u"AB"), 2);
  EXPECT_EQ(IndexAccentue(cinq, u"ÀB"), -1);
}

TEST(ChercheAccentue, MatchRule) {
  const VecteurNoms liste({u"", u" Zoé", u"Léa", u"Zoé"});
  EXPECT_EQ(ChercheAccentue(liste, u"zoé"), u"zoé");   // an accented name never matches
  EXPECT_EQ(ChercheAccentue(liste, u"ZOE"), u"Zoé");   // not " Zoé": blanks count
  EXPECT_EQ(ChercheAccentue(liste, u""), u"");
  EXPECT_EQ(ChercheAccentue(VecteurNoms(), u"ZOE"), u"ZOE");
}

TEST(ChercheAccentue, StoredOrderMissesWhatTheSortedOrderFinds) {
  const VecteurNoms stockee = ListeStockee();
  EXPECT_EQ(FormatePrenom(stockee, u"TEO"), u"Téo");
  EXPECT_EQ(FormatePrenom(stockee, u"TEOFIL"), u"Teofil");
  EXPECT_EQ(FormatePrenom(stockee, u"TERESA"), u"Teresa");
}

TEST(ChercheAccentue, EveryBuiltInEntryIsFoundByItsPlainCapitals) {
  const VecteurNoms liste = ListeTriee();
  ASSERT_EQ(liste.Nombre(), 251);
  // Sorting by key moves only "Téo", to just before "Téofil".
  const auto& e = liste.Entrees();
  const auto teo = std::find(e.begin(), e.end(), u"Téo");
  ASSERT_NE(teo, e.end());
  EXPECT_EQ(*(teo + 1), u"Téofil");
  for (const Texte& entree : e) {
    ListeComptee comptee(liste);
    EXPECT_EQ(ChercheAccentue(comptee, Cle(entree)), entree);
    EXPECT_LE(comptee.lectures, 8);
  }
}

// The index finds, for any name, the first entry of the list (trimmed) whose
// key is the name's, whatever the list's order, its blanks and empty lines;
// a name holding an accented letter finds nothing, as on a sorted list.
TEST(ListeRecherche, FindsTheFirstEntryOfTheListWithTheNamesKey) {
  std::vector<Texte> inverse = ListeStockee().Entrees();
  std::reverse(inverse.begin(), inverse.end());
  struct Cas {
    const char* nom;
    VecteurNoms liste;
  };
  const Cas cas[] = {
      {"built-in list as stored", ListeStockee()},
      {"built-in list in key order", ListeTriee()},
      {"built-in list reversed", VecteurNoms(inverse)},
      {"equal keys", VecteurNoms({u"Ab", u"Ab", u"ab", u"Àb", u"AB"})},
      {"accents decide nothing", VecteurNoms({u"Zoé", u"Rene", u"René", u"Rose", u"zoe"})},
      {"blanks, tabs and empty entries",
       VecteurNoms({u"Zoé", u"  Hélène ", u"\t", u"", u"Abélard", u"\tAgnès", u"Agnès", u" Zoe"})},
      {"signs and letters out of the table", VecteurNoms({u"\uFFFF", u"Œdipe", u"Jean-Paul", u"Abel", u"O'Neil"})},
      {"empty list", VecteurNoms()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const ListeRecherche recherche(c.liste);
    std::vector<Texte> noms = {u"", u"ZOE", u"zoé", u"AB", u"ÀB", u"RENE", u"OEDIPE", u"ŒDIPE", u"\uFFFF", u"ZZZ"};
    std::vector<Texte> cles;
    for (const Texte& e : c.liste.Entrees()) {
      const Texte coupee(Coupe(VueTexte(e)));
      noms.insert(noms.end(), {e, coupee, Cle(coupee), Cle(coupee) + u"E", Cle(coupee).substr(0, coupee.size() / 2)});
      if (!coupee.empty() && std::find(cles.begin(), cles.end(), Cle(coupee)) == cles.end()) {
        cles.push_back(Cle(coupee));
      }
    }
    EXPECT_EQ(recherche.Nombre(), static_cast<int>(cles.size()));
    for (const Texte& nom : noms) {
      // The plain reference: the list read from its first line.
      std::optional<Texte> attendue;
      const bool accentue = std::any_of(nom.begin(), nom.end(), [](char16_t u) { return EstAccentuee(u); });
      for (const Texte& e : c.liste.Entrees()) {
        const VueTexte coupee = Coupe(VueTexte(e));
        if (!accentue && !coupee.empty() && Cle(coupee) == Cle(nom)) {
          attendue = Texte(coupee);
          break;
        }
      }
      const int i = recherche.Index(nom);
      const std::optional<Texte> trouvee = i < 0 ? std::nullopt : std::optional<Texte>(recherche.Entree(i));
      EXPECT_EQ(trouvee, attendue) << std::string(nom.begin(), nom.end());
    }
  }
}

// The formatting walk through the index: the list read as the user has it.
TEST(ListeRecherche, FormatsThroughAnUnsortedListWithBlanks) {
  const VecteurNoms liste({u"Zoé", u"  Hélène ", u"\t", u"Abélard", u"Agnès", u"\tRené\t", u"Rene"});
  const ListeRecherche recherche(liste);
  struct Cas {
    std::u16string_view brut;
    std::u16string_view attendu;
  };
  const Cas cas[] = {
      {u"AGNES", u"Agnès"}, {u"ABELARD", u"Abélard"}, {u"helene", u"Hélène"},
      {u"ZOE-AGNES", u"Zoé-Agnès"}, {u"RENE", u"René"}, {u"PAUL", u"Paul"},
  };
  for (const Cas& c : cas) {
    Texte sortie;
    AjouteFormatePrenom(recherche, c.brut, sortie);
    EXPECT_EQ(sortie, c.attendu);
  }
}

}  // namespace
}  // namespace lirand
