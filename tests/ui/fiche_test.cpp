// The main window through its controls: the state it opens in, its layout,
// its menus, every command with the file dialogs answered by the test, the
// error box's text, the commands held back during a run, the start-up list
// file, the access keys and files dropped on the panes.
#include <QtTest>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <QProgressBar>
#include <QSettings>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

#include "conversion/messages.h"
#include "lignes/memoirelignes.h"
#include "namelist/ordreliste.h"
#include "tests/ui/doublures.h"
#include "tests/ui/ecarts.h"
#include "ui/commun/memoire.h"
#include "ui/ficheprincipale.h"
#include "ui/panneautexte.h"

using lirand::Texte;

namespace {

QString Depuis(lirand::VueTexte t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }

void Ecrit(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

QByteArray Lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Typing, accented letters included.
void Tape(QWidget* w, const QString& texte) {
  for (const QChar c : texte) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

QStringList Items(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

// A window over a folder of its own, its dialogs and error box stood in for.
struct Banc {
  QTemporaryDir dossier;
  QString appli;  // the program's folder, where the start-up file goes
  FauxDialogues dialogues;
  FauxRapport rapport;
  FausseQuestion question;  // what closing asks, never a modal box here
  std::unique_ptr<QSettings> reglages;  // the user's settings, in the test's folder
  std::unique_ptr<FichePrincipale> fiche;
  int aPropos = 0;

  explicit Banc(const std::optional<QByteArray>& demarrage = std::nullopt, int intervalleMs = 20) {
    // The user's configuration folders in the test's folder, empty.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dossier.filePath(QStringLiteral("xdg"))));
    appli = dossier.filePath(QStringLiteral("appli"));
    QDir().mkpath(appli);
    if (demarrage) Ecrit(appli + QStringLiteral("/LirandAccentues.txt"), *demarrage);
    Ouvre(intervalleMs);
  }
  void Ouvre(int intervalleMs = 20) {
    EnvironnementFiche env;
    env.cheminAppli = appli;
    env.fichiers = &dialogues;
    env.erreurs = &rapport;
    env.question = &question;
    env.intervallePassageMs = intervalleMs;
    if (!reglages) reglages = std::make_unique<QSettings>(dossier.filePath(QStringLiteral("reglages.ini")), QSettings::IniFormat);
    env.reglages = reglages.get();
    env.listeEtendue = QStringLiteral(LIRAND_LISTE_ETENDUE);
    fiche = std::make_unique<FichePrincipale>(env);
    fiche->FixeAPropos([this] { ++aPropos; });
  }
  QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
  // The user's personal folder of the program.
  QString Personnel() const { return dossier.filePath(QStringLiteral("config/orvy-lirand")); }
  QString ListeEnCours() const { return Onglets()->tabToolTip(kOngletLirand); }

  template <typename T>
  T* W(const char* nom) const {
    T* w = fiche->findChild<T*>(QLatin1String(nom));
    if (!w) qFatal("no control %s", nom);
    return w;
  }
  PanneauTexte* Src() const { return W<PanneauTexte>("MemoSrc"); }
  PanneauTexte* Liste() const { return W<PanneauTexte>("MemoLirand"); }
  PanneauTexte* Dst() const { return W<PanneauTexte>("MemoDst"); }
  QTabWidget* Onglets() const { return W<QTabWidget>("Onglets"); }
  QProgressBar* Jauge() const { return W<QProgressBar>("ProgressBar1"); }
  void Clique(const char* bouton) const { QTest::mouseClick(W<QPushButton>(bouton), Qt::LeftButton); }
  void Choisit(const char* element) const { W<QAction>(element)->trigger(); }
};

// A base of n records with a first name in field 2.
QByteArray Base(int n) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b += "DURAND" + QByteArray::number(i) + ";HELENE;" + QByteArray::number(i) + "\r\n";
  return b;
}

// A file dragged from a file manager and dropped on a pane, the events that
// follow the drop handled; whether the pane took it.
bool Depose(PanneauTexte* p, const QString& chemin) {
  QMimeData d;
  d.setUrls({QUrl::fromLocalFile(chemin)});
  d.setText(chemin);
  const QPoint ici(20, 10);
  QDragEnterEvent entree(ici, Qt::CopyAction | Qt::MoveAction, &d, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p->viewport(), &entree);
  QDropEvent depot(QPointF(ici), Qt::CopyAction | Qt::MoveAction, &d, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p->viewport(), &depot);
  QCoreApplication::processEvents();
  return entree.isAccepted() && depot.isAccepted();
}

bool EnOrdre(const QStringList& lignes) {
  const lirand::OrdreListe ordre;
  for (int i = 0; i + 1 < lignes.size(); ++i) {
    if (ordre.Compare(lignes[i].toStdU16String(), lignes[i + 1].toStdU16String()) > 0) return false;
  }
  return true;
}

}  // namespace

class FicheTest : public QObject {
  Q_OBJECT

 private slots:
  void EtatDeDepart() {
    Banc b;
    FichePrincipale& f = *b.fiche;
    QCOMPARE(f.objectName(), QStringLiteral("FichePrincipale"));
    QCOMPARE(f.windowTitle(), QStringLiteral(":: Orvy Lirand :: Outil de mise en forme des prénoms"));
    QCOMPARE(f.size(), QSize(608, 273 + 20));  // the status line's height added
    QCOMPARE(f.CheminAppli(), b.appli + QLatin1Char('/'));

    QTabWidget* o = b.Onglets();
    QCOMPARE(o->currentIndex(), 0);  // although the list tab is the one designed active
    QCOMPARE(o->count(), 4);
    struct Onglet {
      const char* page;
      QString titre;
    };
    const Onglet onglets[] = {{"OngletSource", "Base CSV source"},
                              {"OngletLirand", "Liste des prénoms accentués"},
                              {"OngletDestination", "Base CSV Destination"},
                              {"OngletNonTrouves", "Non trouvés"}};
    Ecarts ecartsOnglets;
    for (int i = 0; i < 4; ++i) {
      const QString nom = QLatin1String(onglets[i].page);
      ecartsOnglets.Compare(nom + " : page", o->widget(i)->objectName(), nom);
      ecartsOnglets.Compare(nom + " : titre", o->tabText(i), onglets[i].titre);
      ecartsOnglets.Verifie(nom + " : sans icône", !o->tabIcon(i).isNull());
    }
    QVERIFY2(ecartsOnglets.Aucun(), qPrintable(ecartsOnglets.Rapport()));

    QCOMPARE(Lignes(*b.Src()), QStringList{QString()});
    QCOMPARE(Lignes(*b.Dst()), QStringList{QString()});

    auto* sep = b.W<QComboBox>("CBSep");
    QCOMPARE(Items(sep), (QStringList{"Point virgule", "Virgule", "Tabulation"}));
    QCOMPARE(sep->currentIndex(), 0);
    auto* pos = b.W<QComboBox>("CBPosPrenom");
    QCOMPARE(pos->count(), 99);
    QCOMPARE(pos->itemText(0), QStringLiteral("1er champ"));
    Ecarts ecartsPositions;
    for (int k = 1; k < 99; ++k) {
      ecartsPositions.Compare(QStringLiteral("item %1").arg(k), pos->itemText(k), QStringLiteral("%1ème champ").arg(k + 1));
    }
    QVERIFY2(ecartsPositions.Aucun(), qPrintable(ecartsPositions.Rapport()));
    QCOMPARE(pos->currentIndex(), 0);
    QVERIFY(!sep->isEditable() && !pos->isEditable());  // no free text

    QCOMPARE(b.Jauge()->value(), 0);
    QCOMPARE(b.Jauge()->text(), QStringLiteral("0%"));

    // The built-in list, sorted: "Téo" comes before "Téofil", "Abélia" stays twice.
    const QStringList liste = Lignes(*b.Liste());
    QCOMPARE(liste.size(), 251);
    QVERIFY(EnOrdre(liste));
    QCOMPARE(liste.indexOf(QStringLiteral("Téo")) + 1, liste.indexOf(QStringLiteral("Téofil")));
    QCOMPARE(liste.count(QStringLiteral("Abélia")), 2);
    QVERIFY(b.rapport.textes.isEmpty());

    QCOMPARE(b.Liste()->toolTip(),
             QStringLiteral("Pour prendre en compte une liste personnelle, placer un fichier «\u00A0LirandAccentues.txt"
                            "\u00A0» dans le dossier %1")
                 .arg(b.Personnel()));
    QCOMPARE(b.ListeEnCours(), QStringLiteral("Liste en cours\u202F: la liste intégrée"));
    QVERIFY(b.Src()->toolTip().isEmpty() && b.W<QPushButton>("BtnGenere")->toolTip().isEmpty());

    QCOMPARE(b.W<QPushButton>("BtnCharger")->text(), QStringLiteral("&Charger une base"));
    QCOMPARE(b.W<QPushButton>("BtnGenere")->text(), QStringLiteral("&Générer la base"));
    QCOMPARE(b.W<QPushButton>("BtnAPropos")->text(), QString());
    Ecarts ecartsIcones;
    for (const char* n : {"BtnCharger", "BtnGenere", "BtnAPropos"}) {
      ecartsIcones.Verifie(QStringLiteral("%1 sans icône").arg(n), !b.W<QPushButton>(n)->icon().isNull());
    }
    QVERIFY2(ecartsIcones.Aucun(), qPrintable(ecartsIcones.Rapport()));
    QCOMPARE(b.W<QLabel>("Label2")->text(), QStringLiteral("&Séparateur"));
    QCOMPARE(b.W<QLabel>("Label1")->text(), QStringLiteral("&Position du prénom"));
  }

  void PlacesEtAncres() {
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    struct Place {
      const char* nom;
      QRect geo;
    };
    // Every control of the bar in its place, in a window `largeur` wide.
    auto ecartsDeLaBarre = [&](int largeur) {
      const int droite = largeur - 608;
      const Place places[] = {{"BtnCharger", {0, 0, 116, 21}},           {"CBSep", {176, 0, 89, 22}},
                              {"CBPosPrenom", {362, 0, 100, 22}},        {"BtnGenere", {466 + droite, 0, 116, 21}},
                              {"BtnAPropos", {582 + droite, 0, 25, 21}}};
      Ecarts ecarts;
      for (const Place& p : places) ecarts.Compare(QLatin1String(p.nom), b.W<QWidget>(p.nom)->geometry(), p.geo);
      ecarts.Compare(QStringLiteral("Label2"), b.W<QWidget>("Label2")->pos(), QPoint(120, 4));
      ecarts.Compare(QStringLiteral("Label1"), b.W<QWidget>("Label1")->pos(), QPoint(268, 4));
      return ecarts;
    };
    const Ecarts aLaConception = ecartsDeLaBarre(608);
    QVERIFY2(aLaConception.Aucun(), qPrintable(aLaConception.Rapport()));
    // The status line stands between the tabs and the bar.
    QCOMPARE(b.Onglets()->geometry(), QRect(0, 0, 608, 235));
    QCOMPARE(b.W<QWidget>("BarreEtat")->geometry(), QRect(0, 235, 608, 20));
    QCOMPARE(b.W<QWidget>("AdvPanel1")->geometry(), QRect(0, 255, 608, 22));
    QCOMPARE(b.Jauge()->geometry(), QRect(0, 277, 608, 16));

    b.fiche->resize(800, 400);
    QTRY_COMPARE(b.Jauge()->geometry(), QRect(0, 384, 800, 16));
    QCOMPARE(b.W<QWidget>("AdvPanel1")->geometry(), QRect(0, 362, 800, 22));
    QCOMPARE(b.W<QWidget>("BarreEtat")->geometry(), QRect(0, 342, 800, 20));
    QCOMPARE(b.Onglets()->geometry(), QRect(0, 0, 800, 342));
    const Ecarts agrandie = ecartsDeLaBarre(800);
    QVERIFY2(agrandie.Aucun(), qPrintable(agrandie.Rapport()));
    QCOMPARE(b.Src()->width(), b.Onglets()->currentWidget()->width());
  }

  // However small the window is made, no control covers another: the window
  // keeps a minimum size at which the bar's controls stand side by side and
  // the tabs, the bar and the gauge one above the other.
  void TailleMinimale_data() {
    QTest::addColumn<QSize>("demandee");
    QTest::newRow("420 de large") << QSize(420, 273);
    QTest::newRow("toute petite") << QSize(50, 50);
    QTest::newRow("conçue") << QSize(608, 273);
    QTest::newRow("grande") << QSize(1000, 600);
  }
  void TailleMinimale() {
    QFETCH(QSize, demandee);
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    b.fiche->resize(demandee);
    QTRY_COMPARE(b.Jauge()->geometry().bottom(), b.fiche->height() - 1);
    QVERIFY(b.fiche->width() >= std::min(demandee.width(), 608));

    // Every control outside its frame and every pair that overlaps.
    auto recouvrements = [](const QList<QWidget*>& controles, const QRect& cadre) {
      Ecarts ecarts;
      for (int i = 0; i < controles.size(); ++i) {
        const QRect g = controles[i]->geometry();
        ecarts.Verifie(controles[i]->objectName() + " dehors", cadre.contains(g));
        for (int j = i + 1; j < controles.size(); ++j) {
          ecarts.Verifie(controles[i]->objectName() + "/" + controles[j]->objectName(),
                         !g.intersects(controles[j]->geometry()));
        }
      }
      return ecarts;
    };
    QWidget* barre = b.W<QWidget>("AdvPanel1");
    const Ecarts dansLaBarre = recouvrements(barre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), barre->rect());
    QVERIFY2(dansLaBarre.Aucun(), qPrintable(dansLaBarre.Rapport()));
    const Ecarts dansLaFenetre = recouvrements({b.Onglets(), barre, b.Jauge()}, b.fiche->rect());
    QVERIFY2(dansLaFenetre.Aucun(), qPrintable(dansLaFenetre.Rapport()));
    QVERIFY(b.Src()->viewport()->height() > 0 && b.Src()->viewport()->width() > 0);
  }

  // The position box's list shows about twenty items, not the screen's
  // height of them.
  void ListeDesPositions() {
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    auto* boite = b.W<QComboBox>("CBPosPrenom");
    boite->showPopup();
    QAbstractItemView* vue = boite->view();
    QTRY_VERIFY(vue->isVisible());
    const int rangees = vue->viewport()->height() / vue->sizeHintForRow(0);
    boite->hidePopup();
    QVERIFY2(rangees >= 15 && rangees <= 20, qPrintable(QString::number(rangees)));
  }

  // A right click on each pane opens its own menu.
  void MenusDesPanneaux() {
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    auto clicDroit = [&](PanneauTexte* p, int onglet) -> QMenu* {
      b.Onglets()->setCurrentIndex(onglet);
      QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), p->mapToGlobal(QPoint(20, 20)));
      QApplication::sendEvent(p->viewport(), &e);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu) menu->hide();
      return menu;
    };
    auto decrit = [](QMenu* m) {
      QStringList r;
      for (QAction* a : m->actions()) {
        r << (a->isSeparator() ? a->objectName() + " -"
                               : QStringLiteral("%1 %2 %3").arg(a->objectName(), a->text(),
                                                                a->icon().isNull() ? "sans icône" : "icône"));
      }
      return r;
    };

    QMenu* liste = clicDroit(b.Liste(), 1);
    QVERIFY(liste);
    QCOMPARE(liste->objectName(), QStringLiteral("PopUpLirand"));
    QCOMPARE(decrit(liste), (QStringList{"MenuItem1 &Charger une liste de prénoms icône",
                                         "MenuListeEtendue Charger la liste &étendue icône",
                                         "Sauverlalistedansunfichiertexte1 &Sauver la liste dans un fichier texte icône",
                                         "N1 -", "rier1 &Trier la liste par ordre alphabétique icône", "N2 -",
                                         "MenuMajusculesAccentuees &Majuscules accentuées sans icône"}));
    QVERIFY(b.W<QAction>("MenuMajusculesAccentuees")->isCheckable());
    QMenu* dst = clicDroit(b.Dst(), 2);
    QVERIFY(dst);
    QCOMPARE(dst->objectName(), QStringLiteral("AdvPopupMenu1"));
    QCOMPARE(decrit(dst), QStringList{"SauvegarderlabaseCSV1 &Sauvegarder la base icône"});
    QMenu* src = clicDroit(b.Src(), 0);
    QVERIFY(src);
    QCOMPARE(src->actions().constFirst()->text(), QStringLiteral("Undo\tCtrl+Z"));
    QCOMPARE(src->actions().size(), 8);
  }

  // The extended list loads into the list pane as a list file does; with the
  // accented capitals chosen, a run keeps the accent of the capitals, and the
  // choice is remembered for the next session.
  void ListeEtendueEtMajusculesAccentuees() {
    Banc b;
    QVERIFY(!b.W<QAction>("MenuMajusculesAccentuees")->isChecked());
    b.Choisit("MenuListeEtendue");
    QVERIFY(b.rapport.textes.isEmpty());
    const QStringList liste = Lignes(*b.Liste());
    QVERIFY(liste.size() > 3000);
    QVERIFY(liste.contains(QStringLiteral("Élodie")));
    QCOMPARE(b.Liste()->EncodageFichier(), lirand::Encodage::Utf8);

    b.Src()->Adopte(lirand::MemoireLignes({u"1;ELODIE", u"2;JEAN-ERIC", u"3;PIERRE"}));
    b.W<QComboBox>("CBPosPrenom")->setCurrentIndex(1);
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), (QStringList{"1;ELODIE;Elodie", "2;JEAN-ERIC;Jean-Eric", "3;PIERRE;Pierre"}));
    b.W<QAction>("MenuMajusculesAccentuees")->trigger();
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), (QStringList{"1;ELODIE;Élodie", "2;JEAN-ERIC;Jean-Éric", "3;PIERRE;Pierre"}));

    b.Ouvre();  // the next session
    QVERIFY(b.W<QAction>("MenuMajusculesAccentuees")->isChecked());
    b.W<QAction>("MenuMajusculesAccentuees")->trigger();
    b.Ouvre();
    QVERIFY(!b.W<QAction>("MenuMajusculesAccentuees")->isChecked());
  }

  // A missing extended list (a partial install) is reported; the list stays.
  void ListeEtendueAbsente() {
    Banc b;
    EnvironnementFiche env;
    env.cheminAppli = b.appli;
    env.fichiers = &b.dialogues;
    env.erreurs = &b.rapport;
    env.reglages = b.reglages.get();
    env.listeEtendue = b.Chemin(QStringLiteral("absente/LirandEtendue.txt"));
    FichePrincipale f(env);
    const QStringList avant = Lignes(*f.findChild<PanneauTexte*>(QStringLiteral("MemoLirand")));
    f.findChild<QAction*>(QStringLiteral("MenuListeEtendue"))->trigger();
    QCOMPARE(b.rapport.textes.size(), 1);
    QVERIFY(b.rapport.textes[0].startsWith(QStringLiteral("Impossible d'ouvrir le fichier")));
    QCOMPARE(Lignes(*f.findChild<PanneauTexte*>(QStringLiteral("MemoLirand"))), avant);
  }

  void GenereUneBaseTapee_data() {
    QTest::addColumn<int>("separateur");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("tape");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("point virgule, 2ème champ")
        << 0 << 1
        << QStringList{"DURAND;jean-pierre louis;12", "  DURAND;PAUL  ", "   ", "\"DURAND;NOEL\"", "'MARTIN;HELENE'"}
        << QStringList{"DURAND;jean-pierre louis;12;Jean-Pierre", "DURAND;PAUL;Paul", "DURAND;NOEL;Noël",
                       "MARTIN;HELENE;Hélène"};
    QTest::newRow("virgule, 3ème champ") << 1 << 2 << QStringList{"A,B,ZOE", "A,B"}
                                         << QStringList{"A,B,ZOE,Zoé", "A,B,"};
  }
  void GenereUneBaseTapee() {
    QFETCH(int, separateur);
    QFETCH(int, position);
    QFETCH(QStringList, tape);
    QFETCH(QStringList, attendu);
    Banc b;
    for (int i = 0; i < tape.size(); ++i) {
      if (i > 0) QTest::keyClick(b.Src(), Qt::Key_Return);
      Tape(b.Src(), tape[i]);
    }
    QCOMPARE(Lignes(*b.Src()), tape);
    b.W<QComboBox>("CBSep")->setCurrentIndex(separateur);
    b.W<QComboBox>("CBPosPrenom")->setCurrentIndex(position);
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), attendu);
    QCOMPARE(b.Onglets()->currentIndex(), 2);
    QCOMPARE(b.Jauge()->value(), 0);
    QCOMPARE(b.Jauge()->maximum(), tape.size());
    QVERIFY(b.rapport.textes.isEmpty());
  }

  // One empty line is a base of one blank record; no line at all is no base.
  void SourceVideOuSansLigne() {
    Banc b;
    b.Onglets()->setCurrentIndex(1);
    b.Clique("BtnGenere");
    QCOMPARE(b.Dst()->Nombre(), 0);
    QCOMPARE(b.Onglets()->currentIndex(), 2);

    Ecrit(b.Chemin("vide.csv"), QByteArray());
    b.dialogues.Repond(b.Chemin("vide.csv"));
    b.Clique("BtnCharger");
    QCOMPARE(b.Src()->Nombre(), 0);
    Tape(b.Dst(), QStringLiteral("garde"));
    b.Onglets()->setCurrentIndex(1);
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), QStringList{"garde"});
    QCOMPARE(b.Onglets()->currentIndex(), 1);
  }

  // The two load commands share the open dialog: it opens on the filter and
  // the file chosen last; a name typed without extension gets the default.
  void CommandesDeChargement() {
    Banc b;
    Ecrit(b.Chemin("base.CSV"), "DURAND;HELENE\r\nMARTIN;NOEL\r\n");
    Ecrit(b.Chemin("liste.txt"), "Zo\xe9\r\nAd\xe8le\r\n");
    Tape(b.Dst(), QStringLiteral("intact"));

    b.dialogues.Repond(b.Chemin("base"), 2);
    b.Clique("BtnCharger");
    QCOMPARE(Lignes(*b.Src()), (QStringList{"DURAND;HELENE", "MARTIN;NOEL"}));
    QCOMPARE(Lignes(*b.Dst()), QStringList{"intact"});
    QCOMPARE(b.Onglets()->currentIndex(), 0);
    const DemandeFichier& d1 = b.dialogues.demandes.at(0);
    QCOMPARE(d1.sorte, DemandeFichier::Sorte::Ouverture);
    QCOMPARE(d1.libelles, (QStringList{"Fichiers CSV", "Fichiers Texte", "Tous"}));
    QCOMPARE(d1.motifs, (QStringList{"*.CSV", "*.TXT", "*.*"}));
    QCOMPARE(d1.filtre, 0);
    QVERIFY(d1.nom.isEmpty() && d1.dossier.isEmpty());

    b.dialogues.Annule();
    b.Clique("BtnCharger");
    const DemandeFichier& d2 = b.dialogues.demandes.at(1);
    QCOMPARE(d2.filtre, 2);
    QCOMPARE(d2.nom, QStringLiteral("base.CSV"));
    QCOMPARE(QDir(d2.dossier), QDir(b.dossier.path()));
    QCOMPARE(Lignes(*b.Src()), (QStringList{"DURAND;HELENE", "MARTIN;NOEL"}));  // cancelled: unchanged

    b.dialogues.Repond(b.Chemin("liste.txt"), 0);
    b.Choisit("MenuItem1");
    const DemandeFichier& d3 = b.dialogues.demandes.at(2);
    QCOMPARE(d3.libelles, (QStringList{"Fichiers Texte", "Tous"}));
    QCOMPARE(d3.motifs, (QStringList{"*.TXT", "*.*"}));
    QCOMPARE(d3.filtre, 1);  // "Tous", as chosen last
    QCOMPARE(Lignes(*b.Liste()), (QStringList{"Zoé", "Adèle"}));  // file order, not sorted
    QCOMPARE(b.Liste()->EncodageFichier(), lirand::Encodage::Windows1252);

    b.dialogues.Annule();
    b.Choisit("MenuItem1");
    QCOMPARE(Lignes(*b.Liste()), (QStringList{"Zoé", "Adèle"}));
    QVERIFY(b.rapport.textes.isEmpty());
  }

  // Today's exports: UTF-8 without a mark, a quoted address over two lines.
  // The base comes back in UTF-8 without a mark, the first name after the
  // record's last line; a list without a mark is saved without one.
  void BaseUtf8SansMarqueSurPlusieursLignes() {
    Banc b;
    Ecrit(b.Chemin("base.csv"),
          "1,DURAND,HELENE,\"12 rue X\n75001 PARIS\"\n2,MARTIN,ZOE,Orl\xC3\xA9"
          "ans\n");
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    QCOMPARE(Lignes(*b.Src()), (QStringList{"1,DURAND,HELENE,\"12 rue X", "75001 PARIS\"", "2,MARTIN,ZOE,Orléans"}));
    QCOMPARE(b.Src()->EncodageFichier(), lirand::Encodage::Utf8SansMarque);
    b.W<QComboBox>("CBSep")->setCurrentIndex(1);
    b.W<QComboBox>("CBPosPrenom")->setCurrentIndex(2);
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()),
             (QStringList{"1,DURAND,HELENE,\"12 rue X", "75001 PARIS\",Hélène", "2,MARTIN,ZOE,Orléans,Zoé"}));
    b.dialogues.Repond(b.Chemin("sortie.csv"));
    b.Choisit("SauvegarderlabaseCSV1");
    QCOMPARE(Lit(b.Chemin("sortie.csv")),
             QByteArray("1,DURAND,HELENE,\"12 rue X\r\n75001 PARIS\",H\xC3\xA9l\xC3\xA8ne\r\n"
                        "2,MARTIN,ZOE,Orl\xC3\xA9"
                        "ans,Zo\xC3\xA9\r\n"));

    // A Windows-1252 base afterwards: its destination is Windows-1252 again.
    Ecrit(b.Chemin("ansi.csv"), "1,DURAND,HELENE\r\n");
    b.dialogues.Repond(b.Chemin("ansi.csv"));
    b.Clique("BtnCharger");
    b.Clique("BtnGenere");
    b.dialogues.Repond(b.Chemin("sortie.csv"));
    b.Choisit("SauvegarderlabaseCSV1");
    QCOMPARE(Lit(b.Chemin("sortie.csv")), QByteArray("1,DURAND,HELENE,H\xE9l\xE8ne\r\n"));

    Ecrit(b.Chemin("liste.txt"), "Zo\xC3\xA9\nL\xC3\xA9o\n");
    b.dialogues.Repond(b.Chemin("liste.txt"));
    b.Choisit("MenuItem1");
    QCOMPARE(Lignes(*b.Liste()), (QStringList{"Zoé", "Léo"}));
    b.dialogues.Repond(b.Chemin("liste2.txt"));
    b.Choisit("Sauverlalistedansunfichiertexte1");
    QCOMPARE(Lit(b.Chemin("liste2.txt")), QByteArray("Zo\xC3\xA9\r\nL\xC3\xA9o\r\n"));
    QVERIFY(b.rapport.textes.isEmpty());
  }

  void CommandesDeSauvegarde() {
    Banc b;
    Tape(b.Dst(), QStringLiteral("Zoé;\t "));
    QTest::keyClick(b.Dst(), Qt::Key_Return);
    Tape(b.Dst(), QStringLiteral("Noël"));
    b.dialogues.Repond(b.Chemin("sortie"));
    b.Choisit("SauvegarderlabaseCSV1");
    const DemandeFichier& d1 = b.dialogues.demandes.at(0);
    QCOMPARE(d1.sorte, DemandeFichier::Sorte::Enregistrement);
    QCOMPARE(d1.libelles, (QStringList{"Fichiers CSV", "Fichiers Texte", "Tous"}));
    QVERIFY(d1.nom.isEmpty() && d1.dossier.isEmpty());
    QCOMPARE(Lit(b.Chemin("sortie.csv")), QByteArray("Zo\xe9;\t\r\nNo\xebl\r\n"));  // extension in lower case
    QCOMPARE(Lignes(*b.Dst()), (QStringList{"Zoé;\t", "Noël"}));  // trimmed in the pane too, its tab kept

    // The list's save proposes Lirand.txt in the personal folder, made
    // private when missing, also after a list came from elsewhere.
    Ecrit(b.Chemin("autre.txt"), "\xEF\xBB\xBFZo\xC3\xA9\r\nL\xC3\xA9o\r\n");
    b.dialogues.Repond(b.Chemin("autre.txt"));
    b.Choisit("MenuItem1");
    b.dialogues.Annule();
    b.Choisit("Sauverlalistedansunfichiertexte1");
    const DemandeFichier& d2 = b.dialogues.demandes.back();
    QCOMPARE(d2.sorte, DemandeFichier::Sorte::Enregistrement);
    QCOMPARE(d2.libelles, (QStringList{"Fichiers Texte", "Tous"}));
    QCOMPARE(d2.nom, QStringLiteral("Lirand.txt"));
    QCOMPARE(QDir(d2.dossier), QDir(b.Personnel()));
    // Its owner alone may read it: no right for the group or others.
    QCOMPARE(QFileInfo(b.Personnel()).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QVERIFY(!QFile::exists(b.Personnel() + "/Lirand.txt"));  // cancelled: nothing written

    b.dialogues.Repond(QDir(d2.dossier).filePath(d2.nom));
    b.Choisit("Sauverlalistedansunfichiertexte1");
    QCOMPARE(Lit(b.Personnel() + "/Lirand.txt"), QByteArray("\xEF\xBB\xBFZo\xC3\xA9\r\nL\xC3\xA9o\r\n"));
    QVERIFY(b.rapport.textes.isEmpty());

    // A personal folder that cannot be made: the program's folder instead.
    Ecrit(b.Chemin("fichier"), "");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(b.Chemin("fichier")));
    b.dialogues.Annule();
    b.Choisit("Sauverlalistedansunfichiertexte1");
    QCOMPARE(QDir(b.dialogues.demandes.back().dossier), QDir(b.appli));
  }

  // The start-up list is looked up in the personal folder, then the shared
  // configuration folders, then beside the program; the list tab says which
  // list the pane holds.
  void ListePersonnelleEtListeEnCours() {
    Banc b(QByteArray("Appli\r\n"));
    QCOMPARE(Lignes(*b.Liste()), QStringList{"Appli"});
    QCOMPARE(b.ListeEnCours(),
             QStringLiteral("Liste en cours\u202F: la liste personnelle %1").arg(b.appli + "/LirandAccentues.txt"));
    QDir().mkpath(b.Chemin("xdg/orvy-lirand"));
    Ecrit(b.Chemin("xdg/orvy-lirand/LirandAccentues.txt"), "Partag\xE9" "e\r\n");
    b.Ouvre();
    QCOMPARE(Lignes(*b.Liste()), QStringList{"Partag\u00e9e"});
    QDir().mkpath(b.Personnel());
    Ecrit(b.Personnel() + "/LirandAccentues.txt", "\xEF\xBB\xBFZoé\r\n Abélard\r\n");
    b.Ouvre();
    QCOMPARE(Lignes(*b.Liste()), (QStringList{" Abélard", "Zoé"}));
    QCOMPARE(b.ListeEnCours(),
             QStringLiteral("Liste en cours\u202F: la liste personnelle %1").arg(b.Personnel() + "/LirandAccentues.txt"));
    // The personal list as the run searches it: a stray blank misses nothing.
    Ecrit(b.Chemin("base.csv"), "ABELARD;ZOE\r\n");
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), QStringList{"ABELARD;ZOE;Abélard"});

    b.Choisit("MenuListeEtendue");
    QCOMPARE(b.ListeEnCours(), QStringLiteral("Liste en cours\u202F: la liste étendue %1").arg(LIRAND_LISTE_ETENDUE));
    Ecrit(b.Chemin("autre.txt"), "Zoé\r\n");
    b.dialogues.Repond(b.Chemin("autre.txt"));
    b.Choisit("MenuItem1");
    QCOMPARE(b.ListeEnCours(), QStringLiteral("Liste en cours\u202F: %1").arg(b.Chemin("autre.txt")));
  }

  // A list loaded as it stands, out of order, with blanks and a tab, and a
  // locale whose order is not the search's: every name is found, and the
  // pane keeps the list as the user has it.
  void RechercheSurListeNonTriee() {
    Banc b;
    Ecrit(b.Chemin("liste.txt"), "\xEF\xBB\xBFZoé\r\n  Hélène \r\n\t\r\nAbélard\r\nAgnès\r\nÅsa\r\nBärbel\r\n");
    b.dialogues.Repond(b.Chemin("liste.txt"));
    b.Choisit("MenuItem1");
    const QStringList avant = Lignes(*b.Liste());
    Ecrit(b.Chemin("base.csv"), "ZOE\r\nHELENE\r\nABELARD\r\nAGNES\r\nASA\r\nBARBEL\r\n");
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), (QStringList{"ZOE;Zoé", "HELENE;Hélène", "ABELARD;Abélard", "AGNES;Agnès",
                                            "ASA;Asa", "BARBEL;Bärbel"}));
    QCOMPARE(Lignes(*b.Liste()), avant);
  }

  void CommandeDeTri() {
    Banc b;
    b.Liste()->selectAll();
    QTest::keyClick(b.Liste(), Qt::Key_Delete);
    const QStringList tape{"zoé", "  Léo", "Zoé", "", "Adèle ", "Jeanne", "Jean-Pierre"};
    for (int i = 0; i < tape.size(); ++i) {
      if (i > 0) QTest::keyClick(b.Liste(), Qt::Key_Return);
      Tape(b.Liste(), tape[i]);
    }
    b.Choisit("rier1");
    QCOMPARE(Lignes(*b.Liste()), (QStringList{"Léo", "Adèle", "Jeanne", "Jean-Pierre", "zoé"}));
  }

  void AProposEtRaccourcis() {
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowActive(b.fiche.get()));
    b.Clique("BtnAPropos");
    QCOMPARE(b.aPropos, 1);

    b.Src()->setFocus();
    b.dialogues.Annule();
    // Through the window system, as a real key press comes: the shortcut map
    // sees it before the focused pane.
    QTest::keyClick(b.fiche->windowHandle(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(b.dialogues.demandes.size(), std::size_t{1});  // Alt+C: the load command asked for a file
    QCOMPARE(b.dialogues.demandes.back().libelles.first(), QStringLiteral("Fichiers CSV"));

    Tape(b.Src(), QStringLiteral("X;HELENE"));
    QTest::keyClick(b.fiche->windowHandle(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(b.Onglets()->currentIndex(), 2);
    QCOMPARE(Lignes(*b.Dst()), QStringList{"X;HELENE;X"});
  }

  // A file dropped on the source pane is loaded as the source, on the list
  // pane as the list, as the load commands load the file chosen in their
  // dialog, failures and their messages included; the destination pane
  // takes no file.
  void DeposerUnFichier_data() {
    QTest::addColumn<QString>("panneau");
    QTest::addColumn<int>("sorte");  // 0 absent, 1 a folder, 2 the file below
    QTest::addColumn<bool>("pris");
    QTest::addColumn<QStringList>("lignes");  // the pane's lines afterwards; empty: as they were
    const QStringList lues{"Zoé", "Léo"};
    QTest::newRow("source, fichier") << "MemoSrc" << 2 << true << lues;
    QTest::newRow("source, fichier absent") << "MemoSrc" << 0 << true << QStringList();
    QTest::newRow("liste, fichier") << "MemoLirand" << 2 << true << lues;
    QTest::newRow("liste, dossier") << "MemoLirand" << 1 << true << QStringList();
    QTest::newRow("destination, fichier") << "MemoDst" << 2 << false << QStringList();
  }
  void DeposerUnFichier() {
    QFETCH(QString, panneau);
    QFETCH(int, sorte);
    QFETCH(bool, pris);
    QFETCH(QStringList, lignes);
    Banc b;
    PanneauTexte* p = b.W<PanneauTexte>(panneau.toLatin1().constData());
    b.Onglets()->setCurrentWidget(p->parentWidget());
    const QStringList avant = Lignes(*p);
    const QString chemin = b.Chemin("dépôt.txt");
    if (sorte == 1) QVERIFY(QDir().mkpath(chemin));
    if (sorte == 2) Ecrit(chemin, "Zo\xe9\r\nL\xe9o\r\n");

    QCOMPARE(Depose(p, chemin), pris);
    QCOMPARE(Lignes(*p), lignes.isEmpty() ? avant : lignes);
    QStringList erreurs;
    if (sorte == 0) erreurs << Depuis(lirand::MessageOuverture(chemin.toStdString(), ENOENT)) + QLatin1Char('.');
    if (sorte == 1) erreurs << Depuis(lirand::MessageOuverture(chemin.toStdString(), EISDIR)) + QLatin1Char('.');
    QCOMPARE(b.rapport.textes, erreurs);
    if (sorte == 2 && pris) QCOMPARE(p->EncodageFichier(), lirand::Encodage::Windows1252);
    QVERIFY(b.dialogues.demandes.empty());
  }

  // During a run the panes take no file, and a drop that was under way when
  // the run started is not loaded.
  void RienNEstDeposePendantUneExecution() {
    Banc b(std::nullopt, 0);
    const int n = 3000;
    Ecrit(b.Chemin("base.csv"), Base(n));
    Ecrit(b.Chemin("autre.csv"), "AUTRE;ZOE\r\n");
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    QStringList pendant;
    QTimer::singleShot(0, [&] {
      if (Depose(b.Src(), b.Chemin("autre.csv"))) pendant << "source";
      b.Onglets()->setCurrentIndex(1);
      if (Depose(b.Liste(), b.Chemin("autre.csv"))) pendant << "liste";
      emit b.Src()->FichierDepose(b.Chemin("autre.csv"));
      emit b.Liste()->FichierDepose(b.Chemin("autre.csv"));
    });
    b.Clique("BtnGenere");
    QCOMPARE(pendant, QStringList());
    QCOMPARE(b.Src()->Nombre(), n);
    QCOMPARE(b.Dst()->Nombre(), n);
    QCOMPARE(b.Liste()->Nombre(), 251);
    QVERIFY(b.rapport.textes.isEmpty());

    QVERIFY(Depose(b.Src(), b.Chemin("autre.csv")));  // taken again once the run is over
    QCOMPARE(Lignes(*b.Src()), QStringList{"AUTRE;ZOE"});
  }

  // The keyboard starts in the source pane; Tab there is a character, and
  // each box's access letter takes the keyboard out of any pane to the box,
  // where the arrows choose an item.
  void ClavierVersLesBoites_data() {
    QTest::addColumn<QString>("panneau");
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("boite");
    QTest::newRow("source, Alt+S") << "MemoSrc" << int(Qt::Key_S) << "CBSep";
    QTest::newRow("source, Alt+P") << "MemoSrc" << int(Qt::Key_P) << "CBPosPrenom";
    QTest::newRow("liste, Alt+S") << "MemoLirand" << int(Qt::Key_S) << "CBSep";
    QTest::newRow("destination, Alt+P") << "MemoDst" << int(Qt::Key_P) << "CBPosPrenom";
  }
  void ClavierVersLesBoites() {
    QFETCH(QString, panneau);
    QFETCH(int, touche);
    QFETCH(QString, boite);
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowActive(b.fiche.get()));
    QCOMPARE(QApplication::focusWidget(), b.Src());

    PanneauTexte* p = b.W<PanneauTexte>(panneau.toLatin1().constData());
    b.Onglets()->setCurrentWidget(p->parentWidget());
    p->setFocus();
    QTest::keyClick(b.fiche->windowHandle(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), p);
    QVERIFY(p->text().startsWith(QLatin1Char('\t')));

    auto* cible = b.W<QComboBox>(boite.toLatin1().constData());
    QTest::keyClick(b.fiche->windowHandle(), Qt::Key(touche), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), cible);
    QTest::keyClick(b.fiche->windowHandle(), Qt::Key_Down);
    QCOMPARE(cible->currentIndex(), 1);
    QVERIFY(b.dialogues.demandes.empty());
  }

  // A screen reader names every control as it reads on the screen (the
  // panes by their tab, the boxes by their label, the picture-only About
  // button by what it does) and describes it, in French.
  void NomsPourLecteurs() {
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    auto texte = [](QObject* o, QAccessible::Text t) {
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
      return i ? i->text(t) : QStringLiteral("<aucune interface>");
    };
    auto sansAcces = [](QString s) { return s.remove(QLatin1Char('&')); };
    QHash<QString, QString> noms{
        {"MemoSrc", b.Onglets()->tabText(0)},
        {"MemoLirand", b.Onglets()->tabText(1)},
        {"MemoDst", b.Onglets()->tabText(2)},
        {"BtnCharger", sansAcces(b.W<QPushButton>("BtnCharger")->text())},
        {"BtnGenere", sansAcces(b.W<QPushButton>("BtnGenere")->text())},
        {"CBSep", sansAcces(b.W<QLabel>("Label2")->text())},
        {"CBPosPrenom", sansAcces(b.W<QLabel>("Label1")->text())},
        {"BtnAPropos", "À propos d'Orvy Lirand"},
        {"CaseMajuscules", "Majuscules accentuées"},
        {"ProgressBar1", "Avancement de la génération"},
        {"Onglets", "Volets"},
        {"PopUpLirand", "Menu de la liste des prénoms"},
        {"AdvPopupMenu1", "Menu de la base de destination"},
    };
    Ecarts ecarts;
    for (auto it = noms.cbegin(); it != noms.cend(); ++it) {
      QObject* o = b.W<QObject>(it.key().toLatin1().constData());
      if (auto* boite = qobject_cast<QComboBox*>(o)) {
        // On this desktop a box reads its item as its name, and its label
        // through the relation the buddy gives it.
        ecarts.Compare(it.key() + " : nom", boite->accessibleName(), it.value());
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(boite);
        QStringList etiquettes;
        for (const auto& [autre, relation] : i->relations(QAccessible::Label)) etiquettes << autre->text(QAccessible::Name);
        ecarts.Verifie(it.key() + " : étiquettes « " + etiquettes.join(QStringLiteral(" », « ")) + " »",
                       etiquettes == QStringList{it.value()});
      } else {
        ecarts.Compare(it.key() + " : nom", texte(o, QAccessible::Name), it.value());
      }
      const QString description = texte(o, QAccessible::Description);
      ecarts.Verifie(it.key() + " : description trop courte ou répétant le nom",
                     description.size() > 20 && description != it.value());
    }
    // No control the keyboard reaches is left out, but the parts of those
    // above: the tab bar, whose tabs read their captions, and the boxes' lists.
    for (QWidget* w : b.fiche->findChildren<QWidget*>()) {
      if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QTabBar*>(w)) continue;
      bool partie = false;
      for (QWidget* a = w->parentWidget(); a && !partie; a = a->parentWidget()) partie = noms.contains(a->objectName());
      ecarts.Verifie(w->objectName() + " " + w->metaObject()->className() + " : sans nom",
                     partie || noms.contains(w->objectName()));
    }
    QVERIFY2(ecarts.Aucun(), qPrintable(ecarts.Rapport()));
  }

  // The real box: captioned with the application's title, a stop icon, one
  // OK button.
  void BoiteDErreur() {
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons boutons;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(boite);
      titre = boite->windowTitle();
      texte = boite->text();
      icone = boite->icon();
      boutons = boite->standardButtons();
      format = boite->textFormat();
      boite->accept();
    });
    // A file name that looks like markup is shown as it is spelt.
    BoiteErreur(nullptr).Montre(QStringLiteral("Impossible d'ouvrir le fichier \"<b>x</b>.csv\"."));
    QCOMPARE(titre, QStringLiteral("Orvy Lirand"));
    QCOMPARE(texte, QStringLiteral("Impossible d'ouvrir le fichier \"<b>x</b>.csv\"."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icone, QMessageBox::Critical);
    QCOMPARE(boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // The list pane's hint shows when the pointer rests on its text.
  void BulleDeLaListe() {
    Banc b;
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    b.Onglets()->setCurrentIndex(1);
    QWidget* vue = b.Liste()->viewport();
    QHelpEvent survol(QEvent::ToolTip, QPoint(30, 30), vue->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(vue, &survol);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), b.Liste()->toolTip());
    QToolTip::hideText();
  }

  void TexteDeLErreur_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("texte");
    QTest::newRow("lettre") << "abc" << "abc.";
    QTest::newRow("point") << "fin." << "fin.";
    QTest::newRow("parenthese") << "Index de liste hors limites (3)" << "Index de liste hors limites (3)";
    QTest::newRow("tiret") << "x-" << "x-";
    QTest::newRow("barre") << "x/" << "x/.";
    QTest::newRow("accent") << "accès refusé" << "accès refusé.";
    QTest::newRow("vide") << "" << "";
  }
  void TexteDeLErreur() {
    QFETCH(QString, message);
    QFETCH(QString, texte);
    QCOMPARE(TexteErreur(message), texte);
  }

  // A file that cannot be read or written: the error box's text, the pane
  // as the command left it, and the window still usable.
  void FichiersEnEchec() {
    Banc b;
    const QString absent = b.Chemin("absent.csv");
    b.dialogues.Repond(absent);
    b.Clique("BtnCharger");
    QCOMPARE(b.rapport.textes,
             QStringList{Depuis(lirand::MessageOuverture(absent.toStdString(), ENOENT)) + QLatin1Char('.')});
    QVERIFY(b.rapport.textes.first().startsWith("Impossible d'ouvrir le fichier \"" + absent + "\". "));
    QCOMPARE(Lignes(*b.Src()), QStringList{QString()});  // as it was: one empty line

    const QString sansDossier = b.Chemin("manque/sortie.csv");
    b.dialogues.Repond(sansDossier);
    b.Choisit("SauvegarderlabaseCSV1");
    QCOMPARE(b.rapport.textes.size(), 2);
    QVERIFY(b.rapport.textes.last().startsWith("Impossible de créer le fichier \"" + sansDossier + "\". "));
    QVERIFY(b.rapport.textes.last().endsWith(QLatin1Char('.')));

    Ecrit(b.Chemin("bon.csv"), "A;HELENE\r\n");
    b.dialogues.Repond(b.Chemin("bon.csv"));
    b.Clique("BtnCharger");
    b.W<QComboBox>("CBPosPrenom")->setCurrentIndex(1);
    b.Clique("BtnGenere");
    QCOMPARE(Lignes(*b.Dst()), QStringList{"A;HELENE;Hélène"});
    QCOMPARE(b.rapport.textes.size(), 2);
  }

  // A load whose file cannot be read leaves the pane as it was: its lines,
  // the encoding it recorded and what the user can still undo.
  void ChargementEnEchecNeToucheRien_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("panneau");
    QTest::addColumn<int>("sorte");  // 0 absent, 1 a folder, 2 the bytes below
    QTest::addColumn<QByteArray>("octets");
    const QByteArray pasUtf8("\xEF\xBB\xBFZo\xC3\x28\r\n");
    const QByteArray utf16Impair("\xFF\xFE\x61");
    QTest::newRow("base, fichier absent") << "BtnCharger" << "MemoSrc" << 0 << QByteArray();
    QTest::newRow("base, dossier") << "BtnCharger" << "MemoSrc" << 1 << QByteArray();
    QTest::newRow("base, UTF-8 mal formé") << "BtnCharger" << "MemoSrc" << 2 << pasUtf8;
    QTest::newRow("liste, fichier absent") << "MenuItem1" << "MemoLirand" << 0 << QByteArray();
    QTest::newRow("liste, dossier") << "MenuItem1" << "MemoLirand" << 1 << QByteArray();
    QTest::newRow("liste, UTF-16 impair") << "MenuItem1" << "MemoLirand" << 2 << utf16Impair;
  }
  void ChargementEnEchecNeToucheRien() {
    QFETCH(QString, commande);
    QFETCH(QString, panneau);
    QFETCH(int, sorte);
    QFETCH(QByteArray, octets);
    Banc b;
    PanneauTexte* p = b.W<PanneauTexte>(panneau.toLatin1().constData());
    auto charge = [&](const QString& chemin) {
      b.dialogues.Repond(chemin);
      if (commande == QLatin1String("BtnCharger")) {
        b.Clique("BtnCharger");
      } else {
        b.Choisit("MenuItem1");
      }
    };
    Ecrit(b.Chemin("avant.txt"), "\xEF\xBB\xBFZo\xC3\xA9\r\nL\xC3\xA9o\r\n");
    charge(b.Chemin("avant.txt"));
    Tape(p, QStringLiteral("x"));
    const QStringList avant{"xZoé", "Léo"};
    QCOMPARE(Lignes(*p), avant);

    const QString echec = b.Chemin("echec.txt");
    Texte message;
    if (sorte == 0) message = lirand::MessageOuverture(echec.toStdString(), ENOENT);
    if (sorte == 1) {
      QVERIFY(QDir().mkpath(echec));
      message = lirand::MessageOuverture(echec.toStdString(), EISDIR);
    }
    if (sorte == 2) {
      Ecrit(echec, octets);
      message = Texte(lirand::kMessageMappage);
    }
    charge(echec);
    QCOMPARE(b.rapport.textes, QStringList{Depuis(message) + QLatin1Char('.')});
    QCOMPARE(Lignes(*p), avant);
    QCOMPARE(p->EncodageFichier(), lirand::Encodage::Utf8);
    QVERIFY(p->isUndoAvailable());
    p->undo();
    QCOMPARE(Lignes(*p), (QStringList{"Zoé", "Léo"}));
  }

  // While a run goes on the window lives (gauge, tabs) but the panes are
  // read-only and the commands that would touch the run's input or output
  // wait for its end.
  void CommandesRetenuesPendantUneExecution() {
    Banc b(std::nullopt, 0);
    const int n = 3000;
    Ecrit(b.Chemin("base.csv"), Base(n));
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    b.W<QComboBox>("CBPosPrenom")->setCurrentIndex(1);
    const std::size_t demandes = b.dialogues.demandes.size();
    QStringList pendant;
    int position = -1;
    QTimer::singleShot(0, [&] {
      position = b.Jauge()->value();
      pendant << (b.fiche->ExecutionEnCours() ? "en cours" : "arrêtée");
      for (const char* bouton : {"BtnCharger", "BtnGenere"}) {
        if (b.W<QPushButton>(bouton)->isEnabled()) pendant << bouton;
        b.Clique(bouton);
      }
      for (const char* element : {"MenuItem1", "Sauverlalistedansunfichiertexte1", "rier1", "SauvegarderlabaseCSV1"}) {
        if (b.W<QAction>(element)->isEnabled()) pendant << element;
        b.Choisit(element);
      }
      for (PanneauTexte* p : {b.Src(), b.Liste(), b.Dst()}) {
        if (!p->isReadOnly()) pendant << p->objectName();
        Tape(p, QStringLiteral("x"));
      }
      if (!b.W<QPushButton>("BtnAPropos")->isEnabled()) pendant << "BtnAPropos retenu";
      b.Onglets()->setCurrentIndex(1);
      pendant << QString::number(b.Onglets()->currentIndex());
    });
    b.Clique("BtnGenere");
    QCOMPARE(pendant, (QStringList{"en cours", "1"}));
    QVERIFY(position >= 1 && position < n);
    QCOMPARE(b.dialogues.demandes.size(), demandes);  // no dialog was shown during the run
    QCOMPARE(b.Src()->Nombre(), n);
    QVERIFY(b.Src()->Ligne(0) == u"DURAND0;HELENE;0");
    QCOMPARE(b.Dst()->Nombre(), n);  // one run's lines, no second run mixed in
    QVERIFY(b.Dst()->Ligne(n - 1) == u"DURAND2999;HELENE;2999;Hélène");
    QCOMPARE(b.Liste()->Nombre(), 251);
    QCOMPARE(b.Onglets()->currentIndex(), 2);
    QCOMPARE(b.Jauge()->value(), 0);
    QVERIFY(!b.fiche->ExecutionEnCours());
    Ecarts retenus;  // what is still held back after the run
    for (const char* bouton : {"BtnCharger", "BtnGenere"}) {
      retenus.Verifie(QLatin1String(bouton), b.W<QPushButton>(bouton)->isEnabled());
    }
    for (const char* element : {"MenuItem1", "Sauverlalistedansunfichiertexte1", "rier1", "SauvegarderlabaseCSV1"}) {
      retenus.Verifie(QLatin1String(element), b.W<QAction>(element)->isEnabled());
    }
    for (PanneauTexte* p : {b.Src(), b.Liste(), b.Dst()}) retenus.Verifie(p->objectName(), !p->isReadOnly());
    QVERIFY2(retenus.Aucun(), qPrintable(retenus.Rapport()));
    QVERIFY(b.rapport.textes.isEmpty());
  }

  // A menu opened on a pane during a run is closed before the run brings
  // the destination tab forward.
  void MenuOuvertEnFinDExecution_data() {
    QTest::addColumn<QString>("panneau");
    QTest::newRow("menu de la liste") << "MemoLirand";
    QTest::newRow("menu d'édition de la source") << "MemoSrc";
    QTest::newRow("menu de la destination") << "MemoDst";
  }
  void MenuOuvertEnFinDExecution() {
    QFETCH(QString, panneau);
    Banc b(std::nullopt, 0);
    Ecrit(b.Chemin("base.csv"), Base(3000));
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowActive(b.fiche.get()));
    PanneauTexte* p = b.W<PanneauTexte>(panneau.toLatin1().constData());
    QPointer<QMenu> ouvert;  // the source pane's edit menu is deleted once closed
    bool pendant = false;
    QTimer::singleShot(0, [&] {
      b.Onglets()->setCurrentWidget(p->parentWidget());
      QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), p->mapToGlobal(QPoint(20, 20)));
      QApplication::sendEvent(p->viewport(), &clic);
      ouvert = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      pendant = ouvert && b.fiche->ExecutionEnCours();
    });
    b.Clique("BtnGenere");
    QVERIFY(pendant);  // it was open during the run
    QCOMPARE(b.Onglets()->currentIndex(), 2);
    QVERIFY(!ouvert || !ouvert->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(b.Dst()->Nombre(), 3000);
  }

  void FermerPendantUneExecution() {
    Banc b(std::nullopt, 0);
    const int n = 3000;
    Ecrit(b.Chemin("base.csv"), Base(n));
    b.dialogues.Repond(b.Chemin("base.csv"));
    b.Clique("BtnCharger");
    b.fiche->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fiche.get()));
    int position = 0;
    QTimer::singleShot(0, [&] {
      position = b.Jauge()->value();
      b.fiche->close();
    });
    b.Clique("BtnGenere");
    QVERIFY(!b.fiche->isVisible());
    QVERIFY(!b.fiche->ExecutionEnCours());
    QCOMPARE(b.Dst()->Nombre(), position - 1);  // stopped before the line under way was made
    QCOMPARE(b.Onglets()->currentIndex(), 0);
    QVERIFY(b.rapport.textes.isEmpty());
  }

  // A start-up file that cannot be read is named in the error box, under the
  // failure's text, since the user never chose it; the built-in list stays.
  void FichierDeDemarrage_data() {
    QTest::addColumn<int>("sorte");  // 0 absent, 1 a file of the bytes below, 2 a folder of that name
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<QString>("erreur");  // the failure's text, before the file's path; empty: none
    const QStringList integree{"<integree>"};
    const QString mappage = Depuis(lirand::kMessageMappage) + QLatin1Char('.');
    QTest::newRow("absent") << 0 << QByteArray() << integree << QString();
    QTest::newRow("present") << 1 << QByteArray("Zo\xe9\r\nL\xe9o\r\n\r\nad\xe8le\r\nAd\xe8le\r\n")  // reverse order
                             << QStringList{"", "Adèle", "adèle", "Léo", "Zoé"} << QString();
    QTest::newRow("pas UTF-8") << 1 << QByteArray("\xEF\xBB\xBFZo\xC3\x28\r\n") << integree << mappage;
    QTest::newRow("UTF-16 impair") << 1 << QByteArray("\xFF\xFE\x61") << integree << mappage;
    QTest::newRow("dossier") << 2 << QByteArray() << integree << QString();
  }
  void FichierDeDemarrage() {
    QFETCH(int, sorte);
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, liste);
    QFETCH(QString, erreur);
    Banc b(sorte == 1 ? std::optional<QByteArray>(octets) : std::nullopt);
    if (sorte == 2) {
      QDir().mkpath(b.appli + "/LirandAccentues.txt");
      b.Ouvre();
    }
    const QString fichier = b.appli + QStringLiteral("/LirandAccentues.txt");
    QCOMPARE(b.rapport.textes, erreur.isEmpty() ? QStringList() : QStringList{erreur + QLatin1Char('\n') + fichier});
    const QStringList lignes = Lignes(*b.Liste());
    if (liste == QStringList{"<integree>"}) {
      QCOMPARE(lignes.size(), 251);
    } else {
      // Equal names in either order.
      QCOMPARE(lignes.size(), liste.size());
      Ecarts ecarts;
      for (int i = 0; i < liste.size(); ++i) {
        ecarts.Compare(QStringLiteral("ligne %1").arg(i), lignes[i].toLower(), liste[i].toLower());
      }
      QVERIFY2(ecarts.Aucun(), qPrintable(ecarts.Rapport()));
      QVERIFY(lignes.contains("Adèle") && lignes.contains("adèle"));
    }
    QVERIFY(EnOrdre(lignes));
    QCOMPARE(b.W<QComboBox>("CBPosPrenom")->count(), 99);
    QCOMPARE(b.W<QComboBox>("CBPosPrenom")->currentIndex(), 0);
    QCOMPARE(b.Onglets()->currentIndex(), 0);
  }
};

// The panes under the program's own memory settings.
Q_COREAPP_STARTUP_FUNCTION(ReglageMemoire)
QTEST_MAIN(FicheTest)
#include "fiche_test.moc"
