#pragma once
// What the main window's creation steps need: the program's folder, the
// start-up list file, the items of the position box, the list pane's hint.
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

#include "ui/rapporterreur.h"


// The application's name, its desktop entry (so that the desktop shows the
// right icon in its task bar) and its windows' icon.
void IdentifieApplication();

// The user's settings of the program (its one choice kept between sessions).
std::unique_ptr<QSettings> ReglagesUtilisateur();

// The desktop's own texts (file dialogs, message box buttons) in French, as
// every other text of the program; left in English when the translation is
// not installed.
void TraduitQtEnFrancais();

// The folder of the running executable, with its final separator.
QString CheminAppliExecutable();
// `dossier` with a final separator.
QString AvecSeparateurFinal(const QString& dossier);

// The start-up list file: the first found in the personal folder, the
// shared configuration folders, then `cheminAppli`; empty when there is none.
QString FichierDemarrage(const QString& cheminAppli);

// The folder the list's save dialog opens in: the personal folder, made
// (private to the user) when missing; `cheminAppli` when it cannot be made.
QString DossierSauvegardeListe(const QString& cheminAppli);

// Where the name list in the pane comes from, for the window to say which
// list a run uses.
enum class OrigineListe { Integree, Demarrage, Etendue, Fichier };
// "Liste en cours : …", naming the file when the list comes from one.
QString TexteListeEnCours(OrigineListe origine, const QString& fichier = QString());

// The error report for the start-up list file, which the user never chose:
// the failure's text, then the file's full path on a line of its own.
class RapportDemarrage final : public RapportErreur {
 public:
  RapportDemarrage(RapportErreur& rapport, const QString& fichier);
  void Montre(const QString& texte) override;

 private:
  RapportErreur& rapport_;
  QString chemin_;
};

// "1er champ", "2ème champ" ... "99ème champ" (the captions as they stand): item k stands for field k + 1.
QStringList ItemsPosition();

// The list pane's hint: where to put a list of one's own, naming the start-up
// file and the personal folder.
QString BulleListe();
