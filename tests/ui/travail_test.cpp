// The main window keeps the user's work and says what happened: the question
// asked on closing (each answer), the list's sort and load undone in one
// step, every command key, the status line after a run and after a load, the
// separator and field found in a base, the dialogs' folders, the capitals
// box, and the accessible tree of the window.
#include <QtTest>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QSettings>
#include <QStyleOptionFocusRect>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "tests/ui/doublures.h"
#include "tests/ui/ecarts.h"
#include "ui/ficheprincipale.h"
#include "ui/panneautexte.h"
#include "ui/statut.h"
#include "ui/stylefocus.h"

namespace {

const QChar kInsecable(0x00A0);

void Ecrit(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

bool Existe(const QString& chemin) { return QFileInfo::exists(chemin); }

// A window over a folder of its own, shown and active, its dialogs, error
// box and closing question stood in for.
struct Banc {
  QTemporaryDir dossier;
  FauxDialogues dialogues;
  FauxRapport rapport;
  FausseQuestion question;
  std::unique_ptr<QSettings> reglages;
  std::unique_ptr<FichePrincipale> fiche;

  explicit Banc(int intervalleMs = 20) {
    const QString appli = dossier.filePath(QStringLiteral("appli"));
    QDir().mkpath(appli);
    // The personal folder the list's save proposes, and makes, is the test's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.filePath(QStringLiteral("config"))));
    reglages = std::make_unique<QSettings>(dossier.filePath(QStringLiteral("reglages.ini")), QSettings::IniFormat);
    EnvironnementFiche env;
    env.cheminAppli = appli;
    env.fichiers = &dialogues;
    env.erreurs = &rapport;
    env.question = &question;
    env.reglages = reglages.get();
    env.intervallePassageMs = intervalleMs;
    fiche = std::make_unique<FichePrincipale>(env);
  }
  bool Montre() {
    fiche->show();
    return QTest::qWaitForWindowActive(fiche.get());
  }
  QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
  template <typename T>
  T* W(const char* nom) const {
    T* w = fiche->findChild<T*>(QLatin1String(nom));
    if (!w) qFatal("no control %s", nom);
    return w;
  }
  PanneauTexte* Src() const { return W<PanneauTexte>("MemoSrc"); }
  PanneauTexte* Liste() const { return W<PanneauTexte>("MemoLirand"); }
  PanneauTexte* Dst() const { return W<PanneauTexte>("MemoDst"); }
  QComboBox* Sep() const { return W<QComboBox>("CBSep"); }
  QComboBox* Pos() const { return W<QComboBox>("CBPosPrenom"); }
  // A key typed: through the window, as the shortcut map sees it.
  void Touche(Qt::Key touche, Qt::KeyboardModifiers mods = Qt::NoModifier) const {
    QTest::keyClick(fiche->windowHandle(), touche, mods);
  }
  void ChargeBase(const QString& nom, const QByteArray& octets) {
    Ecrit(Chemin(nom), octets);
    dialogues.Repond(Chemin(nom));
    W<QPushButton>("BtnCharger")->click();
  }
  void Genere() const { W<QPushButton>("BtnGenere")->click(); }
};

// Closes a popup menu left open, and tells which one it was.
QString MenuOuvert() {
  QWidget* ouvert = QApplication::activePopupWidget();
  if (!ouvert) return QStringLiteral("aucun");
  const QString nom = ouvert->objectName();
  const QStringList actions = [&] {
    QStringList r;
    for (QAction* a : ouvert->actions()) r << a->objectName();
    return r;
  }();
  ouvert->close();
  QCoreApplication::processEvents();
  return nom.isEmpty() ? actions.join(QLatin1Char(',')) : nom;
}

}  // namespace

class TravailTest : public QObject {
  Q_OBJECT

 private slots:
  // Nothing asked when nothing would be lost.
  void FermerSansTravail() {
    Banc b;
    QVERIFY(b.Montre());
    b.ChargeBase(QStringLiteral("base.csv"), "DURAND;HELENE\r\n");
    QVERIFY(b.fiche->close());
    QVERIFY(b.question.textes.isEmpty());
  }

  void QuestionDeFermeture_data() {
    QTest::addColumn<QString>("travail");  // what is left unsaved
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("sauvegarde");  // whether the save dialog is answered
    QTest::addColumn<bool>("fermee");
    QTest::addColumn<QString>("question");  // a part of the question's text
    const QString dst = QStringLiteral("La base de destination n'a pas été enregistrée.");
    const QString liste = QStringLiteral("La liste des prénoms a été modifiée.");
    const int annuler = int(ReponseFermeture::Annuler);
    const int perdre = int(ReponseFermeture::NePasEnregistrer);
    const int enregistrer = int(ReponseFermeture::Enregistrer);
    QTest::newRow("génération, Annuler") << "generation" << annuler << false << false << dst;
    QTest::newRow("génération, Ne pas enregistrer") << "generation" << perdre << false << true << dst;
    QTest::newRow("génération, Enregistrer") << "generation" << enregistrer << true << true << dst;
    QTest::newRow("génération, Enregistrer puis dialogue annulé") << "generation" << enregistrer << false << false << dst;
    QTest::newRow("destination tapée, Annuler") << "frappe" << annuler << false << false << dst;
    QTest::newRow("liste triée, Annuler") << "tri" << annuler << false << false << liste;
    QTest::newRow("liste chargée, Enregistrer") << "chargement" << enregistrer << true << true << liste;
    QTest::newRow("liste modifiée, Ne pas enregistrer") << "edition" << perdre << false << true << liste;
    QTest::newRow("les deux, Annuler") << "les deux" << annuler << false << false
                                       << QStringLiteral("La base de destination et la liste des prénoms");
  }
  void QuestionDeFermeture() {
    QFETCH(QString, travail);
    QFETCH(int, reponse);
    QFETCH(bool, sauvegarde);
    QFETCH(bool, fermee);
    QFETCH(QString, question);
    Banc b;
    QVERIFY(b.Montre());
    if (travail == "generation" || travail == "les deux") {
      b.ChargeBase(QStringLiteral("base.csv"), "DURAND;HELENE\r\n");
      b.Pos()->setCurrentIndex(1);
      b.Genere();
    }
    if (travail == "frappe") QTest::keyClicks(b.Dst(), QStringLiteral("x"));
    if (travail == "tri" || travail == "les deux") {
      QTest::keyClicks(b.Liste(), QStringLiteral("Zoe"));
      b.W<QAction>("rier1")->trigger();
    }
    if (travail == "chargement") {
      Ecrit(b.Chemin("liste.txt"), "Zo\xe9\r\n");
      b.dialogues.Repond(b.Chemin("liste.txt"));
      b.W<QAction>("MenuItem1")->trigger();
    }
    if (travail == "edition") QTest::keyClicks(b.Liste(), QStringLiteral("Zoe"));

    b.question.reponse = ReponseFermeture(reponse);
    const QString fichier = b.Chemin(QStringLiteral("enregistre"));
    if (sauvegarde) {
      b.dialogues.Repond(fichier);
    } else {
      b.dialogues.Annule();
    }
    const std::size_t demandes = b.dialogues.demandes.size();
    QCOMPARE(b.fiche->close(), fermee);
    QCOMPARE(b.question.textes.size(), 1);
    QVERIFY2(b.question.textes.constFirst().contains(question), qPrintable(b.question.textes.constFirst()));
    QVERIFY2(b.question.textes.constFirst().endsWith(kInsecable + QStringLiteral("?")), "no-break space before ?");
    QCOMPARE(b.fiche->isVisible(), !fermee);
    const bool enregistrement = reponse == int(ReponseFermeture::Enregistrer);
    QCOMPARE(b.dialogues.demandes.size(), demandes + (enregistrement ? 1 : 0));
    const QString extension = travail == "chargement" ? QStringLiteral(".txt") : QStringLiteral(".csv");
    QCOMPARE(Existe(fichier + extension), enregistrement && sauvegarde);
    if (!fermee) {
      // Closing again asks again.
      b.question.reponse = ReponseFermeture::NePasEnregistrer;
      QVERIFY(b.fiche->close());
      QCOMPARE(b.question.textes.size(), 2);
    }
    QVERIFY(b.rapport.textes.isEmpty());
  }

  // Saved, then nothing is asked; a sort that changes nothing, or an edit
  // undone, changes nothing either.
  void ApresEnregistrement() {
    Banc b;
    QVERIFY(b.Montre());
    b.ChargeBase(QStringLiteral("base.csv"), "DURAND;ZOE\r\n");
    b.Genere();
    b.dialogues.Repond(b.Chemin("dst.csv"));
    b.Touche(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(Existe(b.Chemin("dst.csv")));
    b.W<QAction>("rier1")->trigger();  // the command's sort keeps one "Abélia" of two
    b.dialogues.Repond(b.Chemin("liste.txt"));
    b.Touche(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Existe(b.Chemin("liste.txt")));
    b.W<QAction>("rier1")->trigger();
    QTest::keyClicks(b.Liste(), QStringLiteral("abc"));
    b.Liste()->setFocus();
    QTest::keyClick(b.Liste(), Qt::Key_Z, Qt::ControlModifier);  // the typing is one step
    QVERIFY(b.fiche->close());
    QVERIFY2(b.question.textes.isEmpty(), qPrintable(b.question.textes.join(QLatin1Char('\n'))));
    QVERIFY(b.rapport.textes.isEmpty());
  }

  // A close during a run stops the run first, then asks.
  void FermerPendantUneExecution() {
    Banc b(0);
    QVERIFY(b.Montre());
    QByteArray base;
    for (int i = 0; i < 3000; ++i) base += "DURAND;HELENE\r\n";
    b.ChargeBase(QStringLiteral("base.csv"), base);
    QTest::keyClicks(b.Liste(), QStringLiteral("Zoe"));
    b.question.reponse = ReponseFermeture::NePasEnregistrer;
    bool enCoursALaQuestion = true;
    QTimer::singleShot(0, [&] { b.fiche->close(); });
    QObject::connect(b.fiche.get(), &QObject::destroyed, [] {});
    b.Genere();
    enCoursALaQuestion = b.fiche->ExecutionEnCours();
    QVERIFY(!enCoursALaQuestion);
    QVERIFY(!b.fiche->isVisible());
    QCOMPARE(b.question.textes.size(), 1);
    QVERIFY(b.Dst()->Nombre() < 3000);
    QVERIFY(b.fiche->Etat().isEmpty());  // no count of an interrupted run
  }

  // Sorting and loading the list are one undo step each, and can be redone.
  void TriEtChargementAnnulables() {
    Banc b;
    QVERIFY(b.Montre());
    PanneauTexte* l = b.Liste();
    l->selectAll(true);
    QTest::keyClicks(l, QStringLiteral("Zoe"));
    QTest::keyClick(l, Qt::Key_Return);
    QTest::keyClicks(l, QStringLiteral("Adele"));
    const QStringList tapee{QStringLiteral("Zoe"), QStringLiteral("Adele")};
    QCOMPARE(Lignes(*l), tapee);
    b.W<QAction>("rier1")->trigger();
    QCOMPARE(Lignes(*l), (QStringList{QStringLiteral("Adele"), QStringLiteral("Zoe")}));
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lignes(*l), tapee);
    QTest::keyClick(l, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Lignes(*l), (QStringList{QStringLiteral("Adele"), QStringLiteral("Zoe")}));

    Ecrit(b.Chemin("liste.txt"), "L\xe9o\r\nNo\xebl\r\n");
    b.dialogues.Repond(b.Chemin("liste.txt"));
    b.W<QAction>("MenuItem1")->trigger();
    QCOMPARE(Lignes(*l), (QStringList{QStringLiteral("Léo"), QStringLiteral("Noël")}));
    QTest::keyClick(l, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lignes(*l), (QStringList{QStringLiteral("Adele"), QStringLiteral("Zoe")}));

    // The list the window opened with cannot be undone away.
    Banc neuf;
    QVERIFY(!neuf.Liste()->isUndoAvailable());
    QVERIFY(!neuf.Liste()->Modifie());
  }

  // Each command key, from inside a pane where Tab is a character.
  void Raccourcis() {
    Banc b;
    QVERIFY(b.Montre());
    b.Src()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), b.Src());

    // Tab stays a character in a pane; Ctrl+Tab and Ctrl+Shift+Tab leave it.
    b.Touche(Qt::Key_Tab);
    QCOMPARE(Lignes(*b.Src()), QStringList{QStringLiteral("\t")});
    QCOMPARE(QApplication::focusWidget(), b.Src());
    b.Touche(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(QApplication::focusWidget() != b.Src());
    QVERIFY(!qobject_cast<PanneauTexte*>(QApplication::focusWidget()));
    b.Src()->setFocus();
    b.Touche(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != b.Src());
    QVERIFY(!qobject_cast<PanneauTexte*>(QApplication::focusWidget()));
    QCOMPARE(b.W<QTabWidget>("Onglets")->currentIndex(), 0);  // the tab stays

    // Ctrl+O loads a base, Ctrl+S saves the destination, Ctrl+Shift+S the list.
    struct Commande {
      const char* nom;
      Qt::Key touche;
      Qt::KeyboardModifiers mods;
      DemandeFichier::Sorte sorte;
      QString premierFiltre;
    };
    const Commande commandes[] = {
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, DemandeFichier::Sorte::Ouverture, "Fichiers CSV"},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, DemandeFichier::Sorte::Enregistrement, "Fichiers CSV"},
        {"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, DemandeFichier::Sorte::Enregistrement,
         "Fichiers Texte"},
    };
    Ecarts ecarts;
    for (PanneauTexte* p : {b.Src(), b.Liste(), b.Dst()}) {
      for (const Commande& c : commandes) {
        p->setFocus();
        const std::size_t avant = b.dialogues.demandes.size();
        b.dialogues.Annule();
        b.Touche(c.touche, c.mods);
        const QString nom = p->objectName() + " " + c.nom;
        ecarts.Compare(nom + " : dialogues", int(b.dialogues.demandes.size()), int(avant + 1));
        if (b.dialogues.demandes.size() == avant + 1) {
          ecarts.Verifie(nom + " : sorte", b.dialogues.demandes.back().sorte == c.sorte);
          ecarts.Compare(nom + " : filtre", b.dialogues.demandes.back().libelles.value(0), c.premierFiltre);
        }
        b.dialogues.reponses.clear();
      }
      // Shift+F10 and the Menu key open the pane's own menu.
      const QString menu = p == b.Liste() ? QStringLiteral("PopUpLirand")
                           : p == b.Dst() ? QStringLiteral("AdvPopupMenu1")
                                          : QStringLiteral("Undo,Redo,,Copy,Cut,Paste,,Select All");
      for (const auto& [touche, mods] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                        std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
        p->setFocus();
        b.Touche(touche, mods);
        ecarts.Compare(p->objectName() + (touche == Qt::Key_Menu ? " Menu" : " Maj+F10"), MenuOuvert(), menu);
      }
    }
    QVERIFY2(ecarts.Aucun(), qPrintable(ecarts.Rapport()));
    // The menus show the keys.
    QCOMPARE(b.W<QAction>("SauvegarderlabaseCSV1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(b.W<QAction>("Sauverlalistedansunfichiertexte1")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(b.rapport.textes.isEmpty());
  }

  void TextesDeLaLigneDEtat_data() {
    QTest::addColumn<long long>("enregistrements");
    QTest::addColumn<long long>("nonTrouves");
    QTest::addColumn<QString>("attendu");
    const QString s(kInsecable);
    QTest::newRow("pluriels") << 12345LL << 87LL << "12" + s + "345" + s + "enregistrements, 87" + s + "prénoms non trouvés";
    QTest::newRow("singuliers") << 1LL << 1LL << "1" + s + "enregistrement, 1" + s + "prénom non trouvé";
    QTest::newRow("zéro") << 0LL << 0LL << "0" + s + "enregistrement, 0" + s + "prénom non trouvé";
    QTest::newRow("million") << 1234567LL << 2LL << "1" + s + "234" + s + "567" + s + "enregistrements, 2" + s + "prénoms non trouvés";
  }
  void TextesDeLaLigneDEtat() {
    QFETCH(long long, enregistrements);
    QFETCH(long long, nonTrouves);
    QFETCH(QString, attendu);
    QCOMPARE(TexteBilanGeneration(enregistrements, nonTrouves), attendu);
  }

  // After a run: the counts on the status line, the focus in the destination;
  // the title names the base once it is loaded.
  void LigneDEtatApresUneExecution() {
    Banc b;
    QVERIFY(b.Montre());
    QCOMPARE(b.fiche->windowTitle(), QStringLiteral(":: Orvy Lirand :: Outil de mise en forme des prénoms"));
    QVERIFY(b.fiche->Etat().isEmpty());
    // Blank records make nothing; XYZ and the part QWERTY are not in the list.
    b.ChargeBase(QStringLiteral("clients.csv"), "A;HELENE\r\n\r\nB;XYZ\r\nC;JEAN-QWERTY\r\nD;ZOE\r\nE;\r\n");
    QCOMPARE(b.fiche->windowTitle(), QStringLiteral("clients.csv \u2014 Orvy Lirand"));
    b.Src()->setFocus();
    b.Pos()->setCurrentIndex(1);
    b.Genere();
    const QString s(kInsecable);
    QCOMPARE(b.fiche->Etat(), "5" + s + "enregistrements, 2" + s + "prénoms non trouvés");
    QCOMPARE(QApplication::focusWidget(), b.Dst());
    QCOMPARE(b.W<QLabel>("LigneEtat")->text(), b.fiche->Etat());
    // A base that fails to load changes neither the title nor the status.
    b.dialogues.Repond(b.Chemin("absente.csv"));
    b.W<QPushButton>("BtnCharger")->click();
    QCOMPARE(b.rapport.textes.size(), 1);
    QCOMPARE(b.fiche->windowTitle(), QStringLiteral("clients.csv \u2014 Orvy Lirand"));
  }

  void Detection_data() {
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<int>("choixSep");  // the user's choice before the load; -1: none
    QTest::addColumn<int>("choixPos");
    QTest::addColumn<int>("sep");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("etat");
    const QString g = QStringLiteral("«") + kInsecable;
    const QString d = kInsecable + QStringLiteral("»");
    QTest::newRow("virgule et en-tête") << QByteArray("Code,Nom,Pr\xe9nom\r\n1,DURAND,HELENE\r\n2,MARTIN,ZOE\r\n") << -1
                                        << -1 << 1 << 2 << "Séparateur virgule et champ 3 " + g + "Prénom" + d + " détectés";
    QTest::newRow("en-tête seul") << QByteArray("NOM;PRENOM\r\nDURAND;HELENE\r\n") << -1 << -1 << 0 << 1
                                  << "Champ 2 " + g + "PRENOM" + d + " détecté";
    QTest::newRow("tabulation sans en-tête") << QByteArray("1\tHELENE\r\n2\tZOE\r\n") << -1 << -1 << 2 << 0
                                             << QStringLiteral("Séparateur tabulation détecté");
    QTest::newRow("rien de net") << QByteArray("HELENE\r\nZOE\r\n") << -1 << -1 << 0 << 0 << QString();
    QTest::newRow("le choix de l'utilisateur reste") << QByteArray("Code,Nom,Pr\xe9nom\r\n1,DURAND,HELENE\r\n") << 2 << 3
                                                     << 2 << 3 << QString();
    QTest::newRow("séparateur choisi, champ détecté") << QByteArray("Id\tFirst name\r\n1\tZOE\r\n") << 2 << -1 << 2 << 1
                                                      << "Champ 2 " + g + "First name" + d + " détecté";
  }
  void Detection() {
    QFETCH(QByteArray, base);
    QFETCH(int, choixSep);
    QFETCH(int, choixPos);
    QFETCH(int, sep);
    QFETCH(int, pos);
    QFETCH(QString, etat);
    Banc b;
    QVERIFY(b.Montre());
    // The user's own choice, as the keyboard makes it.
    auto choisit = [&](QComboBox* boite, int index) {
      if (index < 0) return;
      boite->setFocus();
      while (boite->currentIndex() < index) QTest::keyClick(boite, Qt::Key_Down);
    };
    choisit(b.Sep(), choixSep);
    choisit(b.Pos(), choixPos);
    b.ChargeBase(QStringLiteral("base.csv"), base);
    QCOMPARE(b.Sep()->currentIndex(), sep);
    QCOMPARE(b.Pos()->currentIndex(), pos);
    QCOMPARE(b.fiche->Etat(), etat);
    // A second load: the boxes are free again.
    if (choixSep >= 0) {
      b.ChargeBase(QStringLiteral("autre.csv"), "a;b\r\nc;d\r\n");
      QCOMPARE(b.Sep()->currentIndex(), 0);
    }
  }

  // The dialogs open in the folder of the file last loaded or saved in
  // their pane; a destination not saved yet, in the base's. The list's save
  // proposes its own place.
  void DossiersDesDialogues() {
    Banc b;
    QVERIFY(b.Montre());
    QDir().mkpath(b.Chemin("bases"));
    QDir().mkpath(b.Chemin("listes"));
    b.ChargeBase(QStringLiteral("bases/base.csv"), "A;ZOE\r\n");
    Ecrit(b.Chemin("listes/l.txt"), "Zo\xe9\r\n");
    b.dialogues.Repond(b.Chemin("listes/l.txt"));
    b.W<QAction>("MenuItem1")->trigger();
    b.dialogues.Annule();
    b.W<QPushButton>("BtnCharger")->click();
    QCOMPARE(b.dialogues.demandes.back().dossier, b.Chemin("bases"));
    b.dialogues.Annule();
    b.W<QAction>("SauvegarderlabaseCSV1")->trigger();
    QCOMPARE(b.dialogues.demandes.back().dossier, b.Chemin("bases"));
    // The list's save proposes Lirand.txt in the personal folder, always.
    b.dialogues.Annule();
    b.W<QAction>("Sauverlalistedansunfichiertexte1")->trigger();
    QCOMPARE(b.dialogues.demandes.back().dossier, b.Chemin("config/orvy-lirand"));
    QCOMPARE(b.dialogues.demandes.back().nom, QStringLiteral("Lirand.txt"));
    b.dialogues.Annule();
    b.W<QAction>("MenuItem1")->trigger();
    QCOMPARE(b.dialogues.demandes.back().dossier, b.Chemin("listes"));
  }

  // The capitals option shows on the status line, the same as the menu's item.
  void CaseDesMajuscules() {
    Banc b;
    QVERIFY(b.Montre());
    auto* c = b.W<QCheckBox>("CaseMajuscules");
    QAction* menu = b.W<QAction>("MenuMajusculesAccentuees");
    QVERIFY(c->isVisible());
    QVERIFY(!c->isChecked() && !menu->isChecked());
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    QVERIFY(c->isChecked() && menu->isChecked());
    QCOMPARE(b.reglages->value(QStringLiteral("generation/majusculesAccentuees")).toBool(), true);
    menu->trigger();
    QVERIFY(!c->isChecked());
    // Alt+M, its access letter.
    b.Touche(Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(c->isChecked() && menu->isChecked());
  }

  // The focus frame is two pixels wide, dark blue, whatever the style below.
  void CadreDuFocus() {
    StyleFocus style(QStyleFactory::create(QStringLiteral("Fusion")));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter peintre(&image);
      QStyleOptionFocusRect option;
      option.rect = image.rect();
      style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &peintre);
    }
    const QColor bleu(0x00, 0x30, 0x90);
    for (const QPoint p : {QPoint(0, 10), QPoint(1, 10), QPoint(20, 0), QPoint(20, 1), QPoint(39, 10), QPoint(20, 19)}) {
      QCOMPARE(QColor(image.pixel(p)), bleu);
    }
    QCOMPARE(QColor(image.pixel(20, 10)), QColor(Qt::white));
  }

  // Every control the keyboard reaches is in the accessible tree, with a
  // name; the status line reads its text; the About window's tree is
  // checked with the About window.
  void ArbreAccessible() {
    Banc b;
    QVERIFY(b.Montre());
    b.ChargeBase(QStringLiteral("base.csv"), "A;ZOE\r\n");
    b.Pos()->setCurrentIndex(1);
    b.Genere();
    QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(b.fiche.get());
    QVERIFY(racine);
    QVERIFY(racine->text(QAccessible::Name).contains(QStringLiteral("Orvy Lirand")));
    QHash<QObject*, QAccessibleInterface*> vus;
    std::function<void(QAccessibleInterface*)> parcourt = [&](QAccessibleInterface* i) {
      for (int k = 0; k < i->childCount(); ++k) {
        QAccessibleInterface* e = i->child(k);
        if (!e || vus.contains(e->object())) continue;
        vus.insert(e->object(), e);
        parcourt(e);
      }
    };
    parcourt(racine);
    Ecarts ecarts;
    for (QWidget* w : b.fiche->findChildren<QWidget*>()) {
      if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(b.fiche.get())) continue;
      QAccessibleInterface* i = vus.value(w);
      ecarts.Verifie(w->objectName() + " absent de l'arbre", i != nullptr);
      if (i && w->objectName() != QLatin1String("qt_tabwidget_tabbar")) {
        ecarts.Verifie(w->objectName() + " sans nom", !i->text(QAccessible::Name).isEmpty() || !w->accessibleName().isEmpty());
      }
    }
    QAccessibleInterface* etat = vus.value(b.W<QLabel>("LigneEtat"));
    ecarts.Verifie(QStringLiteral("LigneEtat absente de l'arbre"), etat != nullptr);
    if (etat) ecarts.Compare(QStringLiteral("LigneEtat"), etat->text(QAccessible::Name), b.fiche->Etat());
    QVERIFY2(ecarts.Aucun(), qPrintable(ecarts.Rapport()));
  }
};

QTEST_MAIN(TravailTest)
#include "travail_test.moc"
