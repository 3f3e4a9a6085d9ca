#pragma once
// The program's identity, as its windows, the desktop and the user's
// settings name it: its title, its desktop entry and who distributes and
// supports it. Plain constants. The version is lirand::kVersion, generated
// from the project's (CMakeLists.txt).
#include "lirand/version.h"

// Caption of the application and of the general error report.
inline constexpr char kTitreApplication[] = "Orvy Lirand";

// The desktop entry's and the AppStream metadata's name, without ".desktop".
inline constexpr char kIdentifiantBureau[] = "fr.orvy_developpement.lirand";

inline constexpr char kNomDistributeur[] = "Orvy Developpement";
inline constexpr char kAdresseDistribution[] = "https://www.orvy-developpement.fr/lirand";
inline constexpr char kAdresseSupport[] = "support@orvy-developpement.fr";
