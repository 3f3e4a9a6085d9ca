// The real main window, offscreen, on the generated million-record base,
// against the engine alone doing the same steps on lines in memory: the base
// loaded (into the source pane through the load button), generated on field
// 3 (through the generate button), the destination saved (through its menu).
//
// The engine runs in a process of its own, which the window's process-wide
// memory settings and leftovers do not reach; it waits for each step on a
// pipe. The two sides take turns step by step, in rounds (load, run, save),
// the side that goes first changing every round: a change in the machine's
// load then falls on both alike, and each ratio compares two runs made
// side by side. Every step gives its wall time and the processor time of
// all the threads of its process.
//
// The peak is the window process's high-water mark from the program's start
// over the rounds, that is over the sequence a user follows: load, generate,
// save, load again into filled panes, generate again, and so on. It is also
// read for each round alone (the mark set back to the memory in use at the
// round's start), which gives its spread.
//
// The summary printed at the end gives, for each measure, the median over
// the rounds and the spread (min–max), and each goal met or not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "ui/commun/memoire.h"
#include "ui/dialoguesfichiers.h"
#include "ui/ficheprincipale.h"
#include "ui/operations.h"
#include "ui/panneautexte.h"
#include "ui/rapporterreur.h"

namespace {

constexpr int kTours = 7;  // alternated rounds (LIRAND_BANC_TOURS changes it, 5 at least)

enum Etape { kCharge, kGenere, kSauve, kEtapes };
const char* const kNomsEtapes[kEtapes] = {"charge", "genere", "sauve"};

// ---- Measures of a process ---------------------------------------------------

double ProcesseurS() {  // user and system time of every thread, ended ones included
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS"); -1 when unknown.
double StatutMo(const std::string& champ) {
  std::ifstream f("/proc/self/status");
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.rfind(champ + ":", 0) == 0) {
      std::istringstream mots(ligne.substr(champ.size() + 1));
      double ko = 0;
      if (mots >> ko) return ko / 1024.0;
    }
  }
  return -1;
}

// Sets the high-water mark back to the memory now in use; false when the
// system does not allow it.
bool RepartPic() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5" << std::flush;
  return static_cast<bool>(f);
}

std::string ChargeMachine() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return f ? a + " " + b + " " + c : "?";
}

struct Duree {
  double reel = 0;        // wall time, seconds
  double processeur = 0;  // processor time of all threads, seconds
};

class Chrono {
 public:
  Chrono() : processeur_(ProcesseurS()) { t_.start(); }
  Duree Lit() const {
    return {static_cast<double>(t_.nsecsElapsed()) / 1e9, ProcesseurS() - processeur_};
  }

 private:
  QElapsedTimer t_;
  double processeur_;
};

// ---- The engine's process ------------------------------------------------------

// Reads a step's name a line on its standard input, runs it and answers its
// wall and processor times on a line; "pic" answers its high-water mark.
// Made the base first when its file does not exist.
int ProcessusMoteur(const std::filesystem::path& base) {
  if (!std::filesystem::exists(base)) lirand::bench::GenereBase(base);
  lirand::MemoireLignes source;
  lirand::MemoireLignes destination;
  lirand::MemoireLignes liste;
  lirand::ChargeListeDemarrage(liste, {}, lirand::OrdreListe());
  const lirand::VecteurNoms listeNoms = lirand::CopieNoms(liste);
  lirand::SuiviMuet muet;
  QTemporaryDir dossier;
  const auto sortie = VersChemin(dossier.filePath(QStringLiteral("sortie-moteur.csv")));
  std::cout << "pret" << std::endl;
  for (std::string etape; std::getline(std::cin, etape);) {
    if (etape == "pic") {
      std::cout << StatutMo("VmHWM") << std::endl;
      continue;
    }
    const Chrono c;
    if (etape == kNomsEtapes[kCharge]) {
      lirand::ChargeFichier(source, base);
    } else if (etape == kNomsEtapes[kGenere]) {
      // Emptied first, as the window empties its destination pane.
      destination.Vide();
      lirand::Genere(source, destination, listeNoms, {u';', 3}, muet);
    } else if (etape == kNomsEtapes[kSauve]) {
      lirand::SauveFichier(destination, sortie);
    } else {
      std::cerr << "unknown step " << etape << '\n';
      return 1;
    }
    const Duree d = c.Lit();
    benchmark::DoNotOptimize(destination.Nombre());
    std::cout << d.reel << ' ' << d.processeur << std::endl;
  }
  return 0;
}

class Moteur {
 public:
  Moteur(const QString& programme, const QString& base) {
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LIRAND_BANC_MOTEUR"), base);
    p_.setProcessEnvironment(env);
    p_.start(programme, {});
    if (Ligne() != "pret") Echec();
  }
  ~Moteur() {
    p_.closeWriteChannel();
    p_.waitForFinished(-1);
  }
  Moteur(const Moteur&) = delete;
  Moteur& operator=(const Moteur&) = delete;

  Duree Fait(Etape e) {
    Envoie(kNomsEtapes[e]);
    std::istringstream mots(Ligne());
    Duree d;
    if (!(mots >> d.reel >> d.processeur)) Echec();
    return d;
  }
  double PicMo() {
    Envoie("pic");
    return std::atof(Ligne().c_str());
  }

 private:
  void Envoie(const char* etape) {
    p_.write(etape);
    p_.write("\n");
    p_.waitForBytesWritten(-1);
  }
  std::string Ligne() {
    while (!p_.canReadLine()) {
      if (!p_.waitForReadyRead(-1)) Echec();
    }
    return p_.readLine().trimmed().toStdString();
  }
  [[noreturn]] static void Echec() {
    std::fprintf(stderr, "the engine's process failed\n");
    std::exit(1);
  }

  QProcess p_;
};

// ---- The window ------------------------------------------------------------------

class ReponseFixe final : public AfficheurFichiers {
 public:
  QString chemin;
  std::optional<ReponseFichier> Montre(const DemandeFichier&) override { return ReponseFichier{chemin, 0}; }
};

class RapportConsole final : public RapportErreur {
 public:
  void Montre(const QString& texte) override { std::fprintf(stderr, "error box: %s\n", qPrintable(texte)); }
};

// Lets the window draw and handle what its steps left pending, outside the
// measures, waiting idle for `ms` milliseconds.
void Repose(int ms) {
  QEventLoop boucle;
  QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
  boucle.exec();
}

class Fenetre {
 public:
  explicit Fenetre(QString base) : base_(std::move(base)) {
    EnvironnementFiche env;
    env.cheminAppli = dossier_.path();
    env.fichiers = &dialogues_;
    env.erreurs = &rapport_;
    fiche_ = std::make_unique<FichePrincipale>(env);
    fiche_->show();
    Repose(200);
    W<QComboBox>("CBPosPrenom")->setCurrentIndex(2);
    // A zero-time timer fires once in every pass of the event loop: it counts
    // the passes a run lets through.
    sonde_.setInterval(0);
    QObject::connect(&sonde_, &QTimer::timeout, [this] {
      if (fiche_->ExecutionEnCours()) ++passages_;
    });
  }

  Duree Fait(Etape e) {
    if (e == kCharge) dialogues_.chemin = base_;
    if (e == kSauve) dialogues_.chemin = dossier_.filePath(QStringLiteral("sortie.csv"));
    if (e == kGenere) {
      passages_ = 0;
      sonde_.start();
    }
    const Chrono c;
    if (e == kCharge) W<QPushButton>("BtnCharger")->click();
    if (e == kGenere) W<QPushButton>("BtnGenere")->click();
    if (e == kSauve) W<QAction>("SauvegarderlabaseCSV1")->trigger();
    const Duree d = c.Lit();
    if (e == kGenere) {
      sonde_.stop();
      passagesParS_ = passages_ / d.reel;
    }
    return d;
  }
  double PassagesParS() const { return passagesParS_; }
  int Lignes(const char* panneau) const { return W<PanneauTexte>(panneau)->Nombre(); }

 private:
  template <typename T>
  T* W(const char* nom) const {
    return fiche_->findChild<T*>(QLatin1String(nom));
  }

  QString base_;
  QTemporaryDir dossier_;
  ReponseFixe dialogues_;
  RapportConsole rapport_;
  std::unique_ptr<FichePrincipale> fiche_;
  QTimer sonde_;
  int passages_ = 0;
  double passagesParS_ = 0;
};

// ---- Rounds and summary -------------------------------------------------------------

struct Serie {
  std::vector<double> v;
  void Ajoute(double x) { v.push_back(x); }
  double Mediane() const {
    std::vector<double> t = v;
    std::sort(t.begin(), t.end());
    const std::size_t m = t.size() / 2;
    return t.empty() ? 0 : t.size() % 2 != 0 ? t[m] : (t[m - 1] + t[m]) / 2;
  }
  double Min() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
  double Max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
  // "median [min–max]", each value multiplied by `echelle`.
  std::string Texte(double echelle, int decimales) const {
    char s[96];
    std::snprintf(s, sizeof s, "%.*f [%.*f–%.*f]", decimales, echelle * Mediane(), decimales, echelle * Min(),
                  decimales, echelle * Max());
    return s;
  }
};

struct Mesures {
  Serie fenetreReel[kEtapes], fenetreProc[kEtapes], moteurReel[kEtapes], moteurProc[kEtapes];
  Serie rapportReel[kEtapes], rapportProc[kEtapes];  // window / engine, round by round
  Serie picTourMo;                                   // the whole process's peak in each round
  Serie passagesParS;
  double picMo = 0;         // the whole process's peak over every round, from its start
  double ouvertureMo = 0;   // memory in use once the window was open
  double moteurPicMo = 0;   // the engine's process's peak
  double baseMo = 0;
  bool picParTour = false;  // whether the mark could be set back each round
  int tours = 0;
};

Mesures& LesMesures() {
  static Mesures m;
  return m;
}

struct Banc {
  QTemporaryDir dossier;
  QString base;
  std::unique_ptr<Moteur> moteur;
  std::unique_ptr<Fenetre> fenetre;
};

Banc& LeBanc() {
  static Banc b;
  return b;
}

// One round: each step by both sides in turn, the engine first in even
// rounds and the window first in odd ones.
void BM_Tours(benchmark::State& state) {
  Banc& b = LeBanc();
  Mesures& m = LesMesures();
  for (auto _ : state) {
    const bool premierTour = m.tours == 0;
    if (!premierTour) m.picParTour = RepartPic();
    double fenetreS = 0;
    for (int e = 0; e < kEtapes; ++e) {
      const auto etape = static_cast<Etape>(e);
      Duree f, mo;
      if (m.tours % 2 == 0) {
        mo = b.moteur->Fait(etape);
        f = b.fenetre->Fait(etape);
      } else {
        f = b.fenetre->Fait(etape);
        mo = b.moteur->Fait(etape);
      }
      Repose(50);
      fenetreS += f.reel;
      m.fenetreReel[e].Ajoute(f.reel);
      m.fenetreProc[e].Ajoute(f.processeur);
      m.moteurReel[e].Ajoute(mo.reel);
      m.moteurProc[e].Ajoute(mo.processeur);
      m.rapportReel[e].Ajoute(f.reel / mo.reel);
      m.rapportProc[e].Ajoute(f.processeur / mo.processeur);
    }
    m.passagesParS.Ajoute(b.fenetre->PassagesParS());
    const double pic = StatutMo("VmHWM");
    m.picTourMo.Ajoute(pic);
    m.picMo = std::max(m.picMo, pic);
    ++m.tours;
    state.SetIterationTime(fenetreS);
  }
  state.counters["base_Mo"] = m.baseMo;
  state.counters["lignes_source"] = b.fenetre->Lignes("MemoSrc");
  state.counters["lignes_destination"] = b.fenetre->Lignes("MemoDst");
  for (int e = 0; e < kEtapes; ++e) {
    state.counters[std::string("fenetre/moteur_") + kNomsEtapes[e]] = m.rapportReel[e].Mediane();
  }
  state.counters["pic_x_base"] = m.picMo / m.baseMo;
}

const char* Verdict(bool atteint) { return atteint ? "OK" : "NON ATTEINT"; }

void AfficheResume(const std::string& chargeDebut) {
  const Mesures& m = LesMesures();
  std::printf("== résumé fenêtre (%d tours alternés, médiane [min–max]; charge de la machine au début %s, à la fin %s)\n",
              m.tours, chargeDebut.c_str(), ChargeMachine().c_str());
  if (m.tours == 0) {
    std::printf("aucun tour mesuré\n");
    return;
  }
  const char* const noms[kEtapes] = {"chargement", "génération", "sauvegarde"};
  const double objectifs[kEtapes] = {1.3, 1.3, 1.2};
  for (int e = 0; e < kEtapes; ++e) {
    const double r = m.rapportReel[e].Mediane();
    std::printf("fenêtre/moteur %s: %s (objectif ≤ %.1f: %s)\n", noms[e], m.rapportReel[e].Texte(1, 2).c_str(),
                objectifs[e], Verdict(r <= objectifs[e]));
    std::printf("  temps réel ms: fenêtre %s, moteur %s\n", m.fenetreReel[e].Texte(1000, 0).c_str(),
                m.moteurReel[e].Texte(1000, 0).c_str());
    std::printf("  processeur ms (tous les fils): fenêtre %s, moteur %s, fenêtre/moteur %s\n",
                m.fenetreProc[e].Texte(1000, 0).c_str(), m.moteurProc[e].Texte(1000, 0).c_str(),
                m.rapportProc[e].Texte(1, 2).c_str());
  }
  std::printf("pic mémoire du processus entier depuis son lancement / fichier: %.2f (objectif ≤ 3: %s; pic %.0f Mo, "
              "fichier %.1f Mo, %.0f Mo en usage la fenêtre ouverte)\n",
              m.picMo / m.baseMo, Verdict(m.picMo <= 3 * m.baseMo), m.picMo, m.baseMo, m.ouvertureMo);
  if (m.picParTour) {
    std::printf("  pic de chaque tour / fichier: %s\n", Serie{[&] {
                  std::vector<double> v;
                  for (double p : m.picTourMo.v) v.push_back(p / m.baseMo);
                  return v;
                }()}.Texte(1, 2).c_str());
  }
  std::printf("  moteur seul, son processus entier: pic %.0f Mo (%.2f × le fichier)\n", m.moteurPicMo,
              m.moteurPicMo / m.baseMo);
  std::printf("saisie laissée passer pendant la génération, fois par seconde: %s (objectif ≥ 30: %s)\n",
              m.passagesParS.Texte(1, 0).c_str(), Verdict(m.passagesParS.Mediane() >= 30));
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* base = std::getenv("LIRAND_BANC_MOTEUR")) return ProcessusMoteur(base);

  // As the program does at its start: everything below runs under them.
  ReglageMemoire();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string chargeDebut = ChargeMachine();
  int tours = kTours;
  if (const int n = qEnvironmentVariableIntValue("LIRAND_BANC_TOURS"); n >= 5) tours = n;

  Banc& b = LeBanc();
  // The base is made by the engine's process when it does not exist, so
  // that its making leaves nothing in the window's peak.
  const QString donnee = qEnvironmentVariable("LIRAND_BANC_BASE");
  b.base = donnee.isEmpty() ? b.dossier.filePath(QStringLiteral("base.csv")) : donnee;
  b.moteur = std::make_unique<Moteur>(QCoreApplication::applicationFilePath(), b.base);
  LesMesures().baseMo = static_cast<double>(QFileInfo(b.base).size()) / (1024.0 * 1024.0);
  b.fenetre = std::make_unique<Fenetre>(b.base);
  LesMesures().ouvertureMo = StatutMo("VmRSS");

  benchmark::RegisterBenchmark("BM_Tours", BM_Tours)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(tours);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  LesMesures().moteurPicMo = b.moteur->PicMo();
  std::cout.flush();
  AfficheResume(chargeDebut);
  std::fflush(stdout);
  b.fenetre.reset();
  b.moteur.reset();
  return 0;
}
