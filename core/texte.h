#pragma once
// Text conventions shared by the whole system: UTF-16 code units, positions
// counted in code units, and trimming of the code units U+0000 to U+0020.
#include <string>
#include <string_view>

namespace lirand {

using Texte = std::u16string;
using VueTexte = std::u16string_view;

// White space for trimming: every code unit from U+0000 to U+0020 inclusive.
constexpr bool EstBlancDeCoupe(char16_t c) { return c <= 0x20; }

// Removes white space at both ends, nowhere else.
constexpr VueTexte Coupe(VueTexte t) {
  std::size_t debut = 0;
  std::size_t fin = t.size();
  while (debut < fin && EstBlancDeCoupe(t[debut])) ++debut;
  while (fin > debut && EstBlancDeCoupe(t[fin - 1])) --fin;
  return t.substr(debut, fin - debut);
}

}  // namespace lirand
