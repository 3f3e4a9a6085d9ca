#include "conversion/generation.h"

#include <string>

#include "conversion/erreur.h"
#include "core/champs.h"
#include "core/prenom.h"

namespace lirand {

namespace {

// Trims the line at both ends, but never removes the separator itself: with
// the tab separator an empty first or last field keeps its tab.
VueTexte CoupeSaufSeparateur(VueTexte t, char16_t separateur) {
  auto blanc = [separateur](char16_t c) { return c <= 0x20 && c != separateur; };
  std::size_t debut = 0;
  std::size_t fin = t.size();
  while (debut < fin && blanc(t[debut])) ++debut;
  while (fin > debut && blanc(t[fin - 1])) --fin;
  return t.substr(debut, fin - debut);
}

// One enclosing pair of `guillemet` removed; a lone one counts as a pair.
VueTexte SansPaire(VueTexte t, char16_t guillemet) {
  if (!t.empty() && t.front() == guillemet && t.back() == guillemet) {
    return t.size() == 1 ? VueTexte() : t.substr(1, t.size() - 2);
  }
  return t;
}

Texte MessageIndex(int i) {
  const std::string n = std::to_string(i);
  return u"Index de liste hors limites (" + Texte(n.begin(), n.end()) + u")";
}

}  // namespace

char16_t SeparateurDeChoix(int index) {
  switch (index) {
    case 1:
      return u',';
    case 2:
      return u'\t';
    default:
      return u';';
  }
}

bool ConvertitLigne(VueTexte ligne, const ListeNoms& noms, ParametresGeneration p, Texte& sortie,
                    ObservateurParties* observateur) {
  VueTexte travail = CoupeSaufSeparateur(ligne, p.separateur);
  if (travail.empty()) return false;
  travail = SansPaire(travail, u'"');
  travail = SansPaire(travail, u'\'');
  sortie.append(travail);
  sortie.push_back(p.separateur);
  const VueTexte mot = VuePremierMot(VueChamp(travail, p.separateur, p.position));
  AjouteFormatePrenom(noms, mot, sortie, observateur);
  return true;
}

FinGeneration Genere(const ListeLignes& source, ListeLignes& destination, const ListeNoms& noms,
                     ParametresGeneration parametres, SuiviGeneration& suivi) {
  const int n = source.Nombre();
  if (n <= 0) return FinGeneration::Rien;
  suivi.Progression(0, n);
  destination.Vide();
  Texte ligneDst;
  for (int i = 0; i < n; ++i) {
    suivi.Progression(i + 1, n);
    if (!suivi.LaissePasser()) return FinGeneration::Interrompue;
    if (i >= source.Nombre()) throw Erreur(MessageIndex(i));
    ligneDst.clear();
    if (ConvertitLigne(source.Ligne(i), noms, parametres, ligneDst)) destination.Ajoute(ligneDst);
  }
  suivi.Progression(0, n);
  suivi.Termine();
  return FinGeneration::Terminee;
}

}  // namespace lirand
