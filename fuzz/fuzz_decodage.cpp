// Arbitrary bytes as a text file: the load (ChargeFichier), the streamed
// readers fed in tiny blocks (LecteurTexte, and LecteurTexteUtf8 whose lines
// must be the UTF-8 of the same lines) and the plain reading of
// reference_fichier must agree exactly; then the lines are saved
// (SauveFichier, and EncodeurTexte into memory in small blocks), which must
// give the expected bytes, and read back, which must give the saved lines.
// The lines given as bytes (the panes' UTF-8, Windows-1252) must be written
// exactly as the lines they decode to, by EncodeurTexte and by EcritureTexte
// over an output that can start over and one that cannot.
//
// Input: byte 0, low 3 bits m: the reader's block sizes are the m bytes
// after byte 1 (each modulo 9, 0 being an empty block), used in turn; bits 3
// to 7: the encoder's block size, bit 4 also whether EcritureTexte is told
// when every line left fits Windows-1252. Byte 1, modulo 6: the encoding the
// lines are saved in (0: the one the load recorded; then none, UTF-8, UTF-16
// LE, UTF-16 BE, Windows-1252). The rest is the file; its bytes cut at CR and
// LF are also the lines given as bytes.
#include <algorithm>
#include <optional>
#include <type_traits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "conversion/decoupe.h"
#include "conversion/codageutf8.h"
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
    case Encodage::Windows1252:
      return "Windows1252";
    case Encodage::Utf8SansMarque:
      return "Utf8SansMarque";
  }
  return "?";
}

std::string Attendu(const reference::Chargement& ref) {
  return std::string("expected: ") + Nom(ref.encodage) + " " +
         (ref.lignes ? Montre(*ref.lignes) : std::string("failure"));
}

// What a streamed reader gives: the encoding it detected, and its lines or
// nothing when it failed.
template <typename Chaine>
struct Lu {
  Encodage encodage = Encodage::Windows1252;
  std::optional<std::vector<Chaine>> lignes;
};

template <typename Chaine>
std::string MontreLu(const Lu<Chaine>& lu) {
  if (!lu.lignes) return "failure";
  if constexpr (std::is_same_v<Chaine, Texte>) {
    return Montre(*lu.lignes);
  } else {
    std::string s;
    for (const std::string& l : *lu.lignes) s += MontreOctets(l) + "\n";
    return s;
  }
}

// A streamed reader over the file cut into blocks of the given sizes.
// `finale` is the encoding of the whole file. `sansMarque`: what a file
// without a mark is, as a check of the whole file tells the reader; Aucun
// reads it as a pipe is read, deciding at the first byte above 0x7F, and
// `echec` is then the line where that reading fails, if it does.
template <typename Lecteur>
Lu<typename Lecteur::Chaine> LitParBlocs(std::string_view fichier, const std::vector<std::size_t>& tailles,
                                         Encodage finale, Encodage sansMarque,
                                         std::optional<std::size_t> echec = std::nullopt) {
  using Chaine = typename Lecteur::Chaine;
  using Unite = typename Chaine::value_type;
  Lu<Chaine> r;
  Lecteur lecteur;
  lecteur.Decodeur().FixeSansMarque(sansMarque);
  std::vector<Chaine> lignes;
  std::size_t lus = 0;
  auto releve = [&] {
    for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) lignes.emplace_back(lecteur.Ligne(i));
    lecteur.OublieLignes();
    // Three bytes settle the mark; what is kept afterwards is the line under
    // way only, which holds no break.
    if (lus >= 3 && lecteur.Decodeur().Decide()) {
      FUZZ_VERIFIE(lecteur.EncodageDetecte() == finale || echec, Nom(lecteur.EncodageDetecte()));
    }
    const Chaine& reste = lecteur.TexteDecode();
    const Unite sauts[] = {Unite('\r'), Unite('\n'), Unite(0)};
    FUZZ_VERIFIE(reste.find_first_of(sauts) == Chaine::npos, std::to_string(reste.size()) + " units kept");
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
    FUZZ_VERIFIE(e.Message() == (echec ? MessagePasUtf8(*echec) : Texte(kMessageMappage)), Montre(e.Message()));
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
  const auto enUtf8 = [&] {
    sortie.octets_.clear();
    encodeur.Recommence(Encodage::Utf8);
    for (const Texte& m : lignes) FUZZ_VERIFIE(encodeur.AjouteLigne(m), Montre(m));
  };
  bool refus = false;
  for (const Texte& l : lignes) {
    if (!encodeur.AjouteLigne(l)) {
      FUZZ_VERIFIE(encodeur.EncodageEcrit() == Encodage::Windows1252 || encodeur.EncodageEcrit() == Encodage::Utf8SansMarque,
                   Montre(l));
      enUtf8();
      refus = true;
      break;
    }
  }
  // Windows-1252 that would be read back as UTF-8, as EcritureTexte does.
  if (!refus && encodeur.SeraitLuEnUtf8()) enUtf8();
  encodeur.Vide();
  return sortie.octets_;
}

// The bytes of the file cut at CR, LF and CR LF, as the readers cut text.
std::vector<std::string> CoupeOctets(std::string_view o) {
  std::vector<std::string> lignes;
  std::string courante;
  for (std::size_t i = 0; i < o.size(); ++i) {
    if (o[i] == '\r' || o[i] == '\n') {
      lignes.push_back(std::move(courante));
      courante.clear();
      if (o[i] == '\r' && i + 1 < o.size() && o[i + 1] == '\n') ++i;
    } else {
      courante.push_back(o[i]);
    }
  }
  if (!courante.empty()) lignes.push_back(std::move(courante));
  return lignes;
}

// What an encoder wrote for lines, and the line it refused, if any.
struct Encodees {
  std::string octets;
  std::size_t refusee = static_cast<std::size_t>(-1);
};

// `n` lines through an encoder of a small block into memory, each added by
// `ajoute(encodeur, i)`. At a refusal, starts over in UTF-8 as the saves do
// when `recommence`, else stops there.
template <typename Ajout>
Encodees EncodeLignes(Encodage encodage, std::size_t n, std::size_t bloc, bool recommence, Ajout ajoute) {
  Memoire sortie(bloc);
  EncodeurTexte encodeur(encodage, sortie, bloc);
  Encodees r;
  const auto enUtf8 = [&] {
    sortie.octets_.clear();
    encodeur.Recommence(Encodage::Utf8);
    for (std::size_t j = 0; j < n; ++j) FUZZ_VERIFIE(ajoute(encodeur, j), "line " + std::to_string(j));
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (ajoute(encodeur, i)) continue;
    FUZZ_VERIFIE(encodeur.EncodageEcrit() == Encodage::Windows1252 || encodeur.EncodageEcrit() == Encodage::Utf8SansMarque,
                 "line " + std::to_string(i));
    r.refusee = i;
    if (recommence) enUtf8();
    break;
  }
  if (r.refusee == static_cast<std::size_t>(-1) && recommence && encodeur.SeraitLuEnUtf8()) enUtf8();
  encodeur.Vide();
  r.octets = std::move(sortie.octets_);
  return r;
}

// `decodees` through EcritureTexte into an output that can start over and
// into one that cannot, each line added by `ajoute(ecriture, i)`: both must
// give the whole file the reference writes for them. With `toutTient`,
// EcritureTexte is told as soon as every line left fits Windows-1252.
template <typename Ajout>
void VerifieEcriture(const char* quoi, Encodage encodage, const std::vector<Texte>& decodees, bool toutTient,
                     Ajout ajoute) {
  const Encodage ecrit = reference::EncodageEcrit(encodage, decodees);
  const std::string attendus = reference::Encode(ecrit, decodees);
  std::size_t tient = decodees.size();
  while (tient > 0 && reference::Representable1252(decodees[tient - 1])) --tient;
  for (bool peutRecommencer : {true, false}) {
    SortieMemoire sortie(peutRecommencer, 7);
    {
      EcritureTexte ecriture(encodage, sortie);
      for (std::size_t i = 0; i < decodees.size(); ++i) {
        if (toutTient && i == tient) ecriture.ToutTient();
        ajoute(ecriture, i);
      }
      if (toutTient && tient == decodees.size()) ecriture.ToutTient();
      ecriture.Termine();
      FUZZ_VERIFIE(ecriture.EncodageEcrit() == ecrit, std::string(quoi) + " wrote " + Nom(ecriture.EncodageEcrit()));
    }
    FUZZ_VERIFIE(sortie.octets_ == attendus, std::string(quoi) + (peutRecommencer ? "" : ", held back") +
                                                 "\nexpected " + MontreOctets(attendus) + "\nwritten  " +
                                                 MontreOctets(sortie.octets_));
  }
}

// Lines given as bytes, written as the lines they decode to: the UTF-8
// lines of the panes' reader (when it read the file) and the raw lines of
// the file taken as UTF-8, then as Windows-1252.
void VerifieLignesEnOctets(std::string_view fichier, const std::optional<std::vector<std::string>>& lignesUtf8,
                           const std::optional<std::vector<Texte>>& lignes, Encodage encodage, std::size_t bloc,
                           bool toutTient) {
  const std::vector<std::string> brutes = CoupeOctets(fichier);
  const auto compare = [&](const char* quoi, const Encodees& obtenu, const Encodees& attendu) {
    FUZZ_VERIFIE(obtenu.refusee == attendu.refusee, std::string(quoi) + " refused line " +
                                                        std::to_string(obtenu.refusee) + ", expected " +
                                                        std::to_string(attendu.refusee));
    FUZZ_VERIFIE(obtenu.octets == attendu.octets, std::string(quoi) + " in " + Nom(encodage) + ", block " +
                                                      std::to_string(bloc) + "\nexpected " +
                                                      MontreOctets(attendu.octets) + "\nwritten  " +
                                                      MontreOctets(obtenu.octets));
  };
  const auto enUtf8 = [&](const char* quoi, const std::vector<std::string>& octets) {
    std::vector<Texte> decodees(octets.size());
    for (std::size_t i = 0; i < octets.size(); ++i) DecodeUtf8(octets[i].data(), octets[i].size(), decodees[i]);
    const Encodees attendu = EncodeLignes(encodage, octets.size(), bloc, true, [&](EncodeurTexte& e, std::size_t i) {
      return e.AjouteLigne(decodees[i]);
    });
    const Encodees obtenu = EncodeLignes(encodage, octets.size(), bloc, true, [&](EncodeurTexte& e, std::size_t i) {
      return e.AjouteLigneUtf8(octets[i]);
    });
    compare(quoi, obtenu, attendu);
    VerifieEcriture(quoi, encodage, decodees, toutTient,
                    [&](EcritureTexte& e, std::size_t i) { e.AjouteLigneUtf8(octets[i]); });
    return decodees;
  };

  if (lignesUtf8) {
    // The lenient decoder gives the panes' lines back as they were read.
    const std::vector<Texte> decodees = enUtf8("UTF-8 lines read", *lignesUtf8);
    FUZZ_VERIFIE(decodees == *lignes, Montre(*lignes) + "\ndecoded back: " + Montre(decodees));
  }
  enUtf8("raw lines as UTF-8", brutes);

  std::vector<Texte> decodees;
  for (const std::string& b : brutes) decodees.push_back(reference::Decode1252(b));
  if (encodage == Encodage::Aucun || encodage == Encodage::Windows1252) {
    const Encodees attendu = EncodeLignes(encodage, brutes.size(), bloc, false, [&](EncodeurTexte& e, std::size_t i) {
      return e.AjouteLigne(decodees[i]);
    });
    const Encodees obtenu = EncodeLignes(encodage, brutes.size(), bloc, false, [&](EncodeurTexte& e, std::size_t i) {
      return e.AjouteLigne1252(brutes[i]);
    });
    compare("raw lines as Windows-1252", obtenu, attendu);
  }
  VerifieEcriture("raw lines as Windows-1252", encodage, decodees, toutTient,
                  [&](EcritureTexte& e, std::size_t i) { e.AjouteLigne1252(brutes[i]); });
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

  // The streamed reader, in tiny blocks, told what the whole file is.
  std::size_t marque = 0;
  const Encodage sansMarque =
      reference::EncodageDesOctets(fichier, marque) == Encodage::Windows1252 ? ref.encodage : Encodage::Aucun;
  const Lu<Texte> flux = LitParBlocs<LecteurTexte>(fichier, tailles, ref.encodage, sansMarque);
  FUZZ_VERIFIE(flux.encodage == ref.encodage, Attendu(ref) + "\nstreamed: " + Nom(flux.encodage));
  FUZZ_VERIFIE(flux.lignes == ref.lignes, Attendu(ref) + "\nstreamed: " + MontreLu(flux));

  // The same as a pipe is read, the encoding of a file without a mark
  // decided at its first byte above 0x7F: the same lines, or a failure that
  // names the line where the bytes stop being UTF-8.
  const std::optional<std::size_t> echec = reference::LigneEchecSansMarque(fichier);
  const Lu<Texte> tuyau = LitParBlocs<LecteurTexte>(fichier, tailles, ref.encodage, Encodage::Aucun, echec);
  if (echec) {
    FUZZ_VERIFIE(!tuyau.lignes, "line " + std::to_string(*echec) + " should fail\n" + MontreLu(tuyau));
  } else {
    FUZZ_VERIFIE(tuyau.encodage == ref.encodage, Attendu(ref) + "\nas a pipe: " + Nom(tuyau.encodage));
    FUZZ_VERIFIE(tuyau.lignes == ref.lignes, Attendu(ref) + "\nas a pipe: " + MontreLu(tuyau));
  }
  const Lu<std::string> tuyauOctets =
      LitParBlocs<LecteurTexteUtf8>(fichier, tailles, ref.encodage, Encodage::Aucun, echec);
  FUZZ_VERIFIE(tuyauOctets.lignes.has_value() == tuyau.lignes.has_value(), MontreLu(tuyauOctets));

  // The panes' reader, in the same blocks: the same lines in UTF-8, lone
  // surrogates in their three-byte form, and a failure where the other fails.
  const Lu<std::string> fluxUtf8 = LitParBlocs<LecteurTexteUtf8>(fichier, tailles, ref.encodage, sansMarque);
  FUZZ_VERIFIE(fluxUtf8.encodage == ref.encodage, Attendu(ref) + "\nstreamed UTF-8: " + Nom(fluxUtf8.encodage));
  Lu<std::string> attenduUtf8;
  if (ref.lignes) {
    attenduUtf8.lignes.emplace();
    for (const Texte& l : *ref.lignes) attenduUtf8.lignes->push_back(reference::Utf8SurrogatsGardes(l));
  }
  FUZZ_VERIFIE(fluxUtf8.lignes == attenduUtf8.lignes,
               "expected:\n" + MontreLu(attenduUtf8) + "streamed UTF-8:\n" + MontreLu(fluxUtf8));

  constexpr Encodage kChoix[] = {Encodage::Aucun,   Encodage::Utf8SansMarque, Encodage::Utf8,
                                 Encodage::Utf16LE, Encodage::Utf16BE,        Encodage::Windows1252};
  const Encodage enregistre = choixEncodage == 0 ? ref.encodage : kChoix[choixEncodage];
  VerifieLignesEnOctets(fichier, fluxUtf8.lignes, ref.lignes, enregistre, blocEncodeur, (tete & 0x10) != 0);
  if (!ref.lignes) return;

  // Saved: each line without its trailing white space, in the encoding the
  // list records, or UTF-8 when Windows-1252 cannot hold a line.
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

  // Read back: the saved lines, lone surrogates replaced in UTF-8, and in
  // the encoding written (ASCII without a mark reads as Windows-1252).
  std::vector<Texte> relues_attendues = gardees;
  if (ecrit == Encodage::Utf8 || ecrit == Encodage::Utf8SansMarque) {
    for (Texte& l : relues_attendues) l = reference::SurrogatsIsolesRemplaces(l);
  }
  MemoireLignes relue;
  ChargeFichier(relue, copie);
  const bool ascii = std::all_of(octets.begin(), octets.end(), [](char c) { return (c & 0x80) == 0; });
  const Encodage relu = ecrit == Encodage::Utf8SansMarque && ascii ? Encodage::Windows1252 : ecrit;
  FUZZ_VERIFIE(relue.EncodageFichier() == relu, std::string("written ") + Nom(ecrit) + ", read back " +
                                                    Nom(relue.EncodageFichier()) + "\n" + MontreOctets(octets));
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
