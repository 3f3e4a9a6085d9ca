/*
 * Converts between UTF-16 code units (VueTexte, Texte) and UTF-8 bytes. AjouteUtf8 appends to a
 * string that may already hold data. DecodeUtf8 replaces its output, writing through a pointer
 * into a buffer sized in advance and trimmed at the end. Both keep lone surrogates: the encoder
 * writes one as three bytes and the decoder reads those bytes back.
 */
#include "ui/codageutf8.h"

namespace lirand {

// Appends to sortie and keeps the bytes it already holds.
void AjouteUtf8(VueTexte texte, std::string& sortie) {
  const std::size_t n = texte.size();
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = texte[i];
    if (c < 0x80) {
      // Runs of ASCII, the bulk of a base, go through without branching on
      // every case below.
      std::size_t j = i + 1;
      while (j < n && texte[j] < 0x80) ++j;
      const std::size_t debut = sortie.size();
      // The whole ASCII run takes one resize, and its bytes are then written in place.
      sortie.resize(debut + (j - i));
      char* d = sortie.data() + debut;
      for (std::size_t k = i; k < j; ++k) *d++ = static_cast<char>(texte[k]);
      i = j;
      continue;
    }
    char32_t u = c;
    // A pair forms only when a high surrogate is followed by a low one. Any other surrogate stays
    // alone and is written below as three bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
      // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which then takes the four-byte
      // branch.
      u = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (texte[i + 1] - 0xDC00);
      ++i;
    }
    ++i;
    if (u < 0x800) {
      // For U+00E9: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      sortie.push_back(static_cast<char>(0xC0 | (u >> 6)));
      sortie.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
      sortie.push_back(static_cast<char>(0xE0 | (u >> 12)));
      sortie.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      sortie.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      sortie.push_back(static_cast<char>(0xF0 | (u >> 18)));
      sortie.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
      sortie.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      sortie.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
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
    const unsigned char b = s[i];
    // These lead bytes fall to the replacement branch: C0 and C1, which could only encode values
    // below 0x80, E0 followed by less than A0, F0 followed by less than 90, and F4 followed by 90
    // or more.
    if (b < 0x80) {
      *d++ = b;
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && Suite(s[i + 1])) {
      *d++ = static_cast<char16_t>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
      // For C3 A9: (3 << 6) | 0x29 = 0xE9.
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
      // A byte that starts no valid sequence gives one U+FFFD, and decoding resumes at the very
      // next byte.
      ++i;
    }
  }
  sortie.resize(static_cast<std::size_t>(d - sortie.data()));
}

}  // namespace lirand
