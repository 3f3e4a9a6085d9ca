#pragma once
// Encoding lines into the bytes of a text file, block by block.
#include <cstddef>
#include <memory>
#include <string_view>

#include "conversion/listelignes.h"
#include "core/texte.h"

namespace lirand {

// Where encoded bytes go (a file being written, standard output, memory).
class SortieOctets {
 public:
  virtual ~SortieOctets() = default;
  // Takes every byte or throws.
  virtual void Ecrit(std::string_view octets) = 0;
};

// A line as saving writes it: the white space at its end removed, that is
// every code unit from U+0000 to U+0020 except TAB, from the end back to the
// first TAB or other character. A tab-separated record whose last field is
// empty keeps its last tab.
VueTexte SansBlancsFinaux(VueTexte ligne);

// Turns lines into the bytes of a text file: the mark of the encoding (none
// for the ANSI code page), then every line followed by CR LF. Bytes are
// gathered in a block and handed to the output whenever the block is full,
// so the output never sees more than one block at a time; Vide hands over the
// rest. Encodage::Aucun and Encodage::Ansi write Windows-1252.
//
// Nothing is ever replaced by a look-alike or a question mark: in Windows-1252
// a line holding a character that the code page cannot represent is refused
// (AjouteLigne returns false and adds nothing of it). Whoever writes then
// starts the whole text over in UTF-8 with its mark, which can represent
// everything:
//  - a caller whose output can be emptied (a file not yet put in place, see
//    EcritureAtomique::Recommence) empties it, calls Recommence(Encodage::Utf8)
//    and writes every line again;
//  - a caller that cannot go back (a pipe) decides before writing, with
//    PremierNonRepresentable1252 (codecs.h) over the lines it holds, or
//    writes UTF-8 from the start.
// A lone surrogate code unit, which UTF-8 cannot carry, is written in UTF-8
// as U+FFFD; UTF-16 output keeps it as it is.
class EncodeurTexte {
 public:
  static constexpr std::size_t kBlocParDefaut = 256 * 1024;

  // The mark is the first thing handed to `sortie`.
  EncodeurTexte(Encodage encodage, SortieOctets& sortie, std::size_t bloc = kBlocParDefaut);

  // Appends the line and CR LF. False, with nothing added, when the encoding
  // is Windows-1252 and the line holds a character it cannot represent.
  [[nodiscard]] bool AjouteLigne(VueTexte ligne);
  // Hands every byte still held to the output.
  void Vide();
  // Drops the bytes still held and starts a new text in `encodage`, mark
  // first. The caller has emptied its output before.
  void Recommence(Encodage encodage);

  // The encoding being written (Ansi for Aucun).
  Encodage EncodageEcrit() const { return encodage_; }

 private:
  void Place(std::size_t octets);
  void AjouteMorceau(VueTexte morceau);
  bool Ajoute1252(VueTexte morceau);

  Encodage encodage_;
  SortieOctets& sortie_;
  std::size_t bloc_;
  std::unique_ptr<char[]> tampon_;
  std::size_t capacite_ = 0;
  std::size_t taille_ = 0;
};

}  // namespace lirand
