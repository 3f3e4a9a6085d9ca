#pragma once
// Converting a base to a destination in bounded memory: the source is read
// once from start to end, decoded, cut, converted, encoded and written block
// by block, with exactly the lines and bytes that loading it whole,
// generating and saving would give. Read once, a source without a mark is
// decided at its first byte above 0x7F: one that a later byte proves not to
// be UTF-8 fails (MessagePasUtf8) where loading it whole reads it as
// Windows-1252.
#include <cstddef>
#include <functional>

#include "batch/nontrouves.h"
#include "conversion/ecriture.h"
#include "conversion/fichiers.h"
#include "conversion/generation.h"
#include "core/listenoms.h"

namespace lirand::batch {

struct Bilan {
  long long lus = 0;              // source records
  long long ecrits = 0;           // destination records
  long long plusieursLignes = 0;  // source records over several lines
  char16_t separateur = u';';     // the separator used, detected or given
  int position = 1;               // the field used, found by its title or given
};

// Told of the bytes read so far, `total` being the source's size (0 if
// unknown), and of the records read.
using Avancement = std::function<void(std::size_t lus, std::size_t total, long long enregistrements)>;

struct ParametresFlux {
  ParametresGeneration generation;
  // Encoding to write. Aucun: as the window writes, UTF-8 without a mark for
  // a source in UTF-8 without a mark, Windows1252 otherwise. Windows1252: Windows-1252, or
  // the whole text in UTF-8 with its mark when a character cannot be written
  // in it. Utf8, Utf8SansMarque, Utf16LE: as they say.
  Encodage encodage = Encodage::Aucun;
  // The source's encoding as declared (DecodeurTexte::Declare); Aucun: its
  // mark, else its bytes.
  Encodage encodageSource = Encodage::Aucun;
  FinLigne finLigne = FinLigne::CrLf;
  // The first record is a header: it gets the title of the new column.
  bool enTete = false;
  // The separator is the one the first records clearly use (conversion/
  // detection.h); ';' when none is clear.
  bool separateurAuto = false;
  // Not empty: the first-name field is the one the header so names; a
  // header without it is an error.
  Texte champ;
};

// Converts `source` into `sortie`, reading the source once, whatever it is
// (a pipe included). Throws Erreur on a read, write or decoding failure, or
// when the header has no field of the title asked for.
// `compteur`, when given, is told of every first-name part looked up.
Bilan ConvertitFlux(FichierLecture& source, SortieOctets& sortie, const ListeNoms& noms,
                    const ParametresFlux& parametres, CompteurNonTrouves* compteur, const Avancement& avancement);

}  // namespace lirand::batch
