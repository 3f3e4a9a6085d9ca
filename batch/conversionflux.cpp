#include "batch/conversionflux.h"

#include "conversion/codecs.h"
#include "conversion/parcours.h"

namespace lirand::batch {

namespace {

constexpr std::size_t kBloc = 256 * 1024;

bool ListeTient1252(const ListeNoms& noms) {
  for (int i = 0; i < noms.Nombre(); ++i) {
    if (PremierNonRepresentable1252(noms.Entree(i)) != VueTexte::npos) return false;
  }
  return true;
}

}  // namespace

Bilan ConvertitFlux(FichierLecture& source, SortieOctets& sortie, const ListeNoms& noms,
                    const ParametresFlux& parametres, CompteurNonTrouves* compteur, const Avancement& avancement) {
  Bilan bilan;
  EcritureTexte ecriture(parametres.encodage, sortie);
  // A source read as Windows-1252 holds nothing that code page lacks, and the
  // re-casing makes no character out of it: with a list that fits too, every
  // line will fit, and an output held back can go.
  const bool listeTient = ListeTient1252(noms);
  bool premiere = true;
  bool enTete = parametres.enTete;
  Texte ligne;
  ParcourtFichier(
      source, kBloc,
      [&](VueTexte brute, Encodage encodage) {
        if (premiere && encodage == Encodage::Ansi && listeTient) ecriture.ToutTient();
        premiere = false;
        ++bilan.lus;
        ligne.clear();
        if (enTete) {
          if (!ConvertitEnTete(brute, parametres.generation.separateur, ligne)) return true;
          enTete = false;
        } else {
          if (!ConvertitLigne(brute, noms, parametres.generation, ligne, compteur)) return true;
          if (compteur != nullptr) compteur->FinEnregistrement();
        }
        ecriture.AjouteLigne(SansBlancsFinaux(ligne));
        ++bilan.ecrits;
        return true;
      },
      [&](std::size_t lus, std::size_t total) {
        if (avancement) avancement(lus, total, bilan.lus);
      });
  ecriture.Termine();
  return bilan;
}

}  // namespace lirand::batch
