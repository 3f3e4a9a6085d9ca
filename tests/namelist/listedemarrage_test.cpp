// The name list as the programs start with it and sort it, on a line list:
// the built-in list, the start-up list file, both sorts, and the copy that
// the lookup searches.
#include "namelist/listedemarrage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/erreur.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"
#include "tests/communs/outils_fichiers.h"

namespace lirand {
namespace {

using Lignes = std::vector<Texte>;

Lignes Integree() {
  const auto l = ListeIntegree();
  return Lignes(l.begin(), l.end());
}

// The built-in list after the start-up sort: its stored order with "Téo"
// moved just before "Téofil".
Lignes IntegreeAuDemarrage() {
  Lignes l = Integree();
  const auto teo = std::find(l.begin(), l.end(), u"Téo");
  const auto teofil = std::find(l.begin(), l.end(), u"Téofil");
  std::rotate(teofil, teo, teo + 1);
  return l;
}

TEST(PlaceListeIntegree, StoredOrderAndTheListsEncodingKept) {
  MemoireLignes liste({u"ancienne", u"liste"});
  liste.FixeEncodageFichier(Encodage::Utf16LE);
  PlaceListeIntegree(liste);
  EXPECT_EQ(CopieLignes(liste), Integree());
  EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf16LE);
}

class ChargeListeDemarrageTest : public essais::DossierTemporaire {};

// The list file when there is one, the built-in list otherwise; either way
// in start-up order, every line kept as written.
TEST_F(ChargeListeDemarrageTest, FileOrBuiltInListThenTheStartUpSort) {
  struct Cas {
    const char* nom;
    const char* octets;  // the file's bytes; none: no file
    Lignes attendu;
    Encodage encodage;
  };
  const Cas cas[] = {
      {"no file: the built-in list", nullptr, IntegreeAuDemarrage(), Encodage::Aucun},
      {"Windows-1252 file: blank, trailing blank and case kept",
       "Zo\xE9\r\nL\xE9on \r\n\r\nabel\r\nL\xE9on\r\n",
       {u"", u"abel", u"Léon", u"Léon ", u"Zoé"},
       Encodage::Windows1252},
      {"UTF-8 file of one line", "\xEF\xBB\xBF Zo\xC3\xA9 ", {u" Zoé "}, Encodage::Utf8},
      {"empty file: an empty list", "", {}, Encodage::Windows1252},
  };
  const OrdreListe ordre("fr_FR");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::filesystem::path fichier;
    if (c.octets != nullptr) {
      fichier = Chemin("LirandAccentues.txt");
      essais::EcritOctets(fichier, c.octets);
    }
    MemoireLignes liste;
    ChargeListeDemarrage(liste, fichier, ordre);
    EXPECT_EQ(CopieLignes(liste), c.attendu);
    EXPECT_EQ(liste.EncodageFichier(), c.encodage);
  }
}

TEST_F(ChargeListeDemarrageTest, UnreadableFileLeavesTheListAsItWas) {
  std::filesystem::create_directory(Chemin("dossier"));
  const OrdreListe ordre("fr_FR");
  for (const char* nom : {"absent.txt", "dossier"}) {
    SCOPED_TRACE(nom);
    MemoireLignes liste({u"Zoé", u"Abel"});
    liste.FixeEncodageFichier(Encodage::Utf8);
    EXPECT_THROW(ChargeListeDemarrage(liste, Chemin(nom), ordre), Erreur);
    EXPECT_EQ(CopieLignes(liste), (Lignes{u"Zoé", u"Abel"}));
    EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf8);
  }
}

// Both sorts change the lines only, in one change, never the recorded
// encoding; the start-up sort leaves a single line as it is.
TEST(TrieListe, BothSortsOnALineList) {
  struct Cas {
    const char* nom;
    Lignes avant;
    Lignes demarrage;  // after the start-up sort
    Lignes commande;   // after the sort command
  };
  const Cas cas[] = {
      {"blank line, trailing blank",
       {u"Zoé", u"Léon ", u"", u"Abel", u"Léon"},
       {u"", u"Abel", u"Léon", u"Léon ", u"Zoé"},
       {u"Abel", u"Léon", u"Léon", u"Zoé"}},
      {"one line with blanks", {u" Zoé "}, {u" Zoé "}, {u"Zoé"}},
      {"empty list", {}, {}, {}},
  };
  const OrdreListe ordre("fr_FR");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes liste(c.avant);
    liste.FixeEncodageFichier(Encodage::Utf16BE);
    TrieListeDemarrage(liste, ordre);
    EXPECT_EQ(CopieLignes(liste), c.demarrage);
    EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf16BE);

    MemoireLignes commande(c.avant);
    commande.FixeEncodageFichier(Encodage::Utf16BE);
    TrieListeCommande(commande, ordre);
    EXPECT_EQ(CopieLignes(commande), c.commande);
    EXPECT_EQ(commande.EncodageFichier(), Encodage::Utf16BE);
  }
}

// The built-in list's start-up order taken ready-made gives exactly what the
// sort gives, and compiles nothing, under every locale that orders as the
// root does; under a locale with an order of its own, and for any other list,
// the list is sorted.
TEST(TrieListeDemarrage, BuiltInListReadyMadeInTheRootOrderOnly) {
  struct Locale {
    const char* nom;
    bool racine;       // orders as the root does
    bool commeRacine;  // gives the built-in list the root order's start-up order
  };
  const Locale locales[] = {
      {"root", true, true},
      {"C", true, true},
      {"POSIX.UTF-8", true, true},
      {"fr_FR", true, true},
      {"fr_FR.UTF-8@euro", true, true},
      {"en_US", true, true},
      {"de_DE", true, true},
      {"xx_YY", true, true},  // unknown: ICU's root order
      // orders of their own, which leave the built-in entries where they were
      {"fr_CA", false, true},
      {"da_DK", false, true},
      // orders of their own that move built-in entries
      {"sv_SE", false, false},
      {"cs_CZ", false, false},
  };
  Lignes inversee = Integree();
  std::reverse(inversee.begin(), inversee.end());
  Lignes allongee = Integree();
  allongee.push_back(u"Aaron");
  Lignes raccourcie = Integree();
  raccourcie.pop_back();
  struct Liste {
    const char* nom;
    Lignes lignes;
    bool integree;
  };
  const Liste listes[] = {
      {"built-in list", Integree(), true},
      {"built-in list reversed", inversee, false},
      {"built-in list and one more line", allongee, false},
      {"built-in list without its last line", raccourcie, false},
  };
  for (const Locale& l : locales) {
    SCOPED_TRACE(l.nom);
    EXPECT_EQ(OrdreListe(l.nom).EstRacine(), l.racine);
    for (const Liste& c : listes) {
      SCOPED_TRACE(c.nom);
      Lignes triee = c.lignes;
      TriDemarrage(triee, OrdreListe(l.nom));
      if (c.integree) {
        EXPECT_EQ(triee == IntegreeAuDemarrage(), l.commeRacine);
      }

      MemoireLignes liste(c.lignes);
      liste.FixeEncodageFichier(Encodage::Utf16LE);
      const OrdreListe ordre(l.nom);
      TrieListeDemarrage(liste, ordre);
      EXPECT_EQ(CopieLignes(liste), triee);
      EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf16LE);
      EXPECT_EQ(ordre.EstCompile(), !(c.integree && l.racine));
    }
  }
}

// The start-up of the programs without a window, on the built-in list in the
// root order, compiles nothing.
TEST(ChargeListeDemarrage, BuiltInListInTheRootOrderCompilesNothing) {
  const OrdreListe ordre("C");
  MemoireLignes liste;
  ChargeListeDemarrage(liste, {}, ordre);
  EXPECT_EQ(CopieLignes(liste), IntegreeAuDemarrage());
  EXPECT_FALSE(ordre.EstCompile());
}

TEST(CopieNoms, EveryLineAsAnEntry) {
  const MemoireLignes liste({u"Zoé", u"", u" Léa "});
  EXPECT_EQ(CopieNoms(liste).Entrees(), (Lignes{u"Zoé", u"", u" Léa "}));
  EXPECT_EQ(CopieNoms(MemoireLignes()).Nombre(), 0);
}

}  // namespace
}  // namespace lirand
