// The file dialogs: which file a typed name stands for, a typed pattern that
// filters the listing instead of naming a file (through the seam, with the
// dialog answered by the test, and in the desktop's own dialog), and "Tous"
// listing every file.
#include <QtTest>

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "tests/ui/doublures.h"
#include "ui/dialoguesfichiers.h"

namespace {

const QString kFiltre = QStringLiteral("Fichiers CSV|*.CSV|Fichiers Texte|*.TXT|Tous|*.*");

// A folder holding empty files of these names (a name ending in "/" is a folder).
struct Dossier {
  QTemporaryDir dir;
  explicit Dossier(const QStringList& noms) {
    for (const QString& nom : noms) {
      if (nom.endsWith(QLatin1Char('/'))) {
        QDir().mkpath(dir.filePath(nom));
      } else {
        QFile f(dir.filePath(nom));
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot create %s", qPrintable(nom));
      }
    }
  }
  QString Chemin(const QString& nom) const { return dir.filePath(nom); }
};

// The names the dialog lists in the folder it shows.
QStringList Liste(QFileDialog* dialogue) {
  auto* vue = dialogue->findChild<QListView*>(QStringLiteral("listView"));
  if (!vue) return {QStringLiteral("<pas de liste>")};
  QStringList noms;
  const QModelIndex racine = vue->rootIndex();
  for (int i = 0; i < vue->model()->rowCount(racine); ++i) noms << vue->model()->index(i, 0, racine).data().toString();
  noms.sort(Qt::CaseInsensitive);
  return noms;
}

// Types into the dialog's name box and presses Enter.
void Tape(QFileDialog* dialogue, const QString& texte) {
  auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(nom);
  nom->setFocus();
  nom->setText(texte);
  QTest::keyClick(nom, Qt::Key_Return);
}

DemandeFichier Demande(DemandeFichier::Sorte sorte, const QString& dossier, int filtre) {
  DemandeFichier d;
  d.sorte = sorte;
  d.libelles = QStringList{"Fichiers CSV", "Fichiers Texte", "Tous"};
  d.motifs = QStringList{"*.CSV", "*.TXT", "*.*"};
  d.filtre = filtre;
  d.dossier = dossier;
  return d;
}

}  // namespace

class DialoguesTest : public QObject {
  Q_OBJECT

 private slots:
  // The default extension is added only to a name that has none and that
  // names no file as typed.
  void NomTape_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("ouvrir");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("fichier sans extension, ouverture") << "sans" << true << "sans";
    QTest::newRow("fichier sans extension, enregistrement") << "sans" << false << "sans";
    QTest::newRow("absent, ouverture") << "neuf" << true << "neuf.CSV";
    QTest::newRow("absent, enregistrement") << "neuf" << false << "neuf.CSV";
    QTest::newRow("extension en minuscules") << "min" << true << "min.csv";
    QTest::newRow("extension en majuscules") << "base" << true << "base.CSV";
    QTest::newRow("extension tapée") << "x.txt" << true << "x.txt";
    QTest::newRow("extension tapée, absent") << "y.txt" << false << "y.txt";
    QTest::newRow("dossier du même nom") << "dossier" << false << "dossier.CSV";
  }
  void NomTape() {
    QFETCH(QString, tape);
    QFETCH(bool, ouvrir);
    QFETCH(QString, attendu);
    const Dossier d({"sans", "base.CSV", "min.csv", "x.txt", "dossier/"});
    QCOMPARE(AvecExtension(d.Chemin(tape), QStringLiteral("CSV"), ouvrir), d.Chemin(attendu));
  }

  // A pattern typed in a dialog that hands it back as a file name: the dialog
  // is shown again on the pattern's folder, its listing filtered by it, and
  // no file of that name is ever given to the command.
  void MotifTapeNAppellePasDeFichier_data() {
    QTest::addColumn<bool>("ouvrir");
    QTest::addColumn<QString>("tape");  // in the temporary folder
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("motif");
    QTest::newRow("ouverture, étoile") << true << "*.csv" << "" << "*.csv";
    QTest::newRow("enregistrement, étoile") << false << "*.csv" << "" << "*.csv";
    QTest::newRow("enregistrement, point d'interrogation") << false << "?ase.CSV" << "" << "?ase.CSV";
    QTest::newRow("ouverture, sous-dossier") << true << "sous/b*" << "sous" << "b*";
  }
  void MotifTapeNAppellePasDeFichier() {
    QFETCH(bool, ouvrir);
    QFETCH(QString, tape);
    QFETCH(QString, dossier);
    QFETCH(QString, motif);
    const Dossier d({"sous/"});
    FauxDialogues faux;
    DialoguesFichiers dialogues(faux);
    auto montre = [&] {
      return ouvrir ? dialogues.Ouvre(kFiltre, QStringLiteral("CSV"))
                    : dialogues.Enregistre(kFiltre, QStringLiteral("CSV"), QString(), QString());
    };

    // A pattern, then Cancel: nothing chosen.
    faux.Repond(d.Chemin(tape), 2);
    faux.Annule();
    QVERIFY(!montre());
    QCOMPARE(faux.demandes.size(), std::size_t{2});
    const DemandeFichier& encore = faux.demandes.back();
    QCOMPARE(encore.motif, motif);
    QCOMPARE(QDir(encore.dossier), QDir(d.Chemin(dossier)));
    QCOMPARE(encore.nom, motif);
    QCOMPARE(encore.filtre, 2);  // the choice in use stays

    // A pattern, then a file: that file.
    faux.Repond(d.Chemin(tape), 1);
    faux.Repond(d.Chemin("choisi.csv"), 1);
    const std::optional<QString> choisi = montre();
    QVERIFY(choisi);
    QCOMPARE(*choisi, d.Chemin("choisi.csv"));
    QCOMPARE(faux.demandes.size(), std::size_t{4});
    QVERIFY(faux.demandes[2].motif.isEmpty());  // a new use starts unfiltered
    QCOMPARE(faux.demandes[3].motif, motif);

    QCOMPARE(QDir(d.dir.path()).entryList(QDir::Files), QStringList());  // no file created by any of it
  }

  // The desktop's dialog: "Tous" lists every file, those without an
  // extension too; a typed pattern filters the listing in place and keeps
  // the dialog open; a file name then chooses the file.
  void DialogueDuBureau() {
    const Dossier d({"a.txt", "b.csv", "C.CSV", "sans", "d.TXT"});
    AfficheurQt afficheur(nullptr);
    QStringList tous, apresMotif;
    bool ouvertApresMotif = false;
    QTimer::singleShot(0, [&] {
      auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialogue);
      auto ferme = qScopeGuard([&] {
        if (dialogue->isVisible()) dialogue->reject();
      });
      QTRY_COMPARE(Liste(dialogue).size(), 5);
      tous = Liste(dialogue);
      Tape(dialogue, QStringLiteral("*.txt"));
      QTest::qWait(50);
      ouvertApresMotif = dialogue->isVisible();
      if (!ouvertApresMotif) return;
      QTRY_COMPARE(Liste(dialogue).size(), 2);
      apresMotif = Liste(dialogue);
      Tape(dialogue, QStringLiteral("a.txt"));
    });
    const std::optional<ReponseFichier> r =
        afficheur.Montre(Demande(DemandeFichier::Sorte::Enregistrement, d.dir.path(), 2));
    QCOMPARE(tous, (QStringList{"a.txt", "b.csv", "C.CSV", "d.TXT", "sans"}));
    QVERIFY(ouvertApresMotif);
    QCOMPARE(apresMotif, (QStringList{"a.txt", "d.TXT"}));
    QVERIFY(r.has_value());
    QCOMPARE(r->chemin, d.Chemin("a.txt"));
    QCOMPARE(r->filtre, 2);
    QVERIFY(!QFile::exists(d.Chemin("*.txt")));
  }

  // Shown again for a pattern, the desktop's dialog opens on its filtered
  // listing, its choices as they were.
  void DialogueDuBureauSurUnMotif() {
    const Dossier d({"a.txt", "b.csv", "C.CSV", "sans"});
    AfficheurQt afficheur(nullptr);
    QStringList liste;
    QString choix;
    QTimer::singleShot(0, [&] {
      auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialogue);
      auto ferme = qScopeGuard([&] { dialogue->reject(); });
      QTRY_COMPARE(Liste(dialogue).size(), 2);
      QTest::qWait(50);
      liste = Liste(dialogue);
      choix = dialogue->selectedNameFilter();
    });
    DemandeFichier demande = Demande(DemandeFichier::Sorte::Ouverture, d.dir.path(), 1);
    demande.motif = QStringLiteral("*.csv");
    demande.nom = demande.motif;
    QVERIFY(!afficheur.Montre(demande));
    QCOMPARE(liste, (QStringList{"b.csv", "C.CSV"}));
    QVERIFY(choix.startsWith(QLatin1String("Fichiers Texte")));
  }
};

QTEST_MAIN(DialoguesTest)
#include "dialogues_test.moc"
