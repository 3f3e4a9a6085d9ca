#include "core/prenom.h"

#include "core/champs.h"
#include "core/lettres.h"

namespace lirand {

namespace {

// Compares the search key of `nom` with that of `entree`: <0, 0 or >0.
int CompareCles(VueTexte nom, VueTexte entree) {
  const std::size_t n = nom.size() < entree.size() ? nom.size() : entree.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t a = CleDe(nom[i]);
    const char16_t b = CleDe(entree[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (nom.size() == entree.size()) return 0;
  return nom.size() < entree.size() ? -1 : 1;
}

bool PorteAccent(VueTexte nom) {
  for (char16_t c : nom) {
    if (EstAccentuee(c)) return true;
  }
  return false;
}

struct Trouvaille {
  int index = -1;
  VueTexte entree;
};

Trouvaille Cherche(const ListeNoms& liste, VueTexte nom) {
  const int nombre = liste.Nombre();
  if (nombre <= 0) return {};
  // An entry matches when its folded, raised letters equal the raised name.
  // The name itself is not folded: one that holds an accented letter of the
  // table never matches, though its key may equal an entry's.
  const bool peutCorrespondre = !PorteAccent(nom);
  int bas = 0;
  int haut = nombre - 1;
  while (haut >= bas) {
    const int milieu = bas + (haut - bas) / 2;
    const VueTexte entree = liste.Entree(milieu);
    const int cmp = CompareCles(nom, entree);
    if (cmp == 0 && peutCorrespondre) return {milieu, entree};
    if (cmp <= 0) {
      haut = milieu - 1;
    } else {
      bas = milieu + 1;
    }
  }
  return {};
}

}  // namespace

int IndexAccentue(const ListeNoms& liste, VueTexte nom) { return Cherche(liste, nom).index; }

Texte ChercheAccentue(const ListeNoms& liste, VueTexte nom) {
  const Trouvaille t = Cherche(liste, nom);
  return Texte(t.index < 0 ? nom : t.entree);
}

void AjouteFormatePrenom(const ListeNoms& liste, VueTexte prenomBrut, Texte& sortie,
                         ObservateurParties* observateur, Majuscules majuscules) {
  const VueTexte nom = Coupe(prenomBrut);
  if (nom.empty()) return;
  // One walk over the name, whatever its number of parts.
  bool premiere = true;
  PourChaqueChamp(nom, u'-', [&](VueTexte champ) {
    if (!premiere) sortie.push_back(u'-');
    premiere = false;
    const VueTexte partie = VueSansGuillemets(champ);
    const Trouvaille t = Cherche(liste, partie);
    if (observateur != nullptr && !partie.empty()) observateur->Partie(partie, t.index >= 0);
    const VueTexte retenue = t.index < 0 ? partie : t.entree;
    const std::size_t debut = sortie.size();
    sortie.append(retenue);
    MiseEnFormeEnPlace(sortie.data() + debut, retenue.size(), majuscules);
  });
}

Texte FormatePrenom(const ListeNoms& liste, VueTexte prenomBrut, Majuscules majuscules) {
  Texte r;
  AjouteFormatePrenom(liste, prenomBrut, r, nullptr, majuscules);
  return r;
}

}  // namespace lirand

