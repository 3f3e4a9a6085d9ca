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

namespace detail {
// The one walk behind every field routine: calls surSeparateur(position), the
// position counted from 0, for every separator in order; surSeparateur
// returns false to stop the walk.
template <typename Fonction>
void ParcourtSeparateurs(VueTexte t, char16_t separateur, Fonction&& surSeparateur) {
  const std::size_t L = t.size();
  for (std::size_t i = 0; i < L; ++i) {
    if (t[i] == u'"' && i + 1 < L) {
      ++i;
      while (i + 1 < L && t[i] != u'"') ++i;
    }
    if (t[i] == separateur && !surSeparateur(i)) return;
  }
}
}  // namespace detail

// Calls surChamp(field) for every field of the text in order, in one walk,
// each field as it stands between its separators (neither trimmed nor
// unquoted). The empty text has no field.
template <typename Fonction>
void PourChaqueChamp(VueTexte texte, char16_t separateur, Fonction&& surChamp) {
  if (texte.empty()) return;
  std::size_t debut = 0;
  detail::ParcourtSeparateurs(texte, separateur, [&](std::size_t pos) {
    surChamp(texte.substr(debut, pos - debut));
    debut = pos + 1;
    return true;
  });
  surChamp(texte.substr(debut));
}

}  // namespace lirand
