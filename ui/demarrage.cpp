/*
 * Holds the start-up steps that need no window: naming the application, opening the user's
 * settings, installing the toolkit's French translation, and finding the start-up list and the
 * save folder. It also builds the texts of the list caption, the position box and the list pane's
 * hint. RapportDemarrage wraps another error report and adds the start-up file's path to each
 * message.
 */
#include "ui/demarrage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "namelist/emplacements.h"
#include "ui/commun/identite.h"
#include "ui/listeicones.h"
#include "ui/operations.h"

void IdentifieApplication() {
  QApplication::setApplicationName(QString::fromUtf8(kTitreApplication));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kIdentifiantBureau));
  QApplication::setWindowIcon(IconeLirand(kIconePersonnes));
}

// The settings are keyed by distributor and application name. The caller owns the returned object.
std::unique_ptr<QSettings> ReglagesUtilisateur() {
  return std::make_unique<QSettings>(QString::fromUtf8(kNomDistributeur),
                                     QString::fromUtf8(kTitreApplication));
}

void TraduitQtEnFrancais() {
  // Parented to the application object so it lives as long as the application. It is deleted at
  // once when no translation file loads.
  auto* traduction = new QTranslator(QCoreApplication::instance());
  if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(traduction);
  } else {
    delete traduction;
  }
}

QString AvecSeparateurFinal(const QString& dossier) {
  // Both '/' and the native separator count, so a folder ending in either is returned unchanged.
  if (dossier.endsWith(QLatin1Char('/')) || dossier.endsWith(QDir::separator())) return dossier;
  return dossier + QLatin1Char('/');
}

QString CheminAppliExecutable() { return AvecSeparateurFinal(QCoreApplication::applicationDirPath()); }

QString FichierDemarrage(const QString& cheminAppli) {
  return CheminQt(lirand::FichierDemarrage(VersChemin(cheminAppli)));
}

QString DossierSauvegardeListe(const QString& cheminAppli) {
  return lirand::CreeDossierPersonnel() ? CheminQt(lirand::DossierPersonnel()) : cheminAppli;
}

QString TexteListeEnCours(OrigineListe origine, const QString& fichier) {
  const QString chemin = QDir::toNativeSeparators(fichier);
  switch (origine) {
    case OrigineListe::Integree:
      return QStringLiteral("Liste en cours\u202F: la liste intégrée");
    case OrigineListe::Demarrage:
      return QStringLiteral("Liste en cours\u202F: la liste personnelle %1").arg(chemin);
    case OrigineListe::Etendue:
      return QStringLiteral("Liste en cours\u202F: la liste étendue %1").arg(chemin);
    case OrigineListe::Fichier:
      break;
  }
  // OrigineListe::Fichier, and any value outside the enumeration, get the plain caption with the
  // path.
  return QStringLiteral("Liste en cours\u202F: %1").arg(chemin);
}

RapportDemarrage::RapportDemarrage(RapportErreur& rapport, const QString& fichier)
    : rapport_(rapport), chemin_(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(fichier).absoluteFilePath()))) {}

void RapportDemarrage::Montre(const QString& texte) { rapport_.Montre(texte + QLatin1Char('\n') + chemin_); }

QStringList ItemsPosition() {
  QStringList items{QStringLiteral("1er champ")};
  // Items 2 to 99 follow the first. For example, item index 1 reads "2ème champ".
  for (int n = 2; n <= 99; ++n) items << QStringLiteral("%1ème champ").arg(n);
  return items;
}

QString BulleListe() {
  return QStringLiteral("Pour prendre en compte une liste personnelle, placer un fichier «\u00A0%1\u00A0» "
                        "dans le dossier %2")
      .arg(QLatin1String(lirand::kFichierDemarrage), QDir::toNativeSeparators(CheminQt(lirand::DossierPersonnel())));
}
