// Arbitrary bytes as a base converted by the streamed conversion of the batch
// program (ConvertitFlux), which must write exactly the bytes that loading
// the file whole (ChargeFichier), running the generation (Genere) and saving
// the destination (SauveFichier) give, and fail where the load fails. A
// Windows-1252 source with a list that fits that code page and an ANSI output
// goes through the bytes; everything else through UTF-16: both are compared.
//
// Input: byte 0, the separator (modulo 3: semicolon, comma, tab); byte 1,
// the field position (modulo 101). Byte 2: the list (modulo 3: the built-in
// list, a small one that fits Windows-1252, the same with a name it cannot
// hold), bit 2 accented capitals, bit 3 the first record is a header.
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
#include "fuzz/outils.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand::fuzz {
namespace {

namespace fs = std::filesystem;

// The conversion reads the source by blocks of this size.
constexpr std::size_t kBlocFlux = 256 * 1024;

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

// The destination of the whole-file way: the header record's line (the first
// record that gives one), then the generation over the records after it.
std::vector<Texte> Destination(const std::vector<Texte>& lignes, const ListeNoms& noms,
                               const ParametresGeneration& parametres, bool enTete) {
  std::vector<Texte> resultat;
  std::size_t debut = 0;
  if (enTete) {
    for (; debut < lignes.size(); ++debut) {
      Texte titre;
      if (ConvertitEnTete(lignes[debut], parametres.separateur, titre)) {
        resultat.push_back(std::move(titre));
        break;
      }
    }
    if (debut == lignes.size()) return resultat;
    ++debut;
  }
  const MemoireLignes source(std::vector<Texte>(lignes.begin() + static_cast<std::ptrdiff_t>(debut), lignes.end()));
  MemoireLignes destination;
  SuiviMuet suivi;
  Genere(source, destination, noms, parametres, suivi);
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
  constexpr Encodage kSorties[] = {Encodage::Ansi, Encodage::Aucun, Encodage::Utf8, Encodage::Utf16LE};
  const Encodage encodage = kSorties[octetSortie % 4];
  const bool peutRecommencer = (octetSortie & 4) == 0;
  std::string fichier;
  if (octetSortie >> 4 == 14) fichier.assign(kBlocFlux - 4, ' ');
  if (octetSortie >> 4 == 15) fichier.assign(kBlocFlux + 1000, ' ');
  fichier += entree.Reste();

  const std::vector<Texte>& liste = choixListe == 0 ? Integree() : choixListe == 1 ? kListe1252 : kListeLarge;
  const ListeBornee noms(liste);
  const ParametresGeneration generation{sep, position, accentuees ? Majuscules::Accentuees : Majuscules::SansAccent};
  const auto trace = [&] {
    return "sep " + std::to_string(sep) + " position " + std::to_string(position) + " list " +
           std::to_string(choixListe) + (accentuees ? " accented" : "") + (enTete ? " header" : "") + " output " +
           std::to_string(octetSortie % 4) + (peutRecommencer ? "" : " held back");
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
    destination = Destination(lignes, noms, generation, enTete);
    MemoireLignes sauvee(destination);
    sauvee.FixeEncodageFichier(encodage);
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
  try {
    const batch::Bilan bilan = batch::ConvertitFlux(lecture, sortie, noms, parametres, nullptr, {});
    FUZZ_VERIFIE(!echec, trace() + "\nthe load failed: " + Montre(*echec));
    FUZZ_VERIFIE(bilan.lus == static_cast<long long>(lignes.size()),
                 trace() + " read " + std::to_string(bilan.lus) + " of " + std::to_string(lignes.size()));
    FUZZ_VERIFIE(bilan.ecrits == static_cast<long long>(destination.size()),
                 trace() + " wrote " + std::to_string(bilan.ecrits) + " of " + std::to_string(destination.size()));
    FUZZ_VERIFIE(sortie.octets_ == attendus, trace() + "\nsource   " + MontreOctets(entree.Reste()) +
                                                 "\nexpected " + MontreOctets(attendus) + "\nwritten  " +
                                                 MontreOctets(sortie.octets_));
  } catch (const Erreur& e) {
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
