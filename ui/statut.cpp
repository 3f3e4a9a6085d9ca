/*
 * Builds the status-line texts: counts grouped by thousands and followed by a singular or plural
 * noun, and the detection message, phrased by which of separator and field was found.
 */
#include "ui/statut.h"

#include "conversion/detection.h"

namespace {

const QChar kInsecable(0x00A0);

QString Compte(long long n, const QString& singulier, const QString& pluriel) {
  return NombreGroupe(n) + kInsecable + (n < 2 ? singulier : pluriel);
}

}  // namespace

QString NombreGroupe(long long n) {
  const QString chiffres = QString::number(n < 0 ? -n : n);
  QString r;
  for (qsizetype i = 0; i < chiffres.size(); ++i) {
    // A separator goes before each digit that starts a group of three counted from the right:
    // 1234567 gets one before 2 and before 5, giving 1 234 567.
    if (i > 0 && (chiffres.size() - i) % 3 == 0) r += kInsecable;
    r += chiffres[i];
  }
  // The sign is dropped before grouping and put back here, so no separator ever follows it.
  return n < 0 ? QLatin1Char('-') + r : r;
}

QString TexteBilanGeneration(long long enregistrements, long long nonTrouves) {
  return Compte(enregistrements, QStringLiteral("enregistrement"), QStringLiteral("enregistrements")) +
         QStringLiteral(", ") + Compte(nonTrouves, QStringLiteral("prénom non trouvé"), QStringLiteral("prénoms non trouvés"));
}

QString TexteDetection(std::optional<char16_t> separateur, std::optional<int> position, const QString& titre) {
  QString sep;
  if (separateur) {
    const lirand::VueTexte nom = lirand::NomSeparateur(*separateur);
    // Both pieces lack their first letter, so each case below adds the capital it needs.
    sep = QStringLiteral("éparateur ") + QString::fromUtf16(nom.data(), static_cast<qsizetype>(nom.size()));
  }
  QString champ;
  if (position) {
    champ = QStringLiteral("hamp %1 «%2%3%2»").arg(QString::number(*position), kInsecable, titre);
  }
  if (separateur && position) return QLatin1Char('S') + sep + QStringLiteral(" et c") + champ + QStringLiteral(" détectés");
  if (separateur) return QLatin1Char('S') + sep + QStringLiteral(" détecté");
  if (position) return QLatin1Char('C') + champ + QStringLiteral(" détecté");
  return QString();
}
