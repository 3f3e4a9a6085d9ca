/*
 * Non-template forms over UTF-16 text of the field routines.
 */
#include "core/champs.h"

namespace lirand {

int NbChamps(VueTexte texte, char16_t separateur) {
  if (texte.empty()) return 0;
  int n = 1;
  // The field count is the separator count plus one: with ';', "a;b;" gives 3.
  detail::ParcourtSeparateurs(texte, separateur, [&n](std::size_t) {
    ++n;
    return true;
  });
  return n;
}

Texte ExtraitChamp(VueTexte texte, char16_t separateur, int n) {
  return Texte(VueChamp(texte, separateur, n));
}

Texte EnleveGuillemets(VueTexte texte) { return Texte(VueSansGuillemets(texte)); }

Texte PremierMot(VueTexte texte) { return Texte(VuePremierMot(texte)); }

}  // namespace lirand
