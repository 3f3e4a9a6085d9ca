#pragma once
// A generated base of records for the benchmarks: Windows-1252 text, one
// record a line ended by CR LF, fields "id;SURNAME;PRENOM;street;zip;PARIS".
// The first name (field 3) is in capitals without accents: mostly names of
// the built-in list, some names the list does not know, some compound names
// (JEAN-FRANCOIS) and some followed by a second first name. A few records
// are quoted as a whole. The same seed always gives the same bytes; a million
// records make about 52 MB.
//
// A base of distinct unknown names has the same records, but every first name
// is made up (capital letters only, in syllables, sometimes a compound of two
// or followed by a second first name), no part of it is a name of the
// built-in list, and no part occurs twice in the base: each lookup misses and
// no two records share a part.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/listenoms.h"

namespace lirand::bench {

// The built-in list as the window holds it after start-up (sorted in the
// French list order).
VecteurNoms ListeDemarrage();

inline constexpr std::uint64_t kGraineBase = 0x4F72767920ULL;

enum class Prenoms {
  Courants,           // the usual mix of known, unknown and compound names
  DistinctsInconnus,  // every first name made up, each part used once
};

class GenerateurBase {
 public:
  explicit GenerateurBase(std::uint64_t graine = kGraineBase, Prenoms prenoms = Prenoms::Courants);
  // Appends the next record, CR LF included, to `octets`.
  void Ajoute(std::string& octets);

 private:
  std::uint64_t Suivant();
  std::uint64_t Tirage(std::uint64_t n) { return Suivant() % n; }
  void AjoutePrenomCourant(std::string& s);
  void AjoutePrenomDistinct(std::string& s);
  // Appends a made-up name no other call gives and the list does not hold.
  void AjouteNomInvente(std::string& s);

  std::uint64_t etat_;
  std::uint64_t numero_ = 0;
  Prenoms prenoms_;
  std::uint64_t inventes_[2] = {1, 1};  // next made-up name, by number of syllables
};

// Writes `enregistrements` records to the file and returns its size in bytes.
// Throws std::runtime_error when the file cannot be written.
std::uintmax_t GenereBase(const std::filesystem::path& chemin, std::uint64_t enregistrements = 1'000'000,
                          std::uint64_t graine = kGraineBase, Prenoms prenoms = Prenoms::Courants);

}  // namespace lirand::bench
