#pragma once
// Opening files for the loads and saves of text files, with the failure
// messages the user sees. POSIX only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "conversion/ecriture.h"

namespace lirand {

// A file opened for reading only, without locking it against others.
class FichierLecture {
 public:
  // Throws Erreur("Impossible d'ouvrir le fichier ...") when the file cannot
  // be opened or is a folder.
  explicit FichierLecture(const std::filesystem::path& chemin);
  // Standard input, read as it comes (a pipe is read once).
  static FichierLecture EntreeStandard();
  ~FichierLecture();
  FichierLecture(FichierLecture&& autre) noexcept;
  FichierLecture(const FichierLecture&) = delete;
  FichierLecture& operator=(const FichierLecture&) = delete;

  // Reads up to `n` bytes; 0 at the end of the file, and from then on
  // without asking the system again (a terminal would wait for more).
  // Throws Erreur(kMessageLecture) when the system fails to read.
  std::size_t Lit(char* tampon, std::size_t n);
  // For a regular file: reads up to `n` bytes `decalage` bytes past where
  // reading stands, without moving it; 0 past the end and for anything else.
  // Throws Erreur(kMessageLecture) when the system fails to read.
  std::size_t LitPlusLoin(char* tampon, std::size_t n, std::size_t decalage) const;
  // The size of a regular file when it was opened, 0 for anything else; a
  // hint only (the file may change while it is read).
  std::size_t Taille() const { return taille_; }

 private:
  FichierLecture() = default;
  int fd_ = -1;
  bool possede_ = true;
  bool fini_ = false;
  std::size_t taille_ = 0;
};

// Writes every byte to a file descriptor that it does not own (standard
// output, a device); throws Erreur(kMessageEcriture) when the system fails.
class SortieDescripteur final : public SortieOctets {
 public:
  explicit SortieDescripteur(int fd) : fd_(fd) {}
  void Ecrit(std::string_view octets) override;

 private:
  int fd_;
};

// Writes a file so that it replaces its target only once complete: the bytes
// go to a new file beside the target, readable by its owner only while it is
// written, and Valide flushes it to the disk, gives it the target's
// permissions (those of a new file for a new target) and renames it over the
// target. If Valide is not reached or fails, the new file is removed and any
// previous file stays as it was; a signal handler removes it with
// EffaceFichiersTemporaires. A replaced file keeps its owner and group when
// the system allows; a symbolic link is followed, dangling or not, and the
// file it names is written. A target that exists and is not a regular file
// (a device, a pipe) is written in place and cannot start over.
class EcritureAtomique final : public SortieOctets {
 public:
  // Throws Erreur("Impossible de créer le fichier ...") when the target is a
  // folder, exists without write permission, or its folder does not let the
  // new file be created.
  explicit EcritureAtomique(const std::filesystem::path& cible);
  ~EcritureAtomique() override;
  EcritureAtomique(const EcritureAtomique&) = delete;
  EcritureAtomique& operator=(const EcritureAtomique&) = delete;

  // Throws Erreur(kMessageEcriture) when the system fails to write.
  void Ecrit(std::string_view octets) override;
  bool PeutRecommencer() const override { return !temporaire_.empty(); }
  void Recommence(const std::function<void(std::string_view)>& anciens) override;

  // Acheve then MetEnPlace.
  void Valide();
  // Flushes the bytes to the disk and gives the file its final permissions.
  // Throws Erreur(kMessageEcriture) when that fails.
  void Acheve();
  // Puts the achieved file in place. Throws Erreur("Impossible de créer le
  // fichier ...") when it cannot replace the target.
  void MetEnPlace();

  // The file finally written (the end of a chain of links), for comparisons.
  const std::filesystem::path& Cible() const { return cible_; }

 private:
  int CreeTemporaire();
  void Abandonne() noexcept;

  std::filesystem::path chemin_;      // as the user named it, for messages
  std::filesystem::path cible_;       // the file to replace
  std::filesystem::path temporaire_;  // empty when writing in place
  int fd_ = -1;
  int place_ = -1;                    // the new file's place among those under way
  std::size_t ecrits_ = 0;            // bytes written to the new file
  std::size_t lances_ = 0;            // of which the disk was asked to start writing
  bool existe_ = false;
  unsigned mode_ = 0;                 // the permissions the file ends with
  unsigned uid_ = 0, gid_ = 0;        // the replaced file's owner
  bool acheve_ = false;
  bool valide_ = false;
};

// Holds back what is written to an output that cannot start over (a pipe,
// standard output) in an unnamed temporary file, so that the text can still
// be taken back; Libere hands it over and lets every later byte through.
class SortieRetenue final : public SortieOctets {
 public:
  // Throws Erreur("Impossible de créer le fichier ...") when no temporary
  // file can be made in the temporary folder (TMPDIR, else /tmp).
  explicit SortieRetenue(SortieOctets& sortie);
  ~SortieRetenue() override;
  SortieRetenue(const SortieRetenue&) = delete;
  SortieRetenue& operator=(const SortieRetenue&) = delete;

  void Ecrit(std::string_view octets) override;
  bool PeutRecommencer() const override { return fd_ >= 0; }
  void Recommence(const std::function<void(std::string_view)>& anciens) override;
  // Hands over what was held back; later bytes go straight through.
  void Libere();

 private:
  // Hands every byte held back to `f`, then forgets them.
  void Rejoue(const std::function<void(std::string_view)>& f);

  SortieOctets& sortie_;
  int fd_ = -1;
};

// Whether two paths name the same file: the same file on disk (through links
// too), or, for files not made yet, the same place once links are followed.
bool MemeFichier(const std::filesystem::path& a, const std::filesystem::path& b);
// Whether the path names the regular file open behind the descriptor.
bool MemeFichier(const std::filesystem::path& a, int fd);

// Removes the new files of every EcritureAtomique still under way. Safe to
// call from a signal handler.
void EffaceFichiersTemporaires() noexcept;

}  // namespace lirand
