#include "namelist/listedemarrage.h"

#include <algorithm>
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

// The built-in list, exactly as placed (PlaceListeIntegree), whose start-up
// order under the root order is known in advance.
bool EstListeIntegree(const std::vector<Texte>& lignes) {
  const auto integree = ListeIntegree();
  return std::equal(lignes.begin(), lignes.end(), integree.begin(), integree.end());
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
  // The sort's result depends on the lines alone: for the built-in list in
  // the root order it is known, and the order's rules need not be compiled.
  if (EstListeIntegree(lignes) && ordre.EstRacine()) {
    const auto rangee = ListeIntegreeRangee();
    lignes.assign(rangee.begin(), rangee.end());
  } else {
    TriDemarrage(lignes, ordre);
  }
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
