#pragma once
// The list order of the name list: the linguistic order of the user's locale,
// case ignored, accents deciding only between otherwise equal letters,
// hyphens and apostrophes counting only as a last tie-break, blanks and
// punctuation before digits before letters.
#include <memory>
#include <string>
#include <vector>

#include "core/texte.h"

namespace lirand {

class OrdreListe {
 public:
  // The order for a locale name such as "fr_FR"; an empty name takes the
  // user's locale from the environment (LC_ALL, LC_COLLATE, LANG), and the C
  // or POSIX locale takes the root order.
  explicit OrdreListe(const std::string& locale = {});
  ~OrdreListe();
  OrdreListe(const OrdreListe&) = delete;
  OrdreListe& operator=(const OrdreListe&) = delete;

  // <0, 0 or >0. Texts that differ only in letter case compare equal.
  int Compare(VueTexte a, VueTexte b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The start-up sort: in place, every line kept, nothing trimmed; equal lines
// in no particular order among themselves.
void TriDemarrage(std::vector<Texte>& lignes, const OrdreListe& ordre);

// The sort command: the first of equal lines kept, then each line trimmed,
// blank lines dropped.
void TriCommande(std::vector<Texte>& lignes, const OrdreListe& ordre);

}  // namespace lirand
