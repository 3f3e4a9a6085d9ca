#pragma once
// The name list of a batch run, chosen as the window chooses it.
#include <filesystem>
#include <string>

#include "core/listenoms.h"

namespace lirand {
class OrdreListe;
}

namespace lirand::batch {

// The list file a run uses: `fichier` when given, else the start-up list
// file beside the program when there is one, else none (the built-in list).
std::filesystem::path FichierListe(const std::string& fichier);

// `fichier` non-empty: that list file, loaded and then sorted as the sort
// command does. Otherwise the start-up list file "LirandAccentues.txt"
// beside the program when there is one, else the built-in list, both sorted
// as at the window's start-up. Throws Erreur when a list file cannot be read.
VecteurNoms ChargeListeNoms(const std::string& fichier, const OrdreListe& ordre);

}  // namespace lirand::batch
