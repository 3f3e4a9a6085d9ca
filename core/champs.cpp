#include "core/champs.h"

namespace lirand {

namespace {

constexpr char16_t kGuillemet = u'"';

// Walks the text once and calls surSeparateur(position) for every position
// (0-based) that is a separator. surSeparateur returns false to stop the walk.
template <typename Fonction>
void Parcourt(VueTexte t, char16_t separateur, Fonction&& surSeparateur) {
  const std::size_t L = t.size();
  for (std::size_t i = 0; i < L; ++i) {
    if (t[i] == kGuillemet && i + 1 < L) {
      ++i;
      while (i + 1 < L && t[i] != kGuillemet) ++i;
    }
    if (t[i] == separateur && !surSeparateur(i)) return;
  }
}

}  // namespace

int NbChamps(VueTexte texte, char16_t separateur) {
  if (texte.empty()) return 0;
  int n = 1;
  Parcourt(texte, separateur, [&n](std::size_t) {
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
  Parcourt(texte, separateur, [&](std::size_t pos) {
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
