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

// One code unit turned into its capital, keeping its accent: a-z raised, the
// small letters of the accented table to their accented capital (é to É,
// ç to Ç, ÿ to Ÿ), everything else unchanged.
char16_t MajusculeAccentuee(char16_t c);

// The capitals that the re-casing makes at the start of a name and after a
// hyphen or blank: without accent (Élodie gives Elodie), or, as French
// typography writes them, keeping the letter's accent (Élodie stays Élodie;
// a plain initial stays plain).
enum class Majuscules { SansAccent, Accentuees };

// Lower case, with a capital at the start and after every hyphen or blank.
// Capitals of the accented table are lowered too, so that ÉLOÏSE gives
// Eloïse (Éloïse with accented capitals).
Texte MiseEnForme(VueTexte nom, Majuscules majuscules = Majuscules::SansAccent);
// Same, in place.
void MiseEnFormeEnPlace(char16_t* debut, std::size_t longueur,
                        Majuscules majuscules = Majuscules::SansAccent);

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
