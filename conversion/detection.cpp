/*
 * Judges a separator by how consistently the first non-blank records split with it, and finds
 * header fields by their title. For each candidate, ChampsCommuns gives DetecteSeparateur the
 * field count that nearly all records share. Cle folds a title into the key that NommePrenom and
 * ChampNomme compare. ChampPrenom and ChampNomme take the first matching field through
 * PremierChamp.
 */
#include "conversion/detection.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/champs.h"
#include "core/lettres.h"

namespace lirand {

namespace {

constexpr std::array<char16_t, 3> kSeparateurs{u';', u',', u'\t'};

// The number of fields that nearly all records share, or 0 when they share
// none (or only one field).
int ChampsCommuns(const std::vector<Texte>& lignes, char16_t separateur) {
  std::map<int, int> comptes;
  int examinees = 0;
  for (const Texte& ligne : lignes) {
    if (Coupe(VueTexte(ligne)).empty()) continue;
    // On the record past the limit, examinees still increments to kLignesExaminees + 1, and is
    // clamped back to the limit below.
    if (examinees++ == kLignesExaminees) break;
    ++comptes[NbChamps(ligne, separateur)];
  }
  if (examinees == 0) return 0;
  examinees = std::min(examinees, kLignesExaminees);
  const auto plus = std::max_element(comptes.begin(), comptes.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // Among equally frequent counts, the smallest field count wins, since the map is ordered. Nine
  // in ten records are required: with 20 records examined, 18 must share the count.
  if (plus->first < 2 || plus->second * 10 < examinees * 9) return 0;
  return plus->first;
}

// A title as NommePrenom compares it: unquoted, folded to plain capitals,
// without blanks, hyphens, underscores or dots.
Texte Cle(VueTexte titre) {
  Texte r;
  for (const char16_t c : SansAccents(VueSansGuillemets(titre))) {
    if (EstBlancDeCoupe(c) || c == u'-' || c == u'_' || c == u'.' || c == u'\u00A0') continue;
    // Only ASCII a to z are turned to capitals here.
    r.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c);
  }
  return r;
}

template <typename Critere>
std::optional<int> PremierChamp(VueTexte entete, char16_t separateur, Critere&& critere) {
  const int n = std::min(NbChamps(entete, separateur), 99);
  for (int i = 1; i <= n; ++i) {
    if (critere(VueChamp(entete, separateur, i))) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<char16_t> DetecteSeparateur(const std::vector<Texte>& lignes, char16_t actuel) {
  // The current separator is kept as soon as it is clear, even if another separator gives more
  // fields.
  if (ChampsCommuns(lignes, actuel) >= 2) return actuel;
  std::optional<char16_t> choisi;
  int champs = 0;
  bool egalite = false;
  for (const char16_t s : kSeparateurs) {
    if (s == actuel) continue;
    const int n = ChampsCommuns(lignes, s);
    if (n < 2) continue;
    if (n > champs) {
      choisi = s;
      champs = n;
      egalite = false;
    } else if (n == champs) {
      egalite = true;
    }
  }
  if (egalite) return std::nullopt;
  return choisi;
}

bool NommePrenom(VueTexte titre) {
  static const std::array<VueTexte, 7> kTitres{u"PRENOM",    u"PRENOMS",   u"FIRSTNAME", u"FIRSTNAMES",
                                               u"GIVENNAME", u"FORENAME", u"FORENAMES"};
  const Texte cle = Cle(titre);
  return std::find(kTitres.begin(), kTitres.end(), VueTexte(cle)) != kTitres.end();
}

std::optional<ChampTrouve> ChampPrenom(VueTexte entete, char16_t separateur) {
  const std::optional<int> position = PremierChamp(entete, separateur, [](VueTexte t) { return NommePrenom(t); });
  if (!position) return std::nullopt;
  return ChampTrouve{*position, Texte(VueChamp(entete, separateur, *position))};
}

std::optional<int> ChampNomme(VueTexte entete, char16_t separateur, VueTexte titre) {
  const Texte cherche = Cle(titre);
  // A title that folds to nothing matches no field, rather than matching an empty one.
  if (cherche.empty()) return std::nullopt;
  return PremierChamp(entete, separateur, [&](VueTexte t) { return Cle(t) == cherche; });
}

VueTexte NomSeparateur(char16_t separateur) {
  switch (separateur) {
    case u',':
      return u"virgule";
    case u'\t':
      return u"tabulation";
    // ';' and any other separator take this name.
    default:
      return u"point-virgule";
  }
}

}  // namespace lirand
