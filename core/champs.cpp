#include "core/champs.h"

namespace lirand {

constexpr char16_t kGuillemet = u'"';

int NbChamps(VueTexte texte, char16_t separateur) {
  if (texte.empty()) return 0;
  int n = 1;
  detail::ParcourtSeparateurs(texte, separateur, [&n](std::size_t) {
    ++n;
    return true;
  });
  return n;
}

VueTexte VueSansGuillemets(VueTexte texte) {
  VueTexte t = Coupe(texte);
  if (t.size() >= 2 && t.front() == kGuillemet && t.back() == kGuillemet) {
    return t.substr(1, t.size() - 2);
  }
  return t;
}

VueTexte VueChamp(VueTexte texte, char16_t separateur, int n) {
  if (texte.empty() || n < 1) return {};
  // Field k starts after the (k-1)-th separator and ends before the k-th.
  int trouves = 0;
  std::size_t debut = 0;
  std::size_t fin = texte.size();
  bool complet = false;
  detail::ParcourtSeparateurs(texte, separateur, [&](std::size_t pos) {
    ++trouves;
    if (trouves == n) {
      fin = pos;
      complet = true;
      return false;
    }
    debut = pos + 1;
    return true;
  });
  if (!complet && trouves < n - 1) return {};
  if (fin <= debut) return {};
  return VueSansGuillemets(texte.substr(debut, fin - debut));
}

VueTexte VuePremierMot(VueTexte texte) {
  const std::size_t blanc = texte.find(u' ');
  return blanc == VueTexte::npos ? texte : texte.substr(0, blanc);
}

Texte ExtraitChamp(VueTexte texte, char16_t separateur, int n) {
  return Texte(VueChamp(texte, separateur, n));
}

Texte EnleveGuillemets(VueTexte texte) { return Texte(VueSansGuillemets(texte)); }

Texte PremierMot(VueTexte texte) { return Texte(VuePremierMot(texte)); }

}  // namespace lirand
