// Screenshots of the real main window and About window, for a virtual
// display: `lirand-capture <folder> <base> [separator index] [position]`.
// Loads the base through the load button (the file dialog answered with the
// given file), runs a generation through its button, and writes PNG images
// of each tab (the status line telling what the run made), of the panes'
// menus, of a run under way, of the About window (and with a link holding
// the focus), of the separator and field found in contacts.csv beside the
// base, and of the question asked on closing with an unsaved destination.
//
// `lirand-capture --ecran <image>` writes what the display shows, cut to
// the windows on it, once it has stopped changing: a picture of another
// program's windows, such as the window program started with a base.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "ui/apropos/lienclavier.h"
#include "ui/commun/memoire.h"
#include "ui/demarrage.h"
#include "ui/ficheprincipale.h"
#include "ui/lancement.h"
#include "ui/nontrouves/ongletnontrouves.h"
#include "ui/panneautexte.h"
#include "ui/stylefocus.h"

namespace {

// Answers the file dialogs with `chemin`; while `reel` is set, shows instead
// the desktop's dialog as the command asks for it, opened on `dossier`.
class ReponseFixe final : public AfficheurFichiers {
 public:
  QString chemin;
  AfficheurFichiers* reel = nullptr;
  QString dossier;
  std::optional<ReponseFichier> Montre(const DemandeFichier& demande) override {
    if (!reel) return ReponseFichier{chemin, 0};
    DemandeFichier montree = demande;
    montree.dossier = dossier;
    montree.nom.clear();
    return reel->Montre(montree);
  }
};

void Attend(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

bool Ecrit(const QPixmap& image, const QString& chemin) {
  const bool ok = image.save(chemin);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(chemin));
  return ok;
}

// The screen around a window, its menus included.
QPixmap Ecran(const QRect& zone) { return QGuiApplication::primaryScreen()->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height()); }

// A copy of the base, repeated until it is large enough for a run to last.
QString GrandeBase(const QString& base, const QString& dossier) {
  QFile entree(base);
  if (!entree.open(QIODevice::ReadOnly)) return base;
  const QByteArray octets = entree.readAll();
  const QString chemin = QDir(dossier).filePath(QStringLiteral("grande.csv"));
  QFile sortie(chemin);
  if (!sortie.open(QIODevice::WriteOnly)) return base;
  QByteArray corps = octets;
  if (corps.startsWith("\xEF\xBB\xBF")) corps.remove(0, 3);
  if (!corps.endsWith('\n')) corps.append("\r\n");
  if (octets.startsWith("\xEF\xBB\xBF")) sortie.write("\xEF\xBB\xBF");
  for (int i = 0; i < 300000 / std::max<qsizetype>(1, corps.count('\n')); ++i) sortie.write(corps);
  return chemin;
}

// The part of `image` that differs from its top left corner's colour (the
// empty screen), with a margin; empty when nothing does.
QRect Contenu(const QImage& image) {
  const QRgb fond = image.pixel(0, 0);
  int gauche = image.width(), haut = image.height(), droite = -1, bas = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (ligne[x] == fond) continue;
      gauche = std::min(gauche, x);
      droite = std::max(droite, x);
      haut = std::min(haut, y);
      bas = std::max(bas, y);
    }
  }
  if (droite < 0) return {};
  return QRect(QPoint(gauche, haut), QPoint(droite, bas)).adjusted(-10, -10, 10, 10).intersected(image.rect());
}

// The display once it shows a window and has not changed for a moment.
int CaptureEcran(const QString& chemin) {
  QElapsedTimer t;
  t.start();
  QImage avant;
  while (t.elapsed() < 15000) {
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (!Contenu(image).isEmpty() && image == avant) {
      return Ecrit(QPixmap::fromImage(image.copy(Contenu(image))), chemin) ? 0 : 1;
    }
    avant = image;
    Attend(500);
  }
  std::printf("FAILED no window shown on the display\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  ReglageMemoire();
  QApplication app(argc, argv);
  IdentifieApplication();
  TraduitQtEnFrancais();
  InstalleStyleFocus();
  if (argc == 3 && qstrcmp(argv[1], "--ecran") == 0) return CaptureEcran(QString::fromLocal8Bit(argv[2]));
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: lirand-capture <folder> <base> [separator index] [position]\n"
                 "       lirand-capture --ecran <image>\n");
    return 2;
  }
  const QString dossier = QString::fromLocal8Bit(argv[1]);
  const QString base = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  const int separateur = argc > 3 ? std::atoi(argv[3]) : 0;
  const int position = argc > 4 ? std::atoi(argv[4]) : 2;
  QDir().mkpath(dossier);
  auto fichier = [&](const char* nom) { return QDir(dossier).filePath(QLatin1String(nom)); };

  ReponseFixe reponse;
  EnvironnementFiche env;
  env.fichiers = &reponse;
  Lancement lancement(env);
  FichePrincipale& fiche = lancement.Fiche();
  FicheAPropos& apropos = lancement.APropos();
  lancement.Montre(QString());
  Attend(400);

  auto* onglets = fiche.findChild<QTabWidget*>(QStringLiteral("Onglets"));
  auto* charger = fiche.findChild<QPushButton*>(QStringLiteral("BtnCharger"));
  auto* generer = fiche.findChild<QPushButton*>(QStringLiteral("BtnGenere"));
  auto* aPropos = fiche.findChild<QPushButton*>(QStringLiteral("BtnAPropos"));
  auto* liste = fiche.findChild<PanneauTexte*>(QStringLiteral("MemoLirand"));
  auto* destination = fiche.findChild<PanneauTexte*>(QStringLiteral("MemoDst"));
  auto* source = fiche.findChild<PanneauTexte*>(QStringLiteral("MemoSrc"));
  int echecs = 0;

  echecs += !Ecrit(fiche.grab(), fichier("fenetre-demarrage.png"));

  reponse.chemin = base;
  charger->click();
  fiche.findChild<QComboBox*>(QStringLiteral("CBSep"))->setCurrentIndex(separateur);
  fiche.findChild<QComboBox*>(QStringLiteral("CBPosPrenom"))->setCurrentIndex(position - 1);
  Attend(200);
  echecs += !Ecrit(fiche.grab(), fichier("fenetre-source.png"));

  generer->click();
  Attend(200);
  echecs += !Ecrit(fiche.grab(), fichier("fenetre-destination.png"));

  onglets->setCurrentIndex(kOngletLirand);
  Attend(200);
  echecs += !Ecrit(fiche.grab(), fichier("fenetre-liste.png"));

  // The first names the list did not know, one suggestion ticked as the
  // user would.
  onglets->setCurrentIndex(kOngletNonTrouves);
  if (TableNonTrouves* table = fiche.NonTrouves()->Modele(); table->rowCount() > 0) {
    for (int i = 0; i < table->rowCount(); ++i) {
      const QModelIndex confiance = table->index(i, TableNonTrouves::kConfiance);
      if (!confiance.data().toString().isEmpty()) {
        table->setData(table->index(i, TableNonTrouves::kOrthographe), Qt::Checked, Qt::CheckStateRole);
        fiche.NonTrouves()->Table()->setCurrentIndex(table->index(i, TableNonTrouves::kOrthographe));
        break;
      }
    }
  }
  Attend(200);
  echecs += !Ecrit(fiche.grab(), fichier("fenetre-non-trouves.png"));

  // The panes' menus, opened where a right click would open them.
  const QRect zone = fiche.frameGeometry().adjusted(-10, -10, 260, 120);
  auto menu = [&](PanneauTexte* panneau, int onglet, const char* nom) {
    onglets->setCurrentIndex(onglet);
    Attend(100);
    const QPoint point = panneau->mapToGlobal(QPoint(160, 60));
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(160, 60), point);
    QApplication::sendEvent(panneau->viewport(), &clic);
    Attend(300);
    echecs += !Ecrit(Ecran(zone), fichier(nom));
    if (QWidget* ouvert = QApplication::activePopupWidget()) ouvert->close();
    Attend(100);
  };
  menu(liste, kOngletLirand, "menu-liste.png");
  menu(destination, kOngletDestination, "menu-destination.png");
  source->setSelection(0, 0, 0, 6);
  menu(source, kOngletSource, "menu-source.png");

  // A run under way: the gauge moves, the commands wait for its end.
  QTemporaryDir temporaire;
  reponse.chemin = GrandeBase(base, temporaire.path());
  charger->click();
  onglets->setCurrentIndex(kOngletSource);
  bool prise = false;
  QTimer minuterie;
  QObject::connect(&minuterie, &QTimer::timeout, [&] {
    auto* jauge = fiche.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    if (!prise && fiche.ExecutionEnCours() && jauge->value() * 10 > jauge->maximum() * 4) {
      prise = true;
      echecs += !Ecrit(fiche.grab(), fichier("fenetre-execution.png"));
    }
  });
  minuterie.start(10);
  generer->click();
  minuterie.stop();
  if (!prise) std::printf("run too short for a picture of it under way\n");

  // A modal window of the desktop, grabbed once shown and then dismissed.
  auto modale = [&](const char* nom, const std::function<void()>& ouvre) {
    QTimer::singleShot(500, [&, nom] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        echecs += !Ecrit(Ecran(m->frameGeometry().adjusted(-10, -10, 10, 10)), fichier(nom));
        m->close();
      } else {
        std::printf("FAILED no window for %s\n", nom);
        ++echecs;
      }
    });
    ouvre();
  };
  // The real open dialog, as the load command sets it, on the base's folder;
  // closed, it loads nothing.
  AfficheurQt reel(&fiche);
  reponse.reel = &reel;
  reponse.dossier = QFileInfo(base).absolutePath();
  modale("dialogue-ouverture.png", [&] { charger->click(); });
  reponse.reel = nullptr;

  // The About window over the main window.
  onglets->setCurrentIndex(kOngletSource);
  Attend(100);
  QTimer::singleShot(400, [&] {
    echecs += !Ecrit(apropos.grab(), fichier("apropos.png"));
    echecs += !Ecrit(Ecran(fiche.frameGeometry().united(apropos.frameGeometry()).adjusted(-10, -10, 10, 10)),
                     fichier("apropos-sur-fenetre.png"));
    apropos.BtnFermer()->click();
  });
  aPropos->click();

  // The About window, its first link holding the focus, as Tab gives it.
  QTimer::singleShot(400, [&] {
    if (auto* lien = apropos.findChild<LienClavier*>()) lien->setFocus(Qt::TabFocusReason);
    Attend(100);
    echecs += !Ecrit(apropos.grab(), fichier("apropos-lien-focus.png"));
    apropos.BtnFermer()->click();
  });
  aPropos->click();

  // The error box, for a base that does not exist.
  reponse.chemin = QDir(temporaire.path()).filePath(QStringLiteral("absente.csv"));
  modale("erreur.png", [&] { charger->click(); });

  // A comma base with a header: the boxes take what was found, and the
  // status line says so.
  const QString virgules = QFileInfo(base).dir().filePath(QStringLiteral("contacts.csv"));
  if (QFileInfo::exists(virgules)) {
    reponse.chemin = virgules;
    charger->click();
    onglets->setCurrentIndex(kOngletSource);
    Attend(200);
    echecs += !Ecrit(fiche.grab(), fichier("fenetre-detection.png"));
  }

  // Closing with the destination unsaved asks first; the box grabbed, then
  // Annuler (its Escape button) keeps the window.
  modale("question-fermeture.png", [&] { fiche.close(); });

  // The end: the work given up.
  QTimer::singleShot(300, [] {
    if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      for (QAbstractButton* b : boite->buttons()) {
        if (boite->buttonRole(b) == QMessageBox::DestructiveRole) b->click();
      }
    }
  });
  fiche.close();
  return echecs == 0 ? 0 : 1;
}
