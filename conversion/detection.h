#pragma once
// Help choosing how a base is read: the separator its first records clearly
// use, and the field its header names as the first name. The window offers
// them once a base is loaded, the batch program with `-s auto` and a field
// given by its title.
#include <optional>
#include <vector>

#include "core/texte.h"

namespace lirand {

// How many records at most the separator is judged on.
inline constexpr int kLignesExaminees = 20;

// The separator (';', ',' or tab) that the records `lignes` clearly use:
// cut with it, nearly all of them (nine in ten, blank ones left aside) have
// the same number of fields, two or more. `actuel` is kept when it is one
// such separator; otherwise the one such separator, or among several the one
// giving strictly the most fields. Nothing when no separator is clear.
std::optional<char16_t> DetecteSeparateur(const std::vector<Texte>& lignes, char16_t actuel);

// Whether a field's title names a first name: "Prénom", "PRENOM", "prenoms",
// "First name", "firstname", "given_name", "forename"... Case, accents,
// blanks, hyphens, underscores, dots and enclosing double quotes do not
// count.
bool NommePrenom(VueTexte titre);

// The field of `entete` (a header record) whose title names a first name:
// its position (1 to 99) and its title as it reads (trimmed, unquoted).
struct ChampTrouve {
  int position = 0;
  Texte titre;
};
std::optional<ChampTrouve> ChampPrenom(VueTexte entete, char16_t separateur);

// The field of `entete` whose title is `titre`, compared as NommePrenom
// compares (so "prenom" finds "Prénom"); its position, 1 to 99.
std::optional<int> ChampNomme(VueTexte entete, char16_t separateur, VueTexte titre);

// The separator's name in the status texts: "point-virgule", "virgule",
// "tabulation".
VueTexte NomSeparateur(char16_t separateur);

}  // namespace lirand
