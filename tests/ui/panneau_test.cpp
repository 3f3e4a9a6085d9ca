// The text pane as a line list: no line versus one empty line, texts that
// survive the trip through the editor, appended lines counted before they
// are shown, and changes made by the program that leave nothing to undo.
#include <QtTest>

#include <QClipboard>
#include <QMenu>

#include <memory>

#include "ui/panneautexte.h"

using lirand::Texte;
using lirand::VueTexte;

namespace {

std::vector<Texte> Lignes(const lirand::ListeLignes& l) {
  std::vector<Texte> r;
  for (int i = 0; i < l.Nombre(); ++i) r.emplace_back(l.Ligne(i));
  return r;
}

// A load, as the text-file reader hands its lines over.
void Charge(PanneauTexte& p, const std::vector<Texte>& lignes) {
  lirand::MemoireLignes lues(lignes);
  p.Adopte(std::move(lues));
  QCOMPARE(lues.Nombre(), 0);  // taken over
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
};

QTEST_MAIN(PanneauTest)
#include "panneau_test.moc"
