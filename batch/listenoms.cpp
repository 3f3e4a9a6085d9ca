/*
 * Chooses and loads a run's name list. A given file comes first, then the extended list, then the
 * start-up file. A given file is read as it stands; the others go through the start-up loader with
 * the order. The lines are returned as a copy.
 */
#include "batch/listenoms.h"

#include "conversion/fichiertexte.h"
#include "lignes/memoirelignes.h"
#include "namelist/emplacements.h"
#include "namelist/listedemarrage.h"

namespace lirand::batch {

std::filesystem::path FichierListe(const ChoixListe& choix) {
  if (!choix.fichier.empty()) return choix.fichier;
  if (choix.etendue) return FichierListeEtendue();
  return FichierDemarrage();
}

VecteurNoms ChargeListeNoms(const ChoixListe& choix, const OrdreListe& ordre) {
  MemoireLignes liste;
  if (!choix.fichier.empty()) {
    ChargeFichier(liste, choix.fichier);
  } else {
    ChargeListeDemarrage(liste, FichierListe(choix), ordre);
  }
  return CopieNoms(liste);
}

}  // namespace lirand::batch
