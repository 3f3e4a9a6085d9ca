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

std::unique_ptr<QSettings> ReglagesUtilisateur() {
  return std::make_unique<QSettings>(QString::fromUtf8(kNomDistributeur),
                                     QString::fromUtf8(kTitreApplication));
}

void TraduitQtEnFrancais() {
  auto* traduction = new QTranslator(QCoreApplication::instance());
  if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(traduction);
  } else {
    delete traduction;
  }
}

QString AvecSeparateurFinal(const QString& dossier) {
  if (dossier.endsWith(QLatin1Char('/')) || dossier.endsWith(QDir::separator())) return dossier;
  return dossier + QLatin1Char('/');
}

QString CheminAppliExecutable() { return AvecSeparateurFinal(QCoreApplication::applicationDirPath()); }

QString FichierDemarrage(const QString& cheminAppli) {
  return CheminQt(lirand::FichierDemarrage(VersChemin(cheminAppli)));
}

RapportDemarrage::RapportDemarrage(RapportErreur& rapport, const QString& fichier)
    : rapport_(rapport), chemin_(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(fichier).absoluteFilePath()))) {}

void RapportDemarrage::Montre(const QString& texte) { rapport_.Montre(texte + QLatin1Char('\n') + chemin_); }

QStringList ItemsPosition() {
  QStringList items{QStringLiteral("1er champ")};
  for (int n = 2; n <= 99; ++n) items << QStringLiteral("%1ème champ").arg(n);
  return items;
}

QString BulleListe(const QString& nomProgramme) {
  return QStringLiteral("Pour prendre en compte une liste personnelle, placer un fichier \"%1\" dans le même "
                        "dossier que \"%2\" ")
      .arg(QLatin1String(lirand::kFichierDemarrage), nomProgramme);
}
