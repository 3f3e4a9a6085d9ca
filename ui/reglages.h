#pragma once

// The program's fixed settings, kept in one place: its title, its version and where it is
// distributed and supported. Plain constants, usable with or without Qt.

#include "lirand/version.h"

namespace lirand::reglages {

// Caption of the application and of the general error report.
inline constexpr char TitreApplication[] = "Orvy Lirand";

// The project's version (CMakeLists.txt).
inline constexpr const char* Version = kVersion;

// The desktop entry's and the AppStream metadata's name, without ".desktop".
inline constexpr char IdentifiantBureau[] = "fr.orvy_developpement.lirand";

inline constexpr char NomDistributeur[] = "Orvy Developpement";
inline constexpr char AdresseDistribution[] = "https://www.orvy-developpement.fr/lirand";
inline constexpr char AdresseSupport[] = "support@orvy-developpement.fr";

}  // namespace lirand::reglages
