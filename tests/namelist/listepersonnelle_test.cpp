// Spellings the user accepts, added to a list at their sorted place and once,
// and to the personal start-up list in a scratch XDG_CONFIG_HOME.
#include "namelist/listepersonnelle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/erreur.h"
#include "conversion/fichiertexte.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"
#include "tests/communs/outils_fichiers.h"

namespace lirand {
namespace {

using Lignes = std::vector<Texte>;
namespace fs = std::filesystem;

// Each case gives the list before, the names offered, the list after and the names reported as
// added. The file encoding is set before the call and checked after it, so adding must leave the
// encoding alone.
TEST(AjouteALaListe, SortedPlaceOnceEncodingKept) {
  const OrdreListe ordre;
  struct Cas {
    const char* nom;
    Lignes liste;
    Lignes noms;
    Lignes attendu;
    Lignes ajoutes;
  };
  // Matching ignores case but not accents: MAËLY blocks Maëly while Maely does not. A name
  // repeated among those offered is added once, in the spelling given first.
  const Cas cas[] = {
      {"empty list", {}, {u"Maëly"}, {u"Maëly"}, {u"Maëly"}},
      {"at its place, accents after the plain letters",
       {u"Léa", u"Maël", u"Mathis", u"Zoé"},
       {u"Maëly", u"Agnéflète", u"Zoéline"},
       {u"Agnéflète", u"Léa", u"Maël", u"Maëly", u"Mathis", u"Zoé", u"Zoéline"},
       {u"Maëly", u"Agnéflète", u"Zoéline"}},
      {"an entry equal but for case is there already", {u"Léa", u"MAËLY"}, {u"Maëly"}, {u"Léa", u"MAËLY"}, {}},
      {"the same name twice is added once", {u"Léa"}, {u"Maëly", u"maëly"}, {u"Léa", u"Maëly"}, {u"Maëly"}},
      {"out of order: an equal entry found wherever it stands",
       {u"Zoé", u"Annaïs", u"Léa"},
       {u"ZOÉ", u"annaïs", u"Maëly"},
       {u"Zoé", u"Annaïs", u"Léa", u"Maëly"},
       {u"Maëly"}},
      {"another spelling of the same key is another entry",
       {u"Maely"},
       {u"Maëly"},
       {u"Maely", u"Maëly"},
       {u"Maëly"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes liste(c.liste);
    liste.FixeEncodageFichier(Encodage::Utf16LE);
    EXPECT_EQ(AjouteALaListe(liste, c.noms, ordre), c.ajoutes);
    EXPECT_EQ(CopieLignes(liste), c.attendu);
    EXPECT_EQ(liste.EncodageFichier(), Encodage::Utf16LE);
  }
}

// Points both XDG variables into the scratch folder, so the personal list is written under
// config/orvy-lirand there. The appli folder stands for the folder beside the program.
class AjouteAListePersonnelleTest : public essais::DossierTemporaire {
 protected:
  void SetUp() override {
    DossierTemporaire::SetUp();
    // An empty string records that the variable was unset, so TearDown unsets it again. A variable
    // that was set but empty also comes back unset.
    ancien_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::setenv("XDG_CONFIG_HOME", Chemin("config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", Chemin("partage").c_str(), 1);
    fs::create_directory(Chemin("appli"));
  }
  void TearDown() override {
    if (ancien_.empty()) {
      ::unsetenv("XDG_CONFIG_HOME");
    } else {
      ::setenv("XDG_CONFIG_HOME", ancien_.c_str(), 1);
    }
    ::unsetenv("XDG_CONFIG_DIRS");
    DossierTemporaire::TearDown();
  }
  // The place where the tests expect the personal list to be written, under the scratch
  // XDG_CONFIG_HOME.
  fs::path Personnelle() const { return Chemin("config") / "orvy-lirand" / "LirandAccentues.txt"; }
  const OrdreListe ordre_;
  std::string ancien_;
};

// A new personal list starts as the list the program starts with now.
TEST_F(AjouteAListePersonnelleTest, NewListStartsFromTheBuiltInListInPrivateFolders) {
  // The call returns the path of the file it wrote.
  EXPECT_EQ(AjouteAListePersonnelle({u"Maëly"}, ordre_, Chemin("appli")), Personnelle());
  EXPECT_EQ(essais::LitOctets(Personnelle()).substr(0, 3), "\xEF\xBB\xBF");
  MemoireLignes lue;
  ChargeFichier(lue, Personnelle());
  const Lignes lignes = CopieLignes(lue);
  // One line more than the built-in list: the list the program starts with, plus Maëly.
  EXPECT_EQ(lignes.size(), ListeIntegree().size() + 1);
  EXPECT_EQ(std::count(lignes.begin(), lignes.end(), u"Maëly"), 1);
  // Neighbouring lines must be in the order given by ordre_.
  for (std::size_t i = 1; i < lignes.size(); ++i) EXPECT_LE(ordre_.Compare(lignes[i - 1], lignes[i]), 0);
  // Both the config folder and the application folder created inside it must be open to their
  // owner only.
  for (const fs::path& d : {Chemin("config"), Chemin("config") / "orvy-lirand"}) {
    struct stat etat {};
    ASSERT_EQ(::stat(d.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0700u) << d;
  }
}

TEST_F(AjouteAListePersonnelleTest, NewListStartsFromTheStartUpFileFoundElsewhere) {
  // A start-up file in appli, in a single-byte encoding with CRLF line ends, is unsorted and holds
  // Zoé. It takes the place of the built-in list as the start of the new list.
  essais::EcritOctets(Chemin("appli") / "LirandAccentues.txt", "Zo\xE9\r\nAnna\xEFs\r\n");
  AjouteAListePersonnelle({u"Maëly", u"Zoé"}, ordre_, Chemin("appli"));
  // The new list is rewritten in UTF-8 with the same three leading bytes as above, sorted, with
  // Zoé kept once and CRLF line ends kept.
  EXPECT_EQ(essais::LitOctets(Personnelle()), "\xEF\xBB\xBF" "Anna\xC3\xAFs\r\nMa\xC3\xABly\r\nZo\xC3\xA9\r\n");
  // The file beside the program is left as it was.
  EXPECT_EQ(essais::LitOctets(Chemin("appli") / "LirandAccentues.txt"), "Zo\xE9\r\nAnna\xEFs\r\n");
}

TEST_F(AjouteAListePersonnelleTest, ExistingListAddedToAsItIs) {
  fs::create_directories(Personnelle().parent_path());
  essais::EcritOctets(Personnelle(), "Zo\xE9\r\nAnna\xEFs\r\n");  // Windows-1252, not sorted
  AjouteAListePersonnelle({u"Léa", u"ZOÉ"}, ordre_, Chemin("appli"));
  // The existing file keeps its encoding, its order and its line ends. ZOÉ matches Zoé, and only
  // Léa is added, after the last line.
  EXPECT_EQ(essais::LitOctets(Personnelle()), "Zo\xE9\r\nAnna\xEFs\r\nL\xE9" "a\r\n");
  // Nothing new: the file is not written again.
  fs::permissions(Personnelle(), fs::perms::owner_read);
  EXPECT_NO_THROW(AjouteAListePersonnelle({u"Léa"}, ordre_, Chemin("appli")));
}

TEST_F(AjouteAListePersonnelleTest, UnreadableListIsReportedAndLeftAlone) {
  // A folder where the file should be cannot be read as a list, so the call throws Erreur and
  // leaves the folder in place.
  fs::create_directories(Personnelle());  // a folder where the file should be
  EXPECT_THROW(AjouteAListePersonnelle({u"Maëly"}, ordre_, Chemin("appli")), Erreur);
  EXPECT_TRUE(fs::is_directory(Personnelle()));
}

}  // namespace
}  // namespace lirand
