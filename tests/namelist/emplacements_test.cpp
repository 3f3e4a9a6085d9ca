// Where the programs look for their start-up list: the personal folder, the
// shared configuration folders, then the program's folder, first found wins.
#include "namelist/emplacements.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/communs/outils_fichiers.h"

namespace lirand {
namespace {

namespace fs = std::filesystem;

// Sets the variables the lookup reads for the test's length, then puts them
// back as they were.
class Variables {
 public:
  void Fixe(const char* nom, const std::optional<std::string>& valeur) {
    const char* avant = std::getenv(nom);
    anciennes_.push_back({nom, avant ? std::optional<std::string>(avant) : std::nullopt});
    if (valeur) {
      ::setenv(nom, valeur->c_str(), 1);
    } else {
      ::unsetenv(nom);
    }
  }
  ~Variables() {
    for (auto it = anciennes_.rbegin(); it != anciennes_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first, it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> anciennes_;
};

class Emplacements : public essais::DossierTemporaire {};

TEST_F(Emplacements, PersonalFolderFromTheEnvironment) {
  struct Cas {
    const char* nom;
    std::optional<std::string> config;
    std::optional<std::string> maison;
    fs::path attendu;
  };
  const Cas cas[] = {
      {"XDG_CONFIG_HOME", "/cfg", "/home/lea", "/cfg/orvy-lirand"},
      {"unset: ~/.config", std::nullopt, "/home/lea", "/home/lea/.config/orvy-lirand"},
      {"empty: ~/.config", "", "/home/lea", "/home/lea/.config/orvy-lirand"},
      {"relative: ignored", "cfg", "/home/lea", "/home/lea/.config/orvy-lirand"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Variables v;
    v.Fixe("XDG_CONFIG_HOME", c.config);
    v.Fixe("HOME", c.maison);
    EXPECT_EQ(DossierPersonnel(), c.attendu);
  }
}

TEST_F(Emplacements, FoldersInOrderThenFirstFileFoundWins) {
  Variables v;
  v.Fixe("XDG_CONFIG_HOME", Chemin("perso").string());
  v.Fixe("XDG_CONFIG_DIRS", Chemin("xdg1").string() + "::relatif:" + Chemin("xdg2").string());
  const fs::path programme = Chemin("bin");
  EXPECT_EQ(DossiersDemarrage(programme),
            (std::vector<fs::path>{Chemin("perso/orvy-lirand"), Chemin("xdg1/orvy-lirand"),
                                   Chemin("xdg2/orvy-lirand"), programme}));
  EXPECT_EQ(FichierDemarrage(programme), fs::path());
  // Each file put in a higher place takes over; a folder of that name does not.
  const fs::path places[] = {programme, Chemin("xdg2/orvy-lirand"), Chemin("xdg1/orvy-lirand"),
                             Chemin("perso/orvy-lirand")};
  for (const fs::path& dossier : places) {
    fs::create_directories(dossier);
    fs::create_directories(dossier / kFichierDemarrage / "pas-un-fichier");
    EXPECT_NE(FichierDemarrage(programme).parent_path(), dossier);
    fs::remove_all(dossier / kFichierDemarrage);
    essais::EcritOctets(dossier / kFichierDemarrage, "Zoé\n");
    EXPECT_EQ(FichierDemarrage(programme), dossier / kFichierDemarrage);
  }
  // Without XDG_CONFIG_DIRS the shared folder is /etc/xdg.
  v.Fixe("XDG_CONFIG_DIRS", std::nullopt);
  EXPECT_EQ(DossiersDemarrage(programme).at(1), fs::path("/etc/xdg/orvy-lirand"));
}

TEST_F(Emplacements, PersonalFolderMadePrivateWhenMissing) {
  Variables v;
  v.Fixe("XDG_CONFIG_HOME", Chemin("a/b").string());
  ASSERT_TRUE(CreeDossierPersonnel());
  for (const char* nom : {"a", "a/b", "a/b/orvy-lirand"}) {
    struct stat st {};
    ASSERT_EQ(::stat(Chemin(nom).c_str(), &st), 0) << nom;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << nom;
  }
  // Made again: nothing changes; in place of a file: a failure.
  EXPECT_TRUE(CreeDossierPersonnel());
  essais::EcritOctets(Chemin("fichier"), "");
  v.Fixe("XDG_CONFIG_HOME", Chemin("fichier").string());
  EXPECT_FALSE(CreeDossierPersonnel());
}

}  // namespace
}  // namespace lirand
