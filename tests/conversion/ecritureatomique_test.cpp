// The writer that replaces a file only once complete, under the conditions
// another local user can create: links swapped in while the target is
// resolved, files swapped before the rename, and the attributes, owner and
// permissions of the file actually replaced.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/processus.h"
#include "tests/communs/outils_fichiers.h"

namespace {

// A hook on stat(): once armed for a path, the next stat() of that path
// runs the real call, then `apres`. It lets a test place another user's
// move exactly between the writer's first look at its target and what
// follows, where a real race could not be timed.
struct CrochetStat {
  std::string chemin;
  std::function<void()> apres;
};
CrochetStat* crochet = nullptr;

}  // namespace

extern "C" int stat(const char* __restrict chemin, struct stat* __restrict st) noexcept {
  using Fonction = int (*)(const char*, struct stat*);
  static const auto reel = reinterpret_cast<Fonction>(::dlsym(RTLD_NEXT, "stat"));
  const int r = reel(chemin, st);
  if (crochet != nullptr && crochet->chemin == chemin) {
    CrochetStat* c = std::exchange(crochet, nullptr);
    c->apres();
  }
  return r;
}

namespace lirand::essais {
namespace {

class Ecriture : public DossierTemporaire {
 protected:
  // Writes `texte` to `cible` through the writer, in a child process running
  // as `uid` (root: 0, another user: 65534); returns the error text or "".
  static std::string Ecrit(const fs::path& cible, const std::string& texte) {
    try {
      EcritureAtomique f(cible);
      f.Ecrit(texte);
      f.MetEnPlace();
    } catch (const Erreur& e) {
      return e.what();
    }
    return {};
  }
  static struct stat Etat(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
  }
  // The writer's new files left in a folder.
  static std::vector<std::string> Restes(const fs::path& dossier) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dossier)) {
      if (e.path().filename().string().find(".lirand-") != std::string::npos) r.push_back(e.path().filename());
    }
    return r;
  }
};

// Another user owns a file open to all in a sticky folder such as /tmp;
// root's run is to replace it. Between the writer's first look and the
// rest, she swaps it for a link to a system file. That file must come out
// untouched: same text, owner and permissions.
TEST_F(Ecriture, LinkSwappedInWhileResolvingReplacesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
  const fs::path partage = Chemin("partage");
  fs::create_directory(partage);
  ::chmod(partage.c_str(), 01777);
  const fs::path systeme = Chemin("systeme.conf");
  EcritOctets(systeme, "systeme\n");
  ::chmod(systeme.c_str(), 0644);
  const fs::path cible = partage / "sortie.csv";
  EcritOctets(cible, "a elle\n");
  ASSERT_EQ(::chown(cible.c_str(), 65534, 65534), 0);
  ::chmod(cible.c_str(), 0666);

  CrochetStat c{cible.string(), [&] {
                  fs::remove(cible);
                  fs::create_symlink(systeme, cible);
                  ASSERT_EQ(::lchown(cible.c_str(), 65534, 65534), 0);
                }};
  crochet = &c;
  const std::string erreur = Ecrit(cible, "ecrase\n");
  crochet = nullptr;

  EXPECT_EQ(erreur, "Impossible de créer le fichier \"" + cible.string() + "\". Accès refusé");
  EXPECT_EQ(LitOctets(systeme), "systeme\n");
  const struct stat st = Etat(systeme);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_TRUE(fs::is_symlink(cible));
  EXPECT_TRUE(Restes(partage).empty());
  EXPECT_TRUE(Restes(dossier_).empty());
}

// The same link made beforehand is not followed either, as the system
// refuses it to the shell's >; one of our own, or in a folder that is not
// shared, still is.
TEST_F(Ecriture, LinksInSharedFoldersFollowedOnlyWhenTrusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
  struct Cas {
    const char* nom;
    mode_t dossier;
    uid_t proprietaireLien;
    bool suivi;
  };
  const Cas cas[] = {
      {"another user's link, sticky folder open to all", 01777, 65534, false},
      {"our own link, sticky folder open to all", 01777, 0, true},
      {"another user's link, private folder", 0755, 65534, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const fs::path dossier = Chemin("d");
    fs::remove_all(dossier);
    fs::create_directory(dossier);
    ::chmod(dossier.c_str(), k.dossier);
    const fs::path vise = Chemin("vise.txt");
    EcritOctets(vise, "avant\n");
    const fs::path lien = dossier / "lien";
    fs::create_symlink(vise, lien);
    ASSERT_EQ(::lchown(lien.c_str(), k.proprietaireLien, k.proprietaireLien), 0);
    const std::string erreur = Ecrit(lien, "apres\n");
    EXPECT_EQ(erreur.empty(), k.suivi) << erreur;
    EXPECT_EQ(LitOctets(vise), k.suivi ? "apres\n" : "avant\n");
  }
}

// A file put in the target's place while the new text was written is not
// replaced: the run fails, the newcomer stays, and no new file is left.
TEST_F(Ecriture, TargetSwappedBeforeTheRenameIsRefused) {
  struct Cas {
    const char* nom;
    bool existait;
    std::function<void(const fs::path&)> intrusion;
  };
  const Cas cas[] = {
      {"another file renamed over it", true,
       [](const fs::path& c) {
         EcritOctets(c.string() + ".autre", "intrus\n");
         fs::rename(c.string() + ".autre", c);
       }},
      {"a link to another file", true,
       [](const fs::path& c) {
         fs::remove(c);
         EcritOctets(c.string() + ".vise", "intrus\n");
         fs::create_symlink(c.string() + ".vise", c);
       }},
      {"a file made where there was none", false, [](const fs::path& c) { EcritOctets(c, "intrus\n"); }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    fs::remove_all(Chemin("d"));
    fs::create_directory(Chemin("d"));
    const fs::path cible = Chemin("d/dest.csv");
    if (k.existait) EcritOctets(cible, "ancien\n");
    std::string erreur;
    try {
      EcritureAtomique f(cible);
      f.Ecrit("nouveau\n");
      k.intrusion(cible);
      f.MetEnPlace();
    } catch (const Erreur& e) {
      erreur = e.what();
    }
    EXPECT_EQ(erreur, "Impossible de créer le fichier \"" + cible.string() +
                          "\". Le fichier a été remplacé par un autre pendant l'écriture ; il n'a pas été modifié");
    EXPECT_EQ(LitOctets(cible), "intrus\n");
    EXPECT_TRUE(Restes(Chemin("d")).empty());
  }
}

// The new file takes the replaced file's extended attributes, access
// control list included, besides its permissions.
TEST_F(Ecriture, ReplacedFileKeepsItsAttributesAndAccessList) {
  const fs::path cible = Chemin("dest.csv");
  EcritOctets(cible, "ancien\n");
  ::chmod(cible.c_str(), 0640);
  if (::setxattr(cible.c_str(), "user.origine", "registre", 8, 0) != 0) {
    GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
  }
  // user::rw- user:65534:r-- group::r-- mask::r-- other::---
  const std::uint32_t acl[] = {2, 0x00060001u, 0xFFFFFFFFu, 0x00040002u, 65534u, 0x00040004u, 0xFFFFFFFFu,
                               0x00040010u, 0xFFFFFFFFu, 0x00000020u, 0xFFFFFFFFu};
  const bool avecAcl = ::setxattr(cible.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
  char avant[256];
  const ssize_t nAvant = avecAcl ? ::getxattr(cible.c_str(), "system.posix_acl_access", avant, sizeof avant) : 0;

  EXPECT_EQ(Ecrit(cible, "nouveau\n"), "");
  EXPECT_EQ(LitOctets(cible), "nouveau\n");
  char valeur[64] = {};
  EXPECT_EQ(::getxattr(cible.c_str(), "user.origine", valeur, sizeof valeur), 8);
  EXPECT_STREQ(valeur, "registre");
  EXPECT_EQ(Etat(cible).st_mode & 07777, 0640u);
  if (avecAcl) {
    char apres[256];
    const ssize_t nApres = ::getxattr(cible.c_str(), "system.posix_acl_access", apres, sizeof apres);
    ASSERT_EQ(nApres, nAvant);
    EXPECT_EQ(std::memcmp(avant, apres, static_cast<std::size_t>(nAvant)), 0);
  }
}

// A destination and its report go in place together: when the second
// cannot, the first comes back as it was.
TEST_F(Ecriture, TwoFilesPutInPlaceTogetherOrNotAtAll) {
  const fs::path dest = Chemin("dest.csv");
  const fs::path rapport = Chemin("rapport.csv");
  EcritOctets(dest, "ancienne\n");
  EcritOctets(rapport, "ancien rapport\n");
  {
    EcritureAtomique a(dest);
    EcritureAtomique b(rapport);
    a.Ecrit("nouvelle\n");
    b.Ecrit("nouveau rapport\n");
    EcritOctets(Chemin("autre"), "intrus\n");
    fs::rename(Chemin("autre"), rapport);
    EXPECT_THROW(MetEnPlaceEnsemble(a, b), Erreur);
  }
  EXPECT_EQ(LitOctets(dest), "ancienne\n");
  EXPECT_EQ(LitOctets(rapport), "intrus\n");
  EXPECT_TRUE(Restes(dossier_).empty());
  {
    EcritureAtomique a(dest);
    EcritureAtomique b(Chemin("neuf.csv"));
    a.Ecrit("nouvelle\n");
    b.Ecrit("nouveau rapport\n");
    MetEnPlaceEnsemble(a, b);
  }
  EXPECT_EQ(LitOctets(dest), "nouvelle\n");
  EXPECT_EQ(LitOctets(Chemin("neuf.csv")), "nouveau rapport\n");
  EXPECT_TRUE(Restes(dossier_).empty());
}

// In a folder where no new file can be made, a file that may be written is
// rewritten in place; should the write fail half-way, the old text comes
// back, and no copy is left in the temporary folder.
TEST_F(Ecriture, WritableFileInReadOnlyFolder) {
  const fs::path dossier = Chemin("lecture-seule");
  const fs::path temporaire = Chemin("tmp");
  fs::create_directory(dossier);
  fs::create_directory(temporaire);
  fs::permissions(temporaire, fs::perms::all);
  const fs::path cible = dossier / "dst.csv";
  EcritOctets(cible, "ancien\n");
  fs::permissions(cible, fs::perms::all);
  fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  ::setenv("TMPDIR", temporaire.c_str(), 1);
  const std::string complet = DansEnfant(
      [&] {
        const std::string erreur = Ecrit(cible, std::string(100000, 'n'));
        return erreur + (LitOctets(cible).size() == 100000 ? "" : "[size]");
      },
      /*autreUtilisateur=*/true);
  const std::string echec = DansEnfant(
      [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return std::string("setrlimit");
        return Ecrit(cible, std::string(200000, 'x'));
      },
      /*autreUtilisateur=*/true);
  ::unsetenv("TMPDIR");
  EXPECT_EQ(complet, "");
  EXPECT_EQ(echec, "Erreur d'écriture dans le flux");
  EXPECT_EQ(LitOctets(cible), std::string(100000, 'n'));
  EXPECT_EQ(Contenu(dossier), std::vector<std::string>{"dst.csv"});
  EXPECT_TRUE(Contenu(temporaire).empty());
}

// Both programs' set-up: a signal that ends the program during a save
// removes the new file and ends it by that same signal, whoever sent it (the
// desktop's log-out sends SIGTERM and SIGHUP); a file size limit is a failed
// write, not a death by SIGXFSZ.
TEST_F(Ecriture, ProgramsEndedDuringASaveLeaveNothing) {
  const fs::path cible = Chemin("dest.csv");
  EcritOctets(cible, "ancien\n");
  for (const int numero : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(numero);
    const pid_t pid = ::fork();
    if (pid == 0) {
      InstalleSignaux();
      EcritureAtomique f(cible);
      f.Ecrit("nouveau\n");
      ::raise(numero);
      ::_exit(0);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(statut));
    EXPECT_EQ(WTERMSIG(statut), numero);
    EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"dest.csv"});
  }
  const std::string r = DansEnfant([&] {
    InstalleSignaux();
    const rlimit limite{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return std::string("setrlimit");
    return Ecrit(cible, std::string(100000, 'x'));
  });
  EXPECT_EQ(r, "Erreur d'écriture dans le flux");
  EXPECT_EQ(LitOctets(cible), "ancien\n");
  EXPECT_EQ(Contenu(dossier_), std::vector<std::string>{"dest.csv"});
}

}  // namespace
}  // namespace lirand::essais
