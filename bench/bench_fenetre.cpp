// The real main window, offscreen, on the generated million-record base: the
// base loaded into the source pane through the load button, generated on
// field 3 through the generate button, the destination saved through its
// menu; each step compared with the engine doing the same on in-memory lists
// (loading the file, generating, saving the destination) in a process of its
// own, which the window's memory settings and leftovers do not reach; how
// often the window let input through during the run, and the peak memory
// with both panes filled against the size of the file.
//
// Every step, in the window and in the engine, runs kTours times; the
// counters give the fastest run, the summary printed at the end compares the
// medians.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/base_generee.h"
#include "conversion/fichiertexte.h"
#include "conversion/generation.h"
#include "lignes/memoirelignes.h"
#include "namelist/listedemarrage.h"
#include "namelist/ordreliste.h"
#include "ui/dialoguesfichiers.h"
#include "ui/ficheprincipale.h"
#include "ui/operations.h"
#include "ui/panneautexte.h"
#include "ui/rapporterreur.h"

namespace {

constexpr int kTours = 5;  // runs of each step, in the window and in the engine

class ReponseFixe final : public AfficheurFichiers {
 public:
  QString chemin;
  std::optional<ReponseFichier> Montre(const DemandeFichier&) override { return ReponseFichier{chemin, 0}; }
};

class RapportConsole final : public RapportErreur {
 public:
  void Montre(const QString& texte) override { std::fprintf(stderr, "error box: %s\n", qPrintable(texte)); }
};

double PicMo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string ChargeMachine() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return f ? a + " " + b + " " + c : "?";
}

double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double Secondes(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// The times of each step (seconds, one per run) and the other figures the
// summary compares with their goals.
struct Mesures {
  std::vector<double> fenetreCharge, fenetreGenere, fenetreSauve;
  std::vector<double> moteurCharge, moteurGenere, moteurSauve;
  double picXBase = 0;                 // whole process, both panes filled
  double picDepuisOuvertureXBase = 0;  // counted from the window's opening
  double passagesParS = -1;
};

Mesures& LesMesures() {
  static Mesures m;
  return m;
}

// The generated base, made once and shared with the engine's process (which
// is told its path).
struct Base {
  QTemporaryDir dossier;
  QString chemin;
  double mo = 0;
  Base() {
    const QString donne = qEnvironmentVariable("LIRAND_BANC_BASE");
    chemin = donne.isEmpty() ? dossier.filePath(QStringLiteral("base.csv")) : donne;
    if (donne.isEmpty()) lirand::bench::GenereBase(VersChemin(chemin));
    mo = static_cast<double>(QFileInfo(chemin).size()) / (1024.0 * 1024.0);
  }
};

Base& LaBase() {
  static Base b;
  return b;
}

struct Banc {
  QTemporaryDir dossier;
  QString base;
  double baseMo = 0;
  double departMo = 0;  // peak before the base was loaded
  ReponseFixe dialogues;
  RapportConsole rapport;
  std::unique_ptr<FichePrincipale> fiche;
  double fenetreGenereS = 0;

  Banc() {
    base = LaBase().chemin;
    baseMo = LaBase().mo;
    EnvironnementFiche env;
    env.cheminAppli = dossier.path();
    env.fichiers = &dialogues;
    env.erreurs = &rapport;
    fiche = std::make_unique<FichePrincipale>(env);
    fiche->show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200) QApplication::processEvents();
    departMo = PicMo();
  }
  template <typename T>
  T* W(const char* nom) const {
    return fiche->findChild<T*>(QLatin1String(nom));
  }
};

Banc& LeBanc() {
  static Banc b;
  return b;
}

// Loads and saves run once each before the peak memory is read, as a user
// does them; the further runs that make up kTours for the summary come after
// it (BM_FenetreChargeEncore, BM_FenetreSauveEncore), since loading again
// into a filled pane may take more memory than the first load.
void ChargeDansFenetre(benchmark::State& state) {
  Banc& b = LeBanc();
  b.dialogues.chemin = b.base;
  auto& temps = LesMesures().fenetreCharge;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    b.W<QPushButton>("BtnCharger")->click();
    temps.push_back(Secondes(t));
    state.SetIterationTime(temps.back());
  }
  state.counters["lignes"] = b.W<PanneauTexte>("MemoSrc")->Nombre();
}

void SauveDepuisFenetre(benchmark::State& state) {
  Banc& b = LeBanc();
  b.dialogues.chemin = b.dossier.filePath(QStringLiteral("sortie.csv"));
  auto& temps = LesMesures().fenetreSauve;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    b.W<QAction>("SauvegarderlabaseCSV1")->trigger();
    temps.push_back(Secondes(t));
    state.SetIterationTime(temps.back());
  }
}

void BM_FenetreCharge(benchmark::State& state) {
  Banc& b = LeBanc();
  ChargeDansFenetre(state);
  state.counters["base_Mo"] = b.baseMo;
  state.counters["pic_charge_x_base"] = PicMo() / b.baseMo;
}

void BM_FenetreGenere(benchmark::State& state) {
  Banc& b = LeBanc();
  b.W<QComboBox>("CBPosPrenom")->setCurrentIndex(2);
  // A zero-time timer fires once in every pass of the event loop: it counts
  // the passes the runs let through and the longest wait between two.
  int passages = 0;
  qint64 ecartMax = 0;
  bool premier = true;
  QElapsedTimer entre;
  QTimer sonde;
  sonde.setInterval(0);
  QObject::connect(&sonde, &QTimer::timeout, [&] {
    if (!b.fiche->ExecutionEnCours()) return;
    if (!premier) ecartMax = std::max(ecartMax, entre.elapsed());
    premier = false;
    entre.restart();
    ++passages;
  });
  double total = 0;
  b.fenetreGenereS = 1e9;
  for (auto _ : state) {
    premier = true;
    sonde.start();
    QElapsedTimer t;
    t.start();
    b.W<QPushButton>("BtnGenere")->click();
    const double s = Secondes(t);
    sonde.stop();
    LesMesures().fenetreGenere.push_back(s);
    total += s;
    b.fenetreGenereS = std::min(b.fenetreGenereS, s);
    state.SetIterationTime(s);
  }
  state.counters["lignes"] = b.W<PanneauTexte>("MemoDst")->Nombre();
  state.counters["plus_rapide_ms"] = 1000 * b.fenetreGenereS;
  state.counters["passages_par_s"] = passages / total;
  LesMesures().passagesParS = passages / total;
  state.counters["attente_max_ms"] = static_cast<double>(ecartMax);
}

void BM_FenetreSauve(benchmark::State& state) {
  Banc& b = LeBanc();
  SauveDepuisFenetre(state);
  // Both panes filled, the destination saved: the peak of the window's work,
  // for the whole process and counted from the window's opening.
  const double pic = PicMo();
  state.counters["pic_Mo"] = pic;
  state.counters["pic_x_base"] = pic / b.baseMo;
  state.counters["pic_depuis_ouverture_x_base"] = (pic - b.departMo) / b.baseMo;
  LesMesures().picXBase = pic / b.baseMo;
  LesMesures().picDepuisOuvertureXBase = (pic - b.departMo) / b.baseMo;
}

// Every step below comes after the window's peak was read.
void BM_FenetreChargeEncore(benchmark::State& state) {
  ChargeDansFenetre(state);
  const auto& temps = LesMesures().fenetreCharge;
  state.counters["plus_rapide_ms"] = 1000 * *std::min_element(temps.begin(), temps.end());
}

void BM_FenetreSauveEncore(benchmark::State& state) {
  SauveDepuisFenetre(state);
  const auto& temps = LesMesures().fenetreSauve;
  state.counters["plus_rapide_ms"] = 1000 * *std::min_element(temps.begin(), temps.end());
}

// The engine loading the same file, into one list as the pane is, so that
// each load also replaces the lines of the one before.
void BM_MoteurCharge(benchmark::State& state) {
  const Base& b = LaBase();
  lirand::MemoireLignes source;
  auto& temps = LesMesures().moteurCharge;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    lirand::ChargeFichier(source, VersChemin(b.chemin));
    temps.push_back(Secondes(t));
    state.SetIterationTime(temps.back());
    benchmark::DoNotOptimize(source.Nombre());
  }
  state.counters["plus_rapide_ms"] = 1000 * *std::min_element(temps.begin(), temps.end());
}

lirand::MemoireLignes& DestinationMoteur() {  // what the engine's run produced
  static lirand::MemoireLignes d;
  return d;
}

// The same run by the engine alone, on lines held in memory, with the list
// the window starts with.
void BM_MoteurGenere(benchmark::State& state) {
  lirand::MemoireLignes source;
  lirand::ChargeFichier(source, VersChemin(LaBase().chemin));
  lirand::MemoireLignes liste;
  lirand::ChargeListeDemarrage(liste, {}, lirand::OrdreListe());
  const lirand::VecteurNoms listeNoms = lirand::CopieNoms(liste);
  lirand::SuiviMuet muet;
  double plusRapide = 1e9;
  for (auto _ : state) {
    lirand::MemoireLignes destination;
    QElapsedTimer t;
    t.start();
    lirand::Genere(source, destination, listeNoms, {u';', 3}, muet);
    const double s = Secondes(t);
    plusRapide = std::min(plusRapide, s);
    LesMesures().moteurGenere.push_back(s);
    state.SetIterationTime(s);
    benchmark::DoNotOptimize(destination.Nombre());
    DestinationMoteur() = std::move(destination);
  }
  state.counters["plus_rapide_ms"] = 1000 * plusRapide;
}

// The engine saving the destination its run produced, as the window saves
// its destination pane.
void BM_MoteurSauve(benchmark::State& state) {
  QTemporaryDir dossier;
  const auto chemin = VersChemin(dossier.filePath(QStringLiteral("sortie-moteur.csv")));
  auto& temps = LesMesures().moteurSauve;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    lirand::SauveFichier(DestinationMoteur(), chemin);
    temps.push_back(Secondes(t));
    state.SetIterationTime(temps.back());
  }
  state.counters["plus_rapide_ms"] = 1000 * *std::min_element(temps.begin(), temps.end());
  state.counters["lignes"] = DestinationMoteur().Nombre();
}

// The engine's steps, run by this same program in a process of its own that
// writes their times to `fichier`, one line a step.
void MesureMoteurAPart(const char* programme) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("moteur.txt"));
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LIRAND_BANC_BASE"), LaBase().chemin);
  env.insert(QStringLiteral("LIRAND_BANC_MOTEUR"), fichier);
  p.setProcessEnvironment(env);
  p.start(QString::fromLocal8Bit(programme), {});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) {
    std::fprintf(stderr, "the engine's process failed\n");
    return;
  }
  std::ifstream f(VersChemin(fichier));
  Mesures& m = LesMesures();
  for (std::vector<double>* v : {&m.moteurCharge, &m.moteurGenere, &m.moteurSauve}) {
    std::string ligne;
    std::getline(f, ligne);
    std::istringstream mots(ligne);
    for (double s; mots >> s;) v->push_back(s);
  }
}

void EcritMesuresMoteur(const QString& fichier) {
  std::ofstream f(VersChemin(fichier));
  const Mesures& m = LesMesures();
  for (const std::vector<double>* v : {&m.moteurCharge, &m.moteurGenere, &m.moteurSauve}) {
    for (double s : *v) f << s << ' ';
    f << '\n';
  }
}

// The summary: each goal with its ratio, "—" where a step did not run.
void AfficheResume(const std::string& chargeDebut) {
  const Mesures& m = LesMesures();
  std::printf("== résumé fenêtre (médianes de %d exécutions; charge de la machine au début %s, à la fin %s)\n", kTours,
              chargeDebut.c_str(), ChargeMachine().c_str());
  const auto rapport = [](const char* etape, const std::vector<double>& fenetre, const std::vector<double>& moteur,
                          const char* objectif) {
    if (fenetre.empty() || moteur.empty()) {
      std::printf("fenêtre/moteur %s: — (objectif ≤ %s)\n", etape, objectif);
      return;
    }
    const double f = Mediane(fenetre), mo = Mediane(moteur);
    std::printf("fenêtre/moteur %s: %.2f (objectif ≤ %s; fenêtre %.0f ms, moteur %.0f ms)\n", etape, f / mo, objectif,
                1000 * f, 1000 * mo);
  };
  rapport("chargement", m.fenetreCharge, m.moteurCharge, "1.5");
  rapport("génération", m.fenetreGenere, m.moteurGenere, "1.5");
  rapport("sauvegarde", m.fenetreSauve, m.moteurSauve, "1.2");
  if (m.picXBase > 0) {
    std::printf("pic mémoire, panneaux remplis / fichier: %.2f (objectif ≤ 2.5)\n", m.picXBase);
    std::printf("pic mémoire depuis l'ouverture de la fenêtre / fichier: %.2f (objectif ≤ 2.5)\n",
                m.picDepuisOuvertureXBase);
  } else {
    std::printf("pic mémoire, panneaux remplis / fichier: — (objectif ≤ 2.5)\n");
  }
  if (m.passagesParS >= 0) {
    std::printf("saisie laissée passer pendant la génération: %.0f fois par seconde (objectif ≥ 30)\n", m.passagesParS);
  } else {
    std::printf("saisie laissée passer pendant la génération: — (objectif ≥ 30)\n");
  }
}

void Enregistre(const char* nom, void (*f)(benchmark::State&), int tours) {
  benchmark::RegisterBenchmark(nom, f)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(tours);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString sortieMoteur = qEnvironmentVariable("LIRAND_BANC_MOTEUR");
  if (!sortieMoteur.isEmpty()) {
    // The engine's process: its steps only, without a window.
    Enregistre("BM_MoteurCharge", BM_MoteurCharge, kTours);
    Enregistre("BM_MoteurGenere", BM_MoteurGenere, kTours);
    Enregistre("BM_MoteurSauve", BM_MoteurSauve, kTours);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EcritMesuresMoteur(sortieMoteur);
    return 0;
  }
  const std::string chargeDebut = ChargeMachine();
  Enregistre("BM_FenetreCharge", BM_FenetreCharge, 1);
  Enregistre("BM_FenetreGenere", BM_FenetreGenere, kTours);
  Enregistre("BM_FenetreSauve", BM_FenetreSauve, 1);
  Enregistre("BM_FenetreChargeEncore", BM_FenetreChargeEncore, kTours - 1);
  Enregistre("BM_FenetreSauveEncore", BM_FenetreSauveEncore, kTours - 1);
  benchmark::Initialize(&argc, argv);
  LaBase();
  MesureMoteurAPart(argv[0]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::cout.flush();
  AfficheResume(chargeDebut);
  std::fflush(stdout);
  LeBanc().fiche.reset();
  return 0;
}
