// Program start: the process's memory settings made, the command line read
// (help, version and usage errors answered before Qt starts, without a
// display), the application titled, the main window created (its creation
// steps run), the About window created hidden, then the event loop until the
// main window is closed.
#include <QApplication>

#include "conversion/processus.h"
#include "ui/commun/memoire.h"
#include "ui/demarrage.h"
#include "ui/lancement.h"
#include "ui/lignecommande.h"
#include "ui/stylefocus.h"

int main(int argc, char** argv) {
  // Before any file is opened: closed standard descriptors on /dev/null,
  // and the new files of a save removed when the session ends the program.
  const unsigned fermes = lirand::OuvreDescripteursStandard();
  if (fermes == lirand::kDescripteursImpossibles) return 1;
  lirand::InstalleSignaux();
  ReglageMemoire();
  // The help, the version and the usage errors need no display: answered
  // before Qt starts, Qt's own options left aside.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const bool sortieFermee = (fermes & 2u) != 0;
  if (const std::optional<int> fin = RepondSansFenetre(AnalyseArguments(SansOptionsQt(arguments)), sortieFermee)) {
    return *fin;
  }

  QApplication app(argc, argv);
  IdentifieApplication();
  // Read again without the options Qt has taken.
  const LigneCommande ligne = AnalyseArguments(QCoreApplication::arguments().mid(1));
  if (const std::optional<int> fin = RepondSansFenetre(ligne, sortieFermee)) return *fin;
  TraduitQtEnFrancais();
  InstalleStyleFocus();

  Lancement lancement;
  lancement.Montre(ligne.base);
  return QApplication::exec();
}
