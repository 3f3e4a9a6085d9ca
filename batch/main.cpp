// lirand-batch: the window's conversion from a terminal or a script.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "batch/conversionflux.h"
#include "batch/listenoms.h"
#include "batch/nontrouves.h"
#include "batch/options.h"
#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/messages.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {
namespace {

constexpr const char* kProgramme = "lirand-batch";

// The progress line on standard error, when it is a terminal and the run
// has lasted over a second.
class LigneAvancement {
 public:
  LigneAvancement() : actif_(::isatty(STDERR_FILENO) == 1), debut_(Horloge::now()) {}
  void operator()(std::size_t lus, std::size_t total) {
    if (!actif_) return;
    const auto maintenant = Horloge::now();
    if (maintenant - debut_ < std::chrono::seconds(1) || maintenant - dernier_ < std::chrono::milliseconds(200)) return;
    dernier_ = maintenant;
    if (total > 0) {
      std::fprintf(stderr, "\r%s : %3d %% (%zu Mo sur %zu)", kProgramme,
                   static_cast<int>(100.0 * static_cast<double>(lus) / static_cast<double>(total)),
                   lus >> 20, total >> 20);
    } else {
      std::fprintf(stderr, "\r%s : %zu Mo lus", kProgramme, lus >> 20);
    }
    affiche_ = true;
  }
  void Efface() {
    if (affiche_) std::fprintf(stderr, "\r\033[K");
    affiche_ = false;
  }

 private:
  using Horloge = std::chrono::steady_clock;
  bool actif_;
  bool affiche_ = false;
  Horloge::time_point debut_;
  Horloge::time_point dernier_{};
};

// Clears a progress line that a failure interrupted.
void TermineLigneAvancement() {
  if (::isatty(STDERR_FILENO) == 1) std::fputs("\r\033[K", stderr);
}

void EcritNonTrouves(SortieOctets& sortie, const CompteurNonTrouves& compteur, const OrdreListe& ordre) {
  // UTF-8 with its mark, so that the window reads it as UTF-8 when it is
  // loaded as a list.
  EcritureTexte ecriture(Encodage::Utf8, sortie);
  Texte ligne;
  for (const auto& [partie, nombre] : compteur.Classement(ordre)) {
    const std::string n = std::to_string(nombre);
    ligne = partie + u";" + Texte(n.begin(), n.end());
    ecriture.AjouteLigne(ligne);
  }
  ecriture.Termine();
}

// The report of parts not found may replace no file the run reads or
// writes: the message of the usage error, or empty.
std::string ConflitRapport(const Options& o) {
  if (o.nonTrouves.empty()) return {};
  const std::filesystem::path rapport = o.nonTrouves;
  const auto conflit = [&](const char* quoi) {
    return "--non-trouves « " + o.nonTrouves + " » désigne le même fichier que " + quoi;
  };
  if (o.source == "-" ? MemeFichier(rapport, STDIN_FILENO) : MemeFichier(rapport, o.source)) {
    return conflit("la base source");
  }
  const std::filesystem::path liste = FichierListe(o.liste);
  if (!liste.empty() && MemeFichier(rapport, liste)) return conflit("la liste de prénoms");
  const bool versSortieStandard = o.destination.empty() || o.destination == "-";
  if (versSortieStandard ? MemeFichier(rapport, STDOUT_FILENO) : MemeFichier(rapport, o.destination)) {
    return conflit("la destination");
  }
  return {};
}

int Execute(const Options& o) {
  const OrdreListe ordre;
  const VecteurNoms noms = ChargeListeNoms(o.liste, ordre);
  FichierLecture source = o.source == "-" ? FichierLecture::EntreeStandard() : FichierLecture(o.source);

  ParametresFlux parametres;
  parametres.generation = {o.separateur, o.position};
  parametres.encodage = o.encodage.value_or(Encodage::Ansi);

  // Both files are made before the run, and put in place together after it:
  // a report that cannot be made leaves the old destination as it was.
  std::optional<EcritureAtomique> fichier;
  std::optional<SortieDescripteur> standard;
  if (o.destination.empty() || o.destination == "-") {
    standard.emplace(STDOUT_FILENO);
  } else {
    fichier.emplace(o.destination);
  }
  std::optional<EcritureAtomique> rapport;
  if (!o.nonTrouves.empty()) rapport.emplace(o.nonTrouves);

  CompteurNonTrouves compteur(rapport.has_value());
  LigneAvancement avancement;
  const auto suivi = [&avancement](std::size_t lus, std::size_t total) { avancement(lus, total); };
  SortieOctets& sortie = fichier ? static_cast<SortieOctets&>(*fichier) : *standard;
  const Bilan bilan = ConvertitFlux(source, sortie, noms, parametres, &compteur, suivi);
  avancement.Efface();
  if (rapport) {
    EcritNonTrouves(*rapport, compteur, ordre);
    rapport->Acheve();
  }
  if (fichier) fichier->Valide();
  if (rapport) rapport->MetEnPlace();

  std::fprintf(stderr, "%s : %lld enregistrements lus, %lld écrits, %lld prénoms trouvés, %lld non trouvés\n",
               kProgramme, bilan.lus, bilan.ecrits, compteur.PrenomsTrouves(), compteur.PrenomsNonTrouves());
  return 0;
}

// An interrupted run leaves no new file behind; the old destination stays.
// The exit status is the shells' own for a signal.
extern "C" void SurSignal(int numero) {
  EffaceFichiersTemporaires();
  ::_exit(128 + numero);
}

void InstalleSignaux() {
  struct sigaction action {};
  action.sa_handler = SurSignal;
  sigfillset(&action.sa_mask);
  for (const int numero : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored by whoever started the program (nohup) stays ignored.
    struct sigaction avant {};
    if (::sigaction(numero, nullptr, &avant) == 0 && avant.sa_handler == SIG_IGN) continue;
    ::sigaction(numero, &action, nullptr);
  }
}

}  // namespace
}  // namespace lirand::batch

int main(int argc, char** argv) {
  using namespace lirand;
  using namespace lirand::batch;
  ::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a write failure, reported as such
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const Analyse analyse = AnalyseLigneDeCommande(arguments);
  if (analyse.options.aide) {
    std::cout << TexteAide(kProgramme);
    return 0;
  }
  const std::string erreur = analyse.erreur.empty() ? ConflitRapport(analyse.options) : analyse.erreur;
  if (!erreur.empty()) {
    std::cerr << kProgramme << " : " << erreur << "\n"
              << "Essayez « " << kProgramme << " --help » pour plus d'informations.\n";
    return 2;
  }
  InstalleSignaux();
  try {
    return Execute(analyse.options);
  } catch (const Erreur& e) {
    TermineLigneAvancement();
    std::fprintf(stderr, "%s : %s\n", kProgramme, VersUtf8(TexteRapport(e.Message())).c_str());
  } catch (const std::exception& e) {
    TermineLigneAvancement();
    std::fprintf(stderr, "%s : %s\n", kProgramme, e.what());
  }
  return 1;
}
