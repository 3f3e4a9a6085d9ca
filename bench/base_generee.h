#pragma once
// A generated base of records for the benchmarks: Windows-1252 text, one
// record a line ended by CR LF, fields "id;SURNAME;PRENOM;street;zip;PARIS".
// The first name (field 3) is in capitals without accents: mostly names of
// the built-in list, some names the list does not know, some compound names
// (JEAN-FRANCOIS) and some followed by a second first name. A few records
// are quoted as a whole. The same seed always gives the same bytes; a million
// records make about 52 MB.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/listenoms.h"

namespace lirand::bench {

// The built-in list as the window holds it after start-up (sorted in the
// French list order).
VecteurNoms ListeDemarrage();

inline constexpr std::uint64_t kGraineBase = 0x4F72767920ULL;

class GenerateurBase {
 public:
  explicit GenerateurBase(std::uint64_t graine = kGraineBase);
  // Appends the next record, CR LF included, to `octets`.
  void Ajoute(std::string& octets);

 private:
  std::uint64_t Suivant();
  std::uint64_t Tirage(std::uint64_t n) { return Suivant() % n; }

  std::uint64_t etat_;
  std::uint64_t numero_ = 0;
};

// Writes `enregistrements` records to the file and returns its size in bytes.
// Throws std::runtime_error when the file cannot be written.
std::uintmax_t GenereBase(const std::filesystem::path& chemin, std::uint64_t enregistrements = 1'000'000,
                          std::uint64_t graine = kGraineBase);

}  // namespace lirand::bench
