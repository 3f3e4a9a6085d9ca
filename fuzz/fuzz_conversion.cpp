// Arbitrary UTF-16 lines through the per-line conversion (ConvertitLigne),
// the header conversion (ConvertitEnTete), the routines under them and a
// whole run (Genere), checked against the plain re-implementation of
// reference_conversion and against invariants that hold whatever the quoting
// rules.
//
// Input: byte 0, the separator (modulo 3: semicolon, comma, tab); byte 1,
// the field position (modulo 104: 0 to 99, then -1, 100, INT_MAX, INT_MIN);
// byte 2, the name list (modulo 3: the built-in list after the start-up
// sort, the built-in list in its stored order, the lines of the input's
// second part as they stand) and, divided by 3, odd for accented capitals.
// Then the text, one code unit a byte (byte b
// is U+00b), except 0x80 followed by two bytes, a code unit in little-endian
// order, and 0x81, which ends the first part. Each part is cut at LF: the
// first part's pieces are source lines, the second part's list entries.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/generation.h"
#include "core/champs.h"
#include "core/lettres.h"
#include "core/prenom.h"
#include "fuzz/outils.h"
#include "fuzz/reference_conversion.h"
#include "lignes/memoirelignes.h"
#include "namelist/listeintegree.h"
#include "namelist/ordreliste.h"

namespace lirand::fuzz {
namespace {

std::vector<Texte> Integree() {
  std::vector<Texte> l;
  for (auto e : ListeIntegree()) l.emplace_back(e);
  return l;
}

const std::vector<Texte>& IntegreeTriee() {
  static const std::vector<Texte> l = [] {
    std::vector<Texte> t = Integree();
    TriDemarrage(t, OrdreListe("fr_FR"));
    return t;
  }();
  return l;
}

const std::vector<Texte>& IntegreeStockee() {
  static const std::vector<Texte> l = Integree();
  return l;
}

int Position(std::uint8_t octet) {
  const int v = octet % 104;
  switch (v) {
    case 100:
      return -1;
    case 101:
      return 100;
    case 102:
      return INT_MAX;
    case 103:
      return INT_MIN;
    default:
      return v;
  }
}

// What the output held before the line was appended.
constexpr VueTexte kAvant = u"pr\u00E9c\u00E9dent;";

std::vector<Texte> Coupe(const Texte& partie) {
  std::vector<Texte> r(1);
  for (char16_t c : partie) {
    if (c == u'\n') {
      r.emplace_back();
    } else {
      r.back().push_back(c);
    }
  }
  return r;
}

class Observateur final : public ObservateurParties {
 public:
  void Partie(VueTexte partie, bool trouvee) override { parties.push_back({Texte(partie), trouvee}); }
  std::vector<reference::Partie> parties;
};

std::string MontreParties(const std::vector<reference::Partie>& parties) {
  std::string s;
  for (const auto& p : parties) {
    s += ' ';
    s += Montre(p.texte);
    s += p.trouvee ? '+' : '-';
  }
  return s;
}

// Routines of the name-formatting core on one text, for sharper reports
// than the whole line gives.
void VerifieRoutines(VueTexte t, char16_t sep, const std::vector<Texte>& liste, const ListeNoms& noms,
                     Majuscules majuscules) {
  const bool accentuees = majuscules == Majuscules::Accentuees;
  const auto trace = [&] {
    return Montre(t) + " sep " + std::to_string(sep) + (accentuees ? " accented" : "");
  };
  for (char16_t s : {sep, u'-'}) {
    const int n = reference::NbChamps(t, s);
    FUZZ_VERIFIE(NbChamps(t, s) == n, trace());
    for (int k = -1; k <= n + 1; ++k) {
      if (k == 12 && n > 16) k = n - 2;  // a long record: its first and last fields
      const Texte attendu = reference::ExtraitChamp(t, s, k);
      FUZZ_VERIFIE(ExtraitChamp(t, s, k) == attendu, trace() + " field " + std::to_string(k) + " expected " +
                                                         Montre(attendu) + " got " +
                                                         Montre(ExtraitChamp(t, s, k)));
    }
  }
  FUZZ_VERIFIE(EnleveGuillemets(t) == reference::EnleveGuillemets(t), trace());
  FUZZ_VERIFIE(PremierMot(t) == reference::PremierMot(t), trace());
  FUZZ_VERIFIE(SansAccents(t) == reference::SansAccents(t), trace());
  for (char16_t c : t) {
    FUZZ_VERIFIE(MajusculeSansAccent(c) == reference::MajusculeSansAccent(c), std::to_string(c));
    FUZZ_VERIFIE(MajusculeAccentuee(c) == reference::MajusculeAccentuee(c), std::to_string(c));
  }
  const Texte enForme = reference::MiseEnForme(t, accentuees);
  FUZZ_VERIFIE(MiseEnForme(t, majuscules) == enForme,
               trace() + " expected " + Montre(enForme) + " got " + Montre(MiseEnForme(t, majuscules)));
  const Texte cherche = reference::ChercheAccentue(liste, t);
  FUZZ_VERIFIE(ChercheAccentue(noms, t) == cherche,
               trace() + " expected " + Montre(cherche) + " got " + Montre(ChercheAccentue(noms, t)));
  const Texte forme = reference::FormatePrenom(liste, t, accentuees);
  FUZZ_VERIFIE(FormatePrenom(noms, t, majuscules) == forme,
               trace() + " expected " + Montre(forme) + " got " + Montre(FormatePrenom(noms, t, majuscules)));
  Texte champ(kAvant);
  AjouteChamp(t, sep, champ);
  FUZZ_VERIFIE(champ == Texte(kAvant) + reference::ChampCsv(t, sep), trace() + " field " + Montre(champ));
}

void Verifie(Entree& entree) {
  const char16_t sep = SeparateurDeChoix(entree.Octet() % 3);
  const int position = Position(entree.Octet());
  const std::uint8_t octetListe = entree.Octet();
  const int choixListe = octetListe % 3;
  const bool accentuees = (octetListe / 3) % 2 == 1;
  const Majuscules majuscules = accentuees ? Majuscules::Accentuees : Majuscules::SansAccent;

  Texte parties[2];
  int partie = 0;
  const std::string_view reste = entree.Reste();
  for (std::size_t i = 0; i < reste.size(); ++i) {
    const unsigned char o = static_cast<unsigned char>(reste[i]);
    if (o == 0x80) {
      const unsigned bas = i + 1 < reste.size() ? static_cast<unsigned char>(reste[i + 1]) : 0;
      const unsigned haut = i + 2 < reste.size() ? static_cast<unsigned char>(reste[i + 2]) : 0;
      parties[partie].push_back(static_cast<char16_t>(bas | (haut << 8)));
      i += 2;
    } else if (o == 0x81) {
      partie = 1;
    } else {
      parties[partie].push_back(o);
    }
  }
  const std::vector<Texte> lignes = Coupe(parties[0]);
  const std::vector<Texte> saisie = parties[1].empty() ? std::vector<Texte>() : Coupe(parties[1]);
  const std::vector<Texte>& liste = choixListe == 0   ? IntegreeTriee()
                                    : choixListe == 1 ? IntegreeStockee()
                                                      : saisie;
  const ListeBornee noms(liste);
  const ParametresGeneration parametres{sep, position, majuscules};

  std::vector<Texte> attendues;
  for (const Texte& ligne : lignes) {
    const auto trace = [&] {
      return "line " + Montre(ligne) + " sep " + std::to_string(sep) + " position " +
             std::to_string(position) + " list " + std::to_string(choixListe) +
             (accentuees ? " accented" : "");
    };
    const auto ref = reference::ConvertitLigne(ligne, liste, sep, position, accentuees);
    Texte sortie(kAvant);
    Observateur observateur;
    const bool convertie = ConvertitLigne(ligne, noms, parametres, sortie, &observateur);

    // Invariants: a line holding anything but white space gives a line, one
    // of white space only none; a line starts with the work text and the
    // separator, after what the output already held.
    bool quelqueChose = false;
    for (char16_t c : ligne) quelqueChose = quelqueChose || c > 0x20;
    FUZZ_VERIFIE(convertie == quelqueChose, trace());
    if (!convertie) FUZZ_VERIFIE(sortie == kAvant, trace() + " appended " + Montre(sortie));
    FUZZ_VERIFIE(convertie == ref.has_value(), trace());

    // The same line as a header.
    Texte enTete(kAvant);
    const bool enTeteConvertie = ConvertitEnTete(ligne, sep, enTete);
    const auto enTeteRef = reference::ConvertitEnTete(ligne, sep);
    FUZZ_VERIFIE(enTeteConvertie == enTeteRef.has_value(), trace());
    const Texte enTeteAttendu = Texte(kAvant) + (enTeteRef ? *enTeteRef : Texte());
    FUZZ_VERIFIE(enTete == enTeteAttendu,
                 trace() + "\nexpected header " + Montre(enTeteAttendu) + "\ngot " + Montre(enTete));
    if (!ref) continue;
    FUZZ_VERIFIE(VueTexte(sortie).substr(0, kAvant.size()) == kAvant, trace() + " got " + Montre(sortie));
    const VueTexte ajoutee = VueTexte(sortie).substr(kAvant.size());
    FUZZ_VERIFIE(ajoutee.substr(0, ref->travail.size() + 1) == ref->travail + sep,
                 trace() + " work text " + Montre(ref->travail) + " got " + Montre(ajoutee));

    // The whole line.
    FUZZ_VERIFIE(ajoutee == ref->destination,
                 trace() + "\nexpected " + Montre(ref->destination) + "\ngot      " + Montre(ajoutee));
    FUZZ_VERIFIE(observateur.parties == ref->parties, trace() + "\nexpected parts" +
                                                          MontreParties(ref->parties) + "\ngot parts     " +
                                                          MontreParties(observateur.parties));
    attendues.push_back(
        reference::ConvertitLigne(ligne, liste, sep, position, accentuees, reference::Recherche::Index)->destination);

    VerifieRoutines(ligne, sep, liste, noms, majuscules);
    VerifieRoutines(ref->travail, sep, liste, noms, majuscules);
    VerifieRoutines(reference::PremierMot(reference::ExtraitChamp(ref->travail, sep, position)), sep, liste,
                    noms, majuscules);
  }

  // The same lines in the units of the panes (UTF-8) and of a Windows-1252
  // source, each formatter keeping its memo from line to line; a run
  // searches the list's index, which finds the first entry of each key
  // whatever the list's order.
  const ListeRecherche recherche(noms);
  FormateurPrenoms<CodageUtf8> enUtf8(recherche, majuscules);
  FormateurPrenoms<Codage1252> en1252(recherche, majuscules);
  for (const Texte& ligne : lignes) {
    const auto ref = reference::ConvertitLigne(ligne, liste, sep, position, accentuees, reference::Recherche::Index);
    const auto autreUnite = [&](auto& formateur, const char* nom) {
      using Codage = typename std::remove_reference_t<decltype(formateur)>::Codage;
      const auto trace = [&] { return std::string(nom) + " line " + Montre(ligne); };
      std::string octets;
      if (!Codage::Encode(ligne, octets)) return;  // Windows-1252 cannot hold the line
      std::string sortie;
      BilanPrenom bilan;
      const Conversion c = ConvertitLigne<Codage>(octets, formateur, parametres, sortie, bilan);
      FUZZ_VERIFIE(c != Conversion::NonRepresentable, trace());
      FUZZ_VERIFIE((c == Conversion::Faite) == ref.has_value(), trace());
      if (!ref) return;
      Texte decodee;
      Codage::Decode(sortie, decodee);
      FUZZ_VERIFIE(decodee == ref->destination,
                   trace() + "\nexpected " + Montre(ref->destination) + "\ngot      " + Montre(decodee));
    };
    autreUnite(enUtf8, "UTF-8");
    autreUnite(en1252, "Windows-1252");
  }

  // A whole run, one record a line: one destination line per line that
  // converts, in order.
  const MemoireLignes source(lignes);
  MemoireLignes destination(std::vector<Texte>{u"ancienne"});
  SuiviMuet suivi;
  ParametresGeneration uneLigne = parametres;
  uneLigne.plusieursLignes = false;
  FinGeneration fin = Genere(source, destination, noms, uneLigne, suivi);
  FUZZ_VERIFIE(fin == FinGeneration::Terminee, "");
  FUZZ_VERIFIE(CopieLignes(destination) == attendues,
               "expected " + Montre(attendues) + "\ngot " + Montre(CopieLignes(destination)));

  // Records over several lines: each record converted whole, the first
  // name after its last line.
  std::vector<Texte> attenduesEnregistrements;
  for (const auto& [enregistrement, n] : reference::Enregistrements(lignes, sep)) {
    const auto ref =
        reference::ConvertitLigne(enregistrement, liste, sep, position, accentuees, reference::Recherche::Index);
    if (!ref) continue;
    std::size_t debut = 0;
    for (std::size_t k = 0; k <= ref->destination.size(); ++k) {
      if (k == ref->destination.size() || ref->destination[k] == u'\n') {
        attenduesEnregistrements.push_back(ref->destination.substr(debut, k - debut));
        debut = k + 1;
      }
    }
  }
  fin = Genere(source, destination, noms, parametres, suivi);
  FUZZ_VERIFIE(fin == FinGeneration::Terminee, "");
  FUZZ_VERIFIE(
      CopieLignes(destination) == attenduesEnregistrements,
      "records over lines: expected " + Montre(attenduesEnregistrements) + "\ngot " + Montre(CopieLignes(destination)));
}

}  // namespace
}  // namespace lirand::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  lirand::fuzz::Entree entree(donnees, taille);
  lirand::fuzz::Verifie(entree);
  return 0;
}
