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

// The locale whose order the user expects, from the environment as ICU and Qt
// read it: the first non-empty of LC_ALL, LC_COLLATE and LANG, without its
// ".charset" and "@modifier" parts ("fr_FR.UTF-8@euro" gives "fr_FR"). The C
// and POSIX locales, and no setting at all, give the empty name: the root
// order.
std::string LocaleUtilisateur();

class OrdreListe {
 public:
  // The order for a locale name such as "fr_FR"; an empty name takes the
  // user's locale from the environment (LocaleUtilisateur), and the C or
  // POSIX locale takes the root order. A locale without an order of its own
  // gets the root order. Making the object costs nothing: the collation
  // rules, whose compiling takes milliseconds, are compiled by the first
  // Compare or Cle, once for the object (from any thread). Compare and Cle
  // throw std::runtime_error only when ICU cannot build even the root order
  // (a broken installation).
  explicit OrdreListe(const std::string& locale = {});
  ~OrdreListe();
  OrdreListe(const OrdreListe&) = delete;
  OrdreListe& operator=(const OrdreListe&) = delete;

  // <0, 0 or >0. Texts that differ only in letter case compare equal; texts
  // that differ only by hyphens or apostrophes do not ("JeanPierre" and
  // "Jean-Pierre" are told apart, after every difference in the letters).
  int Compare(VueTexte a, VueTexte b) const;

  // A byte key of the text: two texts' keys, compared as unsigned bytes
  // (std::string's own comparison), are in the order of Compare, and equal
  // exactly when Compare gives 0.
  std::string Cle(VueTexte texte) const;

  // True when this order is the root order: the C or POSIX locale, or a
  // locale whose collation ICU gives no tailoring and no setting of its own
  // (fr_FR, en_US; not sv_SE or cs_CZ). Cheap, and compiles nothing: an
  // order known in advance for the root order holds for this one.
  bool EstRacine() const;

  // Whether the collation rules are compiled yet.
  bool EstCompile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The start-up sort: in place, every line kept, nothing trimmed; equal lines
// in no particular order among themselves. A list of fewer than two lines is
// left as it is.
void TriDemarrage(std::vector<Texte>& lignes, const OrdreListe& ordre);

// The sort command: of lines that compare equal only the first in the list is
// kept, exactly as written; the kept lines, in list order, are then trimmed
// and those left empty dropped. Lines are compared before trimming, so a name
// with and without a trailing blank gives two identical lines.
void TriCommande(std::vector<Texte>& lignes, const OrdreListe& ordre);

}  // namespace lirand
