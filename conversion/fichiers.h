#pragma once
// Opening files for the loads and saves of text files, with the failure
// messages the user sees. POSIX only.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "conversion/ecriture.h"

namespace lirand {

// A file opened for reading only, without locking it against others.
class FichierLecture {
 public:
  // Throws Erreur("Impossible d'ouvrir le fichier ...") when the file cannot
  // be opened or is a folder.
  explicit FichierLecture(const std::filesystem::path& chemin);
  ~FichierLecture();
  FichierLecture(const FichierLecture&) = delete;
  FichierLecture& operator=(const FichierLecture&) = delete;

  // Reads up to `n` bytes; 0 at the end of the file. Throws
  // Erreur(kMessageLecture) when the system fails to read.
  std::size_t Lit(char* tampon, std::size_t n);
  // The size of a regular file when it was opened, 0 for anything else; a
  // hint only (the file may change while it is read).
  std::size_t Taille() const { return taille_; }

 private:
  int fd_ = -1;
  std::size_t taille_ = 0;
};

// Writes a file so that it replaces its target only once complete: the bytes
// go to a new file beside the target, and Valide flushes that file to the
// disk and renames it over the target. If Valide is not reached or fails, the
// new file is removed and any previous file stays as it was. A replaced file
// keeps its permissions (and its owner and group when the system allows); a
// symbolic link is followed and the file it names is replaced. A target that
// exists and is not a regular file (a device, a pipe) is written in place.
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
  // Empties what was written so far, to write the content over again.
  // Throws Erreur(kMessageEcriture) when that is impossible (a pipe).
  void Recommence();
  // Puts the file in place. Throws Erreur(kMessageEcriture) when its bytes
  // cannot be flushed, Erreur("Impossible de créer le fichier ...") when it
  // cannot replace the target.
  void Valide();

 private:
  void Abandonne() noexcept;

  std::filesystem::path chemin_;     // as the user named it, for messages
  std::filesystem::path cible_;      // the file to replace
  std::filesystem::path temporaire_; // empty when writing in place
  int fd_ = -1;
  bool valide_ = false;
};

}  // namespace lirand
