#pragma once
// Running lirand-batch as a user or a script would: a child process whose
// standard output and error are kept, with its exit status and peak memory.
// The test program defines LIRAND_BATCH, the path of the program it runs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "conversion/codageutf8.h"
#include "tests/communs/outils_fichiers.h"

namespace lirand::essais {

struct Resultat {
  int code = -1;        // exit status; 128 + the signal's number when ended by one, as shells say
  int signal = 0;       // the signal that ended it, 0 when it exited
  std::string sortie;
  std::string erreurs;
  long memoireKo = 0;   // peak resident memory
};

inline std::string LitTout(int fd) {
  std::string r;
  char tampon[65536];
  ssize_t n;
  while ((n = ::read(fd, tampon, sizeof tampon)) > 0) r.append(tampon, static_cast<std::size_t>(n));
  return r;
}

// Starts `programme` with `arguments`, standard output and error to unnamed
// files; returns its process id. Attend waits for it.
struct Lancement {
  pid_t pid = -1;
  int fdSortie = -1;
  int fdErreurs = -1;
};

inline Lancement Demarre(const std::vector<std::string>& arguments, const fs::path& programme = LIRAND_BATCH) {
  Lancement l;
  l.fdSortie = ::open(fs::temp_directory_path().c_str(), O_TMPFILE | O_RDWR, 0600);
  l.fdErreurs = ::open(fs::temp_directory_path().c_str(), O_TMPFILE | O_RDWR, 0600);
  std::vector<std::string> copie = arguments;
  std::string nom = programme.string();
  std::vector<char*> argv{nom.data()};
  for (auto& a : copie) argv.push_back(a.data());
  argv.push_back(nullptr);
  l.pid = ::fork();
  if (l.pid == 0) {
    ::dup2(l.fdSortie, STDOUT_FILENO);
    ::dup2(l.fdErreurs, STDERR_FILENO);
    ::execv(nom.c_str(), argv.data());
    ::_exit(127);
  }
  return l;
}

inline Resultat Attend(const Lancement& l) {
  int statut = 0;
  struct rusage usage {};
  ::wait4(l.pid, &statut, 0, &usage);
  Resultat r;
  r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
  r.signal = WIFSIGNALED(statut) ? WTERMSIG(statut) : 0;
  r.memoireKo = usage.ru_maxrss;
  ::lseek(l.fdSortie, 0, SEEK_SET);
  ::lseek(l.fdErreurs, 0, SEEK_SET);
  r.sortie = LitTout(l.fdSortie);
  r.erreurs = LitTout(l.fdErreurs);
  ::close(l.fdSortie);
  ::close(l.fdErreurs);
  return r;
}

// Runs the program with `arguments` to its end.
inline Resultat Lance(const std::vector<std::string>& arguments, const fs::path& programme = LIRAND_BATCH) {
  return Attend(Demarre(arguments, programme));
}

// Runs a bash command line, LIRAND_BATCH standing for the program as $B.
// A command left hanging (a pipe opened a second time waits for a writer
// forever) is stopped after a minute and fails.
inline Resultat LanceShell(const std::string& commande) {
  return Lance({"60", "/bin/bash", "-c", "B='" + std::string(LIRAND_BATCH) + "'; " + commande}, "/usr/bin/timeout");
}

// Windows-1252 bytes of a UTF-8 literal made of Latin-1 letters.
inline std::string En1252(std::string_view utf8) {
  std::string r;
  for (char16_t c : DepuisUtf8(utf8)) r.push_back(static_cast<char>(c));
  return r;
}

}  // namespace lirand::essais
