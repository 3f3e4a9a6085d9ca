/*
 * Finds the first code unit equal to either of two values, in UTF-16 or byte text: with SSE2,
 * sixteen bytes are compared per step, and the units left over are checked one by one.
 */
#include "core/texte.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lirand {

template <typename U>
std::size_t TrouveUnDe(Vue<U> t, std::size_t i, U a, U b) {
  const U* const debut = t.data();
  const U* p = debut + i;
  const U* const fin = debut + t.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time: eight UTF-16 units, or sixteen bytes of text.
  constexpr std::size_t kParPas = 16 / sizeof(U);
  const __m128i va = sizeof(U) == 1 ? _mm_set1_epi8(static_cast<char>(a)) : _mm_set1_epi16(static_cast<short>(a));
  const __m128i vb = sizeof(U) == 1 ? _mm_set1_epi8(static_cast<char>(b)) : _mm_set1_epi16(static_cast<short>(b));
  while (static_cast<std::size_t>(fin - p) >= kParPas) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i egal = sizeof(U) == 1 ? _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))
                                        : _mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb));
    // One mask bit per byte, so a matching UTF-16 unit sets two adjacent bits.
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(egal));
    // The lowest set bit divided by the unit size gives the unit's offset: for UTF-16, bits 6 and
    // 7 set mean unit 3.
    if (m != 0) return static_cast<std::size_t>(p - debut) + __builtin_ctz(m) / sizeof(U);
    p += kParPas;
  }
#endif
  for (; p < fin; ++p) {
    if (*p == a || *p == b) return static_cast<std::size_t>(p - debut);
  }
  // No match yields t.size(), not npos.
  return t.size();
}

template std::size_t TrouveUnDe<char16_t>(Vue<char16_t>, std::size_t, char16_t, char16_t);
template std::size_t TrouveUnDe<char>(Vue<char>, std::size_t, char, char);

}  // namespace lirand
