#pragma once
// Cutting decoded text into lines, and reading a text file block by block.
#include <cstddef>
#include <string>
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
// code unit to know whether an LF belongs to it.
//
// The text is UTF-16 (DecoupeLignes) or UTF-8 (DecoupeLignesUtf8), whose
// bytes of CR and LF are never part of another character.
template <typename Unite>
class DecoupeLignesDe {
 public:
  using Vue = std::basic_string_view<Unite>;

  // Cuts the code units of `texte` that arrived since the last call and
  // appends the lines they end to `lignes`, as stretches of `texte`.
  void Avance(Vue texte, std::vector<Plage>& lignes);
  // The end of the text: appends the last line, if any.
  void Finit(Vue texte, std::vector<Plage>& lignes);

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

using DecoupeLignes = DecoupeLignesDe<char16_t>;
using DecoupeLignesUtf8 = DecoupeLignesDe<char>;

// Reads a text file fed in blocks: decodes it (DecodeurTexte) into one text
// and cuts it into lines (DecoupeLignesDe) as the bytes arrive: UTF-16 text
// (LecteurTexte), or UTF-8 text for the window's panes (LecteurTexteUtf8).
//
// After each Lit, handle Lignes() (stretches of TexteDecode()), then
// OublieLignes() drops them and their text so that memory stays bounded by
// the block size and the longest line; after Finit, handle the last ones.
// The same bytes give the same lines, however they are cut into blocks.
// A file taken for UTF-8 without a mark that proves not to be fails with the
// message that names its line (MessagePasUtf8).
template <typename Unite>
class LecteurTexteDe {
 public:
  using Chaine = std::basic_string<Unite>;
  using Vue = std::basic_string_view<Unite>;

  // Decodes and cuts the next bytes of the file. Throws Erreur on malformed
  // UTF-8.
  void Lit(std::string_view bloc);
  // The end of the file. Throws Erreur on malformed UTF-8 or an odd UTF-16
  // byte count.
  void Finit();

  // The decoder, to be set up before the first Lit.
  DecodeurTexte& Decodeur() { return decodeur_; }
  Encodage EncodageDetecte() const { return decodeur_.EncodageDetecte(); }

  const Chaine& TexteDecode() const { return texte_; }
  const std::vector<Plage>& Lignes() const { return lignes_; }
  Vue Ligne(std::size_t i) const { return Vue(texte_).substr(lignes_[i].debut, lignes_[i].longueur); }
  // Forgets the lines handed out so far and the text before the line under way.
  void OublieLignes();

 private:
  template <typename Fonction>
  void Decode(Fonction&& f);

  DecodeurTexte decodeur_;
  DecoupeLignesDe<Unite> decoupe_;
  Chaine texte_;
  std::vector<Plage> lignes_;
  std::size_t oubliees_ = 0;  // lines handed out and forgotten
};

using LecteurTexte = LecteurTexteDe<char16_t>;
using LecteurTexteUtf8 = LecteurTexteDe<char>;

extern template class DecoupeLignesDe<char16_t>;
extern template class DecoupeLignesDe<char>;
extern template class LecteurTexteDe<char16_t>;
extern template class LecteurTexteDe<char>;

}  // namespace lirand
