// Arbitrary bytes as a name-list file: the load and start-up sort
// (ChargeListeDemarrage), both sorts on a line list (TrieListeDemarrage,
// TrieListeCommande, over TriDemarrage and TriCommande) and the lookup
// (IndexAccentue, ChercheAccentue) on the list as loaded and as sorted.
//
// Checked: the order is a consistent total order (Compare antisymmetric,
// its byte keys in the same order); the start-up sort is a sorted
// permutation, the same again when repeated (up to the order among equal
// lines); the sort command keeps the first of each set of equal lines,
// trimmed, the empty ones dropped, in order, and changes nothing more from
// its second use; the lookup reads only entries of the list, at most
// floor(log2(n)) + 1 of them, and stops where the plain midpoint halving
// stops; on a list in search-key order every entry is found by its key; and
// a list of letters only, sorted in French order, is in search-key order.
//
// Input: byte 0, the locale of the order (even: fr_FR, odd: the root order);
// the rest is the file.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "conversion/erreur.h"
#include "conversion/fichiertexte.h"
#include "core/prenom.h"
#include "fuzz/outils.h"
#include "fuzz/reference_conversion.h"
#include "lignes/memoirelignes.h"
#include "namelist/listedemarrage.h"
#include "namelist/ordreliste.h"

namespace lirand::fuzz {
namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<Texte>;

int Signe(int v) { return (v > 0) - (v < 0); }

const OrdreListe& Ordre(bool francais) {
  static const OrdreListe fr("fr_FR");
  static const OrdreListe racine("C");
  return francais ? fr : racine;
}

Texte Coupe(VueTexte t) {
  std::size_t debut = 0;
  std::size_t fin = t.size();
  while (debut < fin && t[debut] <= 0x20) ++debut;
  while (fin > debut && t[fin - 1] <= 0x20) --fin;
  return Texte(t.substr(debut, fin - debut));
}

bool MemesLignes(Lignes a, Lignes b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Made only of the letters A to Z, a to z and the 53 accented letters.
bool LettresSeules(VueTexte t) {
  for (char16_t c : t) {
    const bool simple = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (!simple && !reference::PorteAccent(VueTexte(&c, 1))) return false;
  }
  return true;
}

bool EnOrdreDeCle(const Lignes& l) {
  for (std::size_t i = 1; i < l.size(); ++i) {
    if (reference::Cle(l[i - 1]) > reference::Cle(l[i])) return false;
  }
  return true;
}

// The order between a and b, through Compare both ways and through the keys.
void VerifiePaire(const OrdreListe& ordre, const Texte& a, const Texte& b) {
  const int ab = Signe(ordre.Compare(a, b));
  const auto trace = [&] { return Montre(a) + " vs " + Montre(b) + ": " + std::to_string(ab); };
  FUZZ_VERIFIE(Signe(ordre.Compare(b, a)) == -ab, trace());
  FUZZ_VERIFIE(Signe(ordre.Cle(a).compare(ordre.Cle(b))) == ab, trace());
}

// Every lookup on `liste`: the lookup stops where the plain halving stops,
// reading only entries of the list, few of them.
void VerifieRecherche(const Lignes& liste, const Lignes& noms) {
  int limite = 1;
  for (std::size_t n = liste.size(); n > 1; n /= 2) ++limite;
  const bool parCle = EnOrdreDeCle(liste);
  std::map<Texte, int> cles;  // how many entries hold each key
  if (parCle) {
    for (const Texte& e : liste) ++cles[reference::Cle(e)];
  }
  for (const Texte& nom : noms) {
    ListeBornee bornee(liste);
    const int i = IndexAccentue(bornee, nom);
    const int attendu = reference::Cherche(liste, nom);
    const auto trace = [&] { return "name " + Montre(nom) + " in " + Montre(liste); };
    FUZZ_VERIFIE(i == attendu,
                 trace() + "\nexpected " + std::to_string(attendu) + " got " + std::to_string(i));
    FUZZ_VERIFIE(bornee.lectures <= limite, trace() + "\nreads " + std::to_string(bornee.lectures));
    const Texte trouve = ChercheAccentue(bornee, nom);
    FUZZ_VERIFIE(trouve == (i < 0 ? nom : liste[static_cast<std::size_t>(i)]),
                 trace() + " gives " + Montre(trouve));
    if (i >= 0) FUZZ_VERIFIE(reference::Correspond(liste[static_cast<std::size_t>(i)], nom), trace());
  }
  if (!parCle) return;
  for (const Texte& e : liste) {
    const Texte cle = reference::Cle(e);
    ListeBornee bornee(liste);
    const int i = IndexAccentue(bornee, cle);
    const auto trace = [&] { return "entry " + Montre(e) + " in " + Montre(liste); };
    FUZZ_VERIFIE(i >= 0, trace());
    FUZZ_VERIFIE(reference::Cle(liste[static_cast<std::size_t>(i)]) == cle, trace());
    if (cles[cle] == 1) FUZZ_VERIFIE(liste[static_cast<std::size_t>(i)] == e, trace());
  }
}

// The names looked up in a list: each entry as it stands, trimmed, by its key,
// in small letters.
Lignes Noms(const Lignes& liste) {
  Lignes noms;
  for (const Texte& e : liste) {
    noms.push_back(e);
    noms.push_back(Coupe(e));
    noms.push_back(reference::Cle(e));
    Texte petites(e);
    for (char16_t& c : petites) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
    }
    noms.push_back(petites);
  }
  return noms;
}

// The sorts as the programs make them, on a line list.
Lignes TriDemarre(const Lignes& l, const OrdreListe& ordre) {
  MemoireLignes liste(l);
  TrieListeDemarrage(liste, ordre);
  return CopieLignes(liste);
}

Lignes TriCommande(const Lignes& l, const OrdreListe& ordre) {
  MemoireLignes liste(l);
  TrieListeCommande(liste, ordre);
  return CopieLignes(liste);
}

// `triees`: the lines after the start-up.
void VerifieDemarrage(const Lignes& lignes, const Lignes& triees, const OrdreListe& ordre) {
  FUZZ_VERIFIE(MemesLignes(lignes, triees), Montre(lignes) + "\nsorted " + Montre(triees));
  for (std::size_t i = 1; i < triees.size(); ++i) {
    VerifiePaire(ordre, triees[i - 1], triees[i]);
    FUZZ_VERIFIE(ordre.Compare(triees[i - 1], triees[i]) <= 0, Montre(triees));
  }
  // Sorting again moves lines only among equal ones.
  const Lignes encore = TriDemarre(triees, ordre);
  FUZZ_VERIFIE(MemesLignes(triees, encore), Montre(triees) + "\nagain " + Montre(encore));
  for (std::size_t i = 0; i < triees.size(); ++i) {
    FUZZ_VERIFIE(ordre.Compare(triees[i], encore[i]) == 0, Montre(triees) + "\nagain " + Montre(encore));
  }
  VerifieRecherche(triees, Noms(triees));
}

void VerifieCommande(const Lignes& lignes, const OrdreListe& ordre) {
  // Of equal lines the first in the list stays; the kept lines in order,
  // trimmed, the empty ones dropped.
  std::map<std::string, std::size_t> premieres;
  for (std::size_t i = 0; i < lignes.size(); ++i) premieres.emplace(ordre.Cle(lignes[i]), i);
  Lignes gardees;
  for (const auto& [cle, i] : premieres) gardees.push_back(lignes[i]);
  std::stable_sort(gardees.begin(), gardees.end(),
                   [&ordre](const Texte& a, const Texte& b) { return ordre.Compare(a, b) < 0; });
  for (std::size_t i = 1; i < gardees.size(); ++i) {
    FUZZ_VERIFIE(ordre.Compare(gardees[i - 1], gardees[i]) < 0, Montre(gardees));
  }
  Lignes attendues;
  for (const Texte& g : gardees) {
    const Texte c = Coupe(g);
    if (!c.empty()) attendues.push_back(c);
  }
  const Lignes une = TriCommande(lignes, ordre);
  FUZZ_VERIFIE(une == attendues, Montre(lignes) + "\nexpected " + Montre(attendues) + "\ngot " + Montre(une));

  // Lines that were trimmed may move or merge at the second use; never after.
  const Lignes deux = TriCommande(une, ordre);
  const Lignes trois = TriCommande(deux, ordre);
  FUZZ_VERIFIE(trois == deux, Montre(deux) + "\nthen " + Montre(trois));
  const bool dejaCoupees =
      std::all_of(lignes.begin(), lignes.end(), [](const Texte& l) { return l == Coupe(l); });
  if (dejaCoupees) FUZZ_VERIFIE(deux == une, Montre(une) + "\nthen " + Montre(deux));
  FUZZ_VERIFIE(TriDemarre(deux, ordre) == deux, Montre(deux));
  VerifieRecherche(une, Noms(une));
}

void Verifie(Entree& entree) {
  const bool francais = entree.Octet() % 2 == 0;
  const OrdreListe& ordre = Ordre(francais);
  const fs::path chemin = DossierTemporaire() / "liste.txt";
  EcritOctets(chemin, entree.Reste());
  MemoireLignes chargee;
  try {
    ChargeFichier(chargee, chemin);
  } catch (const Erreur&) {
    return;  // the decoding has a target of its own
  }
  const Lignes lignes = CopieLignes(chargee);
  MemoireLignes demarree;
  ChargeListeDemarrage(demarree, chemin, ordre);

  // Lines compared with their neighbours, and with lines further away.
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    VerifiePaire(ordre, lignes[i], lignes[(i + 1) % lignes.size()]);
    VerifiePaire(ordre, lignes[i], lignes[(i * 7 + 3) % lignes.size()]);
  }

  // The list as loaded, in file order.
  VerifieRecherche(lignes, Noms(lignes));
  VerifieDemarrage(lignes, CopieLignes(demarree), ordre);
  VerifieCommande(lignes, ordre);

  // The lines of letters only: in French order they are in search-key order,
  // so the lookup finds every one.
  Lignes lettres;
  std::copy_if(lignes.begin(), lignes.end(), std::back_inserter(lettres), LettresSeules);
  if (francais) {
    const Lignes triees = TriDemarre(lettres, ordre);
    FUZZ_VERIFIE(EnOrdreDeCle(triees), Montre(triees));
    VerifieRecherche(triees, {});
  }
}

}  // namespace
}  // namespace lirand::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  lirand::fuzz::Entree entree(donnees, taille);
  lirand::fuzz::Verifie(entree);
  return 0;
}
