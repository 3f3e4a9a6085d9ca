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
#include "conversion/fichiertexte.h"
#include "conversion/messages.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {
namespace {

constexpr const char* kProgramme = "lirand-batch";

// Standard output: cannot be emptied once written.
class SortieStandard final : public SortieOctets {
 public:
  void Ecrit(std::string_view octets) override {
    while (!octets.empty()) {
      const ssize_t n = ::write(STDOUT_FILENO, octets.data(), octets.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throw Erreur(Texte(kMessageEcriture));
      }
      octets.remove_prefix(static_cast<std::size_t>(n));
    }
  }
};

class DestinationStandard final : public Destination {
 public:
  SortieOctets& Sortie() override { return sortie_; }
  bool PeutRecommencer() const override { return false; }
  void Recommence() override { throw Erreur(Texte(kMessageEcriture)); }

 private:
  SortieStandard sortie_;
};

class DestinationFichier final : public Destination {
 public:
  explicit DestinationFichier(const std::filesystem::path& chemin) : fichier_(chemin) {}
  SortieOctets& Sortie() override { return fichier_; }
  bool PeutRecommencer() const override { return true; }
  void Recommence() override { fichier_.Recommence(); }
  void Valide() { fichier_.Valide(); }

 private:
  EcritureAtomique fichier_;
};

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

void EcritNonTrouves(const std::filesystem::path& chemin, const CompteurNonTrouves& compteur,
                     const OrdreListe& ordre) {
  MemoireLignes lignes;
  for (const auto& [partie, nombre] : compteur.Classement(ordre)) {
    const std::string n = std::to_string(nombre);
    lignes.Ajoute(partie + u";" + Texte(n.begin(), n.end()));
  }
  // With its mark, so that the window reads it as UTF-8 when it is loaded
  // as a list.
  lignes.FixeEncodageFichier(Encodage::Utf8);
  SauveFichier(lignes, chemin);
}

int Execute(const Options& o) {
  const OrdreListe ordre;
  const VecteurNoms noms = ChargeListeNoms(o.liste, ordre);

  ParametresFlux parametres;
  parametres.generation = {o.separateur, o.position};
  parametres.encodage = o.encodage.value_or(Encodage::Ansi);

  CompteurNonTrouves compteur;
  LigneAvancement avancement;
  const auto suivi = [&avancement](std::size_t lus, std::size_t total) { avancement(lus, total); };
  Bilan bilan;
  if (o.destination.empty() || o.destination == "-") {
    DestinationStandard sortie;
    bilan = ConvertitFichier(o.source, sortie, noms, parametres, &compteur, suivi);
  } else {
    DestinationFichier sortie(o.destination);
    bilan = ConvertitFichier(o.source, sortie, noms, parametres, &compteur, suivi);
    sortie.Valide();
  }
  avancement.Efface();
  if (!o.nonTrouves.empty()) EcritNonTrouves(o.nonTrouves, compteur, ordre);

  std::fprintf(stderr, "%s : %lld enregistrements lus, %lld écrits, %lld prénoms trouvés, %lld non trouvés\n",
               kProgramme, bilan.lus, bilan.ecrits, compteur.PrenomsTrouves(), compteur.PrenomsNonTrouves());
  return 0;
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
  if (!analyse.erreur.empty()) {
    std::cerr << kProgramme << " : " << analyse.erreur << "\n"
              << "Essayez « " << kProgramme << " --help » pour plus d'informations.\n";
    return 2;
  }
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
