/*
 * Writes a benchmark CSV base that depends only on the seed and the first-name mode. A splitmix64
 * state drives every random choice, and Ajoute appends one record to a buffer. GenereBase writes
 * that buffer to the file in blocks of about 1 MiB. First names come from the built-in list turned
 * into key form, from fixed tables, or from made-up syllable names. Each made-up name is numbered
 * by a counter for its length and skipped when the list holds it. The list and its set are built
 * once, on first use.
 */
#include "bench/base_generee.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/lettres.h"
#include "lignes/memoirelignes.h"
#include "namelist/listedemarrage.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand::bench {

// Loads the start-up list in French list order into memory lines, then copies out its names.
VecteurNoms ListeDemarrage() {
  MemoireLignes liste;
  ChargeListeDemarrage(liste, {}, OrdreListe("fr_FR"));
  return CopieNoms(liste);
}

namespace {

// First names of the built-in list as a raw base holds them: search key form,
// capitals without accents.
const std::vector<std::string>& PrenomsListe() {
  // Each character is mapped through CleDe. A name is kept only when every key is below 0x80, so
  // that each key fits one char; names with any wider key are left out.
  static const std::vector<std::string> p = [] {
    std::vector<std::string> v;
    for (const std::u16string_view e : ListeIntegree()) {
      std::string s;
      bool ascii = true;
      for (const char16_t c : e) {
        const char16_t k = CleDe(c);
        if (k >= 0x80) ascii = false;
        s.push_back(static_cast<char>(k));
      }
      if (ascii) v.push_back(std::move(s));
    }
    return v;
  }();
  return p;
}

// The same names as a set, to keep made-up names off the list.
const std::unordered_set<std::string>& EnsembleListe() {
  static const std::unordered_set<std::string> e(PrenomsListe().begin(), PrenomsListe().end());
  return e;
}

// Made-up names: 3 or 4 syllables of a consonant and a vowel, then one of a
// few endings. No ending starts with a consonant and a vowel, so a name reads
// back into its syllables and ending one way only, and distinct numbers give
// distinct names.
constexpr std::string_view kConsonnes = "BCDFGHJLMNPRSTVZ";
constexpr std::string_view kVoyelles = "AEIOU";
constexpr std::string_view kFinales[] = {"", "N", "L", "S", "R", "NNE", "LLE", "TTE"};
// 16 consonants × 5 vowels give 80 syllables.
constexpr std::uint64_t kSyllabes = kConsonnes.size() * kVoyelles.size();
// Odd and not a multiple of 5: multiplying by it modulo 80^s * 8 is a
// bijection, which spreads consecutive names over the whole alphabet.
constexpr std::uint64_t kMelange = 2654435761ULL;

// Names the list does not know: re-cased only.
constexpr std::string_view kPrenomsInconnus[] = {
    "PIERRE", "MARIE",   "JEAN",    "PAUL",   "LUCAS",    "EMMA",    "NICOLAS", "SOPHIE",
    "JULIEN", "CAMILLE", "THOMAS",  "LAURA",  "ANTOINE",  "SARAH",   "HUGO",    "MANON",
    "LOUIS",  "CLARA",   "MATHIS",  "YANNICK",   "ALEXANDRE", "JULIE",  "MAXIME",  "ANNE",
    "PHILIPPE", "CHRISTINE", "ALAIN", "NATHALIE", "ERIC", "ISABELLE", "OLIVIER", "SYLVIE",
};

constexpr std::string_view kComposes[] = {
    "JEAN-FRANCOIS", "MARIE-HELENE", "MARIE-NOELLE", "MARIE-THERESE", "JEAN-CLEMENT", "PIERRE-ANDRE",
    "JEAN-LOUIS",    "ANNE-SOPHIE",  "MARIE-JOSE",   "JEAN-RENE",     "LOUIS-NOEL",   "ANNE-LEA",
};

constexpr std::string_view kNoms[] = {
    "MARTIN",  "BERNARD", "DUBOIS",   "THOMAS",   "ROBERT",  "RICHARD",  "PETIT",   "DURAND",
    "LEROY",   "MOREAU",  "SIMON",    "LAURENT",  "LEFEBVRE", "MICHEL",  "GARCIA",  "DAVID",
    "BERTRAND", "ROUX",   "VINCENT",  "FOURNIER", "MOREL",   "GIRARD",   "ANDRE",   "MERCIER",
    "DUPONT",  "LAMBERT", "BONNET",   "FRANCOIS", "LEGRAND", "GAUTHIER", "DUPONT-MARTIN", "NOEL",
};

// Street names in Windows-1252: \xC9 is É, \xC8 is È, \xC7 is Ç.
constexpr std::string_view kVoies[] = {
    "RUE DES LILAS",      "AV VICTOR HUGO",  "RUE DE LA PAIX",  "BD VOLTAIRE",
    "RUE DE L'\xC9GLISE", "PL DE LA GARE",   "RUE DU MOULIN",   "ALL\xC9" "E DES PINS",
    "RUE DES \xC9" "COLES", "RUE PASTEUR",   "QUAI DE SA\xD4NE", "RUE DE LA FONTAINE",
};

// Digits are stored least significant first, then pushed back in reverse. The do-while makes 0
// give "0", and 24 chars hold the 20 digits of the largest uint64.
void AjouteNombre(std::string& s, std::uint64_t n) {
  char tampon[24];
  int i = 0;
  do {
    tampon[i++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (i > 0) s.push_back(tampon[--i]);
}

}  // namespace

GenerateurBase::GenerateurBase(std::uint64_t graine, Prenoms prenoms) : etat_(graine), prenoms_(prenoms) {}

// splitmix64: small, fast and the same everywhere.
std::uint64_t GenerateurBase::Suivant() {
  std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void GenerateurBase::AjoutePrenomCourant(std::string& s) {
  const auto& liste = PrenomsListe();
  // The draw is 0–99: 60% list names, 25% unknown names, 10% compound names, and 5% a list name
  // followed by an unknown one.
  const std::uint64_t genre = Tirage(100);
  if (genre < 60) {
    s.append(liste[Tirage(liste.size())]);
  } else if (genre < 85) {
    s.append(kPrenomsInconnus[Tirage(std::size(kPrenomsInconnus))]);
  } else if (genre < 95) {
    s.append(kComposes[Tirage(std::size(kComposes))]);
  } else {
    s.append(liste[Tirage(liste.size())]);
    s.push_back(' ');
    s.append(kPrenomsInconnus[Tirage(std::size(kPrenomsInconnus))]);
  }
}

void GenerateurBase::AjouteNomInvente(std::string& s) {
  // Two draws in five give 3 syllables (class 0); the other three give 4.
  const std::size_t classe = Tirage(5) < 2 ? 0 : 1;
  const std::uint64_t syllabes = 3 + classe;
  // n = 8 endings × 80^syllables, so 4,096,000 names with 3 syllables and 327,680,000 with 4.
  std::uint64_t n = std::size(kFinales);
  for (std::uint64_t i = 0; i < syllabes; ++i) n *= kSyllabes;
  std::string nom;
  do {
    // The counter starts at 1 and stops at n, which leaves at most n−1 names per class.
    if (inventes_[classe] == n) throw std::runtime_error("too many made-up names");
    std::uint64_t x = inventes_[classe]++ * kMelange % n;
    nom.clear();
    // x is read as mixed-radix digits. Take x = 83: 83 % 8 = 3 picks "S", leaving 10. Syllable 10
    // is consonant 10/5 = 2 'D' and vowel 10%5 = 0 'A'. The remaining 0s give "BA", so 3 syllables
    // make "DABABAS".
    const std::string_view finale = kFinales[x % std::size(kFinales)];
    x /= std::size(kFinales);
    for (std::uint64_t i = 0; i < syllabes; ++i, x /= kSyllabes) {
      nom.push_back(kConsonnes[x % kSyllabes / kVoyelles.size()]);
      nom.push_back(kVoyelles[x % kSyllabes % kVoyelles.size()]);
    }
    nom.append(finale);
  } while (EnsembleListe().count(nom) != 0);
  s.append(nom);
}

void GenerateurBase::AjoutePrenomDistinct(std::string& s) {
  // The draw is 0–85 for one made-up name, 86–95 for two joined by '-', and 96–99 for two
  // separated by a space.
  const std::uint64_t genre = Tirage(100);
  AjouteNomInvente(s);
  if (genre >= 86) {
    s.push_back(genre < 96 ? '-' : ' ');
    AjouteNomInvente(s);
  }
}

void GenerateurBase::Ajoute(std::string& s) {
  // One record in a hundred is quoted as a whole.
  const bool entreGuillemets = Tirage(100) == 0;
  if (entreGuillemets) s.push_back('"');
  AjouteNombre(s, ++numero_);
  s.push_back(';');
  s.append(kNoms[Tirage(std::size(kNoms))]);
  s.push_back(';');
  if (prenoms_ == Prenoms::Courants) {
    AjoutePrenomCourant(s);
  } else {
    AjoutePrenomDistinct(s);
  }
  s.push_back(';');
  AjouteNombre(s, 1 + Tirage(99));
  s.push_back(' ');
  s.append(kVoies[Tirage(std::size(kVoies))]);
  s.append(";750");
  // The district is 1–20, written as two digits after "750": 5 gives 75005 and 20 gives 75020.
  const std::uint64_t arrondissement = 1 + Tirage(20);
  s.push_back(static_cast<char>('0' + arrondissement / 10));
  s.push_back(static_cast<char>('0' + arrondissement % 10));
  s.append(";PARIS");
  if (entreGuillemets) s.push_back('"');
  s.append("\r\n");
}

std::uintmax_t GenereBase(const std::filesystem::path& chemin, std::uint64_t enregistrements,
                          std::uint64_t graine, Prenoms prenoms) {
  // The fclose deleter closes the file when an exception leaves the function.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(chemin.c_str(), "wb"), &std::fclose);
  if (!f) throw std::runtime_error("cannot create " + chemin.string());
  GenerateurBase generateur(graine, prenoms);
  std::string bloc;
  bloc.reserve(1 << 20);
  std::uintmax_t total = 0;
  for (std::uint64_t i = 0; i < enregistrements; ++i) {
    generateur.Ajoute(bloc);
    // The block is flushed once it reaches 1 MiB less 256 bytes, or after the last record; zero
    // records write nothing.
    if (bloc.size() >= (1 << 20) - 256 || i + 1 == enregistrements) {
      if (std::fwrite(bloc.data(), 1, bloc.size(), f.get()) != bloc.size()) {
        throw std::runtime_error("cannot write " + chemin.string());
      }
      total += bloc.size();
      bloc.clear();
    }
  }
  // release() hands the file to an explicit fclose, so that a failed final flush is reported and
  // the deleter does not close the file a second time.
  if (std::fclose(f.release()) != 0) throw std::runtime_error("cannot write " + chemin.string());
  return total;
}

}  // namespace lirand::bench
