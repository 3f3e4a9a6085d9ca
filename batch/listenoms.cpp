#include "batch/listenoms.h"

#include <filesystem>
#include <system_error>

#include "conversion/fichiertexte.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {

namespace {

constexpr const char* kFichierDemarrage = "LirandAccentues.txt";

std::filesystem::path DossierProgramme() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::vector<Texte> LitListe(const std::filesystem::path& chemin) {
  MemoireLignes lignes;
  ChargeFichier(lignes, chemin);
  return lignes.Copie();
}

}  // namespace

VecteurNoms ChargeListeNoms(const std::string& fichier, const OrdreListe& ordre) {
  std::vector<Texte> entrees;
  if (!fichier.empty()) {
    entrees = LitListe(fichier);
    TriCommande(entrees, ordre);
    return VecteurNoms(std::move(entrees));
  }
  const std::filesystem::path demarrage = DossierProgramme() / kFichierDemarrage;
  std::error_code ec;
  if (!DossierProgramme().empty() && std::filesystem::is_regular_file(demarrage, ec)) {
    entrees = LitListe(demarrage);
  } else {
    for (const auto e : ListeIntegree()) entrees.emplace_back(e);
  }
  TriDemarrage(entrees, ordre);
  return VecteurNoms(std::move(entrees));
}

}  // namespace lirand::batch
