#pragma once
// Counts the first-name parts that the list did not match, for a report that
// helps the user complete a personal list.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/prenom.h"

namespace lirand {
class OrdreListe;
}

namespace lirand::batch {

// Counts the first names found and not found; with `retientParties`, also
// every part not found, which costs memory for each distinct part, in the
// spelling the destination gives it with `majuscules`.
class CompteurNonTrouves final : public ObservateurParties {
 public:
  explicit CompteurNonTrouves(bool retientParties, Majuscules majuscules = Majuscules::SansAccent)
      : retientParties_(retientParties), majuscules_(majuscules) {}
  // Whether the parts not found are kept, and so must be told (Partie).
  bool RetientParties() const { return retientParties_; }
  // A part looked up: kept when not found, if parts are kept.
  void Partie(VueTexte partie, bool trouvee) override;

  // The first name of a record: it counts as found when every one of its
  // non-empty parts was found, as not found when one was missed, and not at
  // all when it has no part.
  void Prenom(BilanPrenom bilan);
  long long PrenomsTrouves() const { return prenomsTrouves_; }
  long long PrenomsNonTrouves() const { return prenomsNonTrouves_; }

  // Parts not found, each in the spelling the destination shows (so that
  // PIERRE and pierre count together) as the report writes it (a lone
  // surrogate as U+FFFD, so that two of them make one line), with their
  // occurrences: most frequent first, ties in list order.
  // The parts are views into the counter, valid while it lives unchanged.
  std::vector<std::pair<VueTexte, long long>> Classement(const OrdreListe& ordre) const;

 private:
  bool retientParties_;
  Majuscules majuscules_;
  std::unordered_map<Texte, long long> comptes_;
  long long prenomsTrouves_ = 0;
  long long prenomsNonTrouves_ = 0;
};

}  // namespace lirand::batch
