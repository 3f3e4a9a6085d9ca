#pragma once
// Converting a base file to a destination in bounded memory: the file is read,
// decoded, cut, converted, encoded and written block by block, with exactly the
// lines and bytes that loading it whole, generating and saving would give.
#include <filesystem>
#include <functional>

#include "conversion/ecriture.h"
#include "conversion/generation.h"
#include "core/listenoms.h"
#include "batch/nontrouves.h"

namespace lirand::batch {

struct Bilan {
  long long lus = 0;     // source lines
  long long ecrits = 0;  // destination lines
  Encodage encodage = Encodage::Ansi;  // the encoding written
};

// Told of the bytes read so far, `total` being the file's size (0 if unknown).
using Avancement = std::function<void(std::size_t lus, std::size_t total)>;

// Where the destination goes.
class Destination {
 public:
  virtual ~Destination() = default;
  virtual SortieOctets& Sortie() = 0;
  // Empties what was written, to write it over again; false when impossible.
  virtual bool PeutRecommencer() const = 0;
  virtual void Recommence() = 0;
};

struct ParametresFlux {
  ParametresGeneration generation;
  // Encoding to write: Ansi (Windows-1252, or UTF-8 with its mark when a
  // character cannot be written in it), Utf8 or Utf16LE.
  Encodage encodage = Encodage::Ansi;
};

// Converts `source` into `destination`. Throws Erreur on a file or decoding
// failure. `compteur`, when given, counts the first names found and missed.
Bilan ConvertitFichier(const std::filesystem::path& source, Destination& destination,
                       const ListeNoms& noms, const ParametresFlux& parametres,
                       CompteurNonTrouves* compteur, const Avancement& avancement);

// Whether every line that the conversion can write fits in Windows-1252: the
// source's characters and the list's entries. Reads the source once.
bool Tient1252(const std::filesystem::path& source, const ListeNoms& noms);

}  // namespace lirand::batch
