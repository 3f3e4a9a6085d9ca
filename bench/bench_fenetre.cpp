// The real main window, offscreen, on the generated million-record base: the
// base loaded into the source pane through the load button, generated on
// field 3 through the generate button, the destination saved through its
// menu; the run in the window compared with the engine on in-memory lists in
// this same process, how often the window let input through during the run,
// and the peak memory with both panes filled against the size of the file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/base_generee.h"
#include "conversion/fichiertexte.h"
#include "conversion/generation.h"
#include "lignes/memoirelignes.h"
#include "namelist/listedemarrage.h"
#include "ui/dialoguesfichiers.h"
#include "ui/ficheprincipale.h"
#include "ui/operations.h"
#include "ui/panneautexte.h"
#include "ui/rapporterreur.h"

namespace {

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
    base = dossier.filePath(QStringLiteral("base.csv"));
    baseMo = static_cast<double>(lirand::bench::GenereBase(VersChemin(base))) / (1024.0 * 1024.0);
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

void BM_FenetreCharge(benchmark::State& state) {
  Banc& b = LeBanc();
  b.dialogues.chemin = b.base;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    b.W<QPushButton>("BtnCharger")->click();
    state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
  }
  state.counters["lignes"] = b.W<PanneauTexte>("MemoSrc")->Nombre();
  state.counters["base_Mo"] = b.baseMo;
  state.counters["pic_charge_x_base"] = PicMo() / b.baseMo;
}
BENCHMARK(BM_FenetreCharge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

constexpr int kTours = 5;  // runs of each kind; the fastest is compared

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
    const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    sonde.stop();
    total += s;
    b.fenetreGenereS = std::min(b.fenetreGenereS, s);
    state.SetIterationTime(s);
  }
  state.counters["lignes"] = b.W<PanneauTexte>("MemoDst")->Nombre();
  state.counters["plus_rapide_ms"] = 1000 * b.fenetreGenereS;
  state.counters["passages_par_s"] = passages / total;
  state.counters["attente_max_ms"] = static_cast<double>(ecartMax);
}
BENCHMARK(BM_FenetreGenere)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kTours);

void BM_FenetreSauve(benchmark::State& state) {
  Banc& b = LeBanc();
  b.dialogues.chemin = b.dossier.filePath(QStringLiteral("sortie.csv"));
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    b.W<QAction>("SauvegarderlabaseCSV1")->trigger();
    state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
  }
  // Both panes filled, the destination saved: the peak of the window's work,
  // for the whole process and counted from the window's opening.
  const double pic = PicMo();
  state.counters["pic_Mo"] = pic;
  state.counters["pic_x_base"] = pic / b.baseMo;
  state.counters["pic_depuis_ouverture_x_base"] = (pic - b.departMo) / b.baseMo;
}
BENCHMARK(BM_FenetreSauve)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The same run by the engine alone, on lines held in memory, with the list
// the window used.
void BM_MoteurGenere(benchmark::State& state) {
  Banc& b = LeBanc();
  lirand::MemoireLignes source;
  lirand::ChargeFichier(source, VersChemin(b.base));
  const lirand::VecteurNoms listeNoms = lirand::CopieNoms(*b.W<PanneauTexte>("MemoLirand"));
  lirand::SuiviMuet muet;
  double plusRapide = 1e9;
  for (auto _ : state) {
    lirand::MemoireLignes destination;
    QElapsedTimer t;
    t.start();
    lirand::Genere(source, destination, listeNoms, {u';', 3}, muet);
    const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    plusRapide = std::min(plusRapide, s);
    state.SetIterationTime(s);
    benchmark::DoNotOptimize(destination.Nombre());
  }
  state.counters["plus_rapide_ms"] = 1000 * plusRapide;
  state.counters["fenetre_sur_moteur"] = b.fenetreGenereS / plusRapide;
}
BENCHMARK(BM_MoteurGenere)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kTours);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  LeBanc().fiche.reset();
  return 0;
}
