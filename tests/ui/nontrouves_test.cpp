// The tab of the first names not found: what a run leaves in it, the
// spellings the user ticks and corrects from the keyboard, their addition to
// the list pane and to the personal start-up list, and the next run that
// writes them. The personal folder is a temporary one (XDG_CONFIG_HOME).
#include <QtTest>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

#include "lignes/memoirelignes.h"
#include "namelist/ordreliste.h"
#include "tests/ui/doublures.h"
#include "ui/ficheprincipale.h"
#include "ui/nontrouves/ongletnontrouves.h"
#include "ui/panneautexte.h"

namespace {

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

// A window with its own program folder and personal folder, its dialogs and
// error box stood in for.
struct Banc {
  QTemporaryDir dossier;
  QString config;  // XDG_CONFIG_HOME
  FauxDialogues dialogues;
  FauxRapport rapport;
  std::unique_ptr<QSettings> reglages;
  std::unique_ptr<FichePrincipale> fiche;

  explicit Banc(const QString& modele = QStringLiteral(LIRAND_MODELE_ACCENTS)) {
    config = dossier.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    QDir().mkpath(dossier.filePath(QStringLiteral("appli")));
    EnvironnementFiche env;
    env.cheminAppli = dossier.filePath(QStringLiteral("appli"));
    env.fichiers = &dialogues;
    env.erreurs = &rapport;
    reglages = std::make_unique<QSettings>(dossier.filePath(QStringLiteral("reglages.ini")), QSettings::IniFormat);
    env.reglages = reglages.get();
    env.modeleAccents = modele;
    env.listeEtendue = QStringLiteral(LIRAND_LISTE_ETENDUE);
    fiche = std::make_unique<FichePrincipale>(env);
    fiche->show();
    QApplication::setActiveWindow(fiche.get());
  }
  QString Personnelle() const { return config + QStringLiteral("/orvy-lirand/LirandAccentues.txt"); }

  template <typename T>
  T* W(const char* nom) const {
    T* w = fiche->findChild<T*>(QLatin1String(nom));
    if (!w) qFatal("no control %s", nom);
    return w;
  }
  PanneauTexte* Liste() const { return W<PanneauTexte>("MemoLirand"); }
  PanneauTexte* Dst() const { return W<PanneauTexte>("MemoDst"); }
  OngletNonTrouves* Onglet() const { return fiche->NonTrouves(); }
  TableNonTrouves* Table() const { return Onglet()->Modele(); }
  QString Cellule(int ligne, int colonne) const { return Table()->index(ligne, colonne).data().toString(); }

  void Source(const std::vector<lirand::Texte>& lignes) {
    lirand::MemoireLignes m(lignes);
    W<PanneauTexte>("MemoSrc")->Adopte(std::move(m));
    W<QComboBox>("CBPosPrenom")->setCurrentIndex(1);  // the second field
  }
  void Genere() { QTest::mouseClick(W<QPushButton>("BtnGenere"), Qt::LeftButton); }
  // The rows as "part;count;spelling;confidence", the confidence as a mere
  // "%" when there is one.
  QStringList Lignes() const {
    QStringList r;
    for (int i = 0; i < Table()->rowCount(); ++i) {
      r << Cellule(i, TableNonTrouves::kPrenom) + ';' + Cellule(i, TableNonTrouves::kNombre) + ';' +
               Cellule(i, TableNonTrouves::kOrthographe) + ';' +
               (Cellule(i, TableNonTrouves::kConfiance).endsWith('%') ? "%" : "");
    }
    return r;
  }
  int Ligne(const QString& partie) const {
    for (int i = 0; i < Table()->rowCount(); ++i) {
      if (Cellule(i, TableNonTrouves::kPrenom) == partie) return i;
    }
    return -1;
  }
};

bool Trie(const QStringList& lignes) {
  const lirand::OrdreListe ordre;
  for (int i = 1; i < lignes.size(); ++i) {
    if (ordre.Compare(lignes[i - 1].toStdU16String(), lignes[i].toStdU16String()) > 0) return false;
  }
  return true;
}

}  // namespace

class NonTrouvesTest : public QObject {
  Q_OBJECT

 private slots:
  void OngletEtAccessibilite() {
    Banc b;
    QTabWidget* onglets = b.W<QTabWidget>("Onglets");
    QCOMPARE(onglets->count(), 4);
    QCOMPARE(onglets->tabText(kOngletNonTrouves), QStringLiteral("Prénoms non trouvés"));
    QCOMPARE(onglets->widget(kOngletNonTrouves), b.Onglet());
    QCOMPARE(b.Onglet()->Table()->accessibleName(), QStringLiteral("Prénoms non trouvés"));
    QCOMPARE(b.Onglet()->BoutonAjouter()->accessibleName(), QStringLiteral("Ajouter à ma liste"));
    QVERIFY(!b.Onglet()->BoutonAjouter()->isEnabled());  // nothing to add before a run
    QCOMPARE(b.Table()->rowCount(), 0);
  }

  // The whole road: a run, the suggestions, ticking one with Space,
  // correcting another with F2, Alt+A, then a run that writes both.
  void AccepteEtRegenere() {
    Banc b;
    b.Source({u"1;MAELY", u"2;AGNEFLETE", u"3;maely", u"4;HELENE", u"5;BORIS-PALEMON"});
    b.Genere();
    QCOMPARE(Lignes(*b.Dst()), (QStringList{"1;MAELY;Maely", "2;AGNEFLETE;Agneflete", "3;maely;Maely",
                                            "4;HELENE;Hélène", "5;BORIS-PALEMON;Boris-Palemon"}));
    // Each part once, most frequent first, ties in list order; the model's
    // spelling, or the part itself when the model has none to propose.
    QCOMPARE(b.Lignes(), (QStringList{"Maely;2;Maëly;%", "Agneflete;1;Agneflete;", "Boris;1;Boris;",
                                      "Palemon;1;Palémon;%"}));
    // Nothing is ticked, added or written but by the user.
    QVERIFY(b.Table()->Cochees().empty());
    QVERIFY(!Lignes(*b.Liste()).contains(QStringLiteral("Maëly")));
    QVERIFY(!QFile::exists(b.Personnelle()));

    b.W<QTabWidget>("Onglets")->setCurrentIndex(kOngletNonTrouves);
    QTableView* table = b.Onglet()->Table();
    table->setFocus();
    table->setCurrentIndex(b.Table()->index(b.Ligne("Maely"), TableNonTrouves::kOrthographe));
    QTest::keyClick(table, Qt::Key_Space);
    table->setCurrentIndex(b.Table()->index(b.Ligne("Agneflete"), TableNonTrouves::kOrthographe));
    QTest::keyClick(table, Qt::Key_F2);
    auto* editeur = table->findChild<QLineEdit*>();
    QVERIFY(editeur != nullptr);
    editeur->selectAll();
    Tape(editeur, QStringLiteral("Agnéflète"));
    QCOMPARE(editeur->text(), QStringLiteral("Agnéflète"));
    QTest::keyClick(editeur, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor's text is handed over from the event loop
    QCOMPARE(b.Cellule(b.Ligne("Agneflete"), TableNonTrouves::kOrthographe), QStringLiteral("Agnéflète"));
    QCOMPARE(b.Table()->Cochees().size(), std::size_t{2});  // the corrected one ticked too

    // Through the window system, as a real key press comes.
    QTest::keyClick(b.fiche->windowHandle(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(b.Table()->Ajoutee(b.Ligne("Maely")));
    QVERIFY2(b.rapport.textes.isEmpty(), qPrintable(b.rapport.textes.join('\n')));
    // In the list pane at their sorted place, once.
    const QStringList liste = Lignes(*b.Liste());
    QCOMPARE(liste.count(QStringLiteral("Maëly")), 1);
    QCOMPARE(liste.count(QStringLiteral("Agnéflète")), 1);
    QCOMPARE(liste.size(), 251 + 2);
    QVERIFY(Trie(liste));
    // The personal start-up list: the list the program started with (the
    // built-in one) and the two names, in a folder of the user's only.
    const QByteArray personnelle = Lit(b.Personnelle());
    QVERIFY(personnelle.startsWith("\xEF\xBB\xBF"));
    QVERIFY(personnelle.contains("\r\nMa\xC3\xABly\r\n"));
    QVERIFY(personnelle.contains("\r\nAgn\xC3\xA9" "fl\xC3\xA8te\r\n"));
    QCOMPARE(personnelle.count("\r\n"), 253);
    struct stat etat {};
    QCOMPARE(::stat(QFile::encodeName(b.config + "/orvy-lirand").constData(), &etat), 0);
    QCOMPARE(etat.st_mode & 0777, 0700u);
    QVERIFY(b.Table()->Ajoutee(b.Ligne("Maely")));
    QVERIFY(b.Onglet()->Etat()->text().contains(b.Personnelle()));

    // Adding the same again changes nothing.
    QTest::mouseClick(b.Onglet()->BoutonAjouter(), Qt::LeftButton);
    QCOMPARE(Lignes(*b.Liste()), liste);

    b.Genere();
    QCOMPARE(Lignes(*b.Dst()), (QStringList{"1;MAELY;Maëly", "2;AGNEFLETE;Agnéflète", "3;maely;Maëly",
                                            "4;HELENE;Hélène", "5;BORIS-PALEMON;Boris-Palemon"}));
    QCOMPARE(b.Lignes(), (QStringList{"Boris;1;Boris;", "Palemon;1;Palémon;%"}));
  }

  // An existing personal list is kept and added to, not replaced.
  void ListePersonnelleExistante() {
    Banc b;
    QDir().mkpath(b.config + "/orvy-lirand");
    {
      QFile f(b.Personnelle());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("\xEF\xBB\xBFZo\xC3\xA9\r\nAnna\xC3\xAFs\r\n");
    }
    b.Source({u"1;MAELY"});
    b.Genere();
    b.Table()->setData(b.Table()->index(0, TableNonTrouves::kOrthographe), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(b.Onglet()->BoutonAjouter(), Qt::LeftButton);
    QCOMPARE(Lit(b.Personnelle()), QByteArray("\xEF\xBB\xBFZo\xC3\xA9\r\nAnna\xC3\xAFs\r\nMa\xC3\xABly\r\n"));
  }

  void RienNEstAjouteSansLUtilisateur() {
    Banc b;
    b.Source({u"1;MAELY"});
    b.Genere();
    const QStringList avant = Lignes(*b.Liste());
    QTest::mouseClick(b.Onglet()->BoutonAjouter(), Qt::LeftButton);
    QCOMPARE(Lignes(*b.Liste()), avant);
    QVERIFY(!QFile::exists(b.Personnelle()));
    QVERIFY(b.Onglet()->Etat()->text().contains(QStringLiteral("Aucune orthographe cochée")));
  }

  // A spelling with other letters than the name's would never serve it.
  void OrthographeDAutresLettresRefusee() {
    Banc b;
    b.Source({u"1;MAELY", u"2;PALEMON"});
    b.Genere();
    QVERIFY(b.Table()->setData(b.Table()->index(b.Ligne("Maely"), TableNonTrouves::kOrthographe),
                               QStringLiteral("Maëlys"), Qt::EditRole));
    b.Table()->setData(b.Table()->index(b.Ligne("Palemon"), TableNonTrouves::kOrthographe), Qt::Checked,
                       Qt::CheckStateRole);
    const QStringList avant = Lignes(*b.Liste());
    QTest::mouseClick(b.Onglet()->BoutonAjouter(), Qt::LeftButton);
    QCOMPARE(Lignes(*b.Liste()), avant);
    QVERIFY(!QFile::exists(b.Personnelle()));
    QVERIFY(b.Onglet()->Etat()->text().contains(QStringLiteral("«\u00A0Maëlys\u00A0» n'est pas une orthographe de «\u00A0Maely\u00A0»")));
  }

  // The personal list cannot be written: the failure is shown, and the list
  // pane is left as it was.
  void ListePersonnelleImpossible() {
    Banc b;
    QFile bouchon(b.config);  // a file where the folder should be
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    b.Source({u"1;MAELY"});
    b.Genere();
    b.Table()->setData(b.Table()->index(0, TableNonTrouves::kOrthographe), Qt::Checked, Qt::CheckStateRole);
    const QStringList avant = Lignes(*b.Liste());
    QTest::mouseClick(b.Onglet()->BoutonAjouter(), Qt::LeftButton);
    QCOMPARE(b.rapport.textes.size(), 1);
    QVERIFY2(b.rapport.textes[0].contains(QStringLiteral("Impossible de créer le dossier")),
             qPrintable(b.rapport.textes[0]));
    QCOMPARE(Lignes(*b.Liste()), avant);
    QCOMPARE(b.Table()->Cochees().size(), std::size_t{1});
  }

  // Without a model the names are listed all the same, and the tab says why
  // there is no suggestion.
  void SansModele() {
    Banc b(QStringLiteral("/nonexistent/LirandModeleAccents.txt"));
    b.Source({u"1;MAELY"});
    b.Genere();
    QCOMPARE(b.Lignes(), QStringList{"Maely;1;Maely;"});
    QVERIFY(b.Onglet()->Etat()->text().contains(QStringLiteral("pas de suggestion")));
    QVERIFY(b.rapport.textes.isEmpty());
  }
};

QTEST_MAIN(NonTrouvesTest)
#include "nontrouves_test.moc"
