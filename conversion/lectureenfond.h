#pragma once
// Reading a whole text file on a thread of its own, into UTF-8 text handed
// over in pieces as they come: the window's panes store one piece while the
// next is read and decoded.
#include <cstddef>
#include <memory>
#include <string>

#include "conversion/fichiers.h"
#include "lignes/listelignes.h"

namespace lirand {

// The text is that of LecteurTexteUtf8: the lines, each but the last
// followed by an LF. A piece holds the lines that a block of the file
// completed; few pieces wait at a time, so memory stays bounded by a few
// blocks and the longest line.
class LectureEnFond {
 public:
  // Starts reading the file from where it stands.
  explicit LectureEnFond(FichierLecture fichier);
  // Stops the reading if it is still under way, and waits for its thread.
  ~LectureEnFond();
  LectureEnFond(const LectureEnFond&) = delete;
  LectureEnFond& operator=(const LectureEnFond&) = delete;

  // Replaces `morceau` by the next piece and `lus` by the bytes of the file
  // read when the piece was complete; false once every piece was handed
  // over. Throws what reading threw (Erreur, std::bad_alloc).
  bool Suivant(std::string& morceau, std::size_t& lus);

  // Once Suivant returned false: the number of lines and the encoding.
  std::size_t Lignes() const;
  Encodage EncodageLu() const;

 private:
  struct Etat;
  std::unique_ptr<Etat> etat_;
};

}  // namespace lirand
