#include "core/prenom.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "core/champs.h"
#include "core/lettres.h"

namespace lirand {

namespace {

// Compares the search key of `nom` with the key `cle` of an entry, given as
// the entry itself (`cleFaite` false) or as its key already made: <0, 0 or >0.
template <bool cleFaite>
int CompareCles(VueTexte nom, VueTexte cle) {
  const std::size_t n = nom.size() < cle.size() ? nom.size() : cle.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t a = CleDe(nom[i]);
    const char16_t b = cleFaite ? cle[i] : CleDe(cle[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (nom.size() == cle.size()) return 0;
  return nom.size() < cle.size() ? -1 : 1;
}

bool PorteAccent(VueTexte nom) {
  for (char16_t c : nom) {
    if (EstAccentuee(c)) return true;
  }
  return false;
}

// The halving over `nombre` entries, `cleEntree(i)` giving entry i's key
// (made or not, as `cleFaite` says). An entry matches when its folded, raised
// letters equal the raised name. The name itself is not folded: one that
// holds an accented letter of the table never matches, though its key may
// equal an entry's.
struct Trouvaille {
  int index = -1;
  VueTexte entree;  // the entry found: on a plain list, its own key
};

template <bool cleFaite, typename CleEntree>
Trouvaille Cherche(int nombre, VueTexte nom, CleEntree&& cleEntree) {
  if (nombre <= 0) return {};
  const bool peutCorrespondre = !PorteAccent(nom);
  int bas = 0;
  int haut = nombre - 1;
  while (haut >= bas) {
    const int milieu = bas + (haut - bas) / 2;
    const VueTexte cle = cleEntree(milieu);
    const int cmp = CompareCles<cleFaite>(nom, cle);
    if (cmp == 0 && peutCorrespondre) return {milieu, cle};
    if (cmp <= 0) {
      haut = milieu - 1;
    } else {
      bas = milieu + 1;
    }
  }
  return {};
}

// On a plain list the key given is the entry itself.
Trouvaille ChercheDans(const ListeNoms& liste, VueTexte nom) {
  return Cherche<false>(liste.Nombre(), nom, [&liste](int i) { return liste.Entree(i); });
}

// The one formatting walk, whatever list the parts are looked up in:
// trouve(part) gives the matching entry, or the empty view and false.
template <typename Trouve>
BilanPrenom Formate(VueTexte prenomBrut, Texte& sortie, ObservateurParties* observateur, Majuscules majuscules,
                    Trouve&& trouve) {
  BilanPrenom bilan;
  const VueTexte nom = Coupe(prenomBrut);
  if (nom.empty()) return bilan;
  // One walk over the name, whatever its number of parts.
  bool premiere = true;
  PourChaqueChamp(nom, u'-', [&](VueTexte champ) {
    if (!premiere) sortie.push_back(u'-');
    premiere = false;
    const VueTexte partie = VueSansGuillemets(champ);
    VueTexte entree;
    const bool trouvee = trouve(partie, entree);
    if (!partie.empty()) {
      ++bilan.parties;
      if (!trouvee) ++bilan.manquees;
      if (observateur != nullptr) observateur->Partie(partie, trouvee);
    }
    const VueTexte retenue = trouvee ? entree : partie;
    const std::size_t debut = sortie.size();
    sortie.append(retenue);
    MiseEnFormeEnPlace(sortie.data() + debut, retenue.size(), majuscules);
  });
  return bilan;
}

}  // namespace

ListeRecherche::ListeRecherche(const ListeNoms& liste) {
  // The trimmed entries and their keys in list order first.
  std::vector<char16_t> entrees;
  std::vector<char16_t> cles;
  std::vector<std::uint32_t> debuts{0};
  const int n = liste.Nombre();
  debuts.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const VueTexte e = Coupe(liste.Entree(i));
    if (e.empty()) continue;
    if (e.size() > std::numeric_limits<std::uint32_t>::max() - entrees.size()) {
      throw std::length_error("name list too large");
    }
    entrees.insert(entrees.end(), e.begin(), e.end());
    for (char16_t c : e) cles.push_back(CleDe(c));
    debuts.push_back(static_cast<std::uint32_t>(entrees.size()));
  }
  const auto vue = [&debuts](const std::vector<char16_t>& v, std::size_t i) {
    return VueTexte(v.data() + debuts[i], debuts[i + 1] - debuts[i]);
  };
  // Then in key order, the first in the list first among equal keys, and
  // only that one kept.
  std::vector<std::size_t> rang(debuts.size() - 1);
  std::iota(rang.begin(), rang.end(), std::size_t{0});
  std::stable_sort(rang.begin(), rang.end(),
                   [&](std::size_t a, std::size_t b) { return vue(cles, a) < vue(cles, b); });
  entrees_.reserve(entrees.size());
  cles_.reserve(cles.size());
  debuts_.reserve(debuts.size());
  debuts_.push_back(0);
  for (std::size_t k = 0; k < rang.size(); ++k) {
    const VueTexte cle = vue(cles, rang[k]);
    if (k > 0 && vue(cles, rang[k - 1]) == cle) continue;
    const VueTexte e = vue(entrees, rang[k]);
    entrees_.insert(entrees_.end(), e.begin(), e.end());
    cles_.insert(cles_.end(), cle.begin(), cle.end());
    debuts_.push_back(static_cast<std::uint32_t>(entrees_.size()));
  }
}

int ListeRecherche::Index(VueTexte nom) const {
  if (PorteAccent(nom)) return -1;
  // The first indexed key not below the name's.
  int bas = 0;
  int haut = Nombre();
  while (bas < haut) {
    const int milieu = bas + (haut - bas) / 2;
    if (CompareCles<true>(nom, Tranche(cles_, milieu)) > 0) {
      bas = milieu + 1;
    } else {
      haut = milieu;
    }
  }
  return bas < Nombre() && CompareCles<true>(nom, Tranche(cles_, bas)) == 0 ? bas : -1;
}

int IndexAccentue(const ListeNoms& liste, VueTexte nom) { return ChercheDans(liste, nom).index; }

Texte ChercheAccentue(const ListeNoms& liste, VueTexte nom) {
  const Trouvaille t = ChercheDans(liste, nom);
  return Texte(t.index < 0 ? nom : t.entree);
}

BilanPrenom AjouteFormatePrenom(const ListeNoms& liste, VueTexte prenomBrut, Texte& sortie,
                                ObservateurParties* observateur, Majuscules majuscules) {
  return Formate(prenomBrut, sortie, observateur, majuscules, [&liste](VueTexte p, VueTexte& entree) {
    const Trouvaille t = ChercheDans(liste, p);
    entree = t.entree;
    return t.index >= 0;
  });
}

BilanPrenom AjouteFormatePrenom(const ListeRecherche& liste, VueTexte prenomBrut, Texte& sortie,
                                ObservateurParties* observateur, Majuscules majuscules) {
  return Formate(prenomBrut, sortie, observateur, majuscules, [&liste](VueTexte p, VueTexte& entree) {
    const int i = liste.Index(p);
    if (i >= 0) entree = liste.Entree(i);
    return i >= 0;
  });
}

Texte FormatePrenom(const ListeNoms& liste, VueTexte prenomBrut, Majuscules majuscules) {
  Texte r;
  AjouteFormatePrenom(liste, prenomBrut, r, nullptr, majuscules);
  return r;
}

}  // namespace lirand
