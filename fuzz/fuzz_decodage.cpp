// Arbitrary bytes as a text file: the load (ChargeFichier), the streamed
// reader fed in tiny blocks (LecteurTexte) and the plain reading of
// reference_fichier must agree exactly; then the lines are saved
// (SauveFichier, and EncodeurTexte into memory in small blocks), which must
// give the expected bytes, and read back, which must give the saved lines.
//
// Input: byte 0, low 3 bits m: the reader's block sizes are the m bytes
// after byte 1 (each modulo 9, 0 being an empty block), used in turn; bits 3
// to 7: the encoder's block size. Byte 1, modulo 6: the encoding the lines
// are saved in (0: the one the load recorded; then none, UTF-8, UTF-16 LE,
// UTF-16 BE, Windows-1252). The rest is the file.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/decoupe.h"
#include "conversion/ecriture.h"
#include "conversion/erreur.h"
#include "conversion/fichiertexte.h"
#include "conversion/messages.h"
#include "fuzz/outils.h"
#include "fuzz/reference_fichier.h"
#include "lignes/memoirelignes.h"

namespace lirand::fuzz {
namespace {

namespace fs = std::filesystem;

const char* Nom(Encodage e) {
  switch (e) {
    case Encodage::Aucun:
      return "Aucun";
    case Encodage::Utf8:
      return "Utf8";
    case Encodage::Utf16LE:
      return "Utf16LE";
    case Encodage::Utf16BE:
      return "Utf16BE";
    case Encodage::Ansi:
      return "Ansi";
  }
  return "?";
}

std::string Attendu(const reference::Chargement& ref) {
  return std::string("expected: ") + Nom(ref.encodage) + " " +
         (ref.lignes ? Montre(*ref.lignes) : std::string("failure"));
}

// The streamed reader over the file cut into blocks of the given sizes.
// `finale` is the encoding the whole file names.
reference::Chargement LitParBlocs(std::string_view fichier, const std::vector<std::size_t>& tailles,
                                  Encodage finale) {
  reference::Chargement r;
  LecteurTexte lecteur;
  std::vector<Texte> lignes;
  std::size_t lus = 0;
  auto releve = [&] {
    for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) lignes.emplace_back(lecteur.Ligne(i));
    lecteur.OublieLignes();
    // Three bytes settle the mark; what is kept afterwards is the line under
    // way only, which holds no break.
    if (lus >= 3) FUZZ_VERIFIE(lecteur.EncodageDetecte() == finale, Nom(lecteur.EncodageDetecte()));
    const Texte& reste = lecteur.TexteDecode();
    FUZZ_VERIFIE(reste.find_first_of(u"\r\n") == Texte::npos, Montre(reste));
  };
  try {
    std::size_t k = 0;
    while (!fichier.empty()) {
      const std::size_t n = std::min(tailles[k++ % tailles.size()], fichier.size());
      lecteur.Lit(fichier.substr(0, n));
      fichier.remove_prefix(n);
      lus += n;
      releve();
    }
    lecteur.Finit();
    releve();
    r.lignes = std::move(lignes);
  } catch (const Erreur& e) {
    FUZZ_VERIFIE(e.Message() == kMessageMappage, Montre(e.Message()));
  }
  r.encodage = lecteur.EncodageDetecte();
  return r;
}

// Gathers what an encoder hands over, checking that it never hands more than
// one block at a time.
class Memoire final : public SortieOctets {
 public:
  explicit Memoire(std::size_t bloc) : bloc_(bloc) {}
  void Ecrit(std::string_view octets) override {
    FUZZ_VERIFIE(octets.size() <= bloc_, std::to_string(octets.size()) + " > " + std::to_string(bloc_));
    octets_ += octets;
  }
  std::string octets_;

 private:
  std::size_t bloc_;
};

// The lines through an encoder of a small block into memory, starting over
// in UTF-8 when Windows-1252 refuses one, as the saves do.
std::string EncodeEnMemoire(Encodage encodage, const std::vector<Texte>& lignes, std::size_t bloc) {
  Memoire sortie(bloc);
  EncodeurTexte encodeur(encodage, sortie, bloc);
  for (const Texte& l : lignes) {
    if (!encodeur.AjouteLigne(l)) {
      FUZZ_VERIFIE(encodeur.EncodageEcrit() == Encodage::Ansi, Montre(l));
      sortie.octets_.clear();
      encodeur.Recommence(Encodage::Utf8);
      for (const Texte& m : lignes) FUZZ_VERIFIE(encodeur.AjouteLigne(m), Montre(m));
      break;
    }
  }
  encodeur.Vide();
  return sortie.octets_;
}

void Verifie(Entree& entree) {
  const std::uint8_t tete = entree.Octet();
  const int choixEncodage = entree.Octet() % 6;
  std::vector<std::size_t> tailles;
  for (int k = 0; k < (tete & 7); ++k) tailles.push_back(entree.Octet() % 9);
  if (tailles.empty() || std::all_of(tailles.begin(), tailles.end(), [](std::size_t t) { return t == 0; })) {
    tailles.push_back(1);
  }
  const std::size_t blocEncodeur = 64 + 8 * static_cast<std::size_t>(tete >> 3);
  const std::string_view fichier = entree.Reste();

  const reference::Chargement ref = reference::Charge(fichier);

  // The load, over a list that holds something else: a failure leaves it so.
  const fs::path source = DossierTemporaire() / "source.txt";
  EcritOctets(source, fichier);
  MemoireLignes liste(std::vector<Texte>{u"avant", u"\u00E9t\u00E9"});
  liste.FixeEncodageFichier(Encodage::Aucun);
  try {
    ChargeFichier(liste, source);
    FUZZ_VERIFIE(ref.lignes.has_value(), Attendu(ref));
    FUZZ_VERIFIE(liste.EncodageFichier() == ref.encodage,
                 Attendu(ref) + "\nloaded: " + Nom(liste.EncodageFichier()));
    FUZZ_VERIFIE(CopieLignes(liste) == *ref.lignes, Attendu(ref) + "\nloaded: " + Montre(CopieLignes(liste)));
  } catch (const Erreur& e) {
    FUZZ_VERIFIE(!ref.lignes.has_value(), Attendu(ref) + "\nload failed: " + Montre(e.Message()));
    FUZZ_VERIFIE(e.Message() == kMessageMappage, Montre(e.Message()));
    FUZZ_VERIFIE(liste.EncodageFichier() == Encodage::Aucun, Nom(liste.EncodageFichier()));
    FUZZ_VERIFIE(CopieLignes(liste) == (std::vector<Texte>{u"avant", u"\u00E9t\u00E9"}),
                 Montre(CopieLignes(liste)));
  }

  // The streamed reader, in tiny blocks.
  const reference::Chargement flux = LitParBlocs(fichier, tailles, ref.encodage);
  FUZZ_VERIFIE(flux.encodage == ref.encodage, Attendu(ref) + "\nstreamed: " + Nom(flux.encodage));
  FUZZ_VERIFIE(flux.lignes == ref.lignes,
               Attendu(ref) + "\nstreamed: " + (flux.lignes ? Montre(*flux.lignes) : "failure"));
  if (!ref.lignes) return;

  // Saved: each line without its trailing white space, in the encoding the
  // list records, or UTF-8 when Windows-1252 cannot hold a line.
  constexpr Encodage kChoix[] = {Encodage::Aucun,   Encodage::Aucun,   Encodage::Utf8,
                                 Encodage::Utf16LE, Encodage::Utf16BE, Encodage::Ansi};
  const Encodage enregistre = choixEncodage == 0 ? ref.encodage : kChoix[choixEncodage];
  liste.FixeEncodageFichier(enregistre);
  std::vector<Texte> gardees;
  for (const Texte& l : *ref.lignes) gardees.push_back(reference::SansBlancsFinaux(l));
  const Encodage ecrit = reference::EncodageEcrit(enregistre, gardees);
  const bool repli = ecrit == Encodage::Utf8 && enregistre != Encodage::Utf8;
  const fs::path copie = DossierTemporaire() / "copie.txt";
  SauveFichier(liste, copie);
  FUZZ_VERIFIE(CopieLignes(liste) == gardees,
               Montre(gardees) + "\nafter saving: " + Montre(CopieLignes(liste)));
  FUZZ_VERIFIE(liste.EncodageFichier() == (repli ? Encodage::Utf8 : enregistre),
               Nom(liste.EncodageFichier()));
  const std::string octets = LitOctets(copie);
  const std::string attendus = reference::Encode(ecrit, gardees);
  FUZZ_VERIFIE(octets == attendus,
               "expected " + MontreOctets(attendus) + "\nsaved    " + MontreOctets(octets));

  // Read back: the saved lines, lone surrogates replaced in UTF-8.
  std::vector<Texte> relues_attendues = gardees;
  if (ecrit == Encodage::Utf8) {
    for (Texte& l : relues_attendues) l = reference::SurrogatsIsolesRemplaces(l);
  }
  MemoireLignes relue;
  ChargeFichier(relue, copie);
  FUZZ_VERIFIE(relue.EncodageFichier() == ecrit, std::string("written ") + Nom(ecrit) + ", read back " +
                                                     Nom(relue.EncodageFichier()) + "\n" +
                                                     MontreOctets(octets));
  FUZZ_VERIFIE(CopieLignes(relue) == relues_attendues,
               Montre(relues_attendues) + "\nread back: " + Montre(CopieLignes(relue)));

  // The encoder alone, in small blocks, on the lines as loaded.
  const Encodage ecritBrut = reference::EncodageEcrit(enregistre, *ref.lignes);
  const std::string enMemoire = EncodeEnMemoire(enregistre, *ref.lignes, blocEncodeur);
  const std::string attendusBruts = reference::Encode(ecritBrut, *ref.lignes);
  FUZZ_VERIFIE(enMemoire == attendusBruts, "block " + std::to_string(blocEncodeur) + "\nexpected " +
                                               MontreOctets(attendusBruts) + "\nencoded  " +
                                               MontreOctets(enMemoire));
}

}  // namespace
}  // namespace lirand::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  lirand::fuzz::Entree entree(donnees, taille);
  lirand::fuzz::Verifie(entree);
  return 0;
}
