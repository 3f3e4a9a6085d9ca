/*
 * Learns, stores and applies a per-letter model of how first names take their accents. Apprend
 * turns each name into a key framed by ^ and $ and, for every accentable letter, adds one to the
 * chosen variant's count in each context of up to three letters per side that fits in the key.
 * Contexte packs each context into a 64-bit code, and Table holds the counts by that code. Ecrit
 * and Lit turn the table into a sorted, tab-separated text after a header line and back, and
 * Charge reads that text from a file. Calcule and Suggere derive a spelling and a confidence from
 * the counts, and ValidationCroisee scores the model on held-out folds.
 */
#include "namelist/modeleaccents.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/messages.h"
#include "core/lettres.h"
#include "namelist/listeintegree.h"

namespace lirand {

namespace {

// Lit requires this exact first line, and Ecrit writes it first.
constexpr std::string_view kEnTete = "orvy-lirand modele-accents 1";
// A model holds some hundred thousand contexts, a few megabytes.
constexpr std::size_t kTailleMax = 64u << 20;

// The variants each accentable letter may take, the plain letter first: the
// accents of French first names only.
std::u16string_view Variantes(char lettre) {
  // A variant's index is its place in this string and its slot in Comptes. The longest string (E)
  // has five entries, which matches the five counts.
  switch (lettre) {
    case 'A': return u"aàâä";
    case 'C': return u"cç";
    case 'E': return u"eéèêë";
    case 'I': return u"iîï";
    case 'O': return u"oôö";
    case 'U': return u"uùûü";
    case 'Y': return u"yÿ";
    default: return {};
  }
}

// The letters of a context, the start and the end of the name in 5 bits.
unsigned CodeLettre(char c) {
  // Codes run from A=1 to Z=26, with ^=27 and $=28, so they are all nonzero and fit in 5 bits. The
  // centre letter is therefore never 0, so no context code is 0, which is the Table's free marker.
  if (c == '^') return 27;
  if (c == '$') return 28;
  return static_cast<unsigned>(c - 'A' + 1);
}
// This is the inverse of CodeLettre for codes 1 to 28.
char LettreCode(unsigned code) {
  if (code == 27) return '^';
  if (code == 28) return '$';
  return static_cast<char>('A' + static_cast<int>(code) - 1);
}

// The context of the letter at `i` in `mot` (the name's key between ^ and $),
// `g` letters on the left and `d` on the right, nearest first.
std::uint64_t Contexte(std::string_view mot, std::size_t i, std::size_t g, std::size_t d) {
  std::uint64_t gauche = 0;
  std::uint64_t droite = 0;
  // The nearest letter goes in the lowest bits, so a context one letter longer only ORs bits onto
  // the shorter one's code; Calcule relies on this to build codes step by step.
  for (std::size_t j = 1; j <= g; ++j) gauche |= std::uint64_t{CodeLettre(mot[i - j])} << (5 * (j - 1));
  for (std::size_t j = 1; j <= d; ++j) droite |= std::uint64_t{CodeLettre(mot[i + j])} << (5 * (j - 1));
  // Bits 0-4 hold the centre, 5-6 hold g, 7-8 hold d, 9-23 the left letters and 24-38 the right
  // ones. For example, E in "^ELODIE$" with g=1 and d=1 gives 5 | 1<<5 | 1<<7 | 27<<9 | 12<<24.
  return CodeLettre(mot[i]) | (std::uint64_t{g} << 5) | (std::uint64_t{d} << 7) | (gauche << 9) | (droite << 24);
}

// The search key of a name between ^ and $, when the name is made of letters
// (a-z, A-Z, the table's); empty otherwise.
std::string MotDe(VueTexte nom) {
  std::string mot;
  mot.reserve(nom.size() + 2);
  mot.push_back('^');
  for (const char16_t c : nom) {
    const char16_t k = CleDe(c);
    // A single character whose key falls outside A-Z rejects the whole name. Each character adds
    // exactly one letter, so mot[i] matches nom[i-1].
    if (k < u'A' || k > u'Z') return {};
    mot.push_back(static_cast<char>(k));
  }
  // An empty name has no key either.
  if (mot.size() == 1) return {};
  mot.push_back('$');
  return mot;
}

// The small letter of a letter of the list: A-Z and the table's capitals
// lowered.
char16_t Minuscule(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  // The Latin-1 capitals from À to Þ, skipping the multiplication sign, sit 0x20 below their small
  // letters.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}

// Charge rewraps this error with the file's name.
Erreur ModeleIllisible(std::size_t ligne) {
  const std::string n = std::to_string(ligne);
  return Erreur(u"ligne " + Texte(n.begin(), n.end()) + u" mal formée");
}

}  // namespace

// Growing before the insertion keeps the table at most three quarters full, so probing always
// reaches a free slot. The first call on an empty table grows it to 1024.
ModeleAccents::Comptes& ModeleAccents::Table::operator[](std::uint64_t code) {
  // At most three quarters full.
  if (4 * (nombre_ + 1) > 3 * codes_.size()) Agrandit();
  std::size_t i = Place(code);
  while (codes_[i] != 0 && codes_[i] != code) i = (i + 1) & masque_;
  if (codes_[i] == 0) {
    codes_[i] = code;
    ++nombre_;
  }
  return comptes_[i];
}

// Every occupied slot is placed again because a code's place depends on the mask. The size starts
// at 1024 and then doubles.
void ModeleAccents::Table::Agrandit() {
  std::vector<std::uint64_t> codes = std::move(codes_);
  std::vector<Comptes> comptes = std::move(comptes_);
  const std::size_t taille = codes.empty() ? 1024 : 2 * codes.size();
  codes_.assign(taille, 0);
  comptes_.assign(taille, Comptes{});
  masque_ = taille - 1;
  for (std::size_t j = 0; j < codes.size(); ++j) {
    if (codes[j] == 0) continue;
    std::size_t i = Place(codes[j]);
    while (codes_[i] != 0) i = (i + 1) & masque_;
    codes_[i] = codes[j];
    comptes_[i] = comptes[j];
  }
}

// The condition g <= i keeps the left context inside the key (mot[0] is ^), and i + d < size keeps
// the right one inside. For example, i=1 in "^ANNE$" gives g from 0 to 1 and d from 0 to 3, which
// is eight contexts.
void ModeleAccents::Compte(std::string_view mot, std::size_t i, char variante) {
  const auto index = static_cast<std::size_t>(variante);
  for (std::size_t g = 0; g <= kContexteMax && g <= i; ++g) {
    for (std::size_t d = 0; d <= kContexteMax && i + d < mot.size(); ++d) {
      ++comptes_[Contexte(mot, i, g, d)][index];
    }
  }
}

ModeleAccents ModeleAccents::Apprend(const std::vector<Texte>& noms) {
  ModeleAccents modele;
  std::unordered_set<std::string> vus;
  for (const Texte& nom : noms) {
    const std::string mot = MotDe(nom);
    // A key already seen is skipped, so the first spelling given for a key wins.
    if (mot.empty() || !vus.insert(mot).second) continue;
    for (std::size_t i = 1; i + 1 < mot.size(); ++i) {
      const std::u16string_view variantes = Variantes(mot[i]);
      if (variantes.empty()) continue;
      // The index is shifted by one for the ^, and lowering the letter lets a capital first letter
      // match. An accent missing from Variantes counts as the plain letter (index 0).
      const std::size_t v = variantes.find(Minuscule(nom[i - 1]));
      modele.Compte(mot, i, static_cast<char>(v == std::u16string_view::npos ? 0 : v));
    }
  }
  return modele;
}

// The built-in list goes first, so its spellings win over the given list's for the same key.
ModeleAccents ModeleAccents::ApprendListes(const std::vector<Texte>& liste) {
  std::vector<Texte> noms;
  const auto integree = ListeIntegree();
  noms.reserve(integree.size() + liste.size());
  noms.assign(integree.begin(), integree.end());
  noms.insert(noms.end(), liste.begin(), liste.end());
  return Apprend(noms);
}

std::string ModeleAccents::Ecrit() const {
  std::vector<std::string> lignes;
  lignes.reserve(comptes_.size());
  comptes_.PourChaque([&](std::uint64_t code, const Comptes& comptes) {
    const char lettre = LettreCode(code & 31);
    const auto g = static_cast<unsigned>((code >> 5) & 3);
    const auto d = static_cast<unsigned>((code >> 7) & 3);
    std::string ligne(1, lettre);
    ligne.push_back('\t');
    // The left letters are written farthest first, so the line reads as the name does; that is why
    // Lit appends them unchanged before the centre.
    for (unsigned j = g; j >= 1; --j) ligne.push_back(LettreCode(static_cast<unsigned>(code >> (9 + 5 * (j - 1))) & 31));
    ligne.push_back('\t');
    for (unsigned j = 1; j <= d; ++j) ligne.push_back(LettreCode(static_cast<unsigned>(code >> (24 + 5 * (j - 1))) & 31));
    ligne.push_back('\t');
    // Only the counts of the letter's own variants are written, and Lit expects exactly that many.
    const std::size_t n = Variantes(lettre).size();
    for (std::size_t v = 0; v < n; ++v) {
      if (v > 0) ligne.push_back(' ');
      ligne += std::to_string(comptes[v]);
    }
    lignes.push_back(std::move(ligne));
  });
  // Tabs come before letters: the order of (letter, left, right).
  std::sort(lignes.begin(), lignes.end());
  std::string texte(kEnTete);
  texte.push_back('\n');
  for (const std::string& ligne : lignes) {
    texte += ligne;
    texte.push_back('\n');
  }
  return texte;
}

ModeleAccents ModeleAccents::Lit(std::string_view texte) {
  ModeleAccents modele;
  std::size_t numero = 0;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    std::size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    std::string_view ligne = texte.substr(debut, fin - debut);
    debut = fin + 1;
    ++numero;
    // A trailing carriage return is dropped, so CRLF text reads the same.
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (numero == 1) {
      if (ligne != kEnTete) throw ModeleIllisible(numero);
      continue;
    }
    if (ligne.empty()) continue;
    // letter \t left \t right \t counts
    std::array<std::string_view, 4> champs;
    std::size_t p = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t tab = ligne.find('\t', p);
      if (tab == std::string_view::npos) throw ModeleIllisible(numero);
      champs[k] = ligne.substr(p, tab - p);
      p = tab + 1;
    }
    champs[3] = ligne.substr(p);
    const std::string_view gauche = champs[1];
    const std::string_view droite = champs[2];
    // Besides the shape of the fields, this rejects centre letters that take no accent and
    // contexts longer than three letters.
    if (champs[0].size() != 1 || Variantes(champs[0][0]).empty() || gauche.size() > kContexteMax ||
        droite.size() > kContexteMax) {
      throw ModeleIllisible(numero);
    }
    // The start may only stand farthest on the left, the end farthest on
    // the right.
    for (std::size_t j = 0; j < gauche.size(); ++j) {
      const char c = gauche[j];
      if (!((c >= 'A' && c <= 'Z') || (c == '^' && j == 0))) throw ModeleIllisible(numero);
    }
    for (std::size_t j = 0; j < droite.size(); ++j) {
      const char c = droite[j];
      if (!((c >= 'A' && c <= 'Z') || (c == '$' && j + 1 == droite.size()))) throw ModeleIllisible(numero);
    }
    std::string mot;
    // Rebuilding the word and encoding at i = g gives exactly the code that Compte made for that
    // context.
    mot.append(gauche).append(champs[0]).append(droite);
    const std::uint64_t code = Contexte(mot, gauche.size(), gauche.size(), droite.size());
    Comptes comptes{};
    const std::size_t n = Variantes(champs[0][0]).size();
    std::string_view reste = champs[3];
    for (std::size_t v = 0; v < n; ++v) {
      if (v > 0) {
        if (reste.empty() || reste.front() != ' ') throw ModeleIllisible(numero);
        reste.remove_prefix(1);
      }
      // Negative numbers and numbers that overflow 32 bits are rejected, so no count wraps.
      const auto [fin_nombre, ec] = std::from_chars(reste.data(), reste.data() + reste.size(), comptes[v]);
      if (ec != std::errc() || fin_nombre == reste.data()) throw ModeleIllisible(numero);
      reste.remove_prefix(static_cast<std::size_t>(fin_nombre - reste.data()));
    }
    if (!reste.empty()) throw ModeleIllisible(numero);
    // A repeated context keeps the counts of its last line.
    modele.comptes_[code] = comptes;
  }
  if (numero == 0) throw ModeleIllisible(1);
  return modele;
}

ModeleAccents ModeleAccents::Charge(const std::filesystem::path& chemin) {
  const auto illisible = [&chemin](VueTexte pourquoi) {
    return Erreur(u"Le modèle des accents \"" + CheminComplet(chemin) + u"\" est illisible\u00A0: " + Texte(pourquoi));
  };
  std::string texte;
  FichierLecture fichier(chemin);
  char tampon[65536];
  // The file is read in 64 KiB blocks, and the size limit is checked before each block is
  // appended.
  while (const std::size_t n = fichier.Lit(tampon, sizeof tampon)) {
    if (texte.size() + n > kTailleMax) throw illisible(u"trop volumineux");
    texte.append(tampon, n);
  }
  try {
    return Lit(texte);
  } catch (const Erreur& e) {
    throw illisible(e.Message());
  }
}

// A floor of 0 never ends the calculation early.
SuggestionAccents ModeleAccents::Meilleure(VueTexte nom) const { return Calcule(nom, 0.0); }

SuggestionAccents ModeleAccents::Calcule(VueTexte nom, double plancher) const {
  const std::string mot = MotDe(nom);
  if (mot.empty()) return {};
  SuggestionAccents s;
  s.confiance = 1.0;
  s.orthographe.reserve(mot.size() - 2);
  constexpr std::size_t K = kContexteMax;
  for (std::size_t i = 1; i + 1 < mot.size(); ++i) {
    const std::u16string_view variantes = Variantes(mot[i]);
    if (variantes.empty()) {
      // Letters without variants are A-Z in the key, and adding 0x20 gives their small letter.
      s.orthographe.push_back(static_cast<char16_t>(mot[i] + 0x20));
      continue;
    }
    const std::size_t n = variantes.size();
    // estimation[g][d]: the estimate for g letters on the left and d on the
    // right, when that context was seen.
    // Read only where `vu` says it was written.
    std::array<std::array<std::array<double, 5>, K + 1>, K + 1> estimation;
    std::array<std::array<bool, K + 1>, K + 1> vu{};
    std::size_t plusLong = 0;
    // The contexts' codes (as Contexte makes them), built letter by letter.
    std::array<std::uint64_t, K + 1> gauches{};
    std::array<std::uint64_t, K + 1> droites{};
    // The codes are built incrementally, the same way as in Contexte, so no context is re-encoded
    // for each g and d.
    for (std::size_t j = 1; j <= K && j <= i; ++j) {
      gauches[j] = gauches[j - 1] | std::uint64_t{CodeLettre(mot[i - j])} << (5 * (j - 1));
    }
    for (std::size_t j = 1; j <= K && i + j < mot.size(); ++j) {
      droites[j] = droites[j - 1] | std::uint64_t{CodeLettre(mot[i + j])} << (5 * (j - 1));
    }
    const std::uint64_t centre = CodeLettre(mot[i]);
    for (std::size_t g = 0; g <= K && g <= i; ++g) {
      for (std::size_t d = 0; d <= K && i + d < mot.size(); ++d) {
        // A context is seen only where both its shorter parents were: no
        // need to look for the others.
        if ((g > 0 && !vu[g - 1][d]) || (d > 0 && !vu[g][d - 1])) continue;
        const Comptes* comptes =
            comptes_.Trouve(centre | (std::uint64_t{g} << 5) | (std::uint64_t{d} << 7) | (gauches[g] << 9) |
                            (droites[d] << 24));
        if (comptes == nullptr) continue;
        std::array<double, 5> parent{};
        if (g == 0 && d == 0) {
          // The root context is drawn towards the plain letter.
          parent[0] = 1.0;  // before any count, the plain letter
        } else if (g > 0 && d > 0) {
          // With letters on both sides, the prior is the mean of the two parents, both of which
          // were seen at this point.
          for (std::size_t v = 0; v < n; ++v) parent[v] = 0.5 * (estimation[g - 1][d][v] + estimation[g][d - 1][v]);
        } else {
          parent = g > 0 ? estimation[g - 1][d] : estimation[g][d - 1];
        }
        double total = 0;
        for (std::size_t v = 0; v < n; ++v) total += (*comptes)[v];
        const double inverse = 1.0 / (total + kPoidsParents);
        for (std::size_t v = 0; v < n; ++v) {
          // For example, counts (3,1,0,0,0) for E with parent (1,0,0,0,0) give 4/5 for the plain e
          // and 1/5 for é.
          estimation[g][d][v] = ((*comptes)[v] + kPoidsParents * parent[v]) * inverse;
        }
        vu[g][d] = true;
        plusLong = std::max(plusLong, g + d);
      }
    }
    // The mean of the longest contexts seen.
    std::array<double, 5> p{};
    int longs = 0;
    for (std::size_t g = 0; g <= K; ++g) {
      for (std::size_t d = 0; d <= K; ++d) {
        if (!vu[g][d] || g + d != plusLong) continue;
        for (std::size_t v = 0; v < n; ++v) p[v] += estimation[g][d][v];
        ++longs;
      }
    }
    std::size_t choix = 0;
    double meilleure = 1.0;
    // When no context was seen at all, the letter stays plain and the confidence is not lowered.
    if (longs > 0) {
      for (std::size_t v = 0; v < n; ++v) p[v] /= longs;
      // On a tie, the plainer letter.
      for (std::size_t v = 1; v < n; ++v) {
        // The strict comparison keeps the lower index on a tie.
        if (p[v] > p[choix]) choix = v;
      }
      meilleure = p[choix];
    }
    s.confiance *= meilleure;
    // The product only falls: a spelling below the floor stays below.
    if (s.confiance < plancher) return {};
    s.orthographe.push_back(variantes[choix]);
  }
  // The key is never empty here, so there is always a first letter to capitalise.
  s.orthographe[0] = MajusculeAccentuee(s.orthographe[0]);
  return s;
}

SuggestionAccents ModeleAccents::Suggere(VueTexte nom, double seuil) const {
  SuggestionAccents s;
  // A match among the known names bypasses the model completely.
  if (const int i = connus_ ? connus_->Index(nom) : -1; i >= 0) {
    s.orthographe = connus_->Entree(i);
    s.confiance = 1.0;
  } else {
    s = Calcule(nom, seuil);
  }
  // Nothing to propose when the spelling has no accent, or is the name's own
  // (a name already written with its accents, re-cased).
  const bool accentuee = std::any_of(s.orthographe.begin(), s.orthographe.end(), EstAccentuee);
  // The same rule applies to a known spelling, so a known name without accents also gives nothing.
  if (!accentuee || s.confiance < seuil || s.orthographe == MiseEnForme(nom, Majuscules::Accentuees)) {
    s.orthographe.clear();
  }
  return s;
}

MesureModele ValidationCroisee(const std::vector<Texte>& liste, int plis, double seuil) {
  MesureModele m;
  const auto n = static_cast<int>(liste.size());
  for (int pli = 0; pli < plis; ++pli) {
    std::vector<Texte> apprises;
    apprises.reserve(liste.size());
    for (int i = 0; i < n; ++i) {
      // Fold pli holds out the names whose index is congruent to pli modulo plis, and it learns
      // only from the others.
      if (i % plis != pli) apprises.push_back(liste[static_cast<std::size_t>(i)]);
    }
    const ModeleAccents modele = ModeleAccents::Apprend(apprises);
    for (int i = pli; i < n; i += plis) {
      const Texte& nom = liste[static_cast<std::size_t>(i)];
      // The name as a base would hold it: plain capitals.
      Texte capitales(nom);
      // The name is reduced to its key letters, as a base without accents would hold it.
      for (char16_t& c : capitales) c = CleDe(c);
      const SuggestionAccents meilleure = modele.Meilleure(capitales);
      const SuggestionAccents proposee = modele.Suggere(capitales, seuil);
      // A name counts as exact only when the best spelling matches the list's entry character for
      // character, capital included.
      const bool exacte = meilleure.orthographe == nom;
      if (std::any_of(nom.begin(), nom.end(), EstAccentuee)) {
        ++m.accentues;
        m.accentuesExacts += exacte;
        m.accentuesProposes += exacte && !proposee.orthographe.empty();
      } else {
        ++m.simples;
        m.simplesLaisses += proposee.orthographe.empty();
      }
      if (!proposee.orthographe.empty()) {
        ++m.propositions;
        m.propositionsExactes += proposee.orthographe == nom;
      }
    }
  }
  return m;
}

}  // namespace lirand
