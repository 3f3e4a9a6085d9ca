#include "batch/nontrouves.h"

#include <algorithm>

#include "core/lettres.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {

void CompteurNonTrouves::Partie(VueTexte partie, bool trouvee) {
  ++partiesCourantes_;
  if (trouvee) return;
  manqueCourant_ = true;
  if (retientParties_) ++comptes_[MiseEnForme(partie)];
}

void CompteurNonTrouves::FinEnregistrement() {
  if (partiesCourantes_ > 0) ++(manqueCourant_ ? prenomsNonTrouves_ : prenomsTrouves_);
  partiesCourantes_ = 0;
  manqueCourant_ = false;
}

std::vector<std::pair<VueTexte, long long>> CompteurNonTrouves::Classement(const OrdreListe& ordre) const {
  std::vector<std::pair<VueTexte, long long>> r;
  r.reserve(comptes_.size());
  for (const auto& [partie, nombre] : comptes_) r.emplace_back(partie, nombre);
  std::sort(r.begin(), r.end(), [&ordre](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    const int c = ordre.Compare(a.first, b.first);
    return c != 0 ? c < 0 : a.first < b.first;
  });
  return r;
}

}  // namespace lirand::batch
