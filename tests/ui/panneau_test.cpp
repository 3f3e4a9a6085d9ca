// The text pane as a line list: no line versus one empty line, texts that
// survive the trip through the editor, appended lines counted before they
// are shown, changes made by the program that leave nothing to undo, a
// line-number margin that shows the whole number, files dropped on it, and
// text files loaded and saved from its own bytes as the engine does it.
#include <QtTest>

#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "conversion/bloc.h"
#include "conversion/codageutf8.h"
#include "conversion/erreur.h"
#include "conversion/fichiertexte.h"
#include "conversion/messages.h"
#include "lignes/memoirelignes.h"
#include "ui/depotfichier.h"
#include "ui/commun/memoire.h"
#include "ui/panneautexte.h"

using lirand::Texte;
using lirand::VueTexte;
using namespace std::string_literals;

namespace {
QString Depuis(VueTexte t) { return QString::fromStdU16String(Texte(t)); }
}  // namespace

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
// Counts the paint events a widget gets.
class CompteDessins final : public QObject {
 public:
  explicit CompteDessins(QWidget& w) { w.installEventFilter(this); }
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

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

void EcritOctets(const QString& chemin, const std::string& octets) {
  std::ofstream f(chemin.toStdString(), std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string LitOctets(const QString& chemin) {
  std::ifstream f(chemin.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

QByteArray Octets(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// The message of the lirand::Erreur that `f` throws.
template <typename F>
QString Echec(F&& f) {
  try {
    f();
  } catch (const lirand::Erreur& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("(no failure)");
}

// Replaces the editor's text by these bytes, as typing or pasting would
// leave them.
void PlaceOctets(PanneauTexte& p, const QByteArray& octets) {
  p.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
  p.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(octets.size()), octets.constData());
}

// Encodes a text as a UTF-16 file's bytes.
std::string EnUtf16(VueTexte t, bool le) {
  std::string r;
  for (char16_t c : t) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    r.push_back(le ? lo : hi);
    r.push_back(le ? hi : lo);
  }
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

  // A long run of appends is handed over as it goes: what waits stays
  // small, and every line arrives once, in order.
  void AjoutsRemisEnCoursDeRoute() {
    PanneauTexte p;
    p.Vide();
    const Texte ligne = u"1;DURAND;HELENE;12 RUE DES LILAS;75011;PARIS;Hélène" + Texte(50, u'x');
    for (int i = 0; i < 20000; ++i) {
      p.Ajoute(ligne);
      QVERIFY(p.EnAttente() * ligne.size() <= 300 * 1024);
    }
    QVERIFY(p.lines() > 1);  // some reached the editor before the next turn of the loop
    QCOMPARE(p.Nombre(), 20000);
    QCoreApplication::processEvents();
    QCOMPARE(p.EnAttente(), 0);
    QCOMPARE(p.lines(), 20000);
    const std::vector<Texte> lignes = Lignes(p);
    QVERIFY(std::all_of(lignes.begin(), lignes.end(), [&](const Texte& l) { return l == ligne; }));
  }

  // Lines appended below the last line shown change nothing shown: the pane
  // is not drawn again for them. Appended where they show, they are drawn.
  void AjoutsHorsVueSansDessin() {
    PanneauTexte p;
    p.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);  // no blinking caret to draw
    p.resize(300, 200);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.Vide();
    for (int i = 0; i < 1000; ++i) p.Ajoute(u"x");
    p.Publie();
    QTest::qWait(50);
    CompteDessins dessins(*p.viewport());
    for (int i = 0; i < 1000; ++i) p.Ajoute(u"y");
    p.Publie();
    QTest::qWait(50);
    QCOMPARE(dessins.n, 0);
    QCOMPARE(p.lines(), 2000);
    QVERIFY(p.Ligne(1999) == u"y");

    p.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::qWait(50);
    dessins.n = 0;
    for (int i = 0; i < 3; ++i) p.Ajoute(u"z");
    p.Publie();
    QTest::qWait(50);
    QVERIFY(dessins.n > 0);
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

  // A file loaded into the pane gives the lines and the encoding that the
  // engine's list gets; saved again, the pane writes the engine's bytes,
  // trims the same lines and records the same encoding.
  void FichiersCommeLeMoteur_data() {
    QTest::addColumn<QByteArray>("octets");
    std::string hauts;  // every byte but CR and LF, in lines that end in a letter
    for (int b = 0; b < 256; ++b) {
      if (b == '\r' || b == '\n') continue;
      hauts.push_back(static_cast<char>(b));
      if (b % 32 == 31) hauts += "x\r\n";
    }
    const Texte unicode = u"Hélène;Łódź;\U0001F600;€\r\n\tDURAND\tPAUL\t\r\n\r\n";
    // A character astride the reader's blocks.
    const std::size_t bloc = lirand::kBloc;
    QTest::newRow("Windows-1252, every byte") << Octets(hauts);
    QTest::newRow("Windows-1252, blanks to trim") << Octets("a  \r\nb\t \r\n \r\n\0\x01\r\n\xA0 \r\nc"s);
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("one break") << QByteArray("\r\n");
    QTest::newRow("CR, LF, CR LF, LF CR") << QByteArray("a\rb\nc\r\nd\n\re\r\r\n\n");
    QTest::newRow("no break at the end") << QByteArray("a\r\nb");
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("UTF-8") << Octets("\xEF\xBB\xBF" + lirand::VersUtf8(unicode) + "a\0b \r\n"s);
    QTest::newRow("UTF-8 astride two blocks")
        << Octets("\xEF\xBB\xBF" + std::string(bloc - 5, 'a') + "\xF0\x9F\x98\x80 \r\n\xC3\xA9");
    QTest::newRow("UTF-8 bytes without a mark") << QByteArray("Zo\xC3\xA9\r\n");
    QTest::newRow("Windows-1252, more accents after the first block")
        << Octets(std::string(bloc + 10, 'a') + "\r\n" + std::string(bloc, '\x80') + "\r\n" + std::string(bloc, '\xE9'));
    for (bool le : {true, false}) {
      const std::string marque = le ? "\xFF\xFE" : "\xFE\xFF";
      const char* sens = le ? "LE" : "BE";
      QTest::addRow("UTF-16 %s", sens) << Octets(marque + EnUtf16(unicode, le));
      QTest::addRow("UTF-16 %s, lone surrogates", sens)
          << Octets(marque + EnUtf16(Texte(u"\xDC00" u"a\xD800 \r\n\xD83D"), le));
      QTest::addRow("UTF-16 %s, a pair astride two blocks", sens)
          << Octets(marque + EnUtf16(Texte((bloc - 4) / 2, u'a') + u"\U0001F600 \r\nz", le));
    }
  }
  void FichiersCommeLeMoteur() {
    QFETCH(QByteArray, octets);
    QTemporaryDir dossier;
    const QString source = dossier.filePath(QStringLiteral("source.csv"));
    EcritOctets(source, octets.toStdString());
    lirand::MemoireLignes moteur;
    lirand::ChargeFichier(moteur, source.toStdString());
    PanneauTexte p;
    lirand::ChargeFichier(p, source.toStdString());
    QVERIFY(Lignes(p) == Lignes(moteur));
    QCOMPARE(p.EncodageFichier(), moteur.EncodageFichier());
    QVERIFY(!p.isUndoAvailable());
    // The editor holds the lines as the pane writes them, a pair whole.
    std::string attendu;
    for (int i = 0; i < moteur.Nombre(); ++i) {
      if (i > 0) attendu += '\n';
      lirand::AjouteUtf8(moteur.Ligne(i), attendu);
    }
    QVERIFY(std::string(p.TexteUtf8()) == attendu);

    const QString parMoteur = dossier.filePath(QStringLiteral("moteur.csv"));
    const QString parPanneau = dossier.filePath(QStringLiteral("panneau.csv"));
    lirand::SauveFichier(moteur, parMoteur.toStdString());
    lirand::SauveFichier(p, parPanneau.toStdString());
    QVERIFY(LitOctets(parPanneau) == LitOctets(parMoteur));
    QVERIFY(Lignes(p) == Lignes(moteur));
    QCOMPARE(p.EncodageFichier(), moteur.EncodageFichier());
  }

  // The text a load brings is the pane's own afterwards: UTF-8, line feeds
  // typed as LF, read-only if the pane was, typing undoable again but not
  // the load, the margin as wide as the lines need.
  void ChargementPuisSaisie() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("base.csv"));
    std::string octets;
    for (int i = 0; i < 100000; ++i) octets += "Zo\xE9;" + std::to_string(i) + "\r\n";
    EcritOctets(chemin, octets);
    PanneauTexte p;
    p.setReadOnly(true);
    lirand::ChargeFichier(p, chemin.toStdString());
    QCOMPARE(p.Nombre(), 100000);
    QVERIFY(p.Ligne(99999) == u"Zoé;99999");
    QVERIFY(p.isReadOnly());
    QTest::keyClicks(&p, QStringLiteral("x"));
    QVERIFY(p.Ligne(0) == u"Zoé;0");
    QVERIFY(!p.isUndoAvailable());
    VerifieMarge(p);
    QCOMPARE(p.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE), long(QsciScintillaBase::SC_CP_UTF8));

    p.setReadOnly(false);
    QTest::keyClicks(&p, QStringLiteral("x"));
    QTest::keyClick(&p, Qt::Key_Return);
    QVERIFY(p.Ligne(0) == u"x");
    QVERIFY(p.Ligne(1) == u"Zoé;0");
    QVERIFY(std::string(p.TexteUtf8()).rfind("x\nZo\xC3\xA9;0\n", 0) == 0);
    QVERIFY(p.isUndoAvailable());
    p.undo();
    p.undo();
    QVERIFY(p.Ligne(0) == u"Zoé;0");
    QCOMPARE(p.Nombre(), 100000);
  }

  // Whatever the pane holds (typed, pasted, appended by a run) and whatever
  // encoding it records, its save writes what the engine writes for the
  // lines the pane gives, switching to UTF-8 at the same line.
  void SauvegardeCommeLeMoteur_data() {
    QTest::addColumn<QByteArray>("octets");  // null: no line at all
    QTest::addColumn<int>("encodage");
    const int aucun = int(lirand::Encodage::Aucun), ansi = int(lirand::Encodage::Windows1252),
              utf8 = int(lirand::Encodage::Utf8), le = int(lirand::Encodage::Utf16LE),
              be = int(lirand::Encodage::Utf16BE);
    auto u = [](VueTexte t) { return Octets(lirand::VersUtf8(t)); };
    QTest::newRow("no line") << QByteArray() << aucun;
    QTest::newRow("one empty line") << QByteArray("") << aucun;
    QTest::newRow("empty last line") << QByteArray("a\n") << ansi;
    QTest::newRow("fits Windows-1252") << u(u"Zoé;\u20AC\u0081\u0178\nNoël \t ") << aucun;
    QTest::newRow("does not fit, first line") << u(u"Łukasz\nZoé ") << aucun;
    QTest::newRow("does not fit, in the middle") << u(u"a\nZoé\nŁukasz \nb") << ansi;
    QTest::newRow("does not fit, past many blocks")
        << u(Texte(300000, u'é') + u"\n" + Texte(100000, u'a') + u" \nŁ") << aucun;
    QTest::newRow("U+0080 has no byte") << u(u"a\n\u0080") << ansi;
    QTest::newRow("first line like the UTF-16 LE mark") << u(u"ÿþDURAND\nx") << aucun;
    QTest::newRow("first line like the UTF-8 mark") << u(u"ï»¿x") << ansi;
    QTest::newRow("mark-like second line") << u(u"a\nÿþ") << ansi;
    QTest::newRow("lone surrogates, Windows-1252") << u(u"a\nb\xD800" u"c \n\xDC00") << ansi;
    QTest::newRow("lone surrogates, UTF-8") << u(u"a\xD800" u"c\n\xDC00 ") << utf8;
    QTest::newRow("lone surrogates, UTF-16 LE") << u(u"a\xD800" u"c\n\xDC00 ") << le;
    QTest::newRow("lone surrogates, UTF-16 BE") << u(u"\U0001F600\xD800\n\xDC00") << be;
    QTest::newRow("surrogates that make a pair") << QByteArray("a\n\xED\xA0\xBD\xED\xB8\x80") << utf8;
    QTest::newRow("bytes that are not UTF-8, Windows-1252") << QByteArray("a\nZo\xC3(\n\xFF ") << ansi;
    QTest::newRow("bytes that are not UTF-8, UTF-8") << QByteArray("a\nZo\xC3(\n\xFF ") << utf8;
    QTest::newRow("CR typed in") << QByteArray("a \rb\r\nc\n\rd\r") << ansi;
    QTest::newRow("blanks, tabs, zero bytes") << Octets("a \x01\n\t \n \n\0\nb\t\0\n\xC2\xA0 "s) << utf8;
  }
  void SauvegardeCommeLeMoteur() {
    QFETCH(QByteArray, octets);
    QFETCH(int, encodage);
    PanneauTexte p;
    if (octets.isNull()) {
      p.Vide();
    } else {
      PlaceOctets(p, octets);
    }
    lirand::MemoireLignes moteur(lirand::CopieLignes(p));
    moteur.FixeEncodageFichier(lirand::Encodage(encodage));
    p.FixeEncodageFichier(lirand::Encodage(encodage));
    QTemporaryDir dossier;
    const QString parMoteur = dossier.filePath(QStringLiteral("moteur.csv"));
    const QString parPanneau = dossier.filePath(QStringLiteral("panneau.csv"));
    lirand::SauveFichier(moteur, parMoteur.toStdString());
    lirand::SauveFichier(p, parPanneau.toStdString());
    QVERIFY(LitOctets(parPanneau) == LitOctets(parMoteur));
    QVERIFY(Lignes(p) == Lignes(moteur));
    QCOMPARE(p.EncodageFichier(), moteur.EncodageFichier());
  }

  // Lines still waiting for the editor are saved too, and trimmed.
  void SauvegardeDesLignesEnAttente() {
    PanneauTexte p;
    p.Vide();
    p.Ajoute(u"a ");
    p.Ajoute(u"Zoé\t ");
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("sortie.csv"));
    lirand::SauveFichier(p, chemin.toStdString());
    QCOMPARE(LitOctets(chemin), std::string("a\r\nZo\xE9\t\r\n"));
    QCOMPARE(p.text(), QStringLiteral("a\nZoé\t"));
  }

  // A save that fails still trims the pane, whether the file could not be
  // made or its writing failed half-way.
  void SauvegardeEnEchecCoupeQuandMeme_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << QStringLiteral("manque/sortie.csv") << QString();
    QTest::newRow("device full") << QStringLiteral("/dev/full") << Depuis(lirand::kMessageEcriture);
  }
  void SauvegardeEnEchecCoupeQuandMeme() {
    QFETCH(QString, chemin);
    QFETCH(QString, message);
    if (chemin.startsWith(QLatin1Char('/')) && !QFile::exists(chemin)) QSKIP("no /dev/full here");
    QTemporaryDir dossier;
    if (!chemin.startsWith(QLatin1Char('/'))) {
      chemin = dossier.filePath(chemin);
      message = Depuis(lirand::MessageCreation(chemin.toStdString(), ENOENT));
    }
    // More than a block of text, so that writing fails before its end.
    lirand::MemoireLignes lignes;
    for (int i = 0; i < 50000; ++i) lignes.Ajoute(i % 3 == 0 ? u"Hélène;DURAND  " : u"Zoé\t ");
    PanneauTexte p;
    p.Adopte(std::move(lignes));
    p.FixeEncodageFichier(lirand::Encodage::Utf8);
    QCOMPARE(Echec([&] { lirand::SauveFichier(p, chemin.toStdString()); }), message);
    const std::vector<Texte> obtenues = Lignes(p);
    QCOMPARE(obtenues.size(), std::size_t{50000});
    for (std::size_t i = 0; i < obtenues.size(); ++i) {
      QVERIFY(obtenues[i] == (i % 3 == 0 ? Texte(u"Hélène;DURAND") : Texte(u"Zoé\t")));
    }
  }

  // A load that fails, however far into the file, leaves the pane as it
  // was: its text, its encoding, what the user can undo.
  void ChargementEnEchecNeToucheRien_data() {
    QTest::addColumn<QByteArray>("octets");  // null: the file is missing
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("UTF-8 malformed after many blocks")
        << Octets("\xEF\xBB\xBF" + std::string(3 << 20, 'a') + "\xC3(");
    QTest::newRow("UTF-8 cut at the end") << QByteArray("\xEF\xBB\xBFZo\xC3");
    QTest::newRow("UTF-16 odd byte count") << Octets("\xFF\xFE" + std::string(1 << 20, 'a') + "a");
  }
  void ChargementEnEchecNeToucheRien() {
    QFETCH(QByteArray, octets);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("echec.csv"));
    if (!octets.isNull()) EcritOctets(chemin, octets.toStdString());
    PanneauTexte p;
    p.FixeEncodageFichier(lirand::Encodage::Utf16BE);
    QTest::keyClicks(&p, QStringLiteral("tape"));
    QVERIFY(!Echec([&] { lirand::ChargeFichier(p, chemin.toStdString()); }).isEmpty());
    QCOMPARE(p.text(), QStringLiteral("tape"));
    QCOMPARE(p.EncodageFichier(), lirand::Encodage::Utf16BE);
    QVERIFY(p.isUndoAvailable());
    p.undo();
    QCOMPARE(p.text(), QString());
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

// The panes under the program's own memory settings.
Q_COREAPP_STARTUP_FUNCTION(ReglageMemoire)
QTEST_MAIN(PanneauTest)
#include "panneau_test.moc"
