// The window program's start: its command line read (the base to open, the
// help, the version, usage errors), the program itself answering from a
// terminal, and the window opened with a base loaded as the load command
// loads it.
#include <QtTest>

#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cerrno>

#include "conversion/messages.h"
#include "tests/ui/doublures.h"
#include "tests/ui/ecarts.h"
#include "ui/lancement.h"
#include "ui/lignecommande.h"
#include "ui/panneautexte.h"

namespace {

// The real program, run to its end.
struct Execution {
  // Exit code of the program; it stays -1 when the program did not end within the wait and was
  // killed, and is set to -2 when it ended without a normal exit, so neither can match the 0, 1 or
  // 2 the tests expect.
  int code = -1;
  QString sortie;
  QString erreurs;
};
// An empty platform strips every display variable and any named platform, so the program runs with
// no screen at all; any other value is handed to Qt as the platform to load, as the rows passing
// "absente" or "offscreen" do.
Execution Lance(const QStringList& arguments, const QString& plateforme) {
  // A fresh runtime folder for the child, removed when Lance returns; the wait happens inside this
  // function, so the folder outlives the process.
  QTemporaryDir runtime;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (plateforme.isEmpty()) {
    // No display of any kind, nor a platform named.
    for (const char* nom : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(nom));
  } else {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), plateforme);
  }
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(LIRAND_PROGRAMME_FENETRE), arguments);
  Execution e;
  // Twenty seconds at most: on a timeout the child is killed and reaped, and the empty Execution
  // with code -1 is returned, which fails the code comparison.
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return e;
  }
  e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  e.sortie = QString::fromUtf8(p.readAllStandardOutput());
  e.erreurs = QString::fromUtf8(p.readAllStandardError());
  return e;
}

}  // namespace

// Three kinds of checks: reading the command line in this process, running the built program as a
// child, and opening the window in this process through Lancement.
class LancementTest : public QObject {
  Q_OBJECT

 private slots:
  // The action goes in as an int so it fits a plain column; an empty base means no base expected,
  // and a relative base is made absolute against the current folder before comparing.
  void Arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("base");  // relative: from the current folder
    QTest::addColumn<QString>("erreur");
    using A = LigneCommande::Action;
    QTest::newRow("rien") << QStringList() << int(A::Fenetre) << QString() << QString();
    QTest::newRow("base") << QStringList{"clients.csv"} << int(A::Fenetre) << "clients.csv" << QString();
    QTest::newRow("chemin complet") << QStringList{"/tmp/é t/b.csv"} << int(A::Fenetre) << "/tmp/é t/b.csv"
                                    << QString();
    QTest::newRow("base après --") << QStringList{"--", "-b.csv"} << int(A::Fenetre) << "-b.csv" << QString();
    QTest::newRow("--help") << QStringList{"--help"} << int(A::Aide) << QString() << QString();
    QTest::newRow("-h après la base") << QStringList{"b.csv", "-h"} << int(A::Aide) << QString() << QString();
    QTest::newRow("--aide") << QStringList{"--aide"} << int(A::Aide) << QString() << QString();
    QTest::newRow("--version") << QStringList{"--version"} << int(A::Version) << QString() << QString();
    // Help and an unknown option decide by order: with "--help" first the answer is help, with
    // "--x" first it is the error, so "--x --help" still gives an error.
    QTest::newRow("aide avant une option inconnue") << QStringList{"--help", "--x"} << int(A::Aide) << QString()
                                                    << QString();
    QTest::newRow("option inconnue") << QStringList{"--x", "--help"} << int(A::Erreur) << QString()
                                     << "option inconnue « --x »";
    QTest::newRow("option courte inconnue") << QStringList{"-v"} << int(A::Erreur) << QString()
                                            << "option inconnue « -v »";
    QTest::newRow("deux bases") << QStringList{"a.csv", "b.csv"} << int(A::Erreur) << QString()
                                << "une seule base est attendue (« b.csv » en trop)";
    QTest::newRow("nom vide") << QStringList{""} << int(A::Erreur) << QString() << "le nom de la base est vide";
    QTest::newRow("entrée standard") << QStringList{"-"} << int(A::Erreur) << QString()
                                     << "la fenêtre ne lit pas de base sur l'entrée standard";
    // After "--" every argument is a base, so "--version" is taken as a file name there, as
    // "-b.csv" is above.
    QTest::newRow("-- puis --version") << QStringList{"--", "--version"} << int(A::Fenetre) << "--version"
                                       << QString();
  }
  void Arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, base);
    QFETCH(QString, erreur);
    const LigneCommande l = AnalyseArguments(arguments);
    QCOMPARE(int(l.action), action);
    // For example, "clients.csv" read from /home/u must come back as /home/u/clients.csv, while a
    // path already absolute is expected unchanged.
    QCOMPARE(l.base, base.isEmpty() ? QString() : QDir::current().absoluteFilePath(base));
    QCOMPARE(l.erreur, erreur);
  }

  // The program from a terminal: the help and the version with no display
  // at all, Qt's own options taken, usage errors in French on standard error.
  void Programme_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("plateforme");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");
    // When true only the start of standard output is checked, since the full help text is checked
    // by Aide.
    QTest::addColumn<bool>("debut");  // the output only starts so
    QTest::addColumn<QString>("erreurs");
    const QString version = QStringLiteral("orvy-lirand " LIRAND_VERSION_PROJET "\n");
    const QString essayez = QStringLiteral("Essayez « orvy-lirand --help » pour plus d'informations.\n");
    // The help and the version must answer with code 0 whether the platform named is one Qt may
    // not have or no display exists at all.
    QTest::newRow("--version sans écran") << QStringList{"--version"} << "absente" << 0 << version << false
                                          << QString();
    QTest::newRow("--help sans écran") << QStringList{"--help"} << "absente" << 0 << "Usage : orvy-lirand [BASE]\n"
                                       << true << QString();
    QTest::newRow("option de Qt, puis --version") << QStringList{"-platform", "offscreen", "--version"} << "absente"
                                                  << 0 << version << false << QString();
    // A usage error gives code 2, nothing on standard output, and two lines on standard error: the
    // program's name with the reason, then the hint to run --help.
    QTest::newRow("option inconnue") << QStringList{"--inconnue"} << "offscreen" << 2 << QString() << false
                                     << "orvy-lirand : option inconnue « --inconnue »\n" + essayez;
    QTest::newRow("deux bases") << QStringList{"a.csv", "b.csv"} << "offscreen" << 2 << QString() << false
                                << "orvy-lirand : une seule base est attendue (« b.csv » en trop)\n" + essayez;
    // Usage errors are answered before Qt starts: no display needed.
    QTest::newRow("option inconnue sans écran") << QStringList{"--nope"} << QString() << 2 << QString() << false
                                                << "orvy-lirand : option inconnue « --nope »\n" + essayez;
    // Qt's forms are all skipped here: "--platform" takes "x" as its value, "-style=y" carries its
    // value after "=", "-reverse" takes none, so "-z" is the first option left and is the one
    // reported.
    QTest::newRow("options de Qt, puis une inconnue") << QStringList{"--platform", "x", "-style=y", "-reverse", "-z"}
                                                      << QString() << 2 << QString() << false
                                                      << "orvy-lirand : option inconnue « -z »\n" + essayez;
    QTest::newRow("deux bases sans écran") << QStringList{"a.csv", "b.csv"} << QString() << 2 << QString() << false
                                           << "orvy-lirand : une seule base est attendue (« b.csv » en trop)\n" +
                                                  essayez;
    QTest::newRow("--help sans aucun écran") << QStringList{"--help"} << QString() << 0
                                             << "Usage : orvy-lirand [BASE]\n" << true << QString();
  }
  void Programme() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, plateforme);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(bool, debut);
    QFETCH(QString, erreurs);
    const Execution e = Lance(arguments, plateforme);
    QCOMPARE(e.code, code);
    // A help text is matched only by its beginning; every other output must be equal as a whole.
    if (debut) {
      QVERIFY2(e.sortie.startsWith(sortie), qPrintable(e.sortie));
    } else {
      QCOMPARE(e.sortie, sortie);
    }
    QCOMPARE(e.erreurs, erreurs);
  }

  // A help or a version that cannot be written is a failure.
  void SortiePleine_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("aide") << "--help";
    QTest::newRow("version") << "--version";
  }
  // Every write to /dev/full fails, so the program must notice the failed write of its help or
  // version and exit with 1 and a message; where that device does not exist the test is skipped.
  void SortiePleine() {
    QFETCH(QString, option);
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full here");
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(LIRAND_PROGRAMME_FENETRE), {option});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QStringLiteral("orvy-lirand : écriture impossible sur la sortie standard\n"));
    // A closed output too, as a shell leaves it with >&-.
    QProcess fermee;
    // With sh -c the program path becomes $0 and the option $1; exec makes the shell become the
    // program, so the exit code read is the program's own, and >&- starts it with descriptor 1
    // closed.
    fermee.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" >&-"),
                  QStringLiteral(LIRAND_PROGRAMME_FENETRE), option});
    QVERIFY(fermee.waitForFinished(20000));
    QCOMPARE(fermee.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(fermee.readAllStandardError()),
             QStringLiteral("orvy-lirand : La sortie standard est fermée : aucun endroit où écrire.\n"));
  }

  // Qt's own options are left aside for the reading before Qt starts.
  void OptionsDeQt() {
    // "-platform" drops its value "xcb" with it, "--style=fusion" and the first "-reverse" are
    // dropped, and from "--" on every argument is kept as it is, "--" included.
    QCOMPARE(SansOptionsQt({"-platform", "xcb", "b.csv", "--style=fusion", "-reverse", "--", "-reverse"}),
             (QStringList{"b.csv", "--", "-reverse"}));
    // "--display" takes ":0" as its value and "--qmljsdebugger=port:1" is dropped, while "-x",
    // unknown to Qt, stays for the program to report.
    QCOMPARE(SansOptionsQt({"--qmljsdebugger=port:1", "-x", "--display", ":0", "--aide"}),
             (QStringList{"-x", "--aide"}));
  }

  // The help names every option the program reads, in French.
  void Aide() {
    const QString aide = TexteAide();
    Ecarts absentes;
    // Every missing option is gathered before failing, so one run reports them all.
    for (const char* option : {"-h, --help", "--aide", "--version", "--", "[BASE]"}) {
      absentes.Verifie(QLatin1String(option), aide.contains(QLatin1String(option)));
    }
    QVERIFY2(absentes.Aucun(), qPrintable(absentes.Rapport()));
    QVERIFY(aide.contains(QStringLiteral("affiche cette aide")));
    // Each line of the help, split on newlines, must fit 80 columns.
    for (const QString& ligne : aide.split(QLatin1Char('\n'))) QVERIFY2(ligne.size() <= 80, qPrintable(ligne));
  }

  // The window opens on the source tab with the base loaded in the source
  // pane; a base that cannot be read is reported as the load command
  // reports it, and the window stays, its source pane as it was.
  void OuvertureAvecUneBase_data() {
    // 0 leaves nothing at the path, 1 makes a folder there, 2 writes the two lines below into a
    // file there.
    QTest::addColumn<int>("sorte");  // 0 absent, 1 a folder, 2 the file below
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<int>("erreur");  // errno of the failure; 0: none
    QTest::newRow("base") << 2 << QStringList{"DURAND;HÉLÈNE", "MARTIN;NOËL"} << 0;
    // A base that cannot be read leaves the source pane as it starts: one empty line.
    QTest::newRow("base absente") << 0 << QStringList{QString()} << ENOENT;
    QTest::newRow("dossier") << 1 << QStringList{QString()} << EISDIR;
  }
  void OuvertureAvecUneBase() {
    QFETCH(int, sorte);
    QFETCH(QStringList, lignes);
    QFETCH(int, erreur);
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("base ouverte.csv"));
    if (sorte == 1) QVERIFY(QDir().mkpath(base));
    if (sorte == 2) {
      QFile f(base);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Raw bytes with CRLF line ends; the "base" row gives the lines the source pane must show
      // from them.
      f.write("DURAND;H\xc9L\xc8NE\r\nMARTIN;NO\xcbL\r\n");
    }
    // File dialogs are only recorded here; none may be asked for when the base comes from the
    // command line.
    FauxDialogues dialogues;
    FauxRapport rapport;
    EnvironnementFiche env;
    env.cheminAppli = dossier.path();
    env.fichiers = &dialogues;
    env.erreurs = &rapport;
    Lancement lancement(env);
    // The path goes through AnalyseArguments as from a real command line, so Montre gets it in the
    // same absolute form.
    lancement.Montre(AnalyseArguments({base}).base);
    FichePrincipale& f = lancement.Fiche();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto* source = f.findChild<PanneauTexte*>(QStringLiteral("MemoSrc"));
    // QTRY_COMPARE retries until its timeout, so a load that finishes only after the window is
    // shown is still seen.
    QTRY_COMPARE(Lignes(*source), lignes);
    QTRY_COMPARE(rapport.textes.size(), erreur ? 1 : 0);
    if (erreur) {
      // The expected report is built by the same function the load command uses for a failed
      // opening, with a period appended.
      const lirand::Texte m = lirand::MessageOuverture(base.toStdString(), erreur);
      QCOMPARE(rapport.textes.first(), QString::fromStdU16String(m) + QLatin1Char('.'));
    }
    QVERIFY(f.isVisible());
    // Index 0 is the source tab, the one the window must open on.
    QCOMPARE(f.findChild<QTabWidget*>(QStringLiteral("Onglets"))->currentIndex(), 0);
    QVERIFY(dialogues.demandes.empty());
  }

  // Without a base the window opens as it always does.
  void OuvertureSansBase() {
    QTemporaryDir dossier;
    FauxRapport rapport;
    EnvironnementFiche env;
    env.cheminAppli = dossier.path();
    env.erreurs = &rapport;
    Lancement lancement(env);
    lancement.Montre(QString());
    QVERIFY(QTest::qWaitForWindowExposed(&lancement.Fiche()));
    // Pending events run once before the pane is read, since the comparison below is made only
    // once and is not retried.
    QCoreApplication::processEvents();
    QCOMPARE(Lignes(*lancement.Fiche().findChild<PanneauTexte*>(QStringLiteral("MemoSrc"))), QStringList{QString()});
    QVERIFY(rapport.textes.isEmpty());
  }
};

// QTEST_MAIN makes the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LancementTest)
#include "lancement_test.moc"
