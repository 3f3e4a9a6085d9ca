#include "conversion/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

#include "conversion/bloc.h"
#include "conversion/erreur.h"
#include "conversion/messages.h"
#include "conversion/processus.h"

namespace lirand {

namespace {

// Opens `nom` in the folder `dossier` (AT_FDCWD: the current one), again
// when a signal cut the call short.
int OuvreSansInterruption(int dossier, const char* nom, int drapeaux, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(dossier, nom, drapeaux | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
int OuvreSansInterruption(const char* chemin, int drapeaux, mode_t mode = 0) {
  return OuvreSansInterruption(AT_FDCWD, chemin, drapeaux, mode);
}

// The temporary folder: TMPDIR, else /tmp.
std::filesystem::path DossierTemporaire() {
  std::error_code ec;
  const std::filesystem::path dossier = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : dossier;
}

// Whether a renameat2 failure says only that the file system cannot swap or
// refuse to replace, which a check then a plain rename stands in for.
bool SansRenommageAtomique(int numero) { return numero == EINVAL || numero == ENOSYS || numero == EOPNOTSUPP; }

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
// exist yet (a dangling link names the file to create). As the system does
// for the shell's >, a link in a sticky folder that everyone may write is
// followed only when it belongs to us or to the folder's owner: another user
// could otherwise point it at any file we may write.
std::filesystem::path SuitLiens(const std::filesystem::path& chemin, const std::filesystem::path& pourMessage) {
  std::filesystem::path p = chemin;
  for (int sauts = 0; sauts < 40; ++sauts) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    struct stat dossier {};
    if (::stat(DossierDe(p).c_str(), &dossier) == 0 && (dossier.st_mode & S_ISVTX) != 0 &&
        (dossier.st_mode & S_IWOTH) != 0 && st.st_uid != ::geteuid() && st.st_uid != dossier.st_uid) {
      throw Erreur(MessageCreation(pourMessage, EACCES));
    }
    std::error_code ec;
    const std::filesystem::path lien = std::filesystem::read_symlink(p, ec);
    if (ec) throw Erreur(MessageCreation(pourMessage, ec.value()));
    p = lien.is_absolute() ? lien : p.parent_path() / lien;
  }
  throw Erreur(MessageCreation(pourMessage, ELOOP));
}

// The new files under way, for a signal handler to remove: fixed slots, each
// a folder held open and a name in it, that it reads without locking or
// allocating.
class Temporaires {
 public:
  int Inscrit(int dossier, const std::string& nom) noexcept {
    if (nom.size() >= kLongueur) return -1;
    for (int i = 0; i < kPlaces; ++i) {
      int libre = 0;
      if (etat_[i].compare_exchange_strong(libre, 1)) {
        std::memcpy(noms_[i].data(), nom.c_str(), nom.size() + 1);
        dossiers_[i] = dossier;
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
      if (etat_[i].load() == 2) ::unlinkat(dossiers_[i], noms_[i].data(), 0);
    }
  }

 private:
  static constexpr int kPlaces = 16;
  static constexpr std::size_t kLongueur = 256;  // a file name, not a path
  std::array<std::atomic<int>, kPlaces> etat_{};  // 0 free, 1 being filled, 2 set
  std::array<int, kPlaces> dossiers_{};
  std::array<std::array<char, kLongueur>, kPlaces> noms_{};
};

Temporaires& LesTemporaires() {
  static Temporaires t;
  return t;
}

// A file of the temporary folder (TMPDIR, else /tmp) that has no name, so
// that nothing is left behind whatever ends the program.
int FichierSansNom() {
  const std::filesystem::path dossier = DossierTemporaire();
  int fd = OuvreSansInterruption(dossier.c_str(), O_TMPFILE | O_RDWR, 0600);
  if (fd < 0) {
    std::string modele = (dossier / ".lirand-XXXXXX").native();
    fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0) throw Erreur(MessageCreation(dossier / "lirand", errno));
    ::unlink(modele.c_str());
  }
  return fd;
}

// Copies every byte of `source` over the start of `cible`, cuts `cible` to
// that length and flushes it; false when the system failed.
bool CopieSur(int source, int cible) noexcept {
  try {
    off_t position = 0;
    bool ok = true;
    RelitDepuisDebut(source, [&](std::string_view octets) {
      if (!ok) return;
      std::size_t fait = 0;
      while (fait < octets.size()) {
        const ssize_t r = ::pwrite(cible, octets.data() + fait, octets.size() - fait, position);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
          ok = false;
          return;
        }
        fait += static_cast<std::size_t>(r);
        position += r;
      }
    });
    return ok && ::ftruncate(cible, position) == 0 && ::fsync(cible) == 0;
  } catch (...) {
    return false;
  }
}

// Gives `fd` the extended attributes of the file `nom` in `dossier`, access
// control lists among them. The system's security labels and trusted
// attributes may be set by some only: the new file then keeps its own.
void CopieAttributs(int dossier, const std::string& nom, int fd) {
  const std::string source = "/proc/self/fd/" + std::to_string(dossier) + "/" + nom;
  ssize_t taille = ::llistxattr(source.c_str(), nullptr, 0);
  if (taille <= 0) return;  // none, or a system without them
  std::string noms(static_cast<std::size_t>(taille), '\0');
  taille = ::llistxattr(source.c_str(), noms.data(), noms.size());
  if (taille <= 0) return;
  noms.resize(static_cast<std::size_t>(taille));
  for (std::size_t debut = 0; debut < noms.size();) {
    const char* attribut = noms.c_str() + debut;
    debut += std::strlen(attribut) + 1;
    ssize_t n = ::lgetxattr(source.c_str(), attribut, nullptr, 0);
    if (n < 0) continue;
    std::string valeur(static_cast<std::size_t>(n), '\0');
    n = ::lgetxattr(source.c_str(), attribut, valeur.data(), valeur.size());
    if (n < 0) continue;
    if (::fsetxattr(fd, attribut, valeur.data(), static_cast<std::size_t>(n), 0) != 0) {
      const std::string_view a(attribut);
      if (a.rfind("security.", 0) == 0 || a.rfind("trusted.", 0) == 0) continue;
      throw Erreur(Texte(kMessageEcriture));
    }
  }
}

}  // namespace

void EffaceFichiersTemporaires() noexcept { LesTemporaires().EffaceTout(); }

namespace {

// Closes and removes a new file (when there is one), and forgets it among
// those under way.
void EffaceTemporaire(int fd, int dossier, const std::string& nom, int place) noexcept {
  if (fd >= 0) ::close(fd);
  if (!nom.empty()) ::unlinkat(dossier, nom.c_str(), 0);
  LesTemporaires().Retire(place);
}

bool MemeIdentite(const struct stat& st, unsigned long long dev, unsigned long long ino) {
  return S_ISREG(st.st_mode) && st.st_dev == dev && st.st_ino == ino;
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
  if (::stat(chemin_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) throw Erreur(MessageCreation(chemin_, EISDIR));
    // A device or a pipe (/dev/stdout among them) cannot be replaced: write
    // into it. Opened without cutting it: should a regular file have taken
    // its place meanwhile, that file is refused untouched.
    fd_ = OuvreSansInterruption(chemin_.c_str(), O_WRONLY | O_NOCTTY);
    if (fd_ < 0) throw Erreur(MessageCreation(chemin_, errno));
    struct stat ouvert {};
    if (::fstat(fd_, &ouvert) != 0 || S_ISREG(ouvert.st_mode) || S_ISDIR(ouvert.st_mode)) {
      ::close(std::exchange(fd_, -1));
      throw Erreur(MessageCreation(chemin_, kExplicationRemplace));
    }
    enPlace_ = true;
    return;
  }
  try {
    cible_ = SuitLiens(chemin_, chemin_);
    nom_ = cible_.filename().native();
    if (nom_.empty() || nom_ == "." || nom_ == "..") throw Erreur(MessageCreation(chemin_, EISDIR));
    // The folder is found once; every later step names the file from it.
    dossier_ = OuvreSansInterruption(DossierDe(cible_).c_str(), O_PATH | O_DIRECTORY);
    if (dossier_ < 0) throw Erreur(MessageCreation(chemin_, errno));
    struct stat ici {};
    if (::fstatat(dossier_, nom_.c_str(), &ici, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(ici.st_mode)) throw Erreur(MessageCreation(chemin_, EISDIR));
      // A link or a device where the links just led to a file or to nothing.
      if (!S_ISREG(ici.st_mode)) throw Erreur(MessageCreation(chemin_, kExplicationRemplace));
      if (::faccessat(dossier_, nom_.c_str(), W_OK, AT_EACCESS) != 0) throw Erreur(MessageCreation(chemin_, errno));
      existe_ = true;
      mode_ = ici.st_mode & 07777;
      uid_ = ici.st_uid;
      gid_ = ici.st_gid;
      dev_ = ici.st_dev;
      ino_ = ici.st_ino;
    } else if (errno != ENOENT) {
      throw Erreur(MessageCreation(chemin_, errno));
    } else {
      mode_ = ModeNouveauFichier();
    }
    fd_ = CreeTemporaire();
  } catch (...) {
    if (dossier_ >= 0) ::close(std::exchange(dossier_, -1));
    throw;
  }
}

// Creates a new file beside the target, readable and writable by its owner
// only, and registers it for removal on a signal. A folder that refuses it
// while the target may be written leaves the target to be rewritten in
// place, the new text held meanwhile in a file without a name.
int EcritureAtomique::CreeTemporaire() {
  if (surPlace_) return FichierSansNom();
  bool court = false;
  for (int essai = 0; essai < 100; ++essai) {
    const std::string candidat = NomTemporaire(nom_, court);
    const int place = LesTemporaires().Inscrit(dossier_, candidat);
    const int fd =
        OuvreSansInterruption(dossier_, candidat.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      temporaire_ = candidat;
      place_ = place;
      // The replaced file's owner where permitted: only root may hand a file
      // to another user, so for anyone else it stays ours.
      if (existe_ && (uid_ != ::geteuid() || gid_ != ::getegid()) && ::fchown(fd, uid_, gid_) != 0 &&
          errno != EPERM && errno != EINVAL) {
        const int numero = errno;
        EffaceTemporaire(fd, dossier_, std::exchange(temporaire_, {}), std::exchange(place_, -1));
        throw Erreur(MessageCreation(chemin_, numero));
      }
      return fd;
    }
    const int numero = errno;
    LesTemporaires().Retire(place);
    if (numero == ENAMETOOLONG && !court) {
      court = true;  // the target's own name is near the limit
    } else if ((numero == EACCES || numero == EPERM) && existe_) {
      surPlace_ = true;
      return FichierSansNom();
    } else if (numero != EEXIST) {
      throw Erreur(MessageCreation(chemin_, numero));
    }
  }
  throw Erreur(MessageCreation(chemin_, EEXIST));
}

EcritureAtomique::~EcritureAtomique() {
  if (echange_) {
    Confirme();
  } else if (!valide_) {
    Abandonne();
  }
  if (dossier_ >= 0) ::close(dossier_);
}

void EcritureAtomique::Abandonne() noexcept {
  EffaceTemporaire(std::exchange(fd_, -1), dossier_, std::exchange(temporaire_, {}), std::exchange(place_, -1));
}

void EcritureAtomique::Refuse(int numero) const {
  if (numero == 0) throw Erreur(MessageCreation(chemin_, kExplicationRemplace));
  throw Erreur(MessageCreation(chemin_, numero));
}

bool EcritureAtomique::PeutRecommencer() const { return !enPlace_ && fd_ >= 0 && !acheve_; }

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
  if (!PeutRecommencer()) throw Erreur(Texte(kMessageEcriture));
  // The new text goes to a second new file, while the first is read back;
  // the first is gone afterwards, whether that succeeds or not.
  const std::string ancien = std::exchange(temporaire_, {});
  const int ancienneplace = std::exchange(place_, -1);
  const int ancienFd = std::exchange(fd_, -1);
  try {
    fd_ = CreeTemporaire();
    ecrits_ = lances_ = 0;
    RelitDepuisDebut(ancienFd, anciens);
  } catch (...) {
    EffaceTemporaire(ancienFd, dossier_, ancien, ancienneplace);
    throw;
  }
  EffaceTemporaire(ancienFd, dossier_, ancien, ancienneplace);
}

void EcritureAtomique::Acheve() {
  if (acheve_) return;
  if (enPlace_) {
    // Written in place: a device may not support flushing.
    const int r = ::close(fd_);
    fd_ = -1;
    acheve_ = true;
    if (r != 0 && errno != EINTR) throw Erreur(Texte(kMessageEcriture));
    return;
  }
  if (surPlace_) {
    acheve_ = true;  // the new text is copied over the old one when put in place
    return;
  }
  // The final permissions and attributes only now that every byte is in.
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) throw Erreur(Texte(kMessageEcriture));
  if (existe_) CopieAttributs(dossier_, nom_, fd_);
  if (::fsync(fd_) != 0) throw Erreur(Texte(kMessageEcriture));
  const int r = ::close(fd_);
  fd_ = -1;
  if (r != 0 && errno != EINTR) throw Erreur(Texte(kMessageEcriture));
  acheve_ = true;
}

void EcritureAtomique::Echange() {
  Acheve();
  if (enPlace_) return;
  if (surPlace_) {
    EchangeSurPlace();
    echange_ = true;
    return;
  }
  const char* neuf = temporaire_.c_str();
  const char* nom = nom_.c_str();
  if (existe_) {
    // Swapped in one step, then the file taken out checked: should it not be
    // the one found at the start, it goes back.
    if (::renameat2(dossier_, neuf, dossier_, nom, RENAME_EXCHANGE) == 0) {
      struct stat st {};
      if (::fstatat(dossier_, neuf, &st, AT_SYMLINK_NOFOLLOW) != 0 || !MemeIdentite(st, dev_, ino_)) {
        if (::renameat2(dossier_, neuf, dossier_, nom, RENAME_EXCHANGE) != 0) {
          temporaire_.clear();  // the name now holds another's file: leave it
        }
        Refuse(0);
      }
      echange_ = true;
      return;
    }
    if (errno == ENOENT) Refuse(0);
    if (!SansRenommageAtomique(errno)) Refuse(errno);
    // A file system that cannot swap: checked, then renamed over, with no
    // way back.
    struct stat st {};
    if (::fstatat(dossier_, nom, &st, AT_SYMLINK_NOFOLLOW) != 0 || !MemeIdentite(st, dev_, ino_)) Refuse(0);
    if (::renameat(dossier_, neuf, dossier_, nom) != 0) Refuse(errno);
    sansRetour_ = true;
  } else {
    if (::renameat2(dossier_, neuf, dossier_, nom, RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) Refuse(0);
      if (!SansRenommageAtomique(errno)) Refuse(errno);
      struct stat st {};
      if (::fstatat(dossier_, nom, &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) Refuse(0);
      if (::renameat(dossier_, neuf, dossier_, nom) != 0) Refuse(errno);
    }
  }
  temporaire_.clear();  // renamed: the name is the target's now
  echange_ = true;
}

// Rewrites the target in place: its old text first goes to a copy in the
// temporary folder, flushed, then the new text over it. The handled signals
// wait meanwhile (MetEnPlace holds them).
void EcritureAtomique::EchangeSurPlace() {
  const int cible = OuvreSansInterruption(dossier_, nom_.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY);
  if (cible < 0) Refuse(errno == ELOOP ? 0 : errno);
  struct stat st {};
  if (::fstat(cible, &st) != 0 || !MemeIdentite(st, dev_, ino_)) {
    ::close(cible);
    Refuse(0);
  }
  std::string modele = (DossierTemporaire() / ("orvy-lirand-" + nom_.substr(0, 100) + "-XXXXXX")).native();
  const int copie = ::mkostemp(modele.data(), O_CLOEXEC);
  if (copie < 0) {
    const int numero = errno;
    ::close(cible);
    throw Erreur(MessageCreation(chemin_, numero));
  }
  if (!CopieSur(cible, copie)) {
    ::close(copie);
    ::unlink(modele.c_str());
    ::close(cible);
    throw Erreur(Texte(kMessageEcriture));
  }
  ::close(copie);
  copie_ = modele;
  const bool ecrit = CopieSur(fd_, cible);
  ::close(cible);
  if (ecrit) return;
  if (Restaure()) throw Erreur(Texte(kMessageEcriture));
  throw Erreur(MessageCopieGardee());
}

// Writes the kept copy back over the target; the copy goes once that worked.
bool EcritureAtomique::Restaure() noexcept {
  const int copie = OuvreSansInterruption(copie_.c_str(), O_RDONLY);
  const int cible = OuvreSansInterruption(dossier_, nom_.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY);
  const bool ok = copie >= 0 && cible >= 0 && CopieSur(copie, cible);
  if (copie >= 0) ::close(copie);
  if (cible >= 0) ::close(cible);
  if (ok) {
    ::unlink(copie_.c_str());
    copie_.clear();
  }
  return ok;
}

Texte EcritureAtomique::MessageCopieGardee() const {
  return Texte(kMessageEcriture) + u". L'ancien contenu de \"" + CheminComplet(chemin_) +
         u"\" est gardé dans \"" + CheminComplet(copie_) + u"\"";
}

void EcritureAtomique::Confirme() noexcept {
  if (!echange_) return;
  echange_ = false;
  if (surPlace_) {
    if (!copie_.empty()) ::unlink(copie_.c_str());
    copie_.clear();
  } else if (!temporaire_.empty()) {
    ::unlinkat(dossier_, temporaire_.c_str(), 0);  // the replaced file
  }
  temporaire_.clear();
  LesTemporaires().Retire(std::exchange(place_, -1));
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  valide_ = true;
  // Make the new name itself durable; a failure here loses nothing written.
  if (dossier_ >= 0) {
    const int d = OuvreSansInterruption(dossier_, ".", O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
      ::fsync(d);
      ::close(d);
    }
  }
}

bool EcritureAtomique::Defait() noexcept {
  if (!echange_) return true;
  if (enPlace_ || sansRetour_) return false;
  echange_ = false;
  if (surPlace_) return Restaure();
  if (existe_) {
    if (::renameat2(dossier_, temporaire_.c_str(), dossier_, nom_.c_str(), RENAME_EXCHANGE) != 0) {
      echange_ = true;
      return false;
    }
    Abandonne();  // the new text, back under the new file's name
    return true;
  }
  ::unlinkat(dossier_, nom_.c_str(), 0);
  Abandonne();
  return true;
}

void EcritureAtomique::MetEnPlace() {
  const SignauxRetenus retenus;
  Echange();
  Confirme();
  valide_ = true;  // a device written in place has nothing to confirm
}

void MetEnPlaceEnsemble(EcritureAtomique& premier, EcritureAtomique& second) {
  const SignauxRetenus retenus;
  // Both flushed before either replaces anything.
  premier.Acheve();
  second.Acheve();
  premier.Echange();
  try {
    second.Echange();
  } catch (const Erreur& e) {
    if (premier.Defait()) throw;
    throw Erreur(e.Message() + u". \"" + CheminComplet(premier.chemin_) +
                 u"\" a déjà été remplacé, sans retour possible");
  }
  premier.Confirme();
  second.Confirme();
}

// ---- SortieRetenue ---------------------------------------------------------

SortieRetenue::SortieRetenue(SortieOctets& sortie) : sortie_(sortie), fd_(FichierSansNom()) {}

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
