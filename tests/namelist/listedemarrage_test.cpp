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
       Encodage::Ansi},
      {"UTF-8 file of one line", "\xEF\xBB\xBF Zo\xC3\xA9 ", {u" Zoé "}, Encodage::Utf8},
      {"empty file: an empty list", "", {}, Encodage::Ansi},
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

TEST(CopieNoms, EveryLineAsAnEntry) {
  const MemoireLignes liste({u"Zoé", u"", u" Léa "});
  EXPECT_EQ(CopieNoms(liste).Entrees(), (Lignes{u"Zoé", u"", u" Léa "}));
  EXPECT_EQ(CopieNoms(MemoireLignes()).Nombre(), 0);
}

}  // namespace
}  // namespace lirand
