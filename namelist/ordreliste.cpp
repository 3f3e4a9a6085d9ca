#include "namelist/ordreliste.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string_view>

namespace lirand {

namespace {

// Hyphen-minus and apostrophe made ignorable, appended to the locale's own
// rules: "Jean-Pierre" then sorts as "JeanPierre", after "Jeanne".
constexpr char16_t kSignesIgnores[] = u"&[last tertiary ignorable]=\\-=\\'";

// Case ignored, accents deciding only between otherwise equal letters, blanks
// and punctuation as characters of their own (before digits before letters),
// and decomposed accents equal to precomposed ones.
void Regle(icu::Collator& c, UErrorCode& e) {
  c.setStrength(icu::Collator::SECONDARY);
  c.setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, e);
  c.setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, e);
}

struct Collateurs {
  // The letters, hyphens and apostrophes ignored: decides first.
  std::unique_ptr<icu::Collator> lettres;
  // The same order with hyphens and apostrophes as signs: separates only the
  // texts that the first one finds equal, that is those that differ by their
  // hyphens or apostrophes (letter case still ignored).
  std::unique_ptr<icu::Collator> signes;
};

Collateurs Construit(const icu::Locale& locale) {
  UErrorCode e = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> signes(icu::Collator::createInstance(locale, e));
  if (U_FAILURE(e) || !signes) return {};
  const auto* regles = dynamic_cast<const icu::RuleBasedCollator*>(signes.get());
  if (regles == nullptr) return {};
  icu::UnicodeString texte = regles->getRules();
  texte.append(icu::UnicodeString(kSignesIgnores));
  auto lettres = std::make_unique<icu::RuleBasedCollator>(texte, e);
  if (U_FAILURE(e)) return {};
  Regle(*signes, e);
  Regle(*lettres, e);
  if (U_FAILURE(e)) return {};
  return {std::move(lettres), std::move(signes)};
}

// Appends the collator's sort key of the text, its closing zero byte
// included: a key holds no other zero byte, so keys joined after it still
// compare level by level.
void AjouteCle(const icu::Collator& c, VueTexte t, std::string& cle) {
  const std::size_t debut = cle.size();
  std::size_t place = t.size() * 3 + 16;
  for (;;) {
    cle.resize(debut + place);
    const int32_t n = c.getSortKey(t.data(), static_cast<int32_t>(t.size()),
                                   reinterpret_cast<uint8_t*>(cle.data() + debut),
                                   static_cast<int32_t>(place));
    if (n <= 0) {  // no key (cannot happen with a valid collator)
      cle.resize(debut);
      cle.push_back('\0');
      return;
    }
    if (static_cast<std::size_t>(n) <= place) {
      cle.resize(debut + static_cast<std::size_t>(n));
      return;
    }
    place = static_cast<std::size_t>(n);
  }
}

// Line indices in list order, the first-standing line first among equals,
// with each line's key.
struct Rangement {
  std::vector<std::string> cles;
  std::vector<std::size_t> ordre;
};

Rangement Range(const std::vector<Texte>& lignes, const OrdreListe& ordre) {
  Rangement r;
  r.cles.reserve(lignes.size());
  for (const Texte& l : lignes) r.cles.push_back(ordre.Cle(l));
  r.ordre.resize(lignes.size());
  std::iota(r.ordre.begin(), r.ordre.end(), std::size_t{0});
  std::sort(r.ordre.begin(), r.ordre.end(), [&r](std::size_t a, std::size_t b) {
    const int cmp = r.cles[a].compare(r.cles[b]);
    return cmp != 0 ? cmp < 0 : a < b;
  });
  return r;
}

// A POSIX locale name as ICU names it: without ".charset" and "@modifier",
// and empty (the root order) for C and POSIX.
std::string NomIcu(std::string_view nom) {
  nom = nom.substr(0, std::min(nom.find_first_of(".@"), nom.size()));
  if (nom == "C" || nom == "POSIX") return {};
  return std::string(nom);
}

}  // namespace

std::string LocaleUtilisateur() {
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* valeur = std::getenv(variable);
    if (valeur == nullptr || *valeur == '\0') continue;
    return NomIcu(valeur);
  }
  return {};
}

struct OrdreListe::Impl {
  std::string nom;  // as ICU names it; empty: the root order
  std::once_flag compilation;
  std::atomic<bool> compile{false};
  Collateurs c;

  // The collators, built on the first call.
  const Collateurs& Prets() {
    std::call_once(compilation, [this] {
      // A locale ICU does not know gets the root order from ICU itself;
      // should the locale's order still fail to build, the root order
      // serves, which keeps every property of the list order.
      if (!nom.empty()) c = Construit(icu::Locale(nom.c_str()));
      if (!c.lettres) c = Construit(icu::Locale::getRoot());
      if (!c.lettres) throw std::runtime_error("Impossible de créer l'ordre alphabétique (ICU)");
      compile.store(true, std::memory_order_release);
    });
    return c;
  }
};

OrdreListe::OrdreListe(const std::string& locale) : impl_(std::make_unique<Impl>()) {
  impl_->nom = locale.empty() ? LocaleUtilisateur() : NomIcu(locale);
}

OrdreListe::~OrdreListe() = default;

int OrdreListe::Compare(VueTexte a, VueTexte b) const {
  if (a == b) return 0;
  const Collateurs& c = impl_->Prets();
  UErrorCode e = U_ZERO_ERROR;
  const auto la = static_cast<int32_t>(a.size());
  const auto lb = static_cast<int32_t>(b.size());
  UCollationResult r = c.lettres->compare(a.data(), la, b.data(), lb, e);
  if (r == UCOL_EQUAL) r = c.signes->compare(a.data(), la, b.data(), lb, e);
  return static_cast<int>(r);
}

std::string OrdreListe::Cle(VueTexte texte) const {
  const Collateurs& c = impl_->Prets();
  std::string cle;
  AjouteCle(*c.lettres, texte, cle);
  AjouteCle(*c.signes, texte, cle);
  return cle;
}

bool OrdreListe::EstRacine() const {
  if (impl_->nom.empty()) return true;
  // The order is that of the locale's plain collator and of one compiled
  // from the locale's rules with the signs made ignorable (Construit): with
  // no rules, and a plain collator the root's own, both are the root
  // order's. The plain collators come ready-made from ICU's data.
  UErrorCode e = U_ZERO_ERROR;
  const std::unique_ptr<icu::Collator> locale(icu::Collator::createInstance(icu::Locale(impl_->nom.c_str()), e));
  const std::unique_ptr<icu::Collator> racine(icu::Collator::createInstance(icu::Locale::getRoot(), e));
  if (U_FAILURE(e) || !locale || !racine) return false;
  const auto* regles = dynamic_cast<const icu::RuleBasedCollator*>(locale.get());
  return regles != nullptr && regles->getRules().isEmpty() && *locale == *racine;
}

bool OrdreListe::EstCompile() const { return impl_->compile.load(std::memory_order_acquire); }

void TriDemarrage(std::vector<Texte>& lignes, const OrdreListe& ordre) {
  if (lignes.size() < 2) return;
  const Rangement r = Range(lignes, ordre);
  std::vector<Texte> triees;
  triees.reserve(lignes.size());
  for (std::size_t i : r.ordre) triees.push_back(std::move(lignes[i]));
  lignes.swap(triees);
}

void TriCommande(std::vector<Texte>& lignes, const OrdreListe& ordre) {
  if (lignes.empty()) return;
  const Rangement r = Range(lignes, ordre);
  std::vector<Texte> triees;
  triees.reserve(lignes.size());
  const std::string* precedente = nullptr;
  for (std::size_t i : r.ordre) {
    // Equal lines stand together, the first-standing one first: keep it.
    if (precedente != nullptr && *precedente == r.cles[i]) continue;
    precedente = &r.cles[i];
    Texte& ligne = lignes[i];
    const VueTexte coupee = Coupe(ligne);
    if (coupee.empty()) continue;
    if (coupee.size() == ligne.size()) {
      triees.push_back(std::move(ligne));
    } else {
      triees.emplace_back(coupee);
    }
  }
  lignes.swap(triees);
}

}  // namespace lirand
