#include "namelist/emplacements.h"

#include <system_error>

namespace lirand {

std::filesystem::path DossierProgramme() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path FichierDemarrage(const std::filesystem::path& dossier) {
  if (dossier.empty()) return {};
  const std::filesystem::path fichier = dossier / kFichierDemarrage;
  std::error_code ec;
  return std::filesystem::is_regular_file(fichier, ec) ? fichier : std::filesystem::path();
}

std::filesystem::path FichierListeEtendue() {
  // LIRAND_DONNEES_RELATIF: the data folder seen from the programs' folder,
  // "../share/orvy-lirand" with the usual install layout.
  return (DossierProgramme() / LIRAND_DONNEES_RELATIF / kFichierEtendue).lexically_normal();
}

std::filesystem::path FichierModeleAccents() {
  return (DossierProgramme() / LIRAND_DONNEES_RELATIF / kFichierModeleAccents).lexically_normal();
}

}  // namespace lirand
