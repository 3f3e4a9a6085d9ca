#include "batch/conversionflux.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "conversion/codecs.h"
#include "conversion/detection.h"
#include "conversion/erreur.h"
#include "conversion/decoupe.h"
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

// One run: the source, the output, the list and what to tell.
class Conversion {
 public:
  Conversion(FichierLecture& source, SortieOctets& sortie, const ListeNoms& noms, const ParametresFlux& parametres,
             CompteurNonTrouves* compteur, const Avancement& avancement)
      : source_(source),
        noms_(noms),
        parametres_(parametres),
        compteur_(compteur),
        avancement_(avancement),
        ecriture_(parametres.encodage, sortie),
        liste_(noms),
        enTete_(parametres.enTete) {}

  Bilan Execute() {
    // The first bytes tell the encoding: enough of them to hold a mark; a
    // whole block when the separator or the field is to be found in the
    // first records.
    const bool aDetecter = parametres_.separateurAuto || !parametres_.champ.empty();
    std::string debut(kBloc, '\0');
    std::size_t n = 0;
    for (std::size_t lus = 1; n < (aDetecter ? kBloc : 3) && lus > 0;) {
      lus = source_.Lit(debut.data() + n, debut.size() - n);
      n += lus;
    }
    debut.resize(n);
    if (aDetecter) Detecte(debut, n < kBloc);
    bilan_.separateur = parametres_.generation.separateur;
    bilan_.position = parametres_.generation.position;
    // A source without a mark is Windows-1252: its lines are converted as
    // bytes when they are written in that code page and every entry of the
    // list fits it. Anything else goes through UTF-16.
    const bool enAnsi = parametres_.encodage == Encodage::Ansi || parametres_.encodage == Encodage::Aucun;
    const bool listeTient = ListeTient1252(noms_);
    if (!CommenceParUneMarque(debut) && listeTient && enAnsi) {
      ConvertitOctets(debut);
    } else {
      ConvertitUtf16(debut, listeTient);
    }
    ecriture_.Termine();
    return bilan_;
  }

 private:
  // The source read as Windows-1252 bytes, cut into lines where they stand.
  void ConvertitOctets(const std::string& debut) {
    // Nothing in the source lacks a byte, and neither does the list: every
    // line fits, and an output held back can go.
    ecriture_.ToutTient();
    FormateurPrenoms<Codage1252> prenoms(liste_, parametres_.generation.majuscules, Manquees());
    // The bytes read and not yet handed out: the line under way, then the
    // block just read after it.
    std::size_t place = 2 * kBloc;
    std::unique_ptr<char[]> tampon(new char[place]);
    std::size_t taille = debut.size();
    std::copy(debut.begin(), debut.end(), tampon.get());
    DecoupeLignesDe<char> decoupe;
    std::vector<Plage> lignes;
    std::string sortie;
    std::size_t lus = taille;
    for (bool fin = taille == 0;;) {
      const std::string_view texte(tampon.get(), taille);
      if (fin) {
        decoupe.Finit(texte, lignes);
      } else {
        decoupe.Avance(texte, lignes);
      }
      for (const Plage& p : lignes) {
        const std::string_view ligne(texte.data() + p.debut, p.longueur);
        ++bilan_.lus;
        if (enTete_) {
          Texte ligne16;
          Codage1252::Decode(ligne, ligne16);
          EnTete(ligne16);
          continue;
        }
        sortie.clear();
        BilanPrenom prenom;
        switch (ConvertitLigne(ligne, prenoms, parametres_.generation, sortie, prenom)) {
          case lirand::Conversion::Vide:
            continue;
          case lirand::Conversion::Faite:
            ecriture_.AjouteLigne1252(SansBlancsFinaux<char>(sortie));
            Ecrite(prenom);
            break;
          case lirand::Conversion::NonRepresentable: {
            // Not with a list that fits; the UTF-16 path would still be right.
            Texte ligne16;
            Codage1252::Decode(ligne, ligne16);
            if (ConvertitLigne16(ligne16, prenom)) Ecrite(prenom);
            break;
          }
        }
      }
      lignes.clear();
      if (fin) return;
      // The line under way moves to the front; the next block is read after it.
      const std::size_t faits = decoupe.DebutLigne();
      std::memmove(tampon.get(), tampon.get() + faits, taille - faits);
      taille -= faits;
      decoupe.Decale(faits);
      if (taille + kBloc > place) {
        place = 2 * (taille + kBloc);
        std::unique_ptr<char[]> plus(new char[place]);
        std::memcpy(plus.get(), tampon.get(), taille);
        tampon = std::move(plus);
      }
      const std::size_t n = source_.Lit(tampon.get() + taille, kBloc);
      taille += n;
      fin = n == 0;
      lus += n;
      if (avancement_ && !fin) avancement_(lus, source_.Taille(), bilan_.lus);
    }
  }

  void ConvertitUtf16(std::string_view debut, bool listeTient) {
    bool premiere = true;
    ParcourtFichier(
        source_, kBloc,
        [&](VueTexte brute, Encodage encodage) {
          // A source read as Windows-1252 holds nothing that code page lacks,
          // and the re-casing makes no character out of it: with a list that
          // fits too, every line will fit, and an output held back can go.
          if (premiere && encodage == Encodage::Ansi && listeTient) ecriture_.ToutTient();
          premiere = false;
          ++bilan_.lus;
          if (enTete_) {
            EnTete(brute);
            return true;
          }
          BilanPrenom prenom;
          if (ConvertitLigne16(brute, prenom)) Ecrite(prenom);
          return true;
        },
        [&](std::size_t lus, std::size_t total) {
          if (avancement_) avancement_(lus, total, bilan_.lus);
        },
        debut);
  }

  // The separator and the field chosen from the first records of `debut`
  // (the whole source when `fin`).
  void Detecte(std::string_view debut, bool fin) {
    LecteurTexteDe<char16_t> lecteur;
    lecteur.Lit(debut);
    if (fin) lecteur.Finit();
    std::vector<Texte> lignes;
    for (std::size_t i = 0; i < lecteur.Lignes().size() && static_cast<int>(lignes.size()) < kLignesExaminees; ++i) {
      if (!Coupe(lecteur.Ligne(i)).empty()) lignes.emplace_back(lecteur.Ligne(i));
    }
    ParametresGeneration& g = parametres_.generation;
    if (parametres_.separateurAuto) g.separateur = DetecteSeparateur(lignes, u';').value_or(u';');
    if (parametres_.champ.empty()) return;
    const std::optional<int> position =
        lignes.empty() ? std::nullopt : ChampNomme(lignes.front(), g.separateur, parametres_.champ);
    if (!position) throw Erreur(u"aucun champ « " + parametres_.champ + u" » dans l'en-tête de la base");
    g.position = *position;
  }

  bool ConvertitLigne16(VueTexte ligne, BilanPrenom& prenom) {
    if (!prenoms16_) prenoms16_.emplace(liste_, parametres_.generation.majuscules, Manquees());
    sortie16_.clear();
    if (ConvertitLigne(ligne, *prenoms16_, parametres_.generation, sortie16_, prenom) != lirand::Conversion::Faite) {
      return false;
    }
    ecriture_.AjouteLigne(SansBlancsFinaux(sortie16_));
    return true;
  }

  void Ecrite(BilanPrenom prenom) {
    ++bilan_.ecrits;
    if (compteur_ != nullptr) compteur_->Prenom(prenom);
  }

  ObservateurParties* Manquees() { return compteur_ != nullptr && compteur_->RetientParties() ? compteur_ : nullptr; }

  void EnTete(VueTexte ligne) {
    Texte sortie;
    if (!ConvertitEnTete(ligne, parametres_.generation.separateur, sortie)) return;
    enTete_ = false;
    ecriture_.AjouteLigne(SansBlancsFinaux(sortie));
    ++bilan_.ecrits;
  }

  FichierLecture& source_;
  const ListeNoms& noms_;
  ParametresFlux parametres_;  // the separator and the field once found
  CompteurNonTrouves* compteur_;
  const Avancement& avancement_;
  EcritureTexte ecriture_;
  ListeRecherche liste_;
  std::optional<FormateurPrenoms<CodageUtf16>> prenoms16_;
  Texte sortie16_;
  bool enTete_;
  Bilan bilan_;
};

}  // namespace

Bilan ConvertitFlux(FichierLecture& source, SortieOctets& sortie, const ListeNoms& noms,
                    const ParametresFlux& parametres, CompteurNonTrouves* compteur, const Avancement& avancement) {
  return Conversion(source, sortie, noms, parametres, compteur, avancement).Execute();
}

}  // namespace lirand::batch
