#include "conversion/formateur.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "conversion/codageutf8.h"
#include "conversion/codecs.h"

namespace lirand {

void Codage1252::Decode(Vue<char> octets, Texte& texte) { Decode1252(octets, texte); }

bool Codage1252::Encode(VueTexte texte, std::string& sortie) {
  const std::size_t debut = sortie.size();
  sortie.resize(debut + texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const int b = Vers1252(texte[i]);
    if (b < 0) {
      sortie.resize(debut);
      return false;
    }
    sortie[debut + i] = static_cast<char>(b);
  }
  return true;
}

void CodageUtf8::Decode(Vue<char> octets, Texte& texte) { DecodeUtf8(octets.data(), octets.size(), texte); }

bool CodageUtf8::Encode(VueTexte texte, std::string& sortie) {
  const std::size_t debut = sortie.size();
  sortie.resize(debut + 3 * texte.size());
  char* fin = utf8::Encode(texte.data(), texte.size(), sortie.data() + debut, Surrogats::Gardes);
  sortie.resize(static_cast<std::size_t>(fin - sortie.data()));
  return true;
}

namespace {

// Keeps the parts not found, to tell them once the name is known to fit its
// encoding: a name that does not fit is formatted again by another path,
// which tells them then.
class PartiesManquees final : public ObservateurParties {
 public:
  void Partie(VueTexte partie, bool trouvee) override {
    if (!trouvee) parties.emplace_back(partie);
  }
  std::vector<Texte> parties;
};

}  // namespace

// A direct-mapped memo: each raw name has one place, chosen by a hash of its
// units, where the last name that went there is kept with its formatted
// form. Names longer than a place holds are not kept. A few thousand places
// cover the first names of real bases; bases of ever new names only pay the
// hash and one comparison.
template <typename Codage>
struct FormateurPrenoms<Codage>::Memo {
  static constexpr std::size_t kPlaces = 8192;
  static constexpr std::size_t kBrut = 24;    // units of a raw name kept
  static constexpr std::size_t kForme = 48;   // units of its formatted form
  // All bytes zero is an empty place: the memo is taken zeroed from the
  // system, and only the places used are ever touched.
  struct Place {
    std::uint8_t brut;   // length of the raw name; 0: empty place
    std::uint8_t forme;
    std::uint16_t parties;
    std::uint16_t manquees;
    std::array<Unite, kBrut> unitesBrut;
    std::array<Unite, kForme> unitesForme;
  };
  std::array<Place, kPlaces> places;

  static std::size_t Hache(Vue<Unite> brut) {
    std::uint32_t h = 2166136261u;
    for (const Unite u : brut) h = (h ^ ValeurUnite(u)) * 16777619u;
    return (h ^ (h >> 15)) & (kPlaces - 1);
  }
};

template <typename Codage>
FormateurPrenoms<Codage>::FormateurPrenoms(const ListeRecherche& liste, Majuscules majuscules,
                                           ObservateurParties* manquees)
    : liste_(liste),
      majuscules_(majuscules),
      manquees_(manquees),
      memo_(static_cast<Memo*>(std::calloc(1, sizeof(Memo)))) {
  if (!memo_) throw std::bad_alloc();
}

template <typename Codage>
void FormateurPrenoms<Codage>::LibereMemo::operator()(Memo* memo) const {
  std::free(memo);
}

template <typename Codage>
FormateurPrenoms<Codage>::~FormateurPrenoms() = default;

template <typename Codage>
bool FormateurPrenoms<Codage>::Calcule(Vue<Unite> brut, std::basic_string<Unite>& sortie, BilanPrenom& bilan) {
  Codage::Decode(brut, brut16_);
  forme16_.clear();
  if (manquees_ == nullptr) {
    bilan = AjouteFormatePrenom(liste_, brut16_, forme16_, nullptr, majuscules_);
    return Codage::Encode(forme16_, sortie);
  }
  PartiesManquees vues;
  bilan = AjouteFormatePrenom(liste_, brut16_, forme16_, &vues, majuscules_);
  if (!Codage::Encode(forme16_, sortie)) return false;
  for (const Texte& p : vues.parties) manquees_->Partie(p, false);
  return true;
}

template <typename Codage>
bool FormateurPrenoms<Codage>::Ajoute(Vue<Unite> brut, std::basic_string<Unite>& sortie, BilanPrenom& bilan) {
  if (brut.size() > Memo::kBrut || brut.empty()) return Calcule(brut, sortie, bilan);
  typename Memo::Place& place = memo_->places[Memo::Hache(brut)];
  // A name with a part not found is not taken from the memo while someone
  // wants to hear of such parts.
  if (place.brut == brut.size() && (manquees_ == nullptr || place.manquees == 0) &&
      std::equal(brut.begin(), brut.end(), place.unitesBrut.begin())) {
    sortie.append(place.unitesForme.data(), place.forme);
    bilan = {place.parties, place.manquees};
    return true;
  }
  const std::size_t debut = sortie.size();
  if (!Calcule(brut, sortie, bilan)) return false;
  const std::size_t forme = sortie.size() - debut;
  if (forme <= Memo::kForme && bilan.parties <= 0xFFFF) {
    place.brut = static_cast<std::uint8_t>(brut.size());
    place.forme = static_cast<std::uint8_t>(forme);
    place.parties = static_cast<std::uint16_t>(bilan.parties);
    place.manquees = static_cast<std::uint16_t>(bilan.manquees);
    std::copy(brut.begin(), brut.end(), place.unitesBrut.begin());
    std::copy(sortie.begin() + static_cast<std::ptrdiff_t>(debut), sortie.end(), place.unitesForme.begin());
  } else {
    place.brut = 0;
  }
  return true;
}

template class FormateurPrenoms<CodageUtf16>;
template class FormateurPrenoms<Codage1252>;
template class FormateurPrenoms<CodageUtf8>;

}  // namespace lirand
