#pragma once
// The texts of the status line: what a run made, what the help choosing a
// base's separator and field found. Numbers are grouped by thousands with a
// no-break space, and a count of 0 or 1 takes the singular, as French has it.
#include <QString>

#include <optional>

// 12345 → "12 345", a no-break space between the groups.
QString NombreGroupe(long long n);

// "12 345 enregistrements, 87 prénoms non trouvés".
QString TexteBilanGeneration(long long enregistrements, long long nonTrouves);

// "Séparateur virgule et champ 3 « Prénom » détectés", "Séparateur
// tabulation détecté", "Champ 3 « Prénom » détecté"; empty when neither was
// found. No-break spaces inside the quotation marks.
QString TexteDetection(std::optional<char16_t> separateur, std::optional<int> position, const QString& titre);
