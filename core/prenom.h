#pragma once
// Accented-name lookup by halving, and formatting of compound first names.
#include "core/lettres.h"
#include "core/listenoms.h"
#include "core/texte.h"

namespace lirand {

// The entry of the list that matches the name, exactly as the list holds it,
// or the name unchanged. The list is expected in ascending search-key order
// (accents folded, a-z raised, compared code unit by code unit); the probe
// sequence is the plain midpoint halving, and on equal keys the search goes
// on in the lower half, so the first matching entry probed wins.
Texte ChercheAccentue(const ListeNoms& liste, VueTexte nom);
// Same, returning the index of the matching entry or -1.
int IndexAccentue(const ListeNoms& liste, VueTexte nom);

// Told of every non-empty part of a first name, found in the list or not.
class ObservateurParties {
 public:
  virtual ~ObservateurParties() = default;
  virtual void Partie(VueTexte partie, bool trouvee) = 0;
};

// The first name trimmed, split at hyphens (quote-aware), each part looked up
// and re-cased (capitals without accent unless asked otherwise), the parts
// joined by single hyphens.
Texte FormatePrenom(const ListeNoms& liste, VueTexte prenomBrut,
                    Majuscules majuscules = Majuscules::SansAccent);
// Same, appending the result to `sortie` (no allocation once it has room).
void AjouteFormatePrenom(const ListeNoms& liste, VueTexte prenomBrut, Texte& sortie,
                         ObservateurParties* observateur = nullptr,
                         Majuscules majuscules = Majuscules::SansAccent);

}  // namespace lirand
