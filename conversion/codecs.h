#pragma once
// The bytes of text files turned into the system's text and back:
// Windows-1252 (the ANSI code page), strict UTF-8 with or without a mark,
// UTF-16 LE/BE; the byte-order mark, and the decision for a file without one
// (UTF-8 when its bytes are, Windows-1252 otherwise).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/texte.h"
#include "lignes/listelignes.h"

namespace lirand {

// ---- Windows-1252 ----------------------------------------------------------

namespace detail {
extern const std::array<char16_t, 256> kDepuis1252;
// Byte of a code unit below U+0100, or -1 when the byte of that value means
// another character (0x80 is the euro sign, so U+0080 has no byte).
extern const std::array<short, 256> kVers1252Latin;
int Vers1252Special(char16_t c);  // U+0100 and above: the byte or -1
}  // namespace detail

// Every byte maps: 0x81, 0x8D, 0x8F, 0x90 and 0x9D to the control characters
// of the same value.
inline char16_t Depuis1252(unsigned char octet) { return detail::kDepuis1252[octet]; }

// The bytes of a Windows-1252 text as UTF-16, in place of `texte`.
void Decode1252(std::string_view octets, Texte& texte);

// The byte of a code unit in Windows-1252, or -1 when it has none.
inline int Vers1252(char16_t c) {
  return c < 0x100 ? detail::kVers1252Latin[c] : detail::Vers1252Special(c);
}

// Index of the first code unit that Windows-1252 cannot represent, or
// VueTexte::npos when every one can.
std::size_t PremierNonRepresentable1252(VueTexte texte);

// ---- Byte-order marks ------------------------------------------------------

// The mark of an encoding (empty for the ANSI code page, for UTF-8 without a
// mark and for none).
std::string_view MarqueDe(Encodage e);

// The encoding whose byte-order mark begins `octets` (UTF-8, UTF-16 LE or
// BE, tested in that order), Aucun when none does.
Encodage EncodageDeLaMarque(std::string_view octets);
// Whether `octets` begin with a byte-order mark.
inline bool CommenceParUneMarque(std::string_view octets) { return EncodageDeLaMarque(octets) != Encodage::Aucun; }

// ---- Incremental decoding --------------------------------------------------

// Thrown by DecodeurTexte when a file without a mark, taken for UTF-8 at its
// first byte above 0x7F, proves not to be: everything before the faulty byte
// has been handed out. LecteurTexteDe turns it into the message that names
// the line.
struct PasUtf8SansMarque {};

// Turns the bytes of a text file, fed in blocks of any size, into UTF-16 code
// units. The first bytes name the encoding (EF BB BF UTF-8, FF FE UTF-16 LE,
// FE FF UTF-16 BE, tested in that order) and the mark is skipped. A file
// without a mark (a file shorter than a mark and an empty file included) is
// UTF-8 without a mark when its first byte above 0x7F begins a well-formed
// UTF-8 sequence, and Windows-1252 otherwise; a file of ASCII only is
// Windows-1252. A UTF-8 sequence, a UTF-16 code unit or a mark cut between
// two blocks is completed by the next block.
//
// Malformed UTF-8 (overlong forms, surrogates, code points above U+10FFFF,
// stray or missing continuation bytes, a sequence cut by the end of the file)
// and an odd byte count after a UTF-16 mark throw Erreur(kMessageMappage);
// in a file taken for UTF-8 without a mark at its first byte above 0x7F,
// they throw PasUtf8SansMarque. UTF-16 code units are taken as they come,
// lone surrogates included.
//
// The same decoder gives UTF-8 instead, for the window's panes (one decoder
// is fed one kind of output): the text of a UTF-8 file as it is, that of a
// Windows-1252 file by the table, and a lone surrogate of a UTF-16 file in
// its three-byte form (as AjouteUtf8 writes it). Or, for the batch program's
// byte path, the bytes of a Windows-1252 or UTF-8 file as they are (UTF-8
// still checked).
class DecodeurTexte {
 public:
  // The encoding the caller declares (Aucun: none, the rules above). A mark
  // that contradicts it throws Erreur(MessageMarqueContraire); a file
  // without a mark is read in it (UTF-8 as Utf8SansMarque), malformed UTF-8
  // throwing Erreur(kMessageMappage).
  void Declare(Encodage encodage);
  // What a file without a mark is, when the caller checked it whole
  // (DevineSansMarque): Windows1252 or Utf8SansMarque; Aucun decides at the first
  // byte above 0x7F.
  void FixeSansMarque(Encodage encodage);
  // The bytes of a Windows-1252 file go to a UTF-8 output as they are.
  void GardeOctets1252() { octets1252_ = true; }

  // Decodes `octets`, appending the code units to `sortie`.
  void Decode(std::string_view octets, Texte& sortie);
  void Decode(std::string_view octets, std::string& sortieUtf8);
  // The end of the file: settles a file shorter than a mark and rejects an
  // unfinished sequence. Decode may not be called afterwards.
  void Finit(Texte& sortie);
  void Finit(std::string& sortieUtf8);

  // The encoding found: Utf8, Utf16LE, Utf16BE, Utf8SansMarque or Windows1252.
  // Windows1252 until known.
  Encodage EncodageDetecte() const { return encodage_; }
  // Whether the encoding is settled: false while a file without a mark has
  // shown no byte above 0x7F.
  bool Decide() const { return connu_ && !indecis_; }

 private:
  void Detecte(bool fin);
  template <typename Sortie>
  void DecodeBloc(std::string_view octets, Sortie& sortie);
  template <typename Sortie>
  void Termine(Sortie& sortie);
  template <typename Sortie>
  void DecodeCorps(const unsigned char* p, std::size_t n, Sortie& sortie);
  template <typename Sortie>
  void DecodeIndecis(const unsigned char* p, std::size_t n, Sortie& sortie);
  template <typename Sortie>
  void Decode1252(const unsigned char* p, std::size_t n, Sortie& sortie);
  template <typename Sortie>
  void DecodeUtf8(const unsigned char* p, std::size_t n, Sortie& sortie);
  void CopieUtf8(const unsigned char* p, std::size_t n, std::string& sortie);
  void DecodeUtf16(const unsigned char* p, std::size_t n, Texte& sortie);
  void DecodeUtf16(const unsigned char* p, std::size_t n, std::string& sortie);
  [[noreturn]] void EchecUtf8() const;

  Encodage encodage_ = Encodage::Windows1252;
  Encodage declare_ = Encodage::Aucun;
  Encodage sansMarque_ = Encodage::Aucun;
  bool connu_ = false;
  bool indecis_ = false;  // no mark, no byte above 0x7F yet
  bool devine_ = false;   // UTF-8 without a mark guessed at its first byte above 0x7F
  bool octets1252_ = false;
  std::array<unsigned char, 3> debut_{};  // first bytes while the mark is unsettled
  std::size_t nDebut_ = 0;
  std::size_t saut_ = 0;                    // bytes of the mark found
  std::array<unsigned char, 4> attente_{};  // unfinished UTF-8 sequence or odd UTF-16 byte
  std::size_t nAttente_ = 0;
  Texte unites_;  // UTF-16 on its way to UTF-8; a high surrogate may wait for its pair
};

// The message of a mark that contradicts the declared encoding.
Texte MessageMarqueContraire(Encodage marque, Encodage declare);

// The name of an encoding as the batch program's options spell it.
const char* NomEncodage(Encodage e);

}  // namespace lirand
