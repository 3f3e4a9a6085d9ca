#pragma once
// The name list of a batch run, chosen as the window chooses it.
#include <filesystem>
#include <string>

#include "core/listenoms.h"

namespace lirand {
class OrdreListe;
}

namespace lirand::batch {

// Which list a run asks for: a list file (-l), the extended list shipped with
// the program (--liste-etendue), or neither.
struct ChoixListe {
  std::string fichier;
  bool etendue = false;
};

// The list file a run uses: the one asked for, else the start-up list file
// found as the window finds it (emplacements.h) when there is one, else none
// (the built-in list).
std::filesystem::path FichierListe(const ChoixListe& choix);

// The list of the run. A list file given with -l is taken as it stands, as
// the window's load command takes it (the lookup's index finds its entries
// whatever their order); the extended list, the start-up list file and the
// built-in list are sorted as at the window's start-up. Throws Erreur when a
// list file cannot be read.
VecteurNoms ChargeListeNoms(const ChoixListe& choix, const OrdreListe& ordre);

}  // namespace lirand::batch
