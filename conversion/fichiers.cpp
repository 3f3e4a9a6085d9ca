#include "conversion/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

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

// The folder a file stands in ("." for a bare name).
std::filesystem::path DossierDe(const std::filesystem::path& fichier) {
  const std::filesystem::path dossier = fichier.parent_path();
  return dossier.empty() ? std::filesystem::path(".") : dossier;
}

void EcritTout(int fd, std::string_view octets) {
  const char* p = octets.data();
  std::size_t reste = octets.size();
  while (reste > 0) {
    const ssize_t r = ::write(fd, p, reste);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw Erreur(Texte(kMessageEcriture));
    }
    p += r;
    reste -= static_cast<std::size_t>(r);
  }
}

// Hands every byte of the file behind `fd`, from its start, to `f`.
void RelitDepuisDebut(int fd, const std::function<void(std::string_view)>& f) {
  constexpr std::size_t kBloc = 256 * 1024;
  const std::unique_ptr<char[]> tampon(new char[kBloc]);
  off_t position = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, tampon.get(), kBloc, position);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Erreur(Texte(kMessageEcriture));
    }
    if (n == 0) return;
    f(std::string_view(tampon.get(), static_cast<std::size_t>(n)));
    position += n;
  }
}

// The permissions a new file gets: 0666 less the process's creation mask,
// read without changing it where the system tells it.
mode_t ModeNouveauFichier() {
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char ligne[256];
    unsigned masque = 0;
    bool lu = false;
    while (!lu && std::fgets(ligne, sizeof ligne, f) != nullptr) {
      lu = std::sscanf(ligne, "Umask: %o", &masque) == 1;
    }
    std::fclose(f);
    if (lu) return 0666 & ~static_cast<mode_t>(masque);
  }
  const mode_t masque = ::umask(022);
  ::umask(masque);
  return 0666 & ~masque;
}

// Follows a chain of symbolic links to the file it ends on, which may not
// exist yet (a dangling link names the file to create).
std::filesystem::path SuitLiens(const std::filesystem::path& chemin, const std::filesystem::path& pourMessage) {
  std::filesystem::path p = chemin;
  for (int sauts = 0; sauts < 40; ++sauts) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const std::filesystem::path lien = std::filesystem::read_symlink(p, ec);
    if (ec) throw Erreur(MessageCreation(pourMessage, ec.value()));
    p = lien.is_absolute() ? lien : p.parent_path() / lien;
  }
  throw Erreur(MessageCreation(pourMessage, ELOOP));
}

// The new files under way, for a signal handler to remove: fixed slots that
// it reads without locking or allocating.
class Temporaires {
 public:
  int Inscrit(const std::filesystem::path& p) noexcept {
    const std::string& nom = p.native();
    if (nom.size() >= kLongueur) return -1;
    for (int i = 0; i < kPlaces; ++i) {
      int libre = 0;
      if (etat_[i].compare_exchange_strong(libre, 1)) {
        std::memcpy(noms_[i].data(), nom.c_str(), nom.size() + 1);
        etat_[i].store(2);
        return i;
      }
    }
    return -1;
  }
  void Retire(int place) noexcept {
    if (place >= 0) etat_[place].store(0);
  }
  void EffaceTout() noexcept {
    for (int i = 0; i < kPlaces; ++i) {
      if (etat_[i].load() == 2) ::unlink(noms_[i].data());
    }
  }

 private:
  static constexpr int kPlaces = 16;
  static constexpr std::size_t kLongueur = 4096;
  std::array<std::atomic<int>, kPlaces> etat_{};  // 0 free, 1 being filled, 2 set
  std::array<std::array<char, kLongueur>, kPlaces> noms_{};
};

Temporaires& LesTemporaires() {
  static Temporaires t;
  return t;
}

}  // namespace

void EffaceFichiersTemporaires() noexcept { LesTemporaires().EffaceTout(); }

namespace {

// Closes and removes a new file (when there is one), and forgets it among
// those under way.
void EffaceTemporaire(int fd, const std::filesystem::path& chemin, int place) noexcept {
  if (fd >= 0) ::close(fd);
  if (!chemin.empty()) ::unlink(chemin.c_str());
  LesTemporaires().Retire(place);
}

}  // namespace

bool MemeFichier(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  try {
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(SuitLiens(a, a)), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(SuitLiens(b, b)), eb);
    return !ea && !eb && ca == cb;
  } catch (const Erreur&) {
    return false;  // a loop of links names no file at all
  }
}

bool MemeFichier(const std::filesystem::path& a, int fd) {
  struct stat sa {}, sf {};
  return ::stat(a.c_str(), &sa) == 0 && ::fstat(fd, &sf) == 0 && S_ISREG(sf.st_mode) &&
         sa.st_dev == sf.st_dev && sa.st_ino == sf.st_ino;
}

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

FichierLecture FichierLecture::EntreeStandard() {
  FichierLecture f;
  f.fd_ = STDIN_FILENO;
  f.possede_ = false;
  struct stat st {};
  if (::fstat(f.fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t ici = ::lseek(f.fd_, 0, SEEK_CUR);
    if (ici >= 0 && ici <= st.st_size) f.taille_ = static_cast<std::size_t>(st.st_size - ici);
  }
  return f;
}

FichierLecture::FichierLecture(FichierLecture&& autre) noexcept
    : fd_(autre.fd_), possede_(autre.possede_), fini_(autre.fini_), taille_(autre.taille_) {
  autre.fd_ = -1;
}

FichierLecture::~FichierLecture() {
  if (fd_ >= 0 && possede_) ::close(fd_);
}

std::size_t FichierLecture::Lit(char* tampon, std::size_t n) {
  if (fini_ || n == 0) return 0;
  while (true) {
    const ssize_t r = ::read(fd_, tampon, n);
    if (r == 0) fini_ = true;
    if (r >= 0) return static_cast<std::size_t>(r);
    if (errno != EINTR) throw Erreur(Texte(kMessageLecture));
  }
}

std::size_t FichierLecture::LitPlusLoin(char* tampon, std::size_t n, std::size_t decalage) const {
  if (taille_ == 0 || n == 0) return 0;
  const off_t ici = ::lseek(fd_, 0, SEEK_CUR);
  if (ici < 0) return 0;
  while (true) {
    const ssize_t r = ::pread(fd_, tampon, n, ici + static_cast<off_t>(decalage));
    if (r >= 0) return static_cast<std::size_t>(r);
    if (errno != EINTR) throw Erreur(Texte(kMessageLecture));
  }
}

// ---- SortieDescripteur -----------------------------------------------------

void SortieDescripteur::Ecrit(std::string_view octets) { EcritTout(fd_, octets); }

// ---- EcritureAtomique ------------------------------------------------------

EcritureAtomique::EcritureAtomique(const std::filesystem::path& cible) : chemin_(cible), cible_(cible) {
  struct stat st {};
  existe_ = ::stat(chemin_.c_str(), &st) == 0;
  if (existe_) {
    if (S_ISDIR(st.st_mode)) throw Erreur(MessageCreation(chemin_, EISDIR));
    if (::faccessat(AT_FDCWD, chemin_.c_str(), W_OK, AT_EACCESS) != 0) {
      throw Erreur(MessageCreation(chemin_, errno));
    }
    if (!S_ISREG(st.st_mode)) {
      // A device or a pipe (/dev/stdout among them) cannot be replaced:
      // write into it.
      fd_ = OuvreSansInterruption(chemin_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY);
      if (fd_ < 0) throw Erreur(MessageCreation(chemin_, errno));
      return;
    }
    cible_ = SuitLiens(chemin_, chemin_);
    mode_ = st.st_mode & 07777;
    uid_ = st.st_uid;
    gid_ = st.st_gid;
  } else if (errno != ENOENT) {
    throw Erreur(MessageCreation(chemin_, errno));
  } else {
    // A dangling link names the file to make, as the shell's > does.
    cible_ = SuitLiens(chemin_, chemin_);
    mode_ = ModeNouveauFichier();
  }
  fd_ = CreeTemporaire();
}

// Creates a new file beside the target, readable and writable by its owner
// only, and registers it for removal on a signal.
int EcritureAtomique::CreeTemporaire() {
  const std::filesystem::path dossier = DossierDe(cible_);
  const std::string nom = cible_.filename().native();
  bool court = false;
  for (int essai = 0; essai < 100; ++essai) {
    const std::filesystem::path candidat = dossier / NomTemporaire(nom, court);
    const int place = LesTemporaires().Inscrit(candidat);
    const int fd = OuvreSansInterruption(candidat.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY, 0600);
    if (fd >= 0) {
      temporaire_ = candidat;
      place_ = place;
      // Keep the replaced file's owner where permitted; only the owner's
      // group or root may hand a file over, otherwise it stays ours.
      if (existe_ && ::fchown(fd, uid_, gid_) != 0) {
      }
      return fd;
    }
    const int numero = errno;
    LesTemporaires().Retire(place);
    if (numero == ENAMETOOLONG && !court) {
      court = true;  // the target's own name is near the limit
    } else if (numero != EEXIST) {
      throw Erreur(MessageCreation(chemin_, numero));
    }
  }
  throw Erreur(MessageCreation(chemin_, EEXIST));
}

EcritureAtomique::~EcritureAtomique() {
  if (!valide_) Abandonne();
}

void EcritureAtomique::Abandonne() noexcept {
  EffaceTemporaire(std::exchange(fd_, -1), std::exchange(temporaire_, {}), std::exchange(place_, -1));
}

void EcritureAtomique::Ecrit(std::string_view octets) {
  EcritTout(fd_, octets);
  if (temporaire_.empty()) return;
  // The disk starts writing what has come while the rest is converted, so
  // that the flush before the rename has little left to wait for.
  ecrits_ += octets.size();
  constexpr std::size_t kLancement = std::size_t{8} << 20;
  if (ecrits_ - lances_ >= kLancement) {
    ::sync_file_range(fd_, static_cast<off_t>(lances_), static_cast<off_t>(ecrits_ - lances_), SYNC_FILE_RANGE_WRITE);
    lances_ = ecrits_;
  }
}

void EcritureAtomique::Recommence(const std::function<void(std::string_view)>& anciens) {
  if (temporaire_.empty()) throw Erreur(Texte(kMessageEcriture));
  // The new text goes to a second new file, while the first is read back;
  // the first is gone afterwards, whether that succeeds or not.
  const std::filesystem::path ancien = std::exchange(temporaire_, {});
  const int ancienneplace = std::exchange(place_, -1);
  const int ancienFd = std::exchange(fd_, -1);
  try {
    fd_ = CreeTemporaire();
    ecrits_ = lances_ = 0;
    RelitDepuisDebut(ancienFd, anciens);
  } catch (...) {
    EffaceTemporaire(ancienFd, ancien, ancienneplace);
    throw;
  }
  EffaceTemporaire(ancienFd, ancien, ancienneplace);
}

void EcritureAtomique::Acheve() {
  if (acheve_) return;
  if (temporaire_.empty()) {
    // Written in place: a device may not support flushing.
    const int r = ::close(fd_);
    fd_ = -1;
    acheve_ = true;
    if (r != 0 && errno != EINTR) throw Erreur(Texte(kMessageEcriture));
    return;
  }
  // The final permissions only now that every byte is in.
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0 || ::fsync(fd_) != 0) throw Erreur(Texte(kMessageEcriture));
  const int r = ::close(fd_);
  fd_ = -1;
  if (r != 0 && errno != EINTR) throw Erreur(Texte(kMessageEcriture));
  acheve_ = true;
}

void EcritureAtomique::MetEnPlace() {
  Acheve();
  if (temporaire_.empty()) {
    valide_ = true;
    return;
  }
  if (::rename(temporaire_.c_str(), cible_.c_str()) != 0) throw Erreur(MessageCreation(chemin_, errno));
  temporaire_.clear();
  LesTemporaires().Retire(place_);
  place_ = -1;
  valide_ = true;
  // Make the new name itself durable; a failure here loses nothing written.
  const int d = OuvreSansInterruption(DossierDe(cible_).c_str(), O_RDONLY | O_DIRECTORY);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

void EcritureAtomique::Valide() { MetEnPlace(); }

// ---- SortieRetenue ---------------------------------------------------------

SortieRetenue::SortieRetenue(SortieOctets& sortie) : sortie_(sortie) {
  std::error_code ec;
  std::filesystem::path dossier = std::filesystem::temp_directory_path(ec);
  if (ec) dossier = "/tmp";
  // Unnamed where the system allows it: nothing is left behind, whatever
  // ends the program.
  fd_ = OuvreSansInterruption(dossier.c_str(), O_TMPFILE | O_RDWR, 0600);
  if (fd_ < 0) {
    std::string modele = (dossier / ".lirand-XXXXXX").native();
    fd_ = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd_ < 0) throw Erreur(MessageCreation(dossier / "lirand", errno));
    ::unlink(modele.c_str());
  }
}

SortieRetenue::~SortieRetenue() {
  if (fd_ >= 0) ::close(fd_);
}

void SortieRetenue::Ecrit(std::string_view octets) {
  if (fd_ < 0) {
    sortie_.Ecrit(octets);
  } else {
    EcritTout(fd_, octets);
  }
}

void SortieRetenue::Rejoue(const std::function<void(std::string_view)>& f) {
  const int fd = fd_;
  fd_ = -1;  // from now on, bytes go straight through
  try {
    RelitDepuisDebut(fd, f);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void SortieRetenue::Recommence(const std::function<void(std::string_view)>& anciens) {
  if (fd_ < 0) throw Erreur(Texte(kMessageEcriture));
  Rejoue(anciens);
}

void SortieRetenue::Libere() {
  if (fd_ < 0) return;
  Rejoue([this](std::string_view octets) { sortie_.Ecrit(octets); });
}

}  // namespace lirand
