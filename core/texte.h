#pragma once
// Text conventions shared by the whole system: UTF-16 code units, positions
// counted in code units, and trimming of the code units U+0000 to U+0020.
//
// The routines that only look at characters below U+0080 (separators,
// quotes, blanks, line breaks) also work on the bytes of Windows-1252 and
// UTF-8 text, where each of those characters is one byte of the same value
// and no byte of another character takes that value: they are written once,
// over the code unit, and the system runs them on either.
#include <string>
#include <string_view>
#include <type_traits>

namespace lirand {

using Texte = std::u16string;
using VueTexte = std::u16string_view;

// A stretch of code units of type U: char16_t, or char for bytes.
template <typename U>
using Vue = std::basic_string_view<U>;

// The value of a code unit, unsigned: up to 0xFFFF for UTF-16, and a byte
// counted from 0 to 255 (never negative, whatever char's sign).
template <typename U>
constexpr unsigned ValeurUnite(U c) {
  return static_cast<std::make_unsigned_t<U>>(c);
}

// UTF-16 surrogates: a high one (U+D800 to U+DBFF) opens a pair that a low
// one (U+DC00 to U+DFFF) closes; either alone is a lone surrogate.
constexpr bool EstSurrogatHaut(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
constexpr bool EstSurrogatBas(char16_t c) { return c >= 0xDC00 && c < 0xE000; }
constexpr bool EstSurrogat(char16_t c) { return c >= 0xD800 && c < 0xE000; }

// White space for trimming: every code unit from U+0000 to U+0020 inclusive.
template <typename U>
constexpr bool EstBlancDeCoupe(U c) {
  return ValeurUnite(c) <= 0x20;
}

// Removes white space at both ends, nowhere else.
template <typename U>
constexpr Vue<U> Coupe(Vue<U> t) {
  std::size_t debut = 0;
  std::size_t fin = t.size();
  while (debut < fin && EstBlancDeCoupe(t[debut])) ++debut;
  while (fin > debut && EstBlancDeCoupe(t[fin - 1])) --fin;
  return t.substr(debut, fin - debut);
}
constexpr VueTexte Coupe(VueTexte t) { return Coupe<char16_t>(t); }

// The first position from `i` on whose unit is `a` or `b`, or t.size();
// sixteen bytes looked at a time.
template <typename U>
std::size_t TrouveUnDe(Vue<U> t, std::size_t i, U a, U b);
extern template std::size_t TrouveUnDe<char16_t>(Vue<char16_t>, std::size_t, char16_t, char16_t);
extern template std::size_t TrouveUnDe<char>(Vue<char>, std::size_t, char, char);

}  // namespace lirand
