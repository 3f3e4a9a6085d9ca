#pragma once
// Accented-name lookup by halving, and formatting of compound first names.
#include <cstdint>
#include <vector>

#include "core/lettres.h"
#include "core/listenoms.h"
#include "core/texte.h"

namespace lirand {

// The lookups and formatting over a plain list, by the halving the list's
// search-key order allows, are kept for the tests, the fuzz references and
// the benchmarks, which check the index against them: a run searches a
// ListeRecherche (below), whatever the list's order.
//
// The entry of the list that matches the name, exactly as the list holds it,
// or the name unchanged. The list is expected in ascending search-key order
// (accents folded, a-z raised, compared code unit by code unit); the probe
// sequence is the plain midpoint halving, and on equal keys the search goes
// on in the lower half, so the first matching entry probed wins.
Texte ChercheAccentue(const ListeNoms& liste, VueTexte nom);
// Same, returning the index of the matching entry or -1.
int IndexAccentue(const ListeNoms& liste, VueTexte nom);

// The index that a run's lookups search: the list's entries trimmed, the
// empty ones left out, in ascending search-key order whatever the list's own
// order; of entries with equal keys only the first in the list is kept.
// A name therefore finds its entry whatever order the list is shown in, the
// locale it was sorted by, or the blanks around an entry. Entries and keys
// lie side by side in one array, read without a call per probe.
class ListeRecherche {
 public:
  explicit ListeRecherche(const ListeNoms& liste);
  // The number of entries indexed (distinct keys).
  int Nombre() const { return static_cast<int>(debuts_.size()) - 1; }
  // Indexed entry i, trimmed, in key order.
  VueTexte Entree(int i) const { return Tranche(entrees_, i); }
  // The index of the entry that matches the name, or -1. The name matches
  // as in IndexAccentue: its raised letters equal the entry's key, and a
  // name holding an accented letter matches nothing.
  int Index(VueTexte nom) const;

 private:
  VueTexte Tranche(const std::vector<char16_t>& v, int i) const {
    const auto debut = debuts_[static_cast<std::size_t>(i)];
    return {v.data() + debut, debuts_[static_cast<std::size_t>(i) + 1] - debut};
  }
  std::vector<char16_t> entrees_;
  std::vector<char16_t> cles_;  // the entries' keys, at the same places
  std::vector<std::uint32_t> debuts_;
};

// Told of every non-empty part of a first name, found in the list or not.
class ObservateurParties {
 public:
  virtual ~ObservateurParties() = default;
  virtual void Partie(VueTexte partie, bool trouvee) = 0;
};

// What a first name was made of: its non-empty parts, and how many of them
// the list did not match.
struct BilanPrenom {
  int parties = 0;
  int manquees = 0;
};

// The first name trimmed, split at hyphens (quote-aware), each part looked up
// and re-cased (capitals without accent unless asked otherwise), the parts
// joined by single hyphens. On a plain list: for the tests, as above.
Texte FormatePrenom(const ListeNoms& liste, VueTexte prenomBrut,
                    Majuscules majuscules = Majuscules::SansAccent);
// Same, appending the result to `sortie` (no allocation once it has room).
BilanPrenom AjouteFormatePrenom(const ListeNoms& liste, VueTexte prenomBrut, Texte& sortie,
                                ObservateurParties* observateur = nullptr,
                                Majuscules majuscules = Majuscules::SansAccent);
BilanPrenom AjouteFormatePrenom(const ListeRecherche& liste, VueTexte prenomBrut, Texte& sortie,
                                ObservateurParties* observateur = nullptr,
                                Majuscules majuscules = Majuscules::SansAccent);

}  // namespace lirand
