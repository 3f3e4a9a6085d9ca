#include "batch/conversionflux.h"

#include <optional>
#include <string>
#include <vector>

#include "conversion/codageutf8.h"
#include "conversion/codecs.h"
#include "conversion/decoupe.h"
#include "conversion/detection.h"
#include "conversion/erreur.h"
#include "conversion/parcours.h"

namespace lirand::batch {

namespace {

bool ListeTient1252(const ListeNoms& noms) {
  for (int i = 0; i < noms.Nombre(); ++i) {
    if (PremierNonRepresentable1252(noms.Entree(i)) != VueTexte::npos) return false;
  }
  return true;
}

// Whether no entry of the list holds a lone surrogate: the first names
// formatted from well-formed UTF-8 are then well-formed too.
bool ListeSansSurrogatIsole(const ListeNoms& noms) {
  for (int i = 0; i < noms.Nombre(); ++i) {
    if (!SansSurrogatIsole(noms.Entree(i))) return false;
  }
  return true;
}

// One run: the source, the output, the list and what to tell.
class Execution {
 public:
  Execution(FichierLecture& source, SortieOctets& sortie, const ListeNoms& noms, const ParametresFlux& parametres,
            CompteurNonTrouves* compteur, const Avancement& avancement)
      : source_(source),
        sortie_(sortie),
        parametres_(parametres),
        compteur_(compteur),
        avancement_(avancement),
        liste_(noms),
        listeTient_(ListeTient1252(noms)),
        listeBienFormee_(ListeSansSurrogatIsole(noms)),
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
    const Encodage declare = parametres_.encodageSource;
    if (aDetecter) Detecte(debut, n < kBloc);
    bilan_.separateur = parametres_.generation.separateur;
    bilan_.position = parametres_.generation.position;
    const Encodage marque = EncodageDeLaMarque(debut);
    // What the source will be read as, when it is known before reading: its
    // mark, else its declared encoding (UTF-8 then without a mark). Else it
    // is decided at its first byte above 0x7F, a regular file as a pipe:
    // read once, and at the speed of either.
    Encodage attendu = marque;
    if (marque == Encodage::Aucun && declare != Encodage::Aucun) {
      attendu = declare == Encodage::Utf8 ? Encodage::Utf8SansMarque : declare;
    }
    // The destination's encoding: from the start when the source's is known,
    // Windows-1252 otherwise until the source shows a byte above 0x7F.
    Encodage sortie = parametres_.encodage;
    if (sortie == Encodage::Aucun) {
      sortie = attendu == Encodage::Utf8SansMarque ? Encodage::Utf8SansMarque : Encodage::Windows1252;
    }
    ecriture_.emplace(sortie, sortie_, parametres_.finLigne);
    if (EstUtf16(declare == Encodage::Aucun ? marque : declare)) {
      LecteurTexte lecteur;
      lecteur.Decodeur().Declare(declare);
      Parcourt(lecteur, debut);
    } else {
      // Windows-1252 and UTF-8 as the bytes they are.
      LecteurTexteUtf8 lecteur;
      lecteur.Decodeur().Declare(declare);
      lecteur.Decodeur().GardeOctets1252();
      Parcourt(lecteur, debut);
    }
    ecriture_->Termine();
    return bilan_;
  }

 private:
  template <typename U>
  void Parcourt(LecteurTexteDe<U>& lecteur, std::string_view debut) {
    Enregistrements<U> enregistrements(static_cast<U>(parametres_.generation.separateur),
                                       parametres_.generation.plusieursLignes);
    bool decide = false;
    const auto surEnregistrement = [&](Vue<U> enregistrement, std::size_t lignes) {
      ++bilan_.lus;
      if (lignes > 1) ++bilan_.plusieursLignes;
      Convertit(enregistrement);
    };
    ParcourtFichier(
        lecteur, source_,
        [&](Vue<U> ligne, Encodage encodage) {
          if (!decide && lecteur.Decodeur().Decide()) {
            decide = true;
            Decide(encodage);
            enregistrements.Utf8(utf8_);
          }
          enregistrements.Ajoute(ligne, surEnregistrement);
          return true;
        },
        [&](std::size_t lus, std::size_t total) {
          if (avancement_) avancement_(lus, total, bilan_.lus);
        },
        debut);
    enregistrements.Finit(surEnregistrement);
  }

  // The separator and the field chosen from the first records of `debut`
  // (the whole source when `fin`), read as the run will read them.
  void Detecte(std::string_view debut, bool fin) {
    LecteurTexteDe<char16_t> lecteur;
    lecteur.Decodeur().Declare(parametres_.encodageSource);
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

  // The source's encoding is known: the first names are formatted in it, and
  // an output held back may go once every line is known to fit.
  void Decide(Encodage source) {
    utf8_ = EstUtf8(source);
    if (source == Encodage::Utf8SansMarque && parametres_.encodage == Encodage::Aucun) {
      ecriture_->ChangeEncodage(Encodage::Utf8SansMarque);
    }
    // A source read as Windows-1252 holds nothing that code page lacks, and
    // the re-casing makes no character out of it: with a list that fits too,
    // every line fits. Every other encoding written holds every character.
    if ((source == Encodage::Windows1252 && listeTient_) || ecriture_->EncodageEcrit() != Encodage::Windows1252) {
      ecriture_->ToutTient();
    }
  }

  // A record of the byte path: Windows-1252 or UTF-8 bytes.
  void Convertit(std::string_view enregistrement) {
    if (enTete_) {
      Decode(enregistrement, texte16_);
      EnTete(texte16_);
      return;
    }
    octets_.clear();
    BilanPrenom prenom;
    lirand::Conversion c;
    if (utf8_) {
      if (!prenomsUtf8_) prenomsUtf8_.emplace(liste_, parametres_.generation.majuscules, Manquees());
      c = ConvertitLigne(enregistrement, *prenomsUtf8_, parametres_.generation, octets_, prenom);
    } else {
      if (!prenoms1252_) prenoms1252_.emplace(liste_, parametres_.generation.majuscules, Manquees());
      c = ConvertitLigne(enregistrement, *prenoms1252_, parametres_.generation, octets_, prenom);
    }
    switch (c) {
      case lirand::Conversion::Vide:
        return;
      case lirand::Conversion::Faite:
        PourChaqueLigne<char>(octets_, [this](std::string_view ligne) {
          if (utf8_) {
            // The source's bytes were checked as they were read.
            ecriture_->AjouteLigneUtf8(SansBlancsFinaux<char>(ligne), listeBienFormee_);
          } else {
            ecriture_->AjouteLigne1252(SansBlancsFinaux<char>(ligne));
          }
        });
        Ecrite(prenom);
        return;
      case lirand::Conversion::NonRepresentable:
        // A first name Windows-1252 lacks (from the list): through UTF-16.
        Decode(enregistrement, texte16_);
        Convertit(VueTexte(texte16_));
        return;
    }
  }

  // A record of the UTF-16 path.
  void Convertit(VueTexte enregistrement) {
    if (enTete_) {
      EnTete(enregistrement);
      return;
    }
    if (!prenoms16_) prenoms16_.emplace(liste_, parametres_.generation.majuscules, Manquees());
    sortie16_.clear();
    BilanPrenom prenom;
    if (ConvertitLigne(enregistrement, *prenoms16_, parametres_.generation, sortie16_, prenom) !=
        lirand::Conversion::Faite) {
      return;
    }
    Ecrit(sortie16_);
    Ecrite(prenom);
  }

  void Decode(std::string_view octets, Texte& texte) const {
    if (utf8_) {
      DecodeUtf8(octets.data(), octets.size(), texte);
    } else {
      Decode1252(octets, texte);
    }
  }

  void Ecrit(VueTexte texte) {
    PourChaqueLigne<char16_t>(texte, [this](VueTexte ligne) { ecriture_->AjouteLigne(SansBlancsFinaux(ligne)); });
  }

  void Ecrite(BilanPrenom prenom) {
    ++bilan_.ecrits;
    if (compteur_ != nullptr) compteur_->Prenom(prenom);
  }

  ObservateurParties* Manquees() { return compteur_ != nullptr && compteur_->RetientParties() ? compteur_ : nullptr; }

  void EnTete(VueTexte enregistrement) {
    Texte sortie;
    if (!ConvertitEnTete(enregistrement, parametres_.generation.separateur, sortie)) return;
    enTete_ = false;
    Ecrit(sortie);
    ++bilan_.ecrits;
  }

  FichierLecture& source_;
  SortieOctets& sortie_;
  ParametresFlux parametres_;  // the separator and the field once found
  CompteurNonTrouves* compteur_;
  const Avancement& avancement_;
  ListeRecherche liste_;
  bool listeTient_;
  bool listeBienFormee_;
  std::optional<EcritureTexte> ecriture_;
  bool utf8_ = false;  // the bytes of the source are UTF-8
  std::optional<FormateurPrenoms<Codage1252>> prenoms1252_;
  std::optional<FormateurPrenoms<CodageUtf8>> prenomsUtf8_;
  std::optional<FormateurPrenoms<CodageUtf16>> prenoms16_;
  std::string octets_;
  Texte sortie16_;
  Texte texte16_;
  bool enTete_;
  Bilan bilan_;
};

}  // namespace

Bilan ConvertitFlux(FichierLecture& source, SortieOctets& sortie, const ListeNoms& noms,
                    const ParametresFlux& parametres, CompteurNonTrouves* compteur, const Avancement& avancement) {
  return Execution(source, sortie, noms, parametres, compteur, avancement).Execute();
}

}  // namespace lirand::batch
