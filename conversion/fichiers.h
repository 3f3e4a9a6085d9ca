#pragma once
// Opening files for the loads and saves of text files, with the failure
// messages the user sees. Linux: the writer uses renameat2, O_TMPFILE and
// sync_file_range, and reads the creation mask from /proc.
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
// written; MetEnPlace flushes it to the disk, gives it the permissions, the
// owner and the extended attributes (access control lists among them) of the
// file it replaces (those of a new file for a new target) and renames it over
// the target. If MetEnPlace is not reached or fails, the new file is removed
// and any previous file stays as it was; a signal handler removes it with
// EffaceFichiersTemporaires.
//
// The path is resolved once, when the writer is made: a symbolic link is
// followed, dangling or not, and the file it names is written (as the shell's
// > does, and like the system, not through a link that another user owns in
// a sticky folder open to all, such as /tmp). From then on everything happens
// inside the folder found, held open; the file replaced must still be the
// one found then (the same device and inode, or still no file), otherwise
// nothing is replaced. Replacing makes a new file: the other names of a file
// with several hard links keep the old text.
//
// A target that exists and is not a regular file (a device, a pipe) is
// written in place and cannot start over. A writable file in a folder where
// no new file can be made is rewritten in place, its old text kept in a copy
// in the temporary folder until the new one is complete; the copy is named
// in the message should the old text not come back after a failure.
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
  bool PeutRecommencer() const override;
  void Recommence(const std::function<void(std::string_view)>& anciens) override;

  // Flushes the bytes to the disk, gives the file its final permissions and
  // attributes, and puts it in place. Throws Erreur(kMessageEcriture) when
  // the flush fails, Erreur("Impossible de créer le fichier ...") when the
  // target cannot be replaced or is no longer the file found at the start.
  void MetEnPlace();

  // The file finally written (the end of a chain of links), for comparisons.
  const std::filesystem::path& Cible() const { return cible_; }

 private:
  friend void MetEnPlaceEnsemble(EcritureAtomique&, EcritureAtomique&);

  int CreeTemporaire();
  void Abandonne() noexcept;
  // Flushes the new file and gives it its final permissions and attributes.
  void Acheve();
  // Puts the achieved file in place, the replaced one kept under the new
  // file's name (or in its copy) until Confirme or Defait.
  void Echange();
  void Confirme() noexcept;
  // Puts the replaced file back; false when that failed too.
  bool Defait() noexcept;
  void EchangeSurPlace();
  bool Restaure() noexcept;
  Texte MessageCopieGardee() const;
  // Throws the creation failure for `numero`, or for a target that changed
  // when 0.
  [[noreturn]] void Refuse(int numero) const;

  std::filesystem::path chemin_;      // as the user named it, for messages
  std::filesystem::path cible_;       // the file to replace
  int dossier_ = -1;                  // the folder it stands in, held open
  std::string nom_;                   // its name there
  std::string temporaire_;            // the new file's name there; empty when none
  int fd_ = -1;
  int place_ = -1;                    // the new file's place among those under way
  std::size_t ecrits_ = 0;            // bytes written to the new file
  std::size_t lances_ = 0;            // of which the disk was asked to start writing
  bool existe_ = false;
  bool enPlace_ = false;              // a device or a pipe, written into
  bool surPlace_ = false;             // rewritten in place, through a copy
  std::string copie_;                 // the old text's copy, while rewriting in place
  unsigned mode_ = 0;                 // the permissions the file ends with
  unsigned uid_ = 0, gid_ = 0;        // the replaced file's owner
  unsigned long long dev_ = 0, ino_ = 0;  // the replaced file's identity
  bool echange_ = false;              // swapped with the old file, not confirmed yet
  bool sansRetour_ = false;           // renamed over the old file, which is gone
  bool acheve_ = false;
  bool valide_ = false;
};

// Puts a destination and its report in place together: either both replace
// their targets, or neither does (should the report fail, the destination's
// old file comes back). The handled signals wait until both are done.
void MetEnPlaceEnsemble(EcritureAtomique& premier, EcritureAtomique& second);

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
