#pragma once
// UTF-8, the one codec of the system: the encoder, and the sequence reader
// and ASCII fast paths that both decoders share — the strict streaming one of
// text files (DecodeurTexte, codecs.h) and the lenient one below, for the
// panes' bytes, messages and paths.
//
// A lone surrogate (a UTF-16 file is read as it comes, unchecked) cannot be
// carried by UTF-8. Text files get U+FFFD in its place; the panes keep its
// three-byte form, which the lenient decoder gives back unchanged. A zero
// code unit stays a zero byte.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/texte.h"

namespace lirand {

// What becomes of a lone surrogate in UTF-8.
enum class Surrogats { Remplaces, Gardes };

namespace utf8 {

// Narrows the run of code units below U+0080 at the start of [p, p + n) into
// `s`, eight at a time; returns how many were done, a multiple of 8 that may
// fall short of the run (the caller finishes it unit by unit).
std::size_t RetrecitAscii(const char16_t* p, std::size_t n, char* s);
// Widens the run of ASCII bytes at the start of [p, p + n) into `s`; returns
// its length (a multiple of 8 bytes, possibly short of the true run).
std::size_t ElargitAscii(const unsigned char* p, std::size_t n, char16_t* s);
// The length of the run of ASCII bytes at the start of [p, p + n), exactly.
std::size_t LongueurAscii(const unsigned char* p, std::size_t n);

// One sequence at p (n >= 1 bytes available): its length with the code point
// in `c`, 0 when the bytes so far are the well-formed start of a sequence
// that goes on past them, -1 when malformed. Overlong forms and code points
// above U+10FFFF are malformed; surrogates are too, unless `surrogats` is
// Gardes.
int LitSequence(const unsigned char* p, std::size_t n, char32_t& c, Surrogats surrogats);
// Appends a code point as one or two UTF-16 code units; returns the end.
char16_t* Emet(char32_t c, char16_t* d);
// Appends a code point as one to four bytes; returns the end. A surrogate
// code point takes its three-byte form.
inline char* EmetOctets(char32_t c, char* d) {
  if (c < 0x80) {
    *d++ = static_cast<char>(c);
    return d;
  }
  if (c < 0x800) {
    *d++ = static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    *d++ = static_cast<char>(0xE0 | (c >> 12));
    *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  } else {
    *d++ = static_cast<char>(0xF0 | (c >> 18));
    *d++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  *d++ = static_cast<char>(0x80 | (c & 0x3F));
  return d;
}
// Encodes `n` code units at `s` into `d`, which has room for 3 * n bytes;
// returns the end of what was written. A surrogate pair cut by the end of
// the stretch is taken for two lone surrogates.
char* Encode(const char16_t* s, std::size_t n, char* d, Surrogats surrogats);

}  // namespace utf8

// Whether every surrogate of `texte` is half of a pair: its UTF-8 is then
// well-formed, whichever Surrogats applies.
bool SansSurrogatIsole(VueTexte texte);
// Replaces every lone surrogate of `texte` by U+FFFD, as UTF-8 output
// writes it.
void RemplaceSurrogatsIsoles(Texte& texte);

// The number of bytes of `texte` in UTF-8.
std::size_t TailleUtf8(VueTexte texte);

// Appends `texte` in UTF-8 to `sortie`, lone surrogates kept.
void AjouteUtf8(VueTexte texte, std::string& sortie);

// Replaces `sortie` by the UTF-16 text of `n` bytes at `octets`. A byte that
// starts no well-formed sequence gives U+FFFD; a surrogate's three-byte form
// gives it back.
void DecodeUtf8(const char* octets, std::size_t n, Texte& sortie);

// The same, for messages and paths.
std::string VersUtf8(VueTexte texte);
Texte DepuisUtf8(std::string_view utf8);

}  // namespace lirand
