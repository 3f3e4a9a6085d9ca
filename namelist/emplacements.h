#pragma once
// Where the program finds its list files, one rule for the window and
// lirand-batch: the start-up list beside the program, the extended list in
// the program's data folder (share/orvy-lirand, reached from the program's
// folder the same way in the build tree and once installed).
#include <filesystem>

namespace lirand {

// The start-up list file's name, looked for in the program's folder.
inline constexpr char kFichierDemarrage[] = "LirandAccentues.txt";
// The extended list's file name.
inline constexpr char kFichierEtendue[] = "LirandEtendue.txt";
// The file name of the model of accents learned from the extended list.
inline constexpr char kFichierModeleAccents[] = "LirandModeleAccents.txt";

// The folder of the running program; empty when the system does not tell.
std::filesystem::path DossierProgramme();

// The start-up list file in `dossier`, beside the program unless told
// otherwise, when a file (not a folder) of that name is there; empty
// otherwise (and for an empty folder).
std::filesystem::path FichierDemarrage(const std::filesystem::path& dossier = DossierProgramme());

// The extended list shipped with the program (it may be missing from a
// partial install: whoever loads it reports that).
std::filesystem::path FichierListeEtendue();

// The model of accents shipped beside the extended list (it may be missing
// too: whoever loads it reports that).
std::filesystem::path FichierModeleAccents();

}  // namespace lirand
