#pragma once
// The name list of a batch run, chosen as the window chooses it.
#include <string>

#include "core/listenoms.h"

namespace lirand {
class OrdreListe;
}

namespace lirand::batch {

// `fichier` non-empty: that list file, loaded and then sorted as the sort
// command does. Otherwise the start-up list file "LirandAccentues.txt"
// beside the program when there is one, else the built-in list, both sorted
// as at the window's start-up. Throws Erreur when a list file cannot be read.
VecteurNoms ChargeListeNoms(const std::string& fichier, const OrdreListe& ordre);

}  // namespace lirand::batch
