#pragma once
// Where the program finds its list files, one rule for the window and
// lirand-batch: the start-up list in the user's personal folder, then in the
// desktop's shared configuration folders, then beside the program; the
// extended list in the program's data folder (share/orvy-lirand, reached from
// the program's folder the same way in the build tree and once installed).
#include <filesystem>
#include <vector>

namespace lirand {

// The start-up list file's name, looked for in each start-up folder.
inline constexpr char kFichierDemarrage[] = "LirandAccentues.txt";
// The extended list's file name.
inline constexpr char kFichierEtendue[] = "LirandEtendue.txt";
// The file name of the model of accents learned from the extended list.
inline constexpr char kFichierModeleAccents[] = "LirandModeleAccents.txt";
// The program's own folder name under each configuration folder.
inline constexpr char kDossierConfiguration[] = "orvy-lirand";

// The folder of the running program; empty when the system does not tell.
std::filesystem::path DossierProgramme();

// The user's personal folder of the program: $XDG_CONFIG_HOME/orvy-lirand
// when that variable holds an absolute path, ~/.config/orvy-lirand
// otherwise; empty when no home folder is known. Not created here.
std::filesystem::path DossierPersonnel();

// The personal folder made when missing, with the folders above it that are
// missing too, each readable by its owner alone (mode 0700); an existing
// folder is left as it is. False when it cannot be made (or no home folder
// is known).
bool CreeDossierPersonnel();

// The folders searched for the start-up list, first found wins: the personal
// folder, each folder of $XDG_CONFIG_DIRS (/etc/xdg when unset) with
// orvy-lirand added, then `programme` (the program's folder unless told
// otherwise). Relative and empty entries are left out.
std::vector<std::filesystem::path> DossiersDemarrage(const std::filesystem::path& programme = DossierProgramme());

// The start-up list file in `dossier` when a file (not a folder) of that name
// is there; empty otherwise (and for an empty folder).
std::filesystem::path FichierDemarrageDans(const std::filesystem::path& dossier);

// The first start-up list file found in the start-up folders (programme as
// for DossiersDemarrage); empty when there is none.
std::filesystem::path FichierDemarrage(const std::filesystem::path& programme = DossierProgramme());

// The extended list shipped with the program (it may be missing from a
// partial install: whoever loads it reports that).
std::filesystem::path FichierListeEtendue();

// The model of accents shipped beside the extended list (it may be missing
// too: whoever loads it reports that).
std::filesystem::path FichierModeleAccents();

}  // namespace lirand
