/*
 * Counts first names found and not found. When asked, it also counts each missed part under its
 * destination spelling. Classement copies those counts out as views and sorts them for the report.
 */
#include "batch/nontrouves.h"

#include <algorithm>

#include "conversion/codageutf8.h"
#include "core/lettres.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {

void CompteurNonTrouves::Partie(VueTexte partie, bool trouvee) {
  if (trouvee || !retientParties_) return;
  Texte ecrite = MiseEnForme(partie, majuscules_);
  RemplaceSurrogatsIsoles(ecrite);
  ++comptes_[ecrite];
}

void CompteurNonTrouves::Prenom(BilanPrenom bilan) {
  if (bilan.parties > 0) ++(bilan.manquees > 0 ? prenomsNonTrouves_ : prenomsTrouves_);
}

std::vector<std::pair<VueTexte, long long>> CompteurNonTrouves::Classement(const OrdreListe& ordre) const {
  std::vector<std::pair<VueTexte, long long>> r;
  r.reserve(comptes_.size());
  for (const auto& [partie, nombre] : comptes_) r.emplace_back(partie, nombre);
  std::sort(r.begin(), r.end(), [&ordre](const auto& a, const auto& b) {
    // Higher counts come first. Equal counts follow the list order, then code-unit order, so two
    // distinct map keys never compare as equal.
    if (a.second != b.second) return a.second > b.second;
    const int c = ordre.Compare(a.first, b.first);
    return c != 0 ? c < 0 : a.first < b.first;
  });
  return r;
}

}  // namespace lirand::batch
