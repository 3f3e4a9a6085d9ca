#pragma once
// Cutting decoded text into lines, and reading a text file block by block.
#include <cstddef>
#include <string_view>
#include <vector>

#include "conversion/codecs.h"
#include "core/texte.h"
#include "lignes/listelignes.h"

namespace lirand {

// Cuts a growing text into lines. A line ends at a CR, at an LF, or at a CR
// followed by an LF (one break); an LF followed by a CR is two breaks.
// Consecutive breaks give empty lines; after the last break the remaining
// code units form a last line, and nothing remaining gives no last line (an
// empty text has no line). Every other code unit, U+0000 included, stays in
// its line. A CR at the end of what has arrived so far waits for the next
// code unit to know whether an LF belongs to it. The units are those of
// UTF-16 text (char16_t) or the bytes of Windows-1252 or UTF-8 text (char).
template <typename U = char16_t>
class DecoupeLignes {
 public:
  // Cuts the code units of `texte` that arrived since the last call and
  // appends the lines they end to `lignes`, as stretches of `texte`.
  void Avance(Vue<U> texte, std::vector<Plage>& lignes);
  // The end of the text: appends the last line, if any.
  void Finit(Vue<U> texte, std::vector<Plage>& lignes);

  // Where the line under way starts: everything before it has been handed out.
  std::size_t DebutLigne() const { return debut_; }
  // The caller dropped the first `n` code units of its text (n <= DebutLigne()).
  void Decale(std::size_t n) {
    vu_ -= n;
    debut_ -= n;
  }

 private:
  std::size_t vu_ = 0;     // code units examined
  std::size_t debut_ = 0;  // start of the line under way
  bool apresCR_ = false;   // the last unit examined was a CR ending a line
};

extern template class DecoupeLignes<char16_t>;
extern template class DecoupeLignes<char>;

// Reads a text file fed in blocks: decodes it (DecodeurTexte) into one UTF-16
// text and cuts it into lines (DecoupeLignes) as the bytes arrive.
//
// After each Lit, handle Lignes() (stretches of TexteDecode()), then
// OublieLignes() drops them and their text so that memory stays bounded by
// the block size and the longest line; after Finit, handle the last ones.
// The same bytes give the same lines, however they are cut into blocks.
class LecteurTexte {
 public:
  // Decodes and cuts the next bytes of the file. Throws Erreur on malformed
  // UTF-8.
  void Lit(std::string_view bloc);
  // The end of the file. Throws Erreur on malformed UTF-8 or an odd UTF-16
  // byte count.
  void Finit();

  Encodage EncodageDetecte() const { return decodeur_.EncodageDetecte(); }

  const Texte& TexteDecode() const { return texte_; }
  const std::vector<Plage>& Lignes() const { return lignes_; }
  VueTexte Ligne(std::size_t i) const {
    return VueTexte(texte_).substr(lignes_[i].debut, lignes_[i].longueur);
  }
  // Forgets the lines handed out so far and the text before the line under way.
  void OublieLignes();

 private:
  DecodeurTexte decodeur_;
  DecoupeLignes<char16_t> decoupe_;
  Texte texte_;
  std::vector<Plage> lignes_;
};

}  // namespace lirand
