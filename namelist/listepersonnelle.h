#pragma once
// Names the user accepts, added to the list pane and to the personal start-up
// list, each at its place in list order and only once.
#include <filesystem>
#include <vector>

#include "core/texte.h"
#include "lignes/listelignes.h"
#include "namelist/emplacements.h"

namespace lirand {

class OrdreListe;

// Adds each name to the list at its place in list order (found by halving;
// in a list out of order, some place), unless the list already holds an
// entry equal to it in list order (the same letters and accents, case aside),
// wherever it stands.
// The list's lines are replaced in one change, its encoding kept. Returns the
// names added, in the order given.
std::vector<Texte> AjouteALaListe(ListeLignes& liste, const std::vector<Texte>& noms, const OrdreListe& ordre);

// Adds the names to the personal start-up list, the file kFichierDemarrage
// in DossierPersonnel(). When that file does not exist yet, it starts as the
// list the program starts with now (the start-up list file found in the
// other start-up folders, the folder `programme` among them, or the built-in
// list), sorted, in UTF-8; so the next start gives the same list with the
// names added. Missing folders are made readable by their owner only; the
// file is replaced only once written whole; nothing is written when every
// name is there already. Throws Erreur, and nothing is written then. Returns
// the file.
std::filesystem::path AjouteAListePersonnelle(const std::vector<Texte>& noms, const OrdreListe& ordre,
                                              const std::filesystem::path& programme = DossierProgramme());

}  // namespace lirand
