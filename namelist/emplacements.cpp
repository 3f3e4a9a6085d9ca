/*
 * Finds the program's folders and list files. The running program's folder comes from
 * /proc/self/exe, and the personal configuration folder from XDG_CONFIG_HOME or the home folder.
 * The ordered start-up search path is built from that personal folder, XDG_CONFIG_DIRS and the
 * program folder. FichierDemarrage walks that path and takes the first regular file found; the
 * shipped data files are reached from the program folder. Failures give an empty path, not an
 * error.
 */
#include "namelist/emplacements.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace lirand {

namespace {

// An environment variable's value; empty when unset.
std::string_view Variable(const char* nom) {
  const char* valeur = std::getenv(nom);
  return valeur == nullptr ? std::string_view() : std::string_view(valeur);
}

// The user's home folder: $HOME, else the password database's entry.
std::filesystem::path DossierMaison() {
  if (const std::string_view maison = Variable("HOME"); !maison.empty()) return std::filesystem::path(maison);
  // Reached only when HOME is unset or empty; no entry or no pw_dir leaves the home folder
  // unknown, returned as an empty path.
  if (const passwd* entree = ::getpwuid(::getuid()); entree != nullptr && entree->pw_dir != nullptr) {
    return std::filesystem::path(entree->pw_dir);
  }
  return {};
}

}  // namespace

std::filesystem::path DossierProgramme() {
  std::error_code ec;
  // The link names the running executable; when it cannot be read, ec is set and the empty path
  // means the folder is unknown.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DossierPersonnel() {
  // A relative value is not a valid setting and is ignored, as desktops do.
  if (const std::filesystem::path config(Variable("XDG_CONFIG_HOME")); config.is_absolute()) {
    return config / kDossierConfiguration;
  }
  const std::filesystem::path maison = DossierMaison();
  if (maison.empty()) return {};
  return maison / ".config" / kDossierConfiguration;
}

bool CreeDossierPersonnel() {
  const std::filesystem::path personnel = DossierPersonnel();
  if (personnel.empty()) return false;
  // From the top down, so that each folder made is made private at once.
  std::filesystem::path dossier;
  // A path iterates root first, then each name: for /home/u/.config/orvy-lirand, mkdir runs on /,
  // /home, /home/u and so on, the existing ones failing with EEXIST, which is passed over.
  for (const std::filesystem::path& element : personnel) {
    dossier /= element;
    if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  // EEXIST also comes from a file of that name, so the result is checked to be a folder.
  return std::filesystem::is_directory(personnel, ec);
}

std::vector<std::filesystem::path> DossiersDemarrage(const std::filesystem::path& programme) {
  std::vector<std::filesystem::path> dossiers;
  if (auto personnel = DossierPersonnel(); !personnel.empty()) dossiers.push_back(std::move(personnel));
  std::string_view partages = Variable("XDG_CONFIG_DIRS");
  if (partages.empty()) partages = "/etc/xdg";
  while (!partages.empty()) {
    const std::size_t fin = partages.find(':');
    const std::filesystem::path dossier(partages.substr(0, fin));
    if (dossier.is_absolute()) dossiers.push_back(dossier / kDossierConfiguration);
    // For "/etc/xdg::rel" the pieces are /etc/xdg, an empty one and rel; only the absolute one is
    // kept, and npos ends the loop.
    partages = fin == std::string_view::npos ? std::string_view() : partages.substr(fin + 1);
  }
  if (!programme.empty()) dossiers.push_back(programme);
  return dossiers;
}

std::filesystem::path FichierDemarrageDans(const std::filesystem::path& dossier) {
  if (dossier.empty()) return {};
  const std::filesystem::path fichier = dossier / kFichierDemarrage;
  std::error_code ec;
  return std::filesystem::is_regular_file(fichier, ec) ? fichier : std::filesystem::path();
}

std::filesystem::path FichierDemarrage(const std::filesystem::path& programme) {
  for (const std::filesystem::path& dossier : DossiersDemarrage(programme)) {
    if (auto fichier = FichierDemarrageDans(dossier); !fichier.empty()) return fichier;
  }
  return {};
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
