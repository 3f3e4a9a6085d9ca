#include "conversion/generation.h"

#include <string>

#include "conversion/erreur.h"
#include "core/champs.h"
#include "core/prenom.h"

namespace lirand {

namespace {

// Trims the line at both ends, but never removes the separator itself: with
// the tab separator an empty first or last field keeps its tab. A line of
// white space only, separators included, is blank: the empty view.
VueTexte CoupeSaufSeparateur(VueTexte t, char16_t separateur) {
  if (Coupe(t).empty()) return {};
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

// A record whose every field, or first field, is quoted on its own: the
// double quote that opens it closes before its end, right before a separator.
// Its first and last quotes are no enclosing pair.
bool PremierChampEntreGuillemets(VueTexte t, char16_t separateur) {
  if (t.size() < 2 || t.front() != u'"') return false;
  const std::size_t fermant = t.find(u'"', 1);
  return fermant + 1 < t.size() && t[fermant + 1] == separateur;
}

bool DoitEtreEntreGuillemets(VueTexte champ, char16_t separateur) {
  const char16_t speciaux[] = {separateur, u'"'};
  return champ.find_first_of(VueTexte(speciaux, 2)) != VueTexte::npos;
}

// Makes the first name appended from `debut` on a field of its own.
void FaitChampSeul(Texte& sortie, std::size_t debut, char16_t separateur) {
  if (!DoitEtreEntreGuillemets(VueTexte(sortie).substr(debut), separateur)) return;
  const Texte nom = sortie.substr(debut);
  sortie.resize(debut);
  AjouteChamp(nom, separateur, sortie);
}

// The work text of a line: trimmed (the separator kept), freed of one
// enclosing pair of double quotes, then of apostrophes; the empty view with
// `vide` set for a blank line.
VueTexte TexteDeTravail(VueTexte ligne, char16_t separateur, bool& vide) {
  VueTexte travail = CoupeSaufSeparateur(ligne, separateur);
  vide = travail.empty();
  if (vide) return {};
  if (!PremierChampEntreGuillemets(travail, separateur)) travail = SansPaire(travail, u'"');
  return SansPaire(travail, u'\'');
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

void AjouteChamp(VueTexte champ, char16_t separateur, Texte& sortie) {
  if (!DoitEtreEntreGuillemets(champ, separateur)) {
    sortie.append(champ);
    return;
  }
  sortie.push_back(u'"');
  for (const char16_t c : champ) {
    if (c == u'"') sortie.push_back(u'"');
    sortie.push_back(c);
  }
  sortie.push_back(u'"');
}

bool ConvertitLigne(VueTexte ligne, const ListeNoms& noms, ParametresGeneration p, Texte& sortie,
                    ObservateurParties* observateur) {
  bool vide = false;
  const VueTexte travail = TexteDeTravail(ligne, p.separateur, vide);
  if (vide) return false;
  sortie.append(travail);
  sortie.push_back(p.separateur);
  const VueTexte mot = VuePremierMot(VueChamp(travail, p.separateur, p.position));
  const std::size_t debutNom = sortie.size();
  AjouteFormatePrenom(noms, mot, sortie, observateur, p.majuscules);
  FaitChampSeul(sortie, debutNom, p.separateur);
  return true;
}

bool ConvertitEnTete(VueTexte ligne, char16_t separateur, Texte& sortie) {
  bool vide = false;
  const VueTexte travail = TexteDeTravail(ligne, separateur, vide);
  if (vide) return false;
  sortie.append(travail);
  sortie.push_back(separateur);
  if (!travail.empty() && travail.front() == u'"') {
    sortie.append(u"\"").append(kTitreColonne).append(u"\"");
  } else {
    AjouteChamp(kTitreColonne, separateur, sortie);
  }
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
