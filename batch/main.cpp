// lirand-batch: the window's conversion from a terminal or a script.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "batch/avancement.h"
#include "batch/conversionflux.h"
#include "batch/listenoms.h"
#include "batch/nontrouves.h"
#include "batch/options.h"
#include "commande/conventions.h"
#include "conversion/codageutf8.h"
#include "conversion/detection.h"
#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/messages.h"
#include "conversion/processus.h"
#include "lirand/version.h"
#include "namelist/emplacements.h"
#include "namelist/modeleaccents.h"
#include "namelist/ordreliste.h"

namespace lirand::batch {
namespace {

constexpr const char* kProgramme = "lirand-batch";

void EcritNonTrouves(SortieOctets& sortie, const CompteurNonTrouves& compteur, const OrdreListe& ordre,
                     const ModeleAccents& modele) {
  // UTF-8 with its mark, so that the window reads it as UTF-8 when it is
  // loaded as a list.
  EcritureTexte ecriture(Encodage::Utf8, sortie);
  // partie;nombre;suggestion;confiance, as CSV: a part holding a semicolon
  // or a double quote is quoted, so that every line has four fields. The
  // suggestion is made line by line: the report costs no memory more.
  Texte ligne;
  for (const auto& [partie, nombre] : compteur.Classement(ordre)) {
    const std::string n = std::to_string(nombre);
    ligne.clear();
    AjouteChamp(partie, u';', ligne);
    ligne.push_back(u';');
    ligne.append(n.begin(), n.end());
    ligne.push_back(u';');
    const SuggestionAccents suggestion = modele.Suggere(partie);
    if (!suggestion.orthographe.empty()) {
      ligne.append(suggestion.orthographe);
      ligne.push_back(u';');
      const std::string pourcent = std::to_string(PourcentConfiance(suggestion.confiance));
      ligne.append(pourcent.begin(), pourcent.end());
    } else {
      ligne.push_back(u';');
    }
    ecriture.AjouteLigne(ligne);
  }
  ecriture.Termine();
}

// The model of accents, for the report's suggestions, with the extended
// list's own spellings before its guesses. A model that cannot be read leaves
// them empty, and says so: the run and its report still serve.
ModeleAccents ChargeModele(const OrdreListe& ordre) {
  ModeleAccents modele;
  try {
    modele = ModeleAccents::Charge(FichierModeleAccents());
  } catch (const Erreur& e) {
    std::fprintf(stderr, "%s : %s ; le rapport --non-trouves n'aura pas de suggestion.\n", kProgramme,
                 VersUtf8(e.Message()).c_str());
    return {};
  }
  try {
    modele.FixeConnus(ChargeListeNoms({std::string(), true}, ordre));
  } catch (const Erreur&) {
    // Without the extended list, the model alone: it was learned from it.
  }
  return modele;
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
  const std::filesystem::path liste = FichierListe({o.liste, o.listeEtendue});
  if (!liste.empty() && MemeFichier(rapport, liste)) return conflit("la liste de prénoms");
  const bool versSortieStandard = o.destination.empty() || o.destination == "-";
  if (versSortieStandard ? MemeFichier(rapport, STDOUT_FILENO) : MemeFichier(rapport, o.destination)) {
    return conflit("la destination");
  }
  return {};
}

int Execute(const Options& o, unsigned fermes) {
  // A closed standard input or output was put on /dev/null at the start:
  // neither is a base to read nor a place to write.
  if (o.source == "-" && (fermes & 1u) != 0) throw Erreur(Texte(kMessageEntreeFermee));
  if ((o.destination.empty() || o.destination == "-") && (fermes & 2u) != 0) {
    throw Erreur(Texte(kMessageSortieFermee));
  }
  const OrdreListe ordre;
  const VecteurNoms noms = ChargeListeNoms({o.liste, o.listeEtendue}, ordre);
  FichierLecture source = o.source == "-" ? FichierLecture::EntreeStandard() : FichierLecture(o.source);

  ParametresFlux parametres;
  parametres.generation = {o.separateur, o.position,
                           o.majusculesAccentuees ? Majuscules::Accentuees : Majuscules::SansAccent,
                           !o.uneLigneParEnregistrement};
  parametres.enTete = o.enTete;
  parametres.separateurAuto = o.separateurAuto;
  parametres.champ = DepuisUtf8(o.champ);
  parametres.encodage = o.encodage.value_or(Encodage::Aucun);
  parametres.encodageSource = o.encodageSource;
  parametres.finLigne = o.finLigneLf ? FinLigne::Lf : FinLigne::CrLf;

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

  CompteurNonTrouves compteur(rapport.has_value(), parametres.generation.majuscules);
  LigneAvancement avancement(kProgramme, !o.silencieux);
  const auto suivi = [&avancement](std::size_t lus, std::size_t total, long long enregistrements) {
    avancement(lus, total, enregistrements);
  };
  SortieOctets& sortie = fichier ? static_cast<SortieOctets&>(*fichier) : *standard;
  const Bilan bilan = ConvertitFlux(source, sortie, noms, parametres, &compteur, suivi);
  avancement.Efface();
  if (rapport) EcritNonTrouves(*rapport, compteur, ordre, ChargeModele(ordre));
  if (fichier && rapport) {
    MetEnPlaceEnsemble(*fichier, *rapport);
  } else if (fichier) {
    fichier->MetEnPlace();
  } else if (rapport) {
    rapport->MetEnPlace();
  }

  if (!o.silencieux) {
    if (o.separateurAuto || !o.champ.empty()) {
      std::fprintf(stderr, "%s : séparateur %s, champ %d\n", kProgramme,
                   VersUtf8(Texte(NomSeparateur(bilan.separateur))).c_str(), bilan.position);
    }
    std::fprintf(stderr, "%s : %s\n", kProgramme,
                 TexteBilan(bilan.lus, bilan.ecrits, compteur.PrenomsTrouves(), compteur.PrenomsNonTrouves(),
                            bilan.plusieursLignes)
                     .c_str());
  }
  return 0;
}

}  // namespace
}  // namespace lirand::batch

int main(int argc, char** argv) {
  using namespace lirand;
  using namespace lirand::batch;
  // First of all, before any file is opened.
  const unsigned fermes = OuvreDescripteursStandard();
  if (fermes == kDescripteursImpossibles) return 1;
  ::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a write failure, reported as such
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const Analyse analyse = AnalyseLigneDeCommande(arguments);
  // The help and the version, written with every write checked: a closed
  // (found closed at start, now on /dev/null) or full output is a failure,
  // not a success.
  const std::string sortieFermee =
      (fermes & 2u) != 0 ? VersUtf8(TexteRapport(kMessageSortieFermee)) : std::string();
  if (analyse.options.aide) return commande::EcritReponse(kProgramme, TexteAide(kProgramme), sortieFermee);
  if (analyse.options.version) {
    return commande::EcritReponse(kProgramme, std::string(kProgramme) + " " + kVersion + "\n", sortieFermee);
  }
  const std::string erreur = analyse.erreur.empty() ? ConflitRapport(analyse.options) : analyse.erreur;
  if (!erreur.empty()) return commande::RepondErreurUtilisation(kProgramme, erreur);
  InstalleSignaux();
  try {
    return Execute(analyse.options, fermes);
  } catch (const Erreur& e) {
    std::fprintf(stderr, "%s : %s\n", kProgramme, VersUtf8(TexteRapport(e.Message())).c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s : %s\n", kProgramme, VersUtf8(TexteRapport(kMessageMemoire)).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s : %s\n", kProgramme, e.what());
  }
  return 1;
}
