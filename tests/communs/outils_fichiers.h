#pragma once
// Helpers of the tests that touch files (conversion, name list, batch): a
// scratch folder, raw bytes in and out, and a child process for failures
// that need limits or another user.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/erreur.h"

namespace lirand::essais {

namespace fs = std::filesystem;

// AddressSanitizer reserves terabytes of address space for its shadow memory
// and pads every allocation: a test that measures or limits the memory of
// the process means nothing under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoireInstrumentee = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMemoireInstrumentee = true;
#else
inline constexpr bool kMemoireInstrumentee = false;
#endif
#else
inline constexpr bool kMemoireInstrumentee = false;
#endif

// A folder of its own for each test, that other users may enter (so that a
// test running under another user meets only the permissions it sets up).
class DossierTemporaire : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "lirand-essai-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modele.data()), nullptr);
    dossier_ = modele;
    fs::permissions(dossier_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // The user's configuration folders, where the programs look for a
    // start-up list first: in the test's folder, so that the user's own list
    // plays no part.
    ::setenv("XDG_CONFIG_HOME", (dossier_ / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (dossier_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    // Give back the rights a test took away, so that everything can go.
    for (const auto& e : fs::recursive_directory_iterator(dossier_, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dossier_, ec);
  }
  fs::path Chemin(const std::string& nom) const { return dossier_ / nom; }
  // The names in the folder, to see that nothing was left behind.
  std::vector<std::string> Contenu(const fs::path& dossier) const {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
  }

  fs::path dossier_;
};

inline void EcritOctets(const fs::path& chemin, const std::string& octets) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  ASSERT_TRUE(f.good());
}

inline std::string LitOctets(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs `corps` in a child process and returns the text it gives back (the
// message of an Erreur it throws is returned as "Erreur: <message>"). With
// `autreUtilisateur`, a child running as root first becomes the unprivileged
// user 65534, so that permission bits really stop it; failing to do so is
// reported, never skipped.
inline std::string DansEnfant(const std::function<std::string()>& corps, bool autreUtilisateur = false) {
  int tube[2];
  if (::pipe(tube) != 0) return "pipe impossible";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    std::string r;
    if (autreUtilisateur && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0)) {
      r = "cannot drop root privileges";
    } else {
      try {
        r = corps();
      } catch (const Erreur& e) {
        r = std::string("Erreur: ") + e.what();
      } catch (const std::exception& e) {
        r = std::string("exception: ") + e.what();
      }
    }
    const char* p = r.data();
    std::size_t n = r.size();
    while (n > 0) {
      const ssize_t w = ::write(tube[1], p, n);
      if (w <= 0) break;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string r;
  char tampon[4096];
  ssize_t n;
  while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0) r.append(tampon, static_cast<std::size_t>(n));
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) r += " [child ended abnormally]";
  return r;
}

}  // namespace lirand::essais
