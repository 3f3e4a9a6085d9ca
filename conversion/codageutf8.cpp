#include "conversion/codageutf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lirand {

std::size_t TailleUtf8(VueTexte texte) {
  std::size_t n = texte.size();
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char16_t c = texte[i];
    if (c < 0x80) continue;
    if (c < 0x800) {
      n += 1;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 &&
               texte[i + 1] <= 0xDFFF) {
      n += 2;  // four bytes for the two units of the pair
      ++i;
    } else {
      n += 2;
    }
  }
  return n;
}

namespace {

// Encodes `n` units at `s` into `d`, which has room for 3 * n bytes; returns
// the end of what was written.
char* EncodeMorceau(const char16_t* s, std::size_t n, char* d) {
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    // Eight ASCII units at a time: the bulk of a base.
    if (i + 8 <= n) {
      const __m128i huit = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(huit, _mm_set1_epi16(static_cast<short>(0xFF80))),
                                            _mm_setzero_si128())) == 0xFFFF) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(huit, huit));
        d += 8;
        i += 8;
        continue;
      }
    }
#endif
    // Four ASCII units at a time.
    if (i + 4 <= n) {
      std::uint64_t quatre;
      std::memcpy(&quatre, s + i, sizeof quatre);
      if ((quatre & 0xFF80FF80FF80FF80ULL) == 0) {
        d[0] = static_cast<char>(s[i]);
        d[1] = static_cast<char>(s[i + 1]);
        d[2] = static_cast<char>(s[i + 2]);
        d[3] = static_cast<char>(s[i + 3]);
        d += 4;
        i += 4;
        continue;
      }
    }
    const char16_t c = s[i];
    if (c < 0x80) {
      *d++ = static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t u = c;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    ++i;
    if (u < 0x800) {
      *d++ = static_cast<char>(0xC0 | (u >> 6));
      *d++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      *d++ = static_cast<char>(0xE0 | (u >> 12));
      *d++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *d++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      *d++ = static_cast<char>(0xF0 | (u >> 18));
      *d++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      *d++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *d++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return d;
}

}  // namespace

void AjouteUtf8(VueTexte texte, std::string& sortie) {
  // Through a small buffer on the stack, a stretch at a time, so that the
  // output is never filled ahead for the worst case.
  constexpr std::size_t kMorceau = 256;
  char tampon[3 * kMorceau];
  while (!texte.empty()) {
    std::size_t n = texte.size() < kMorceau ? texte.size() : kMorceau;
    // A surrogate pair stays whole within one stretch.
    if (n < texte.size() && texte[n - 1] >= 0xD800 && texte[n - 1] <= 0xDBFF) --n;
    sortie.append(tampon, static_cast<std::size_t>(EncodeMorceau(texte.data(), n, tampon) - tampon));
    texte.remove_prefix(n);
  }
}

namespace {

bool Suite(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void DecodeUtf8(const char* octets, std::size_t n, Texte& sortie) {
  sortie.resize(n);  // never more code units than bytes
  const auto* s = reinterpret_cast<const unsigned char*>(octets);
  char16_t* d = sortie.data();
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    // Sixteen ASCII bytes at a time.
    if (i + 16 <= n) {
      const __m128i seize = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      if (_mm_movemask_epi8(seize) == 0) {
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(seize, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(seize, zero));
        d += 16;
        i += 16;
        continue;
      }
    }
#endif
    // Eight ASCII bytes at a time.
    if (i + 8 <= n) {
      std::uint64_t huit;
      std::memcpy(&huit, s + i, sizeof huit);
      if ((huit & 0x8080808080808080ULL) == 0) {
        for (int k = 0; k < 8; ++k) d[k] = s[i + k];
        d += 8;
        i += 8;
        continue;
      }
    }
    const unsigned char b = s[i];
    if (b < 0x80) {
      *d++ = b;
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && Suite(s[i + 1])) {
      *d++ = static_cast<char16_t>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n && Suite(s[i + 1]) && Suite(s[i + 2]) &&
               (b != 0xE0 || s[i + 1] >= 0xA0)) {
      // Surrogates (ED A0..BF) are accepted: they are the lone surrogates the
      // encoder lets through.
      *d++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && Suite(s[i + 1]) && Suite(s[i + 2]) && Suite(s[i + 3]) &&
               (b != 0xF0 || s[i + 1] >= 0x90) && (b != 0xF4 || s[i + 1] < 0x90)) {
      const char32_t u = (static_cast<char32_t>(b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) |
                         ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      *d++ = static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
      *d++ = static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
      i += 4;
    } else {
      *d++ = u'\uFFFD';
      ++i;
    }
  }
  sortie.resize(static_cast<std::size_t>(d - sortie.data()));
}

}  // namespace lirand
