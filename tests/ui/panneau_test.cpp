// The text pane as a line list: no line versus one empty line, texts that
// survive the trip through the editor, appended lines counted before they
// are shown, changes made by the program that leave nothing to undo, a
// line-number margin that shows the whole number, and files dropped on it.
#include <QtTest>

#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

#include "lignes/memoirelignes.h"
#include "ui/depotfichier.h"
#include "ui/panneautexte.h"

using lirand::Texte;
using lirand::VueTexte;

namespace {

std::vector<Texte> Lignes(const lirand::ListeLignes& l) { return lirand::CopieLignes(l); }

// A load, as the text-file reader hands its lines over.
void Charge(PanneauTexte& p, const std::vector<Texte>& lignes) {
  lirand::MemoireLignes lues(lignes);
  p.Adopte(std::move(lues));
  QCOMPARE(lues.Nombre(), 0);  // taken over
}

// n lines "x".
lirand::MemoireLignes Lignes(int n) {
  lirand::MemoireLignes l;
  for (int i = 0; i < n; ++i) l.Ajoute(u"x");
  return l;
}

int LargeurMarge(const PanneauTexte& p) {
  return static_cast<int>(p.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL));
}

// The width the editor draws a line number in.
int LargeurNumero(const PanneauTexte& p, int numero) {
  const QByteArray texte = QByteArray::number(numero);
  return static_cast<int>(p.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                          static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER),
                                          texte.constData()));
}

// The margin shows the last line's number whole (the editor keeps 3 pixels
// at its right), is never narrower than its design width, and wastes no
// room either.
void VerifieMarge(const PanneauTexte& p) {
  const int largeur = LargeurMarge(p);
  const int numero = LargeurNumero(p, p.lines());
  QVERIFY2(largeur >= numero + 3, qPrintable(QStringLiteral("%1 px for %2 lines").arg(largeur).arg(p.lines())));
  QVERIFY(largeur >= 45);
  QVERIFY2(largeur <= std::max(45, numero + 16), qPrintable(QString::number(largeur)));
}

std::unique_ptr<QMimeData> Fichiers(const QStringList& chemins) {
  auto d = std::make_unique<QMimeData>();
  QList<QUrl> adresses;
  for (const QString& c : chemins) adresses << (c.contains(QLatin1String("://")) ? QUrl(c) : QUrl::fromLocalFile(c));
  if (!adresses.isEmpty()) d->setUrls(adresses);
  // What file managers give besides: the names as text, which the editor
  // would insert.
  d->setText(chemins.join(QLatin1Char('\n')));
  return d;
}

// A drag entering the pane, then the drop; whether each was accepted, and
// with which action.
struct Glisser {
  bool entreeAcceptee = false;
  bool depotAccepte = false;
  Qt::DropAction action = Qt::IgnoreAction;
};
Glisser Glisse(PanneauTexte& p, const QMimeData& d, Qt::DropActions possibles) {
  Glisser r;
  const QPoint ici(20, 10);
  QDragEnterEvent entree(ici, possibles, &d, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p.viewport(), &entree);
  r.entreeAcceptee = entree.isAccepted();
  QDropEvent depot(QPointF(ici), possibles, &d, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p.viewport(), &depot);
  r.depotAccepte = depot.isAccepted();
  r.action = depot.dropAction();
  return r;
}

}  // namespace

class PanneauTest : public QObject {
  Q_OBJECT

 private slots:
  void NouveauPanneauUneLigneVide() {
    PanneauTexte p;
    QCOMPARE(p.Nombre(), 1);
    QVERIFY(p.Ligne(0).empty());
    QCOMPARE(p.EncodageFichier(), lirand::Encodage::Aucun);
  }

  void AucuneLigneApresVideOuChargementVide() {
    PanneauTexte p;
    p.Vide();
    QCOMPARE(p.Nombre(), 0);
    p.Ajoute(u"");
    QCOMPARE(p.Nombre(), 1);  // one empty line again, before and after it is shown
    p.Publie();
    QCOMPARE(p.Nombre(), 1);
    QVERIFY(p.Ligne(0).empty());

    Charge(p, {u"a", u"b"});
    QCOMPARE(p.Nombre(), 2);
    Charge(p, {});
    QCOMPARE(p.Nombre(), 0);
    p.Ajoute(u"x");
    p.Ajoute(u"y");
    p.Publie();
    QCOMPARE(Lignes(p), (std::vector<Texte>{u"x", u"y"}));
  }

  void TaperDansUnPanneauSansLigne() {
    PanneauTexte p;
    p.Vide();
    QTest::keyClicks(&p, QStringLiteral("ab"));
    QCOMPARE(Lignes(p), std::vector<Texte>{u"ab"});
  }

  void TextesIntacts_data() {
    QTest::addColumn<QString>("ligne");
    QTest::newRow("accents") << QStringLiteral("Hélène;Zoé;Noël;Œdipe");
    QTest::newRow("tab") << QStringLiteral("DURAND\tPAUL\t");
    QTest::newRow("zero") << QString::fromUtf16(u"a\u0000b", 3);
    QTest::newRow("blancs") << QStringLiteral("  a  ");
    QTest::newRow("hors BMP") << QString::fromUtf16(u"\U0001F600x");
    QTest::newRow("surrogat seul") << QString::fromUtf16(u"a\xD800z", 3);
    QTest::newRow("surrogat bas seul") << QString::fromUtf16(u"\xDC00", 1);
    QTest::newRow("vide") << QString();
  }
  void TextesIntacts() {
    QFETCH(QString, ligne);
    const Texte t = ligne.toStdU16String();
    PanneauTexte p;
    p.Vide();
    p.Ajoute(u"avant");
    p.Ajoute(t);
    QVERIFY(p.Ligne(1) == t);  // still waiting
    p.Publie();
    QCOMPARE(Lignes(p), (std::vector<Texte>{u"avant", t}));
    Charge(p, {t, u"après"});
    QCOMPARE(Lignes(p), (std::vector<Texte>{t, u"après"}));
    p.Remplace(1, t);
    QCOMPARE(Lignes(p), (std::vector<Texte>{t, t}));
    Charge(p, {u"avant", t});
    QCOMPARE(Lignes(p), (std::vector<Texte>{u"avant", t}));
    Charge(p, {});
    QCOMPARE(p.Nombre(), 0);
  }

  void AjoutsEnAttenteComptes() {
    PanneauTexte p;  // one empty line
    p.Ajoute(u"a");
    p.Ajoute(u"b");
    QCOMPARE(p.EnAttente(), 2);
    QCOMPARE(p.Nombre(), 3);
    QVERIFY(p.Ligne(2) == u"b");
    QCOMPARE(p.lines(), 1);  // the editor has not been touched yet
    QCoreApplication::processEvents();  // shown at the next turn of the loop
    QCOMPARE(p.EnAttente(), 0);
    QCOMPARE(p.lines(), 3);
    QCOMPARE(p.text(), QStringLiteral("\na\nb"));
  }

  void ChangementsDuProgrammeSansAnnulation() {
    PanneauTexte p;
    QTest::keyClicks(&p, QStringLiteral("tape"));
    QVERIFY(p.isUndoAvailable());
    Charge(p, {u"chargé"});
    QVERIFY(!p.isUndoAvailable());
    p.undo();
    QCOMPARE(Lignes(p), std::vector<Texte>{u"chargé"});

    QTest::keyClicks(&p, QStringLiteral("x"));
    p.Ajoute(u"ajout");
    p.Publie();
    QVERIFY(!p.isUndoAvailable());
    p.Remplace(0, u"remplacé");
    QVERIFY(!p.isUndoAvailable());
    QCOMPARE(Lignes(p), (std::vector<Texte>{u"remplacé", u"ajout"}));
  }

  void LectureSeuleSaufPourLeProgramme() {
    PanneauTexte p;
    p.setReadOnly(true);
    QTest::keyClicks(&p, QStringLiteral("x"));
    QCOMPARE(p.Nombre(), 1);
    QVERIFY(p.Ligne(0).empty());
    p.Ajoute(u"a");
    p.Publie();
    Charge(p, {u"b", u"c"});
    p.Remplace(0, u"d");
    QCOMPARE(Lignes(p), (std::vector<Texte>{u"d", u"c"}));
    QVERIFY(p.isReadOnly());
  }

  // The built-in edit menu: English captions with their keys, items enabled
  // by what there is to undo, redo, select and paste.
  void MenuEdition() {
    PanneauTexte p;
    QApplication::clipboard()->clear();
    auto etat = [&p] {
      std::unique_ptr<QMenu> m(p.CreeMenuEdition(nullptr));
      QStringList r;
      for (QAction* a : m->actions()) {
        r << (a->isSeparator() ? QStringLiteral("-") : (a->isEnabled() ? "+" : "") + a->text());
      }
      return r;
    };
    auto declenche = [&p](const QString& nom) {
      std::unique_ptr<QMenu> m(p.CreeMenuEdition(nullptr));
      m->findChild<QAction*>(nom)->trigger();
    };
    QCOMPARE(etat(), (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y", "-", "Copy\tCtrl+C", "Cut\tCtrl+X",
                                  "Paste\tCtrl+V", "-", "+Select All\tCtrl+A"}));
    QTest::keyClicks(&p, QStringLiteral("abc"));
    declenche(QStringLiteral("Select All"));
    QCOMPARE(etat(), (QStringList{"+Undo\tCtrl+Z", "Redo\tCtrl+Y", "-", "+Copy\tCtrl+C", "+Cut\tCtrl+X",
                                  "Paste\tCtrl+V", "-", "+Select All\tCtrl+A"}));
    declenche(QStringLiteral("Cut"));
    QCOMPARE(p.text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    declenche(QStringLiteral("Paste"));
    declenche(QStringLiteral("Paste"));
    QCOMPARE(p.text(), QStringLiteral("abcabc"));
    declenche(QStringLiteral("Undo"));
    QCOMPARE(p.text(), QStringLiteral("abc"));
    QCOMPARE(etat(), (QStringList{"+Undo\tCtrl+Z", "+Redo\tCtrl+Y", "-", "Copy\tCtrl+C", "Cut\tCtrl+X",
                                  "+Paste\tCtrl+V", "-", "+Select All\tCtrl+A"}));
    p.setReadOnly(true);  // during a run: nothing that would change the text
    QCOMPARE(etat(), (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y", "-", "Copy\tCtrl+C", "Cut\tCtrl+X",
                                  "Paste\tCtrl+V", "-", "+Select All\tCtrl+A"}));
  }

  // The margin follows the line count whichever way the lines came: a load,
  // a run's appends, the user's typing or pasting; and narrows again.
  void MargeDesNumeros_data() {
    QTest::addColumn<QString>("voie");
    QTest::addColumn<int>("lignes");
    for (const QString voie : {"chargement", "ajouts", "saisie"}) {
      for (int n : {9, 99'999, 100'000, 1'000'000}) {
        QTest::addRow("%s, %d lignes", qPrintable(voie), n) << voie << n;
      }
    }
  }
  void MargeDesNumeros() {
    QFETCH(QString, voie);
    QFETCH(int, lignes);
    PanneauTexte p;
    VerifieMarge(p);
    const int depart = LargeurMarge(p);
    if (voie == QLatin1String("chargement")) {
      p.Adopte(Lignes(lignes));
    } else if (voie == QLatin1String("ajouts")) {
      p.Vide();
      for (int i = 0; i < lignes; ++i) p.Ajoute(u"x");
      p.Publie();
    } else {
      p.selectAll();
      QApplication::clipboard()->setText(QString(QStringLiteral("x\n")).repeated(lignes - 1) + QLatin1Char('x'));
      p.paste();
    }
    QCOMPARE(p.lines(), lignes);
    VerifieMarge(p);
    if (lignes < 10'000) QCOMPARE(LargeurMarge(p), depart);

    QTest::keyClick(&p, Qt::Key_End, Qt::ControlModifier);  // one more line typed
    QTest::keyClick(&p, Qt::Key_Return);
    VerifieMarge(p);
    p.Adopte(Lignes(3));
    QCOMPARE(LargeurMarge(p), depart);
  }

  void ContenuDUnDepot_data() {
    QTest::addColumn<QStringList>("adresses");  // none: text only
    QTest::addColumn<int>("sorte");
    QTest::addColumn<QString>("chemin");
    using S = DepotFichier::Sorte;
    QTest::newRow("un fichier") << QStringList{"/tmp/base é.csv"} << int(S::Fichier) << "/tmp/base é.csv";
    QTest::newRow("un dossier") << QStringList{"/tmp"} << int(S::Fichier) << "/tmp";
    QTest::newRow("deux fichiers") << QStringList{"/tmp/a.csv", "/tmp/b.csv"} << int(S::Refus) << QString();
    QTest::newRow("fichier et adresse web") << QStringList{"/tmp/a.csv", "https://exemple.fr/b.csv"} << int(S::Refus)
                                            << QString();
    QTest::newRow("adresse web") << QStringList{"https://exemple.fr/b.csv"} << int(S::Texte) << QString();
    QTest::newRow("texte") << QStringList() << int(S::Texte) << QString();
  }
  void ContenuDUnDepot() {
    QFETCH(QStringList, adresses);
    QFETCH(int, sorte);
    QFETCH(QString, chemin);
    std::unique_ptr<QMimeData> d = Fichiers(adresses);
    if (adresses.isEmpty()) d->setText(QStringLiteral("texte"));
    const DepotFichier depot = AnalyseDepot(*d);
    QCOMPARE(int(depot.sorte), sorte);
    QCOMPARE(depot.chemin, chemin);
  }

  // A file is taken as a copy, never moved away from where it comes from.
  void ActionDUnDepot_data() {
    QTest::addColumn<int>("possibles");
    QTest::addColumn<int>("action");
    QTest::newRow("copie ou déplacement") << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::CopyAction);
    QTest::newRow("déplacement ou lien") << int(Qt::MoveAction | Qt::LinkAction) << int(Qt::LinkAction);
    QTest::newRow("déplacement seul") << int(Qt::MoveAction) << int(Qt::IgnoreAction);
  }
  void ActionDUnDepot() {
    QFETCH(int, possibles);
    QFETCH(int, action);
    QCOMPARE(int(ActionDepot(Qt::DropActions(possibles))), action);
  }

  // A pane that takes files hands the one file dropped on it on, after the
  // drop; nothing dropped as a file ever reaches the text, while text
  // dropped is the editor's as before.
  void DeposerSurLePanneau_data() {
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("depose");  // the file handed on; empty: none
    QTest::newRow("un fichier") << true << QStringList{"/tmp/a.csv"} << "/tmp/a.csv";
    QTest::newRow("panneau qui ne prend pas de fichier") << false << QStringList{"/tmp/a.csv"} << QString();
    QTest::newRow("deux fichiers") << true << QStringList{"/tmp/a.csv", "/tmp/b.csv"} << QString();
  }
  void DeposerSurLePanneau() {
    QFETCH(bool, accepte);
    QFETCH(QStringList, fichiers);
    QFETCH(QString, depose);
    PanneauTexte p;
    p.resize(300, 200);
    p.setText(QStringLiteral("avant"));
    p.AccepteFichiers(accepte);
    QSignalSpy deposes(&p, &PanneauTexte::FichierDepose);
    const Glisser g = Glisse(p, *Fichiers(fichiers), Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(g.entreeAcceptee, !depose.isEmpty());
    QCOMPARE(g.depotAccepte, !depose.isEmpty());
    if (g.depotAccepte) QCOMPARE(g.action, Qt::CopyAction);
    QCOMPARE(deposes.size(), 0);  // not within the drop
    QCoreApplication::processEvents();
    QCOMPARE(deposes.size(), depose.isEmpty() ? 0 : 1);
    if (!depose.isEmpty()) QCOMPARE(deposes.first().first().toString(), depose);
    QCOMPARE(p.text(), QStringLiteral("avant"));

    // Text dropped still goes into the text.
    QMimeData texte;
    texte.setText(QStringLiteral("<texte>"));
    const Glisser t = Glisse(p, texte, Qt::CopyAction);
    QVERIFY(t.depotAccepte);
    QVERIFY(p.text().contains(QStringLiteral("<texte>")));
  }
};

QTEST_MAIN(PanneauTest)
#include "panneau_test.moc"
