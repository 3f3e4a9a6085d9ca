#include "namelist/listedemarrage.h"

#include <string_view>
#include <utility>
#include <vector>

#include "conversion/fichiertexte.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand {

namespace {

// The list's lines replaced in one change (a pane makes one change of it).
void Remet(ListeLignes& liste, const std::vector<Texte>& lignes) {
  MemoireLignes triees(lignes);
  liste.Adopte(std::move(triees));
}

}  // namespace

void PlaceListeIntegree(ListeLignes& liste) {
  MemoireLignes integree;
  for (const std::u16string_view nom : ListeIntegree()) integree.Ajoute(nom);
  liste.Adopte(std::move(integree));
}

void TrieListeDemarrage(ListeLignes& liste, const OrdreListe& ordre) {
  if (liste.Nombre() < 2) return;
  std::vector<Texte> lignes = CopieLignes(liste);
  TriDemarrage(lignes, ordre);
  Remet(liste, lignes);
}

void TrieListeCommande(ListeLignes& liste, const OrdreListe& ordre) {
  if (liste.Nombre() == 0) return;
  std::vector<Texte> lignes = CopieLignes(liste);
  TriCommande(lignes, ordre);
  Remet(liste, lignes);
}

void ChargeListeDemarrage(ListeLignes& liste, const std::filesystem::path& fichier, const OrdreListe& ordre) {
  if (fichier.empty()) {
    PlaceListeIntegree(liste);
  } else {
    ChargeFichier(liste, fichier);
  }
  TrieListeDemarrage(liste, ordre);
}

VecteurNoms CopieNoms(const ListeLignes& liste) { return VecteurNoms(CopieLignes(liste)); }

}  // namespace lirand
