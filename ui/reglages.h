#pragma once

// The program's fixed settings, kept in one place: its title, its version and where it is
// distributed and supported. Plain constants, usable with or without Qt.

namespace lirand::reglages {

// Caption of the application and of the general error report.
inline constexpr char TitreApplication[] = "Orvy Lirand";

// Same number as the executable's version record.
inline constexpr char Version[] = "1.0.0.4";

inline constexpr char NomDistributeur[] = "Orvy Developpement";
inline constexpr char AdresseDistribution[] = "https://www.orvy-developpement.fr/lirand";
inline constexpr char AdresseSupport[] = "support@orvy-developpement.fr";

}  // namespace lirand::reglages
