#pragma once
// Taking a record or a first name apart: fields, quoting, first word.
//
// A double quote opens a quoted stretch wherever it stands (unless it is the
// last code unit); the stretch runs to the next double quote or to the end of
// the text, and the positions it passes over are never separators. The
// position where the stretch ends is still compared with the separator, so a
// separator standing last counts even inside an unclosed stretch.
#include "core/texte.h"

namespace lirand {

// Number of fields of the text for the separator (0 for the empty text).
int NbChamps(VueTexte texte, char16_t separateur);

// Field n (from 1), trimmed and freed of one enclosing pair of double quotes;
// the empty text when there is no such field or it is empty.
Texte ExtraitChamp(VueTexte texte, char16_t separateur, int n);

// The text trimmed, less one enclosing pair of double quotes.
Texte EnleveGuillemets(VueTexte texte);

// Everything before the first blank (U+0020); the whole text when it has none.
Texte PremierMot(VueTexte texte);

// Allocation-free forms of the above: the results are always a stretch of the
// argument, so they are returned as views into it.
VueTexte VueChamp(VueTexte texte, char16_t separateur, int n);
VueTexte VueSansGuillemets(VueTexte texte);
VueTexte VuePremierMot(VueTexte texte);

}  // namespace lirand
