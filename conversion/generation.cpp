#include "conversion/generation.h"

#include <optional>
#include <string>

#include "conversion/erreur.h"
#include "core/champs.h"
#include "core/prenom.h"

namespace lirand {

namespace {

// Trims the line at both ends, but never removes the separator itself: with
// the tab separator an empty first or last field keeps its tab. A line of
// white space only, separators included, is blank: the empty view.
template <typename U>
Vue<U> CoupeSaufSeparateur(Vue<U> t, U separateur) {
  if (Coupe(t).empty()) return {};
  auto blanc = [separateur](U c) { return EstBlancDeCoupe(c) && c != separateur; };
  std::size_t debut = 0;
  std::size_t fin = t.size();
  while (debut < fin && blanc(t[debut])) ++debut;
  while (fin > debut && blanc(t[fin - 1])) --fin;
  return t.substr(debut, fin - debut);
}

// One enclosing pair of `guillemet` removed; a lone one counts as a pair.
template <typename U>
Vue<U> SansPaire(Vue<U> t, U guillemet) {
  if (!t.empty() && t.front() == guillemet && t.back() == guillemet) {
    return t.size() == 1 ? Vue<U>() : t.substr(1, t.size() - 2);
  }
  return t;
}

// A record whose every field, or first field, is quoted on its own: the
// double quote that opens it closes before its end, right before a separator.
// Its first and last quotes are no enclosing pair.
template <typename U>
bool PremierChampEntreGuillemets(Vue<U> t, U separateur) {
  if (t.size() < 2 || t.front() != U('"')) return false;
  const std::size_t fermant = t.find(U('"'), 1);
  return fermant + 1 < t.size() && t[fermant + 1] == separateur;
}

template <typename U>
bool DoitEtreEntreGuillemets(Vue<U> champ, U separateur) {
  for (const U c : champ) {
    if (c == separateur || c == U('"')) return true;
  }
  return false;
}

template <typename U>
void AjouteChampT(Vue<U> champ, U separateur, std::basic_string<U>& sortie) {
  if (!DoitEtreEntreGuillemets(champ, separateur)) {
    sortie.append(champ);
    return;
  }
  sortie.push_back(U('"'));
  for (const U c : champ) {
    if (c == U('"')) sortie.push_back(U('"'));
    sortie.push_back(c);
  }
  sortie.push_back(U('"'));
}

// Makes the first name appended from `debut` on a field of its own.
template <typename U>
void FaitChampSeul(std::basic_string<U>& sortie, std::size_t debut, U separateur) {
  if (!DoitEtreEntreGuillemets(Vue<U>(sortie).substr(debut), separateur)) return;
  const std::basic_string<U> nom = sortie.substr(debut);
  sortie.resize(debut);
  AjouteChampT(Vue<U>(nom), separateur, sortie);
}

// The work text of a line: trimmed (the separator kept), freed of one
// enclosing pair of double quotes, then of apostrophes; the empty view with
// `vide` set for a blank line.
template <typename U>
Vue<U> TexteDeTravail(Vue<U> ligne, U separateur, bool& vide) {
  Vue<U> travail = CoupeSaufSeparateur(ligne, separateur);
  vide = travail.empty();
  if (vide) return {};
  if (!PremierChampEntreGuillemets(travail, separateur)) travail = SansPaire(travail, U('"'));
  return SansPaire(travail, U('\''));
}

Texte MessageIndex(int i) {
  const std::string n = std::to_string(i);
  return u"Index de liste hors limites (" + Texte(n.begin(), n.end()) + u")";
}

// The one conversion of a line, whatever its units: `ajouteNom(mot, sortie)`
// appends the formatted first name of the raw word, or returns false when
// the encoding cannot hold it.
template <typename U, typename AjouteNom>
Conversion Convertit(Vue<U> ligne, ParametresGeneration p, std::basic_string<U>& sortie, AjouteNom&& ajouteNom) {
  const U separateur = static_cast<U>(p.separateur);
  bool vide = false;
  const Vue<U> travail = TexteDeTravail(ligne, separateur, vide);
  if (vide) return Conversion::Vide;
  const std::size_t debut = sortie.size();
  sortie.append(travail);
  sortie.push_back(separateur);
  const Vue<U> mot = VuePremierMot(VueChamp(travail, separateur, p.position));
  const std::size_t debutNom = sortie.size();
  if (!ajouteNom(mot, sortie)) {
    sortie.resize(debut);
    return Conversion::NonRepresentable;
  }
  FaitChampSeul(sortie, debutNom, separateur);
  return Conversion::Faite;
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
  AjouteChampT(champ, separateur, sortie);
}

template <typename Codage>
Conversion ConvertitLigne(Vue<typename Codage::Unite> ligne, FormateurPrenoms<Codage>& prenoms,
                          ParametresGeneration p, std::basic_string<typename Codage::Unite>& sortie,
                          BilanPrenom& bilan) {
  bilan = {};
  return Convertit(ligne, p, sortie, [&](auto mot, auto& s) { return prenoms.Ajoute(mot, s, bilan); });
}

template Conversion ConvertitLigne<CodageUtf16>(Vue<char16_t>, FormateurPrenoms<CodageUtf16>&, ParametresGeneration,
                                               std::u16string&, BilanPrenom&);
template Conversion ConvertitLigne<Codage1252>(Vue<char>, FormateurPrenoms<Codage1252>&, ParametresGeneration,
                                              std::string&, BilanPrenom&);
template Conversion ConvertitLigne<CodageUtf8>(Vue<char>, FormateurPrenoms<CodageUtf8>&, ParametresGeneration,
                                              std::string&, BilanPrenom&);

bool ConvertitLigne(VueTexte ligne, const ListeNoms& noms, ParametresGeneration p, Texte& sortie,
                    ObservateurParties* observateur) {
  return Convertit(ligne, p, sortie, [&](VueTexte mot, Texte& s) {
           AjouteFormatePrenom(noms, mot, s, observateur, p.majuscules);
           return true;
         }) == Conversion::Faite;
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
                     ParametresGeneration parametres, SuiviGeneration& suivi, ObservateurParties* manquees) {
  const int n = source.Nombre();
  if (n <= 0) return FinGeneration::Rien;
  suivi.Progression(0, n);
  destination.Vide();
  if (source.EncodageFichier() == Encodage::Utf8SansMarque) {
    destination.FixeEncodageFichier(Encodage::Utf8SansMarque);
  } else if (destination.EncodageFichier() == Encodage::Utf8SansMarque) {
    destination.FixeEncodageFichier(Encodage::Aucun);
  }
  const ListeRecherche liste(noms);
  // Lines held in UTF-8 on both sides are converted as they stand.
  const LignesUtf8* sourceUtf8 = source.EnUtf8();
  LignesUtf8* destinationUtf8 = destination.EnUtf8();
  const bool enUtf8 = sourceUtf8 != nullptr && destinationUtf8 != nullptr;
  std::optional<FormateurPrenoms<CodageUtf16>> prenoms;
  std::optional<FormateurPrenoms<CodageUtf8>> prenomsUtf8;
  if (enUtf8) {
    prenomsUtf8.emplace(liste, parametres.majuscules, manquees);
  } else {
    prenoms.emplace(liste, parametres.majuscules, manquees);
  }
  Enregistrements<char16_t> enregistrements(parametres.separateur, parametres.plusieursLignes);
  Enregistrements<char> enregistrementsUtf8(static_cast<char>(parametres.separateur), parametres.plusieursLignes);
  enregistrementsUtf8.Utf8(true);
  Texte ligneDst;
  std::string octetsDst;
  BilanPrenom bilan;
  const auto convertit = [&](VueTexte enregistrement, std::size_t) {
    ligneDst.clear();
    if (ConvertitLigne(enregistrement, *prenoms, parametres, ligneDst, bilan) == Conversion::Faite) {
      PourChaqueLigne<char16_t>(ligneDst, [&](VueTexte l) { destination.Ajoute(l); });
      suivi.Enregistrement(bilan);
    }
  };
  const auto convertitUtf8 = [&](std::string_view enregistrement, std::size_t) {
    octetsDst.clear();
    if (ConvertitLigne(enregistrement, *prenomsUtf8, parametres, octetsDst, bilan) == Conversion::Faite) {
      PourChaqueLigne<char>(octetsDst, [&](std::string_view l) { destinationUtf8->AjouteUtf8(l); });
      suivi.Enregistrement(bilan);
    }
  };
  for (int i = 0; i < n; ++i) {
    suivi.Progression(i + 1, n);
    if (!suivi.LaissePasser()) return FinGeneration::Interrompue;
    if (i >= source.Nombre()) throw Erreur(MessageIndex(i));
    if (enUtf8) {
      enregistrementsUtf8.Ajoute(sourceUtf8->LigneUtf8(i), convertitUtf8);
    } else {
      enregistrements.Ajoute(source.Ligne(i), convertit);
    }
  }
  enregistrementsUtf8.Finit(convertitUtf8);
  enregistrements.Finit(convertit);
  suivi.Progression(0, n);
  suivi.Termine();
  return FinGeneration::Terminee;
}

}  // namespace lirand
