#include "conversion/decoupe.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lirand {

namespace {

// The first CR or LF in [p, fin), or fin.
const char16_t* ProchaineFin(const char16_t* p, const char16_t* fin) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi16(0x0D);
  const __m128i lf = _mm_set1_epi16(0x0A);
  auto masque = [&](const char16_t* q) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf));
  };
  while (fin - p >= 16) {
    const __m128i a = masque(p);
    const __m128i b = masque(p + 8);
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(a)) |
                       (static_cast<unsigned>(_mm_movemask_epi8(b)) << 16);
    if (m != 0) return p + (__builtin_ctz(m) / 2);
    p += 16;
  }
  while (fin - p >= 8) {
    const int m = _mm_movemask_epi8(masque(p));
    if (m != 0) return p + (__builtin_ctz(static_cast<unsigned>(m)) / 2);
    p += 8;
  }
#endif
  for (; p < fin; ++p) {
    if (*p == u'\r' || *p == u'\n') return p;
  }
  return fin;
}

const char* ProchaineFin(const char* p, const char* fin) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(0x0D);
  const __m128i lf = _mm_set1_epi8(0x0A);
  while (fin - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (m != 0) return p + __builtin_ctz(static_cast<unsigned>(m));
    p += 16;
  }
#endif
  for (; p < fin; ++p) {
    if (*p == '\r' || *p == '\n') return p;
  }
  return fin;
}

}  // namespace

template <typename Unite>
void DecoupeLignesDe<Unite>::Avance(Vue texte, std::vector<Plage>& lignes) {
  const Unite* const base = texte.data();
  const Unite* const fin = base + texte.size();
  const Unite* p = base + vu_;
  if (p == fin) return;
  if (apresCR_) {
    apresCR_ = false;
    if (*p == '\n') debut_ = static_cast<std::size_t>(++p - base);
  }
  while (true) {
    const Unite* coupure = ProchaineFin(p, fin);
    if (coupure == fin) break;
    const std::size_t pos = static_cast<std::size_t>(coupure - base);
    lignes.push_back({debut_, pos - debut_});
    p = coupure + 1;
    if (*coupure == '\r') {
      if (p == fin) {
        apresCR_ = true;
      } else if (*p == '\n') {
        ++p;
      }
    }
    debut_ = static_cast<std::size_t>(p - base);
  }
  vu_ = texte.size();
}

template <typename Unite>
void DecoupeLignesDe<Unite>::Finit(Vue texte, std::vector<Plage>& lignes) {
  Avance(texte, lignes);
  apresCR_ = false;
  if (debut_ < texte.size()) lignes.push_back({debut_, texte.size() - debut_});
  debut_ = vu_ = texte.size();
}

template <typename Unite>
void LecteurTexteDe<Unite>::Lit(std::string_view bloc) {
  decodeur_.Decode(bloc, texte_);
  decoupe_.Avance(texte_, lignes_);
}

template <typename Unite>
void LecteurTexteDe<Unite>::Finit() {
  decodeur_.Finit(texte_);
  decoupe_.Finit(texte_, lignes_);
}

template <typename Unite>
void LecteurTexteDe<Unite>::OublieLignes() {
  lignes_.clear();
  const std::size_t n = decoupe_.DebutLigne();
  if (n == 0) return;
  texte_.erase(0, n);
  decoupe_.Decale(n);
}

template class DecoupeLignesDe<char16_t>;
template class DecoupeLignesDe<char>;
template class LecteurTexteDe<char16_t>;
template class LecteurTexteDe<char>;

}  // namespace lirand
