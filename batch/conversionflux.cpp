#include "batch/conversionflux.h"

#include <memory>

#include "conversion/codecs.h"
#include "conversion/decoupe.h"
#include "conversion/fichiers.h"

namespace lirand::batch {

namespace {

constexpr std::size_t kBloc = 1024 * 1024;

// Reads the file block by block and hands each line to `surLigne`.
template <typename SurLigne>
void ParcourtLignes(const std::filesystem::path& chemin, const Avancement& avancement, SurLigne&& surLigne) {
  FichierLecture fichier(chemin);
  LecteurTexte lecteur;
  const std::unique_ptr<char[]> tampon(new char[kBloc]);
  std::size_t lus = 0;
  auto livre = [&] {
    const std::size_t n = lecteur.Lignes().size();
    for (std::size_t i = 0; i < n; ++i) surLigne(lecteur.Ligne(i));
    lecteur.OublieLignes();
  };
  while (const std::size_t n = fichier.Lit(tampon.get(), kBloc)) {
    lecteur.Lit(std::string_view(tampon.get(), n));
    livre();
    lus += n;
    if (avancement) avancement(lus, fichier.Taille());
  }
  lecteur.Finit();
  livre();
}

// Signals that the destination has to be written over again in UTF-8.
struct RecommenceEnUtf8 {};

Bilan Passe(const std::filesystem::path& source, Destination& destination, const ListeNoms& noms,
            ParametresGeneration generation, Encodage encodage, CompteurNonTrouves* compteur,
            const Avancement& avancement) {
  Bilan bilan;
  EncodeurTexte encodeur(encodage, destination.Sortie());
  Texte ligne;
  ParcourtLignes(source, avancement, [&](VueTexte brute) {
    ++bilan.lus;
    ligne.clear();
    if (!ConvertitLigne(brute, noms, generation, ligne, compteur)) return;
    if (compteur != nullptr) compteur->FinEnregistrement();
    if (!encodeur.AjouteLigne(SansBlancsFinaux(ligne))) throw RecommenceEnUtf8{};
    ++bilan.ecrits;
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
  FichierLecture fichier(source);
  LecteurTexte lecteur;
  const std::unique_ptr<char[]> tampon(new char[kBloc]);
  bool premier = true;
  for (;;) {
    const std::size_t n = fichier.Lit(tampon.get(), kBloc);
    if (n == 0) {
      lecteur.Finit();
    } else {
      lecteur.Lit(std::string_view(tampon.get(), n));
    }
    if (premier && lecteur.EncodageConnu() && lecteur.EncodageDetecte() == Encodage::Ansi) return true;
    premier = false;
    for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) {
      if (PremierNonRepresentable1252(lecteur.Ligne(i)) != VueTexte::npos) return false;
    }
    lecteur.OublieLignes();
    if (n == 0) return true;
  }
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
