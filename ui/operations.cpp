#include "ui/operations.h"

#include <QFile>

#include <vector>

#include "conversion/fichiertexte.h"
#include "lignes/memoirelignes.h"
#include "namelist/ordreliste.h"

using lirand::ListeLignes;
using lirand::Texte;

std::filesystem::path VersChemin(const QString& chemin) {
  return std::filesystem::path(QFile::encodeName(chemin).toStdString());
}

QString CheminQt(const std::filesystem::path& chemin) { return QFile::decodeName(chemin.native().c_str()); }

void RemplaceParFichier(ListeLignes& liste, const QString& chemin) {
  lirand::ChargeFichier(liste, VersChemin(chemin));
}

void SauveListe(ListeLignes& liste, const QString& chemin) { lirand::SauveFichier(liste, VersChemin(chemin)); }

namespace {

std::vector<Texte> Lignes(const ListeLignes& liste) {
  std::vector<Texte> lignes;
  lignes.reserve(static_cast<std::size_t>(liste.Nombre()));
  for (int i = 0; i < liste.Nombre(); ++i) lignes.emplace_back(liste.Ligne(i));
  return lignes;
}

// The list's lines replaced in one change.
void Remet(ListeLignes& liste, const std::vector<Texte>& lignes) { liste.Adopte(lirand::MemoireLignes(lignes)); }

}  // namespace

void TrieListeDemarrage(ListeLignes& liste, const lirand::OrdreListe& ordre) {
  if (liste.Nombre() < 2) return;
  std::vector<Texte> lignes = Lignes(liste);
  lirand::TriDemarrage(lignes, ordre);
  Remet(liste, lignes);
}

void TrieListeCommande(ListeLignes& liste, const lirand::OrdreListe& ordre) {
  if (liste.Nombre() == 0) return;
  std::vector<Texte> lignes = Lignes(liste);
  lirand::TriCommande(lignes, ordre);
  Remet(liste, lignes);
}

lirand::VecteurNoms CopieNoms(const ListeLignes& source) { return lirand::VecteurNoms(Lignes(source)); }
