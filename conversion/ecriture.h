#pragma once
// Encoding lines into the bytes of a text file, block by block.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/bloc.h"
#include "core/texte.h"
#include "lignes/listelignes.h"

namespace lirand {

class SortieRetenue;
class DecodeurTexte;

// What ends every line written: CR LF, as the window writes, or LF alone.
enum class FinLigne { CrLf, Lf };

// Where encoded bytes go (a file being written, standard output, memory).
class SortieOctets {
 public:
  virtual ~SortieOctets() = default;
  // Takes every byte or throws.
  virtual void Ecrit(std::string_view octets) = 0;
  // Whether the bytes written so far can still be taken back (a file not yet
  // in place can; a pipe cannot).
  virtual bool PeutRecommencer() const { return false; }
  // Starts the text over: hands every byte written so far, in order and in
  // pieces, to `anciens`, which writes the new text through this output;
  // afterwards the output holds only the new text. Only when PeutRecommencer.
  virtual void Recommence(const std::function<void(std::string_view)>& anciens);
};

// A line as saving writes it: the white space at its end removed, that is
// every code unit from U+0000 to U+0020 except TAB, from the end back to the
// first TAB or other character. A tab-separated record whose last field is
// empty keeps its last tab. The same on the bytes of Windows-1252 or UTF-8.
template <typename U>
Vue<U> SansBlancsFinaux(Vue<U> ligne) {
  std::size_t fin = ligne.size();
  while (fin > 0 && ValeurUnite(ligne[fin - 1]) <= 0x20 && ligne[fin - 1] != U('\t')) --fin;
  return ligne.substr(0, fin);
}
inline VueTexte SansBlancsFinaux(VueTexte ligne) { return SansBlancsFinaux<char16_t>(ligne); }

// Turns lines into the bytes of a text file: the mark of the encoding (none
// for the ANSI code page and for UTF-8 without a mark), then every line
// followed by CR LF (or LF alone). Bytes are
// gathered in a block and handed to the output whenever the block is full,
// so the output never sees more than one block at a time; Vide hands over the
// rest. Encodage::Aucun and Encodage::Windows1252 write Windows-1252.
//
// Nothing is ever replaced by a look-alike or a question mark: in Windows-1252
// a line holding a character that the code page cannot represent is refused
// (AjouteLigne returns false and adds nothing of it), and so is a first line
// that would begin the file with the bytes of a byte-order mark (ÿþ, þÿ,
// ï»¿), which would be read back in another encoding; in UTF-8 without a
// mark, a first line that begins with U+FEFF is refused for the same reason.
// EcritureTexte below then starts the text over in UTF-8. A lone surrogate code unit, which UTF-8
// cannot carry, is written in UTF-8 as U+FFFD; UTF-16 output keeps it.
class EncodeurTexte {
 public:
  // The mark is the first thing handed to `sortie`.
  EncodeurTexte(Encodage encodage, SortieOctets& sortie, std::size_t bloc = kBloc,
                FinLigne fin = FinLigne::CrLf);
  ~EncodeurTexte();

  // Appends the line and CR LF. False, with nothing added, when the encoding
  // is Windows-1252 and the line holds a character it cannot represent.
  [[nodiscard]] bool AjouteLigne(VueTexte ligne);
  // Appends a line given as Windows-1252 bytes, and CR LF, while the
  // encoding written is Windows-1252. False, with nothing added, for a first
  // line that would begin the file with the bytes of a mark.
  [[nodiscard]] bool AjouteLigne1252(std::string_view octets);
  // The same for a line in UTF-8 (a pane's), taken as DecodeUtf8 takes it:
  // exactly what AjouteLigne writes for the decoded line. `bienFormee`: the
  // caller knows the line is well-formed UTF-8 without surrogates (a decoded
  // source's), which then goes as it is.
  [[nodiscard]] bool AjouteLigneUtf8(std::string_view ligne, bool bienFormee = false);
  // Appends text as it is, line breaks included; UTF-8 and UTF-16 only.
  // A line added afterwards is not the text's first.
  void AjouteTexte(VueTexte texte);
  // Hands every byte still held to the output.
  void Vide();
  // Drops the bytes still held and starts a new text in `encodage`, mark
  // first. The caller has emptied its output before.
  void Recommence(Encodage encodage);

  // The encoding being written (Windows1252 for Aucun).
  Encodage EncodageEcrit() const { return encodage_; }

  // Whether the Windows-1252 text written so far may still be read back as
  // UTF-8 without a mark: no byte above 0x7F yet, or all of them
  // well-formed UTF-8. Always false in another encoding.
  bool PeutEtreLuEnUtf8();
  // The same once every line is written (Vide not called yet): whether the
  // whole text would be read back as UTF-8 without a mark.
  bool SeraitLuEnUtf8();

 private:
  void Observe();
  void Place(std::size_t octets);
  void AjouteFinLigne();
  void AjouteMorceau(VueTexte morceau);
  bool Ajoute1252(VueTexte morceau);
  bool Ajoute1252DepuisUtf8(std::string_view ligne);
  bool AjouteUtf8Tel(std::string_view ligne, bool bienFormee);

  Encodage encodage_;
  SortieOctets& sortie_;
  std::size_t bloc_;
  // The code units of a piece that fits a block in any encoding.
  std::size_t morceau_;
  bool lf_;
  std::unique_ptr<char[]> tampon_;
  std::size_t taille_ = 0;
  bool premiere_ = true;  // no line written since the mark
  Texte decodee_;         // a UTF-8 line that goes through UTF-16
  std::unique_ptr<DecodeurTexte> relu_;  // Windows-1252 read back, while it may be UTF-8
  std::size_t observes_ = 0;             // bytes of the block it has seen
  std::string reluTexte_;
};

// Writes the lines of a text file in the encoding asked for, losing nothing:
// a text that Windows-1252 cannot hold whole, or whose Windows-1252 bytes
// would be read back as UTF-8 without a mark, is written in UTF-8 with its
// mark instead. The switch is made when the first such line comes, or at the
// end: what the output already got is taken back and written again in UTF-8,
// which holds every Windows-1252 character. An output that cannot take bytes
// back (a pipe, a device, standard output) is held back in a temporary file
// until the end, or until the caller tells that every line fits (ToutTient)
// and the bytes written have proved not to be UTF-8.
class EcritureTexte {
 public:
  EcritureTexte(Encodage encodage, SortieOctets& sortie, FinLigne fin = FinLigne::CrLf);
  ~EcritureTexte();

  void AjouteLigne(VueTexte ligne);
  // The same for a line given as Windows-1252 bytes.
  void AjouteLigne1252(std::string_view octets);
  void AjouteLigneUtf8(std::string_view ligne, bool bienFormee = false);
  // Every line still to come fits Windows-1252: an output held back is let go
  // (once the first line is written, which may still need UTF-8).
  void ToutTient();
  // Writes the text from now on in `cible`, what was written so far again
  // in it; only from Windows-1252 or UTF-8 (nothing changes otherwise).
  void ChangeEncodage(Encodage cible);
  // Hands every byte to the output.
  void Termine();
  // The encoding written so far (Windows1252 for Aucun).
  Encodage EncodageEcrit() const { return encodeur_.EncodageEcrit(); }

 private:
  void PasseEnUtf8();
  void PasseEn(Encodage cible);
  void Libere();
  // A line has gone to the encoder: an output held back may go once every
  // line fits.
  void LigneEcrite();

  SortieOctets& sortie_;
  std::unique_ptr<SortieRetenue> retenue_;  // an output that cannot start over
  EncodeurTexte encodeur_;
  bool toutTient_ = false;
  bool premiereEcrite_ = false;
  Texte ligne16_;
};

}  // namespace lirand
