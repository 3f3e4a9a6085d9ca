/*
 * The UTF-8 codec: ASCII fast paths that move 16 units per step with SSE2 and 8 per step with a
 * 64-bit test, a reader that checks one multi-byte sequence, and the encoder and lenient decoder
 * built on them. Encode and DecodeUtf8 alternate between a fast ASCII run and a single non-ASCII
 * unit or sequence, so mostly-ASCII text stays on the wide paths. SurrogatIsoleSuivant finds lone
 * surrogates by stepping over well-formed pairs.
 */
#include "conversion/codageutf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lirand {

namespace utf8 {

namespace {

// Narrows 8 code units into 8 bytes when all are below U+0080.
inline bool RetrecitHuit(const char16_t* p, char* s) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Masking with 0xFF80 leaves zero only for units below 0x80, and all 16 equal bytes give the
  // mask 0xFFFF. packus is then exact, and only its low 8 bytes are stored.
  const __m128i hors = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(hors, _mm_setzero_si128())) != 0xFFFF) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(s), _mm_packus_epi16(v, v));
  return true;
#else
  for (int k = 0; k < 8; ++k) {
    if (p[k] >= 0x80) return false;
  }
  for (int k = 0; k < 8; ++k) s[k] = static_cast<char>(p[k]);
  return true;
#endif
}

inline bool HuitAscii(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  // True when no byte of the eight has its high bit set.
  return (w & 0x8080808080808080ULL) == 0;
}

}  // namespace

std::size_t RetrecitAscii(const char16_t* p, std::size_t n, char* s) {
  std::size_t i = 0;
  while (i + 8 <= n && RetrecitHuit(p + i, s + i)) i += 8;
  return i;
}

std::size_t ElargitAscii(const unsigned char* p, std::size_t n, char16_t* s) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // movemask gathers the 16 high bits, so any non-zero value means a byte from 0x80. The unpacks
    // zero-extend the bytes into 16-bit units.
    if (_mm_movemask_epi8(v) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i + 8), _mm_unpackhi_epi8(v, zero));
    i += 16;
  }
#endif
  // Eight bytes at a time after the SSE2 loop, or from the start on other builds; up to 7 ASCII
  // bytes may be left over.
  while (i + 8 <= n && HuitAscii(p + i)) {
    for (int k = 0; k < 8; ++k) s[i + k] = p[i + k];
    i += 8;
  }
  return i;
}

std::size_t LongueurAscii(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  while (i + 16 <= n) {
    const int m = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    // ctz gives the first non-ASCII byte of the 16, e.g. m = 0b100 returns i + 2.
    if (m != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
    i += 16;
  }
#endif
  while (i + 8 <= n && HuitAscii(p + i)) i += 8;
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

int LitSequence(const unsigned char* p, std::size_t n, char32_t& c, Surrogats surrogats) {
  const unsigned char b = p[0];
  if (b < 0x80) {
    c = b;
    return 1;
  }
  int longueur;
  unsigned char bas = 0x80;
  unsigned char haut = 0xBF;
  // Starting at 0xC2 rejects C0 and C1, which could only make overlong forms. The bounds on the
  // first continuation byte reject overlong forms after E0 and F0, values past U+10FFFF after F4,
  // and surrogates after ED.
  if (b >= 0xC2 && b <= 0xDF) {
    longueur = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    longueur = 3;
    c = b & 0x0F;
    if (b == 0xE0) bas = 0xA0;                                       // overlong
    if (b == 0xED && surrogats == Surrogats::Remplaces) haut = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    longueur = 4;
    c = b & 0x07;
    if (b == 0xF0) bas = 0x90;   // overlong
    if (b == 0xF4) haut = 0x8F;  // above U+10FFFF
  } else {
    return -1;  // continuation byte, C0, C1 or F5-FF
  }
  for (int k = 1; k < longueur; ++k) {
    // Running out of bytes before any bad byte gives 0, so a well-formed but cut prefix can be
    // completed later.
    if (static_cast<std::size_t>(k) >= n) return 0;
    const unsigned char s = p[k];
    if (k == 1 ? (s < bas || s > haut) : (s & 0xC0) != 0x80) return -1;
    c = (c << 6) | (s & 0x3F);
  }
  return longueur;
}

char16_t* Emet(char32_t c, char16_t* d) {
  if (c < 0x10000) {
    *d++ = static_cast<char16_t>(c);
  } else {
    // E.g. U+1F600 minus 0x10000 is 0xF600: the high unit is D800 + 0x3D = D83D and the low one
    // DC00 + 0x200 = DE00.
    c -= 0x10000;
    *d++ = static_cast<char16_t>(0xD800 + (c >> 10));
    *d++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
  return d;
}

char* Encode(const char16_t* s, std::size_t n, char* d, Surrogats surrogats) {
  std::size_t i = 0;
  while (i < n) {
    const std::size_t ascii = RetrecitAscii(s + i, n - i, d);
    i += ascii;
    d += ascii;
    // What is left of a run of ASCII shorter than 8, one unit at a time.
    for (const std::size_t fin = i + 8 < n ? i + 8 : n; i < fin && s[i] < 0x80; ++i) *d++ = static_cast<char>(s[i]);
    // The end is reached, or the 8-unit bound stopped the loop on another ASCII unit.
    if (i == n || s[i] < 0x80) continue;
    char32_t u = s[i];
    // A high surrogate at the last place of the stretch has no pair within it and goes out as a
    // lone surrogate.
    if (EstSurrogatHaut(s[i]) && i + 1 < n && EstSurrogatBas(s[i + 1])) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (EstSurrogat(s[i]) && surrogats == Surrogats::Remplaces) {
      u = 0xFFFD;
    }
    ++i;
    d = EmetOctets(u, d);
  }
  return d;
}

}  // namespace utf8

namespace {

// The place of the first lone surrogate of `t` from `i` on, pairs passed
// over; t.size() when there is none.
std::size_t SurrogatIsoleSuivant(VueTexte t, std::size_t i) {
  for (; i < t.size(); ++i) {
    if (EstSurrogatHaut(t[i]) && i + 1 < t.size() && EstSurrogatBas(t[i + 1])) {
      ++i;
    } else if (EstSurrogat(t[i])) {
      return i;
    }
  }
  return t.size();
}

}  // namespace

bool SansSurrogatIsole(VueTexte t) { return SurrogatIsoleSuivant(t, 0) == t.size(); }

void RemplaceSurrogatsIsoles(Texte& t) {
  // Searching restarts after each replaced place; U+FFFD is not a surrogate, so no place is found
  // twice.
  for (std::size_t i = SurrogatIsoleSuivant(t, 0); i < t.size(); i = SurrogatIsoleSuivant(t, i + 1)) {
    t[i] = u'\uFFFD';
  }
}

std::size_t TailleUtf8(VueTexte texte) {
  // One byte per unit to start with, plus extras: 1 for a two-byte character, and 2 for a
  // three-byte one, a lone surrogate or a pair (4 bytes for 2 units).
  std::size_t n = texte.size();
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char16_t c = texte[i];
    if (c < 0x80) continue;
    if (c < 0x800) {
      n += 1;
    } else if (EstSurrogatHaut(c) && i + 1 < texte.size() && EstSurrogatBas(texte[i + 1])) {
      n += 2;  // four bytes for the two units of the pair
      ++i;
    } else {
      n += 2;
    }
  }
  return n;
}

void AjouteUtf8(VueTexte texte, std::string& sortie) {
  // Through a small buffer on the stack, a stretch at a time, so that the
  // output is never filled ahead for the worst case.
  constexpr std::size_t kMorceau = 256;
  // 3 bytes per unit, the most Encode can write.
  char tampon[3 * kMorceau];
  while (!texte.empty()) {
    std::size_t n = texte.size() < kMorceau ? texte.size() : kMorceau;
    // A surrogate pair stays whole within one stretch.
    if (n < texte.size() && EstSurrogatHaut(texte[n - 1])) --n;
    sortie.append(tampon,
                  static_cast<std::size_t>(utf8::Encode(texte.data(), n, tampon, Surrogats::Gardes) - tampon));
    texte.remove_prefix(n);
  }
}

void DecodeUtf8(const char* octets, std::size_t n, Texte& sortie) {
  // An ASCII byte gives 1 unit, a 2- or 3-byte sequence 1, a 4-byte one 2, so n units always
  // suffice.
  sortie.resize(n);  // never more code units than bytes
  const auto* s = reinterpret_cast<const unsigned char*>(octets);
  char16_t* d = sortie.data();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t ascii = utf8::ElargitAscii(s + i, n - i, d);
    i += ascii;
    d += ascii;
    if (i == n) break;
    char32_t c;
    // With Gardes, a surrogate's three-byte form decodes back. Any failure, including a cut
    // sequence at the end, gives U+FFFD and moves on by a single byte, so the next byte is read on
    // its own.
    const int r = utf8::LitSequence(s + i, n - i, c, Surrogats::Gardes);
    if (r > 0) {
      d = utf8::Emet(c, d);
      i += static_cast<std::size_t>(r);
    } else {
      *d++ = u'\uFFFD';
      ++i;
    }
  }
  sortie.resize(static_cast<std::size_t>(d - sortie.data()));
}

std::string VersUtf8(VueTexte t) {
  std::string r;
  AjouteUtf8(t, r);
  return r;
}

Texte DepuisUtf8(std::string_view s) {
  Texte r;
  DecodeUtf8(s.data(), s.size(), r);
  return r;
}

}  // namespace lirand
