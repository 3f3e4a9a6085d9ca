#include "batch/conversionflux.h"

#include "conversion/codecs.h"
#include "conversion/parcours.h"

namespace lirand::batch {

namespace {

constexpr std::size_t kBloc = 1024 * 1024;

// Signals that the destination has to be written over again in UTF-8.
struct RecommenceEnUtf8 {};

Bilan Passe(const std::filesystem::path& source, Destination& destination, const ListeNoms& noms,
            ParametresGeneration generation, Encodage encodage, CompteurNonTrouves* compteur,
            const Avancement& avancement) {
  Bilan bilan;
  EncodeurTexte encodeur(encodage, destination.Sortie());
  Texte ligne;
  const auto surLigne = [&](VueTexte brute, Encodage) {
    ++bilan.lus;
    ligne.clear();
    if (!ConvertitLigne(brute, noms, generation, ligne, compteur)) return true;
    if (compteur != nullptr) compteur->FinEnregistrement();
    if (!encodeur.AjouteLigne(SansBlancsFinaux(ligne))) throw RecommenceEnUtf8{};
    ++bilan.ecrits;
    return true;
  };
  ParcourtFichier(source, kBloc, surLigne, [&avancement](std::size_t lus, std::size_t total) {
    if (avancement) avancement(lus, total);
  });
  encodeur.Vide();
  bilan.encodage = encodeur.EncodageEcrit();
  return bilan;
}

}  // namespace

bool Tient1252(const std::filesystem::path& source, const ListeNoms& noms) {
  for (int i = 0; i < noms.Nombre(); ++i) {
    if (PremierNonRepresentable1252(noms.Entree(i)) != VueTexte::npos) return false;
  }
  // A source read in Windows-1252 holds nothing else; only a marked file
  // needs its lines looked at.
  bool tient = true;
  ParcourtFichier(source, kBloc, [&tient](VueTexte ligne, Encodage encodage) {
    if (encodage == Encodage::Ansi) return false;
    tient = PremierNonRepresentable1252(ligne) == VueTexte::npos;
    return tient;
  });
  return tient;
}

Bilan ConvertitFichier(const std::filesystem::path& source, Destination& destination,
                       const ListeNoms& noms, const ParametresFlux& parametres,
                       CompteurNonTrouves* compteur, const Avancement& avancement) {
  Encodage encodage = parametres.encodage;
  if (encodage == Encodage::Ansi && !destination.PeutRecommencer() && !Tient1252(source, noms)) {
    encodage = Encodage::Utf8;
  }
  if (encodage != Encodage::Ansi) {
    return Passe(source, destination, noms, parametres.generation, encodage, compteur, avancement);
  }
  try {
    return Passe(source, destination, noms, parametres.generation, Encodage::Ansi, compteur, avancement);
  } catch (const RecommenceEnUtf8&) {
    destination.Recommence();
    if (compteur != nullptr) *compteur = CompteurNonTrouves();  // the pass is made again
  }
  return Passe(source, destination, noms, parametres.generation, Encodage::Utf8, compteur, avancement);
}

}  // namespace lirand::batch
