#include "conversion/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "conversion/erreur.h"
#include "conversion/messages.h"

namespace lirand {

namespace {

int OuvreSansInterruption(const char* chemin, int drapeaux, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(chemin, drapeaux | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A name for the new file beside the target that no one else picks.
std::string NomTemporaire(const std::string& nom, bool court) {
  static std::atomic<unsigned> compteur{0};
  const auto t = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string suffixe = std::to_string(::getpid()) + "-" + std::to_string(compteur++) + "-" +
                              std::to_string(t % 1000000007ULL);
  if (court) return ".lirand-" + suffixe + ".tmp";
  return "." + nom + ".lirand-" + suffixe + ".tmp";
}

}  // namespace

// ---- FichierLecture --------------------------------------------------------

FichierLecture::FichierLecture(const std::filesystem::path& chemin) {
  fd_ = OuvreSansInterruption(chemin.c_str(), O_RDONLY | O_NOCTTY);
  if (fd_ < 0) throw Erreur(MessageOuverture(chemin, errno));
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      throw Erreur(MessageOuverture(chemin, EISDIR));
    }
    if (S_ISREG(st.st_mode)) taille_ = static_cast<std::size_t>(st.st_size);
  }
}

FichierLecture::~FichierLecture() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FichierLecture::Lit(char* tampon, std::size_t n) {
  while (true) {
    const ssize_t r = ::read(fd_, tampon, n);
    if (r >= 0) return static_cast<std::size_t>(r);
    if (errno != EINTR) throw Erreur(Texte(kMessageLecture));
  }
}

// ---- EcritureAtomique ------------------------------------------------------

EcritureAtomique::EcritureAtomique(const std::filesystem::path& cible) : chemin_(cible), cible_(cible) {
  struct stat st {};
  if (::lstat(cible_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const std::filesystem::path vraie = std::filesystem::weakly_canonical(cible_, ec);
    if (!ec) cible_ = vraie;
  }
  const bool existe = ::stat(cible_.c_str(), &st) == 0;
  if (existe) {
    if (S_ISDIR(st.st_mode)) throw Erreur(MessageCreation(chemin_, EISDIR));
    if (::faccessat(AT_FDCWD, cible_.c_str(), W_OK, AT_EACCESS) != 0) {
      throw Erreur(MessageCreation(chemin_, errno));
    }
    if (!S_ISREG(st.st_mode)) {
      // A device or a pipe cannot be replaced: write into it.
      fd_ = OuvreSansInterruption(cible_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY);
      if (fd_ < 0) throw Erreur(MessageCreation(chemin_, errno));
      return;
    }
  } else if (errno != ENOENT) {
    throw Erreur(MessageCreation(chemin_, errno));
  }

  std::filesystem::path dossier = cible_.parent_path();
  if (dossier.empty()) dossier = ".";
  const std::string nom = cible_.filename().native();
  bool court = false;
  for (int essai = 0; essai < 100; ++essai) {
    temporaire_ = dossier / NomTemporaire(nom, court);
    fd_ = OuvreSansInterruption(temporaire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, 0666);
    if (fd_ >= 0) break;
    if (errno == ENAMETOOLONG && !court) {
      court = true;  // the target's own name is near the limit
    } else if (errno != EEXIST) {
      const int numero = errno;
      temporaire_.clear();
      throw Erreur(MessageCreation(chemin_, numero));
    }
  }
  if (fd_ < 0) {
    temporaire_.clear();
    throw Erreur(MessageCreation(chemin_, EEXIST));
  }
  if (existe) {
    // Keep what the replaced file allowed, and its owner where permitted.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Only the owner's group or root may hand a file over: keep ours.
    }
    ::fchmod(fd_, st.st_mode & 07777);
  }
}

EcritureAtomique::~EcritureAtomique() {
  if (!valide_) Abandonne();
}

void EcritureAtomique::Abandonne() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporaire_.empty()) {
    ::unlink(temporaire_.c_str());
    temporaire_.clear();
  }
}

void EcritureAtomique::Ecrit(std::string_view octets) {
  const char* p = octets.data();
  std::size_t reste = octets.size();
  while (reste > 0) {
    const ssize_t r = ::write(fd_, p, reste);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw Erreur(Texte(kMessageEcriture));
    }
    p += r;
    reste -= static_cast<std::size_t>(r);
  }
}

void EcritureAtomique::Recommence() {
  if (::lseek(fd_, 0, SEEK_SET) != 0 || ::ftruncate(fd_, 0) != 0) throw Erreur(Texte(kMessageEcriture));
}

void EcritureAtomique::Valide() {
  if (temporaire_.empty()) {
    // Written in place: a device may not support flushing.
    const int r = ::close(fd_);
    fd_ = -1;
    valide_ = true;
    if (r != 0 && errno != EINTR) throw Erreur(Texte(kMessageEcriture));
    return;
  }
  if (::fsync(fd_) != 0) throw Erreur(Texte(kMessageEcriture));
  const int r = ::close(fd_);
  fd_ = -1;
  if (r != 0 && errno != EINTR) throw Erreur(Texte(kMessageEcriture));
  if (::rename(temporaire_.c_str(), cible_.c_str()) != 0) throw Erreur(MessageCreation(chemin_, errno));
  temporaire_.clear();
  valide_ = true;
  // Make the new name itself durable; a failure here loses nothing written.
  std::filesystem::path dossier = cible_.parent_path();
  if (dossier.empty()) dossier = ".";
  const int d = OuvreSansInterruption(dossier.c_str(), O_RDONLY | O_DIRECTORY);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

}  // namespace lirand
