#pragma once
// Letter folding and capitalisation over the fixed table of 53 accented
// Latin letters. Case changes touch A-Z, a-z and the letters of that table
// only; every other code unit is left as it is.
#include <array>

#include "core/texte.h"

namespace lirand {

// The accented letters of a text replaced by their plain letters, case kept.
Texte SansAccents(VueTexte texte);

// One code unit turned into its capital without accent.
char16_t MajusculeSansAccent(char16_t c);

// Lower case, with a capital without accent at the start and after every
// hyphen or blank. Capitals of the accented table are lowered too, so that
// ÉLOÏSE gives Eloïse.
Texte MiseEnForme(VueTexte nom);
// Same, in place.
void MiseEnFormeEnPlace(char16_t* debut, std::size_t longueur);

namespace detail {
// Search-key folding of one code unit: accented letters of the table to their
// plain letter, then a-z raised to A-Z. Code units above U+00FF are unchanged.
extern const std::array<char16_t, 256> kCle;
// True for the 53 accented letters of the table.
extern const std::array<bool, 256> kAccentuee;
}  // namespace detail

inline char16_t CleDe(char16_t c) { return c < 256 ? detail::kCle[c] : c; }
inline bool EstAccentuee(char16_t c) { return c < 256 && detail::kAccentuee[c]; }

}  // namespace lirand
