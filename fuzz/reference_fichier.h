#pragma once
// Text files read and written the plain way, whole, one rule after the other,
// as a yardstick for the block-wise decoder, line cutter and encoder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texte.h"
#include "lignes/listelignes.h"

namespace lirand::reference {

// What loading a file gives: its encoding, and its lines, or no lines at all
// (nullopt) when the load fails.
struct Chargement {
  Encodage encodage = Encodage::Windows1252;
  std::optional<std::vector<Texte>> lignes;
};

// The encoding the first bytes name, and how many bytes its mark takes.
Encodage EncodageDesOctets(std::string_view octets, std::size_t& marque);

// The bytes after the mark as one text; nullopt when they cannot be decoded
// (malformed UTF-8, an odd UTF-16 byte count).
std::optional<Texte> DecodeUtf8(std::string_view octets);
// The same, with the offset of the byte that starts no well-formed sequence
// in `echec` on failure.
std::optional<Texte> DecodeUtf8(std::string_view octets, std::size_t& echec);
std::optional<Texte> DecodeUtf16(std::string_view octets, bool grosBoutiste);
Texte Decode1252(std::string_view octets);

// Lines end at CR, LF or CR LF; no empty last line after a final break.
std::vector<Texte> CoupeLignes(VueTexte texte);

// A file without a mark is UTF-8 without a mark when every byte above 0x7F
// belongs to well-formed UTF-8 and there is one such byte; Windows-1252
// otherwise.
Chargement Charge(std::string_view octets);

// Read as it comes (a pipe), a file without a mark whose first byte above
// 0x7F begins well-formed UTF-8 but a later one does not fails: the line of
// that byte (from 1); nullopt for every other file.
std::optional<std::size_t> LigneEchecSansMarque(std::string_view octets);

// ---- Writing ---------------------------------------------------------------

// The byte of a code unit in Windows-1252, or -1.
int Octet1252(char16_t c);
bool Representable1252(VueTexte t);

// A line as saving keeps it: trailing code units U+0000 to U+0020 but TAB
// removed.
Texte SansBlancsFinaux(VueTexte ligne);

// The encoding a list recorded as `encodage` is written in: its own, except
// Windows-1252 (or none) when a line holds a character it cannot represent,
// the first line begins with the characters of a mark's bytes or the bytes
// would be read back as UTF-8, and UTF-8 without a mark when the first line
// begins with U+FEFF, which give UTF-8.
Encodage EncodageEcrit(Encodage encodage, const std::vector<Texte>& lignes);

// The whole file: the mark of `encodage`, then every line and CR LF.
// `encodage` is Utf8, Utf8SansMarque, Utf16LE, Utf16BE or Windows1252 (every line
// representable).
std::string Encode(Encodage encodage, const std::vector<Texte>& lignes);

// The text UTF-8 can carry: every surrogate that is not half of a pair
// becomes U+FFFD.
Texte SurrogatsIsolesRemplaces(VueTexte t);

// A text in UTF-8 as the panes hold it: a surrogate that is not half of a
// pair takes the three-byte form of its code point.
std::string Utf8SurrogatsGardes(VueTexte t);

}  // namespace lirand::reference
