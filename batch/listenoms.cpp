#include "batch/listenoms.h"

#include "conversion/fichiertexte.h"
#include "lignes/memoirelignes.h"
#include "namelist/emplacements.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {

namespace {

std::vector<Texte> LitListe(const std::filesystem::path& chemin) {
  MemoireLignes lignes;
  ChargeFichier(lignes, chemin);
  return CopieLignes(lignes);
}

}  // namespace

std::filesystem::path FichierListe(const ChoixListe& choix) {
  if (!choix.fichier.empty()) return choix.fichier;
  if (choix.etendue) return FichierListeEtendue();
  return FichierDemarrage();
}

VecteurNoms ChargeListeNoms(const ChoixListe& choix, const OrdreListe& ordre) {
  std::vector<Texte> entrees;
  const std::filesystem::path fichier = FichierListe(choix);
  if (!fichier.empty()) {
    entrees = LitListe(fichier);
  } else {
    for (const auto e : ListeIntegree()) entrees.emplace_back(e);
  }
  if (!choix.fichier.empty()) {
    TriCommande(entrees, ordre);
  } else {
    TriDemarrage(entrees, ordre);
  }
  return VecteurNoms(std::move(entrees));
}

}  // namespace lirand::batch
