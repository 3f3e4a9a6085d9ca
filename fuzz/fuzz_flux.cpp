// Arbitrary bytes as a base converted by the streamed conversion of the batch
// program (ConvertitFlux), which must write exactly the bytes that loading
// the file whole (ChargeFichier), running the generation (Genere) and saving
// the destination (SauveFichier) give, and fail where the load fails. A
// Windows-1252 or UTF-8 source goes through its bytes, a UTF-16 one through
// UTF-16: both are compared.
//
// Input: byte 0, the separator (modulo 3: semicolon, comma, tab); byte 1,
// the field position (modulo 101). Byte 2: the list (modulo 3: the built-in
// list, a small one that fits Windows-1252, the same with a name it cannot
// hold), bit 2 accented capitals, bit 3 the first record is a header, bit 4
// one record a line, bit 5 an output in UTF-8 without a mark (in place of
// byte 3's), bit 6 the source's encoding declared as the load found it.
// Byte 3: the output encoding (modulo 4: Windows-1252, none, UTF-8, UTF-16
// LE), bit 2 an output that cannot start over, bits 4 to 7: 14 puts the rest
// after a block's worth of spaces less four bytes, 15 after more than a
// block's worth of spaces, so that the source's first lines straddle the
// conversion's blocks. The rest is the source file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/conversionflux.h"
#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/fichiertexte.h"
#include "conversion/generation.h"
#include "conversion/parcours.h"
#include "conversion/messages.h"
#include "fuzz/outils.h"
#include "fuzz/reference_conversion.h"
#include "fuzz/reference_fichier.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand::fuzz {
namespace {

namespace fs = std::filesystem;

// The conversion reads the source by blocks of this size.
constexpr std::size_t kBlocFlux = kBloc;

const std::vector<Texte>& Integree() {
  static const std::vector<Texte> l = [] {
    std::vector<Texte> t;
    for (auto e : ListeIntegree()) t.emplace_back(e);
    TriDemarrage(t, OrdreListe("fr_FR"));
    return t;
  }();
  return l;
}

const std::vector<Texte> kListe1252 = {u"Hélène", u"Zoé", u"Noël", u"Jean", u"François", u"Œdipe", u"Ève", u"Ÿvon"};
const std::vector<Texte> kListeLarge = {u"Hélène", u"Zoé", u"Łukasz", u"Noël", u"Jean", u"Œdipe", u"Ève"};

// The destination of the whole-file way: the header record's lines (the
// first record that gives one), then the generation over the lines after it.
std::vector<Texte> Destination(const std::vector<Texte>& lignes, const ListeNoms& noms,
                               const ParametresGeneration& parametres, bool enTete, Encodage encodageSource,
                               Encodage& encodageDestination) {
  // A destination follows a source in UTF-8 without a mark, header alone
  // included (the generation over no record leaves it as it was).
  encodageDestination = encodageSource == Encodage::Utf8SansMarque ? Encodage::Utf8SansMarque : Encodage::Aucun;
  std::vector<Texte> resultat;
  std::size_t debut = 0;
  if (enTete) {
    std::vector<std::pair<Texte, std::size_t>> enregistrements;
    if (parametres.plusieursLignes) {
      enregistrements = reference::Enregistrements(lignes, parametres.separateur);
    } else {
      for (const Texte& l : lignes) enregistrements.emplace_back(l, 1);
    }
    std::size_t k = 0;
    for (; k < enregistrements.size(); ++k) {
      debut += enregistrements[k].second;
      Texte titre;
      if (ConvertitEnTete(enregistrements[k].first, parametres.separateur, titre)) {
        PourChaqueLigne<char16_t>(titre, [&](VueTexte l) { resultat.emplace_back(l); });
        break;
      }
    }
    if (k == enregistrements.size()) return resultat;
  }
  MemoireLignes source(std::vector<Texte>(lignes.begin() + static_cast<std::ptrdiff_t>(debut), lignes.end()));
  source.FixeEncodageFichier(encodageSource);
  MemoireLignes destination;
  SuiviMuet suivi;
  Genere(source, destination, noms, parametres, suivi);
  if (destination.EncodageFichier() != Encodage::Aucun) encodageDestination = destination.EncodageFichier();
  for (Texte& l : CopieLignes(destination)) resultat.push_back(std::move(l));
  return resultat;
}

void Verifie(Entree& entree) {
  const char16_t sep = SeparateurDeChoix(entree.Octet() % 3);
  const int position = entree.Octet() % 101;
  const std::uint8_t octetListe = entree.Octet();
  const std::uint8_t octetSortie = entree.Octet();
  const int choixListe = octetListe % 3;
  const bool accentuees = (octetListe & 4) != 0;
  const bool enTete = (octetListe & 8) != 0;
  const bool uneLigne = (octetListe & 16) != 0;
  const bool declare = (octetListe & 64) != 0;
  constexpr Encodage kSorties[] = {Encodage::Windows1252, Encodage::Aucun, Encodage::Utf8, Encodage::Utf16LE};
  const Encodage encodage = (octetListe & 32) != 0 ? Encodage::Utf8SansMarque : kSorties[octetSortie % 4];
  const bool peutRecommencer = (octetSortie & 4) == 0;
  std::string fichier;
  if (octetSortie >> 4 == 14) fichier.assign(kBlocFlux - 4, ' ');
  if (octetSortie >> 4 == 15) fichier.assign(kBlocFlux + 1000, ' ');
  fichier += entree.Reste();

  const std::vector<Texte>& liste = choixListe == 0 ? Integree() : choixListe == 1 ? kListe1252 : kListeLarge;
  const ListeBornee noms(liste);
  const ParametresGeneration generation{sep, position, accentuees ? Majuscules::Accentuees : Majuscules::SansAccent,
                                        !uneLigne};
  const auto trace = [&] {
    return "sep " + std::to_string(sep) + " position " + std::to_string(position) + " list " +
           std::to_string(choixListe) + (accentuees ? " accented" : "") + (enTete ? " header" : "") + " output " +
           std::to_string(static_cast<int>(encodage)) + (peutRecommencer ? "" : " held back") +
           (uneLigne ? " one line a record" : "") + (declare ? " declared" : "");
  };

  const fs::path chemin = DossierTemporaire() / "base.txt";
  EcritOctets(chemin, fichier);

  // The whole-file way.
  MemoireLignes source;
  std::optional<Texte> echec;
  std::vector<Texte> lignes;
  try {
    ChargeFichier(source, chemin);
    lignes = CopieLignes(source);
  } catch (const Erreur& e) {
    echec = Texte(e.Message());
  }
  std::string attendus;
  std::vector<Texte> destination;
  if (!echec) {
    // A destination of UTF-8 without a mark, by default, follows its source.
    Encodage recue = Encodage::Aucun;
    destination = Destination(lignes, noms, generation, enTete, source.EncodageFichier(), recue);
    MemoireLignes sauvee(destination);
    sauvee.FixeEncodageFichier(encodage == Encodage::Aucun ? recue : encodage);
    const fs::path copie = DossierTemporaire() / "destination.txt";
    SauveFichier(sauvee, copie);
    attendus = LitOctets(copie);
  }

  // The streamed way.
  FichierLecture lecture(chemin);
  SortieMemoire sortie(peutRecommencer, 4093);
  batch::ParametresFlux parametres;
  parametres.generation = generation;
  parametres.encodage = encodage;
  parametres.enTete = enTete;
  // Declared, the encoding the load found gives the same.
  if (declare && !echec) {
    parametres.encodageSource =
        source.EncodageFichier() == Encodage::Utf8SansMarque ? Encodage::Utf8 : source.EncodageFichier();
  }
  const std::optional<std::size_t> tardif = reference::LigneEchecSansMarque(fichier);
  const std::size_t enregistrements = uneLigne ? lignes.size() : reference::Enregistrements(lignes, sep).size();
  try {
    const batch::Bilan bilan = batch::ConvertitFlux(lecture, sortie, noms, parametres, nullptr, {});
    FUZZ_VERIFIE(!tardif || declare, trace() + "\nshould fail on line " + std::to_string(tardif.value_or(0)));
    FUZZ_VERIFIE(!echec, trace() + "\nthe load failed: " + Montre(*echec));
    FUZZ_VERIFIE(bilan.lus == static_cast<long long>(enregistrements),
                 trace() + " read " + std::to_string(bilan.lus) + " of " + std::to_string(enregistrements));
    FUZZ_VERIFIE(!uneLigne || bilan.ecrits == static_cast<long long>(destination.size()),
                 trace() + " wrote " + std::to_string(bilan.ecrits) + " of " + std::to_string(destination.size()));
    FUZZ_VERIFIE(sortie.octets_ == attendus, trace() + "\nsource   " + MontreOctets(entree.Reste()) +
                                                 "\nexpected " + MontreOctets(attendus) + "\nwritten  " +
                                                 MontreOctets(sortie.octets_));
  } catch (const Erreur& e) {
    // Read once, a source without a mark is decided at its first byte above
    // 0x7F, where the whole-file load looks at every byte.
    if (tardif && !declare) {
      FUZZ_VERIFIE(e.Message() == MessagePasUtf8(*tardif), trace() + "\n" + Montre(e.Message()));
      return;
    }
    FUZZ_VERIFIE(echec.has_value(), trace() + "\nstreamed conversion failed: " + Montre(e.Message()));
    FUZZ_VERIFIE(e.Message() == *echec, trace() + "\nload: " + Montre(*echec) + "\nstream: " + Montre(e.Message()));
  }
}

}  // namespace
}  // namespace lirand::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  lirand::fuzz::Entree entree(donnees, taille);
  lirand::fuzz::Verifie(entree);
  return 0;
}
