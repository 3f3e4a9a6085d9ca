// Program start: the application titled, the main window created (its
// creation steps run), the About window created hidden, then the event loop
// until the main window is closed.
#include <QApplication>

#include "ui/apropos/ficheapropos.h"
#include "ui/demarrage.h"
#include "ui/ficheprincipale.h"
#include "ui/reglages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(lirand::reglages::TitreApplication));
  TraduitQtEnFrancais();

  FichePrincipale fiche;
  lirand::FicheAPropos apropos(&fiche);
  fiche.FixeAPropos([&] { apropos.Montre(&fiche); });

  fiche.show();
  return QApplication::exec();
}
