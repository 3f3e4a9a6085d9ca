// Program start: the command line read (help, version and usage errors
// answered without a window), the application titled, the main window
// created (its creation steps run), the About window created hidden, then
// the event loop until the main window is closed.
#include <QApplication>

#include "conversion/processus.h"
#include "ui/demarrage.h"
#include "ui/lancement.h"
#include "ui/lignecommande.h"

int main(int argc, char** argv) {
  // Before any file is opened: closed standard descriptors on /dev/null,
  // and the new files of a save removed when the session ends the program.
  if (lirand::OuvreDescripteursStandard() == lirand::kDescripteursImpossibles) return 1;
  lirand::InstalleSignaux();
  // The help and the version need no display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const LigneCommande avant = AnalyseArguments(arguments);
      avant.action == LigneCommande::Action::Aide || avant.action == LigneCommande::Action::Version) {
    return *RepondSansFenetre(avant);
  }

  QApplication app(argc, argv);
  IdentifieApplication();
  // Read again without the options Qt has taken.
  const LigneCommande ligne = AnalyseArguments(QCoreApplication::arguments().mid(1));
  if (const std::optional<int> fin = RepondSansFenetre(ligne)) return *fin;
  TraduitQtEnFrancais();

  Lancement lancement;
  lancement.Montre(ligne.base);
  return QApplication::exec();
}
