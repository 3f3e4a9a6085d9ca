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

std::filesystem::path FichierListe(const std::string& fichier) {
  if (!fichier.empty()) return fichier;
  const std::filesystem::path dossier = DossierProgramme();
  if (dossier.empty()) return {};
  const std::filesystem::path demarrage = dossier / kFichierDemarrage;
  std::error_code ec;
  return std::filesystem::is_regular_file(demarrage, ec) ? demarrage : std::filesystem::path();
}

VecteurNoms ChargeListeNoms(const std::string& fichier, const OrdreListe& ordre) {
  std::vector<Texte> entrees;
  if (!fichier.empty()) {
    entrees = LitListe(fichier);
    TriCommande(entrees, ordre);
    return VecteurNoms(std::move(entrees));
  }
  const std::filesystem::path demarrage = FichierListe(fichier);
  if (!demarrage.empty()) {
    entrees = LitListe(demarrage);
  } else {
    for (const auto e : ListeIntegree()) entrees.emplace_back(e);
  }
  TriDemarrage(entrees, ordre);
  return VecteurNoms(std::move(entrees));
}

}  // namespace lirand::batch
