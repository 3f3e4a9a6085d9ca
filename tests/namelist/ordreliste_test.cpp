/*
 * Tests the list order of OrdreListe. A table of pairs checks its rules in both directions,
 * through Compare and through the byte keys from Cle, for fr_FR and root. LocaleUtilisateur is
 * checked against the locale variables of the environment, and compilation of the rules is checked
 * to wait for first use and to happen once across threads. TriDemarrage and TriCommande are run on
 * the built-in list and on small lists. After either sort, every built-in entry must still come
 * back from its key through ChercheAccentue and FormatePrenom.
 */
#include "namelist/ordreliste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "conversion/codageutf8.h"
#include "core/lettres.h"
#include "core/listenoms.h"
#include "core/prenom.h"
#include "namelist/listeintegree.h"

namespace lirand {
namespace {

using Lignes = std::vector<Texte>;

// Reduces any comparison result to -1, 0 or 1 so results of different size can be compared; for
// example, -7 gives 0 - 1 = -1.
int Signe(int v) { return (v > 0) - (v < 0); }

std::string Utf8(VueTexte t) { return VersUtf8(t); }

// A vector copy of the built-in list that the sorts can reorder.
Lignes Integree() {
  const auto l = ListeIntegree();
  return Lignes(l.begin(), l.end());
}

// ---------------------------------------------------------------------------
// The order itself: rules 1 to 5 as pairs, in both directions, through
// Compare and through the byte keys the sorts use.

constexpr int kDifferent = 2;  // told apart, either way round

// One pair with its expected sign. kDifferent only requires that the two do not compare equal, and
// leaves which one comes first to the order.
struct Paire {
  const char* nom;
  const char16_t* a;
  const char16_t* b;
  int attendu;  // sign of Compare(a, b), or kDifferent
};

// Each pair is also checked reversed, so one entry covers both directions. For example, Éa before
// Eb shows that base letters a < b decide before the accent on the first letter.
const Paire kPaires[] = {
    // 1. base letters first, from the left; a beginning comes first
    {"a beginning comes first", u"Léo", u"Léocadie", -1},
    {"base letters from the left", u"Léocadie", u"Léon", -1},
    {"a shorter beginning first", u"Léo", u"Léon", -1},
    {"a base letter before an accent", u"Helena", u"Hélène", -1},
    {"a later letter before an earlier accent", u"Éa", u"Eb", -1},
    {"letters decide, small first", u"abc", u"ABD", -1},
    {"letters decide, capitals first", u"ABC", u"abd", -1},
    {"Téo before Téofil", u"Téo", u"Téofil", -1},
    {"Téofil before Térésa", u"Téofil", u"Térésa", -1},
    // 2. accents only between otherwise equal letters, plain first
    {"plain before accented", u"zoe", u"Zoé", -1},
    {"plain capitals before accented small letters", u"ZOE", u"zoé", -1},
    {"plain before acute", u"Rene", u"René", -1},
    {"plain before diaeresis", u"Noel", u"Noël", -1},
    // 3. letter case alone never decides
    {"case alone", u"Zoe", u"zoe", 0},
    {"case alone, accented", u"ZOÉ", u"zoé", 0},
    {"case alone, hyphenated", u"JEAN-PIERRE", u"jean-pierre", 0},
    {"same text", u"Léa", u"Léa", 0},
    {"two empty texts", u"", u"", 0},
    // 4. hyphens and apostrophes only separate otherwise equal texts
    {"hyphen ignored: JeanPierre after Jeanne", u"Jean-Pierre", u"Jeanne", 1},
    {"hyphen ignored: Paul before Pierre", u"Jean-Paul", u"JeanPierre", -1},
    {"hyphen ignored: Paul before Pierre, other side", u"JeanPaul", u"Jean-Pierre", -1},
    {"apostrophe ignored", u"D'Artagnan", u"Dartagnana", -1},
    {"hyphen tells otherwise equal texts apart", u"Jean-Pierre", u"JeanPierre", kDifferent},
    {"hyphen and apostrophe told apart", u"Jean-Pierre", u"Jean'Pierre", kDifferent},
    {"hyphen told apart despite case", u"Jean-Pierre", u"JeanPIERRE", kDifferent},
    {"apostrophe tells otherwise equal texts apart", u"D'Artagnan", u"Dartagnan", kDifferent},
    {"hyphen alone and empty text", u"-", u"", kDifferent},
    // 5. blanks and signs, then digits, then letters
    {"blank before digit", u" a", u"9x", -1},
    {"digit before letter", u"9x", u"a", -1},
    {"leading blank first", u" Zoé", u"Abel", -1},
    {"punctuation before digit", u".", u"0", -1},
    {"underscore before digit", u"_z", u"1", -1},
    {"digit before capital", u"9", u"A", -1},
    {"empty text before blank", u"", u" ", -1},
};

class OrdreParLocale : public testing::TestWithParam<const char*> {};

TEST_P(OrdreParLocale, RulesOneToFive) {
  const OrdreListe ordre(GetParam());
  for (const Paire& p : kPaires) {
    SCOPED_TRACE(std::string(p.nom) + ": " + Utf8(p.a) + " / " + Utf8(p.b));
    const int ab = Signe(ordre.Compare(p.a, p.b));
    const int ba = Signe(ordre.Compare(p.b, p.a));
    // Plain byte comparison of the keys must give the same sign as Compare.
    const int cles = Signe(ordre.Cle(p.a).compare(ordre.Cle(p.b)));
    if (p.attendu == kDifferent) {
      EXPECT_NE(ab, 0);
    } else {
      EXPECT_EQ(ab, p.attendu);
    }
    // Swapping the pair must flip the sign, and 0 must stay 0.
    EXPECT_EQ(ba, -ab);
    EXPECT_EQ(cles, ab);
  }
}

// Each instance is named after its locale string, so the suite reads fr_FR and root.
INSTANTIATE_TEST_SUITE_P(Locales, OrdreParLocale, testing::Values("fr_FR", "root"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// The locale taken from the environment.

class Environnement {
 public:
  // Records each variable's value, or nullopt if it is unset, in the order of kVariables so the
  // destructor can restore them by index.
  Environnement() {
    for (const char* v : kVariables) {
      const char* valeur = std::getenv(v);
      anciennes_.push_back(valeur ? std::optional<std::string>(valeur) : std::nullopt);
    }
  }
  // Restores all three variables when the guard leaves scope, even after failed expectations, and
  // unsets those that were unset before.
  ~Environnement() {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) Pose(kVariables[i], anciennes_[i]);
  }
  // A value overwrites the variable and nullopt unsets it. An empty string is a set value, which
  // differs from unset.
  static void Pose(const char* variable, const std::optional<std::string>& valeur) {
    if (valeur) {
      setenv(variable, valeur->c_str(), 1);
    } else {
      unsetenv(variable);
    }
  }
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_COLLATE", "LANG"};

 private:
  std::vector<std::optional<std::string>> anciennes_;
};

TEST(LocaleUtilisateur, FromTheEnvironment) {
  struct Cas {
    const char* nom;
    const char* lcAll;
    const char* lcCollate;
    const char* lang;
    const char* attendu;
  };
  // The cases show the look-up order LC_ALL, LC_COLLATE, then LANG, where empty values are
  // skipped. The charset after a dot and the modifier after @ are dropped, and C, C.UTF-8 and
  // POSIX give the empty string.
  const Cas kCas[] = {
      {"nothing set: the root order", nullptr, nullptr, nullptr, ""},
      {"LC_ALL first, charset dropped", "fr_FR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "fr_FR"},
      {"empty LC_ALL skipped, modifier dropped", "", "de_DE@euro", "en_US.UTF-8", "de_DE"},
      {"LANG last", nullptr, nullptr, "fr_BE.ISO-8859-15@euro", "fr_BE"},
      {"empty LC_COLLATE skipped", nullptr, "", "sv_SE", "sv_SE"},
      {"C locale: the root order", "C", nullptr, "fr_FR.UTF-8", ""},
      {"C.UTF-8: the root order", "C.UTF-8", nullptr, nullptr, ""},
      {"POSIX locale: the root order", nullptr, "POSIX", "fr_FR.UTF-8", ""},
  };
  // Declared once for all the cases. Every case sets all three variables, so no value carries over
  // from the case before.
  Environnement garde;
  for (const Cas& c : kCas) {
    SCOPED_TRACE(c.nom);
    Environnement::Pose("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
    Environnement::Pose("LC_COLLATE",
                        c.lcCollate ? std::optional<std::string>(c.lcCollate) : std::nullopt);
    Environnement::Pose("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
    EXPECT_EQ(LocaleUtilisateur(), c.attendu);
  }
}

// The four checks cover rules 4, 3, 2 and 5 in turn, and must hold even when the locale is unknown
// or POSIX.
TEST(OrdreListe, UnknownOrPosixLocaleKeepsTheRules) {
  for (const char* locale : {"C", "POSIX.UTF-8", "xx_YY"}) {
    SCOPED_TRACE(locale);
    const OrdreListe ordre(locale);
    EXPECT_GT(ordre.Compare(u"Jean-Pierre", u"Jeanne"), 0);
    EXPECT_EQ(ordre.Compare(u"ZOE", u"zoe"), 0);
    EXPECT_LT(ordre.Compare(u"zoe", u"Zoé"), 0);
    EXPECT_LT(ordre.Compare(u"9x", u"a"), 0);
  }
}

// Making the order, and asking whether it is the root order, compile
// nothing; the first comparison or key does, once, even when several threads
// ask for it at the same time.
TEST(OrdreListe, RulesCompiledOnFirstUse) {
  // For each locale, three separate orders are tried: one first used through Compare, one through
  // Cle, and one shared by four threads at once.
  for (const char* locale : {"fr_FR", "sv_SE"}) {
    SCOPED_TRACE(locale);
    {
      const OrdreListe ordre(locale);
      // Asking for the root order must not compile the rules.
      ordre.EstRacine();
      EXPECT_FALSE(ordre.EstCompile());
      EXPECT_GT(ordre.Compare(u"Jean-Pierre", u"Jeanne"), 0);
      EXPECT_TRUE(ordre.EstCompile());
    }
    {
      const OrdreListe ordre(locale);
      EXPECT_LT(ordre.Cle(u"Jeanne"), ordre.Cle(u"Jean-Pierre"));
      EXPECT_TRUE(ordre.EstCompile());
    }
    const OrdreListe ordre(locale);
    std::vector<int> signes(4);
    std::vector<std::string> cles(4);
    {
      // A jthread joins when it is destroyed, so leaving this block waits for all four threads
      // before the checks run.
      std::vector<std::jthread> fils;
      for (std::size_t i = 0; i < signes.size(); ++i) {
        fils.emplace_back([&ordre, &signes, &cles, i] {
          signes[i] = Signe(ordre.Compare(u"Jean-Pierre", u"Jeanne"));
          cles[i] = ordre.Cle(u"Jean-Pierre");
        });
      }
    }
    EXPECT_EQ(signes, std::vector<int>(4, 1));
    // Keys from the shared order must equal those from a new order for the same locale, showing
    // that concurrent first use compiled the same rules.
    EXPECT_EQ(cles, std::vector<std::string>(4, OrdreListe(locale).Cle(u"Jean-Pierre")));
  }
}

// ---------------------------------------------------------------------------
// The built-in list through both sorts, then through the lookup.

// The stored order with "Téo" moved just before "Téofil".
Lignes IntegreeRangee() {
  Lignes l = Integree();
  const auto teo = std::find(l.begin(), l.end(), u"Téo");
  const auto teofil = std::find(l.begin(), l.end(), u"Téofil");
  // Rotating [teofil, teo+1) with Téo as the new first element moves Téo into Téofil's place and
  // shifts the rest down one. Stored at 229, 230 and 231, the three become Téo, Téofil, Térésa.
  std::rotate(teofil, teo, teo + 1);
  return l;
}

// Applies CleDe to every code unit to make the key the look-ups take.
Texte CleDeRecherche(VueTexte entree) {
  Texte cle(entree);
  for (char16_t& c : cle) c = CleDe(c);
  return cle;
}

// Every built-in entry must come back from its key spelled exactly as stored, through both
// look-ups.
void ToutEstTrouve(const Lignes& triees) {
  const VecteurNoms liste(triees);
  for (const auto entree : ListeIntegree()) {
    const Texte cle = CleDeRecherche(entree);
    EXPECT_EQ(ChercheAccentue(liste, cle), entree) << Utf8(cle);
    EXPECT_EQ(FormatePrenom(liste, cle), entree) << Utf8(cle);
  }
}

// The start-up sort keeps all 251 lines, including both Abélia lines, and moves only Téo.
TEST_P(OrdreParLocale, BuiltInListAtStartUp) {
  const OrdreListe ordre(GetParam());
  Lignes l = Integree();
  TriDemarrage(l, ordre);
  EXPECT_EQ(l, IntegreeRangee());
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[1], u"Abélia");
  EXPECT_EQ(l[2], u"Abélia");
}

TEST_P(OrdreParLocale, BuiltInListBySortCommand) {
  const OrdreListe ordre(GetParam());
  Lignes l = Integree();
  TriCommande(l, ordre);
  Lignes attendu = IntegreeRangee();
  // The sort command drops the second Abélia at index 2 and leaves the other 250 lines in the same
  // order.
  attendu.erase(attendu.begin() + 2);
  EXPECT_EQ(l.size(), 250u);
  EXPECT_EQ(l, attendu);
  EXPECT_EQ(std::count(l.begin(), l.end(), u"Abélia"), 1);
}

class RechercheParLocale : public testing::TestWithParam<const char*> {};

// Either sort must leave the list in an order the look-ups can search.
TEST_P(RechercheParLocale, EveryBuiltInEntryFoundAfterEitherSort) {
  const OrdreListe ordre(GetParam());
  {
    SCOPED_TRACE("start-up sort");
    Lignes l = Integree();
    TriDemarrage(l, ordre);
    ToutEstTrouve(l);
  }
  {
    SCOPED_TRACE("sort command");
    Lignes l = Integree();
    TriCommande(l, ordre);
    ToutEstTrouve(l);
  }
}

// "" is the locale of the environment the tests run in.
INSTANTIATE_TEST_SUITE_P(Locales, RechercheParLocale, testing::Values("fr_FR", "root", ""),
                         [](const auto& info) {
                           // An empty string cannot name a test, so the environment's locale is
                           // shown as environment.
                           return *info.param ? std::string(info.param) : "environment";
                         });

// ---------------------------------------------------------------------------
// Small lists through both sorts.

struct CasTri {
  const char* nom;
  Lignes avant;
  Lignes demarrage;  // after the start-up sort
  Lignes commande;   // after the sort command
};

// The start-up sort keeps every line untrimmed, empty and blank ones included. The sort command
// trims after sorting, so a line with a leading blank stays first, and it drops lines left empty.
// It keeps the upper of two lines that differ only by case, but both Léon lines, which differ by a
// blank before trimming.
TEST(Tris, SmallLists) {
  const CasTri kCas[] = {
      {"reverse order with an empty line",
       {u"Zoé", u"Léon", u"", u"Hélène", u"Abel"},
       {u"", u"Abel", u"Hélène", u"Léon", u"Zoé"},
       {u"Abel", u"Hélène", u"Léon", u"Zoé"}},
      {"same name in two cases: the upper line stays",
       {u"ZOÉ", u"Abel", u"Zoé"},
       {u"Abel", u"ZOÉ", u"Zoé"},
       {u"Abel", u"ZOÉ"}},
      {"same name in two cases, other way round",
       {u"zoé", u"Zoé", u"ZOÉ"},
       {u"zoé", u"Zoé", u"ZOÉ"},
       {u"zoé"}},
      {"blank lines only", {u" ", u"\t", u"  ", u""}, {u"", u"\t", u" ", u"  "}, {}},
      {"empty list", {}, {}, {}},
      {"one line", {u" Zoé "}, {u" Zoé "}, {u"Zoé"}},
      {"leading blank goes first, trimmed",
       {u"Abel", u"Léon", u"  Zoé\t", u"Anne  Marie"},
       {u"  Zoé\t", u"Abel", u"Anne  Marie", u"Léon"},
       {u"Zoé", u"Abel", u"Anne  Marie", u"Léon"}},
      {"with and without a trailing blank",
       {u"Léon ", u"Abel", u"Léon"},
       {u"Abel", u"Léon", u"Léon "},
       {u"Abel", u"Léon", u"Léon"}},
      {"hyphenated names",
       {u"JeanPierre", u"Jean-Pierre", u"JEAN-PIERRE", u"Jeanne", u"Jean-Paul"},
       {u"Jeanne", u"Jean-Paul", u"Jean-Pierre", u"JEAN-PIERRE", u"JeanPierre"},
       {u"Jeanne", u"Jean-Paul", u"Jean-Pierre", u"JeanPierre"}},
  };
  const OrdreListe ordre("fr_FR");
  for (const CasTri& c : kCas) {
    SCOPED_TRACE(c.nom);
    Lignes l = c.avant;
    TriDemarrage(l, ordre);
    // Lines that compare equal may stand in either order after the start-up
    // sort; compare the runs of equal lines as sets.
    EXPECT_EQ(l.size(), c.demarrage.size());
    // Walks runs of lines that Compare calls equal. The size guard stops c.demarrage being indexed
    // past its end when the sizes differ.
    for (std::size_t i = 0; l.size() == c.demarrage.size() && i < l.size();) {
      std::size_t j = i + 1;
      while (j < l.size() && ordre.Compare(l[i], l[j]) == 0) ++j;
      Lignes obtenu(l.begin() + i, l.begin() + j);
      Lignes attendu(c.demarrage.begin() + i, c.demarrage.begin() + j);
      // Sorting both runs by code unit puts them in one order, so they match however the start-up
      // sort left them.
      std::sort(obtenu.begin(), obtenu.end());
      std::sort(attendu.begin(), attendu.end());
      EXPECT_EQ(obtenu, attendu) << "from line " << i;
      i = j;
    }
    // Starts again from the unsorted lines, so the sort command gets the same input as the
    // start-up sort.
    l = c.avant;
    TriCommande(l, ordre);
    EXPECT_EQ(l, c.commande);
  }
}

}  // namespace
}  // namespace lirand
