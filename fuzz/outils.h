#pragma once
// What the fuzz targets share: reading the fuzzer's bytes, stopping with a
// readable report when a check fails, and files in a scratch folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/ecriture.h"
#include "core/listenoms.h"
#include "core/texte.h"

namespace lirand::fuzz {

// Prints what went wrong and aborts, so that the fuzzer keeps the input.
[[noreturn]] void Echec(const char* fichier, int ligne, const std::string& quoi);

#define FUZZ_VERIFIE(condition, quoi)                                                     \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      ::lirand::fuzz::Echec(__FILE__, __LINE__, std::string(#condition) + "\n" + (quoi)); \
    }                                                                                     \
  } while (false)

// A text as a readable string: printable ASCII as is, everything else as
// \uXXXX, between double quotes.
std::string Montre(VueTexte t);
std::string Montre(const std::vector<Texte>& lignes);
std::string MontreOctets(std::string_view octets);

// The fuzzer's bytes, taken from the front.
class Entree {
 public:
  Entree(const std::uint8_t* donnees, std::size_t taille)
      : p_(reinterpret_cast<const char*>(donnees)), reste_(taille) {}
  // The next byte, 0 once the input is exhausted.
  std::uint8_t Octet();
  // Everything not yet taken.
  std::string_view Reste() const { return {p_, reste_}; }

 private:
  const char* p_;
  std::size_t reste_;
};

// An output in memory, which can start over or not; starting over hands the
// old bytes back in pieces of `morceau` bytes while the new text is written.
class SortieMemoire final : public SortieOctets {
 public:
  SortieMemoire(bool peutRecommencer, std::size_t morceau) : peutRecommencer_(peutRecommencer), morceau_(morceau) {}
  void Ecrit(std::string_view octets) override { octets_ += octets; }
  bool PeutRecommencer() const override { return peutRecommencer_; }
  void Recommence(const std::function<void(std::string_view)>& anciens) override;
  std::string octets_;

 private:
  bool peutRecommencer_;
  std::size_t morceau_;
};

// A name list that stops the run when an entry out of its range is read,
// and counts the entries read.
class ListeBornee final : public ListeNoms {
 public:
  explicit ListeBornee(const std::vector<Texte>& entrees) : entrees_(entrees) {}
  int Nombre() const override { return static_cast<int>(entrees_.size()); }
  VueTexte Entree(int i) const override;
  mutable int lectures = 0;

 private:
  const std::vector<Texte>& entrees_;
};

// A folder of this process for the targets' files, made at the first call
// and removed at exit: in /dev/shm when there is one, so that the saves'
// flushes to disk cost nothing.
const std::filesystem::path& DossierTemporaire();

void EcritOctets(const std::filesystem::path& chemin, std::string_view octets);
std::string LitOctets(const std::filesystem::path& chemin);

}  // namespace lirand::fuzz
