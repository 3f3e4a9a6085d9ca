/*
 * Shared command-line helpers: recognising the conventional arguments, building terminal-quoted
 * texts and the two-line usage error, and writing answers through EcritTout, which calls write
 * until every byte is out. RepondErreurUtilisation and EcritReponse return the exit status the
 * caller should end with, so the write and its status stay together.
 */
#include "commande/conventions.h"

#include <unistd.h>

#include <cerrno>

namespace lirand::commande {

namespace {

// Writes all of `texte` on `fd`; false on the first failure.
bool EcritTout(int fd, std::string_view texte) {
  // write may take fewer bytes than asked, so the loop drops the written prefix and tries again;
  // EINTR, a call interrupted before writing anything, is retried rather than counted as a
  // failure.
  while (!texte.empty()) {
    const ssize_t n = ::write(fd, texte.data(), texte.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    texte.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A terminal's texts keep plain spaces: a script may cut them at blanks.
constexpr std::string_view kEspace = " ";

}  // namespace

Convention Reconnait(std::string_view a) {
  if (a == "-h" || a == "--help" || a == "--aide") return Convention::Aide;
  if (a == "--version") return Convention::Version;
  if (a == "--") return Convention::FinOptions;
  return Convention::Aucune;
}

// "-" alone is a single character and so not an option, and neither is the empty argument.
bool EstOption(std::string_view a) { return a.size() > 1 && a[0] == '-'; }

std::string EntreGuillemets(std::string_view texte) {
  std::string r("«");
  r.append(kEspace).append(texte).append(kEspace).append("»");
  return r;
}

std::string OptionInconnue(std::string_view option) { return "option inconnue " + EntreGuillemets(option); }

std::string TexteErreurUtilisation(std::string_view programme, std::string_view erreur) {
  std::string r(programme);
  r.append(kEspace).append(": ").append(erreur).append("\n");
  r.append("Essayez ").append(EntreGuillemets(std::string(programme) + " --help"));
  r.append(" pour plus d'informations.\n");
  return r;
}

int RepondErreurUtilisation(std::string_view programme, std::string_view erreur) {
  EcritTout(STDERR_FILENO, TexteErreurUtilisation(programme, erreur));
  return kMauvaiseUtilisation;
}

int EcritReponse(std::string_view programme, std::string_view texte, std::string_view sortieFermee) {
  // When sortieFermee is given, nothing is written to standard output at all, since writing there
  // would report a success that reached no one.
  if (sortieFermee.empty() && EcritTout(STDOUT_FILENO, texte)) return kSucces;
  std::string message(programme);
  message.append(kEspace).append(": ");
  message.append(sortieFermee.empty() ? std::string_view("écriture impossible sur la sortie standard") : sortieFermee);
  message.append("\n");
  EcritTout(STDERR_FILENO, message);
  return kEchec;
}

}  // namespace lirand::commande
