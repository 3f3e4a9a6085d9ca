/*
 * Re-computes, rule by rule with positions counted from 1, what converting one source line gives.
 * It folds accents and sets capitals from fixed parallel letter tables, splits fields with quotes
 * taken into account, and looks names up by a midpoint search or a first-match scan of a list. The
 * destination line is the work text, the separator and the formatted first name. ConvertitLigne
 * calls CoupeLigne, LigneVide, TexteDeTravail, ExtraitChamp, PremierMot and FormatePrenom in that
 * order. Enregistrements first groups a base's lines into records.
 */
#include "fuzz/reference_conversion.h"

#include <array>

namespace lirand::reference {

namespace {

// The fixed table: accented letters, their plain letters of the same case,
// their plain capitals.
constexpr VueTexte kAccentuees = u"ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç";
// Same length and order as kAccentuees: the unit at place k here answers for the accented letter
// at place k there.
constexpr VueTexte kSimples = u"AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc";
constexpr VueTexte kMajuscules = u"AAAAAAAAAAAAOOOOOOOOOOOOEEEEEEEEIIIIIIIIUUUUUUUUYNNCC";
// The accented capitals of the table, each with its small letter.
constexpr VueTexte kCapitalesAccentuees = u"ÀÁÂÃÄÅÒÓÔÕÖØÈÉÊËÌÍÎÏÙÚÛÜÑÇ";
// Parallel to kCapitalesAccentuees place for place, so MiseEnForme lowers an accented capital by
// its place k.
constexpr VueTexte kPetitesAccentuees = u"àáâãäåòóôõöøèéêëìíîïùúûüñç";
// The small accented letters of the table, each with its accented capital.
constexpr VueTexte kPetitesAMajuscule = u"àáâãäåòóôõöøèéêëìíîïùúûüñçÿ";
// Parallel to kPetitesAMajuscule. Both end with a letter that the lowering pair above lacks, so
// that letter is raised but its capital is never lowered.
constexpr VueTexte kMajusculesAccentuees = u"ÀÁÂÃÄÅÒÓÔÕÖØÈÉÊËÌÍÎÏÙÚÛÜÑÇŸ";
constexpr VueTexte kTitreColonne = u"Prénom accentué";

// The place of a code unit in one of the texts above, or -1: a table made
// from the text once, so that each look-up costs nothing.
class Rang {
 public:
  // One short for each possible code unit, -1 where the unit is absent. When a unit occurs twice
  // in the text, the later place wins.
  explicit Rang(VueTexte texte) {
    rangs_.fill(-1);
    for (std::size_t k = 0; k < texte.size(); ++k) rangs_[texte[k]] = static_cast<short>(k);
  }
  int operator()(char16_t c) const { return rangs_[c]; }

 private:
  std::array<short, 0x10000> rangs_;
};

// Function-local static: the table is filled on the first call and shared by every later call.
const Rang& RangAccentuee() {
  static const Rang r(kAccentuees);
  return r;
}

const Rang& RangCapitale() {
  static const Rang r(kCapitalesAccentuees);
  return r;
}

const Rang& RangPetite() {
  static const Rang r(kPetitesAMajuscule);
  return r;
}

constexpr char16_t kGuillemet = u'"';
constexpr char16_t kApostrophe = u'\'';
constexpr char16_t kTrait = u'-';
constexpr char16_t kBlanc = u' ';

// The code unit at position i, counted from 1.
char16_t A(VueTexte t, std::size_t i) { return t[i - 1]; }

// Every unit up to U+0020 counts as blank, control units included.
bool EstBlanc(char16_t c) { return c <= 0x20; }

// Both ends move inward while blank. For an empty or all-blank text, debut passes fin and the
// substring is empty. Example: two spaces, ab, a space gives debut 3 and fin 4, so ab.
Texte Coupe(VueTexte t) {
  std::size_t debut = 1;
  std::size_t fin = t.size();
  while (debut <= fin && EstBlanc(A(t, debut))) ++debut;
  while (fin >= debut && EstBlanc(A(t, fin))) --fin;
  return Texte(t.substr(debut - 1, fin + 1 - debut));
}

// Only ASCII a to z are raised; accented letters stay, which is why Cle folds accents first.
Texte Eleve(VueTexte t) {
  Texte r(t);
  for (char16_t& c : r) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  }
  return r;
}

}  // namespace

// ---- Letters ---------------------------------------------------------------

Texte SansAccents(VueTexte t) {
  // A unit found in kAccentuees becomes the unit at the same place in kSimples; every other unit
  // is copied. The length never changes.
  Texte r;
  for (char16_t c : t) {
    const int k = RangAccentuee()(c);
    r.push_back(k < 0 ? c : kSimples[k]);
  }
  return r;
}

// ASCII letters are raised by arithmetic before the table is consulted. Units outside the table
// come back unchanged.
char16_t MajusculeSansAccent(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  const int k = RangAccentuee()(c);
  return k < 0 ? c : kMajuscules[k];
}

char16_t MajusculeAccentuee(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  const int k = RangPetite()(c);
  return k < 0 ? c : kMajusculesAccentuees[k];
}

Texte MiseEnForme(VueTexte nom, bool accentuees) {
  // Chosen once, so that the same raising applies to the first letter and to every letter after a
  // hyphen or blank.
  const auto capitale = accentuees ? MajusculeAccentuee : MajusculeSansAccent;
  Texte r;
  for (char16_t c : nom) {
    // Lowers first: ASCII capitals by arithmetic, accented capitals through the parallel table;
    // everything else is kept.
    const int k = RangCapitale()(c);
    if (c >= u'A' && c <= u'Z') {
      r.push_back(static_cast<char16_t>(c + 0x20));
    } else if (k >= 0) {
      r.push_back(kPetitesAccentuees[k]);
    } else {
      r.push_back(c);
    }
  }
  const std::size_t L = r.size();
  if (L == 0) return r;
  r[0] = capitale(r[0]);
  // Examines positions 2 to L-1; a hyphen or blank at position i raises r[i], the unit after it. A
  // hyphen at position 1 is never examined. Example: in jean-paul (L 9), the hyphen at position 5
  // raises r[5], giving Jean-Paul.
  for (std::size_t i = 2; i + 1 <= L; ++i) {
    if (A(r, i) == kTrait || A(r, i) == kBlanc) r[i] = capitale(r[i]);  // position i + 1
  }
  return r;
}

Texte Cle(VueTexte t) { return Eleve(SansAccents(t)); }

bool PorteAccent(VueTexte t) {
  for (char16_t c : t) {
    if (RangAccentuee()(c) >= 0) return true;
  }
  return false;
}

// ---- Fields ----------------------------------------------------------------

std::vector<std::size_t> Separateurs(VueTexte t, char16_t sep) {
  std::vector<std::size_t> r;
  const std::size_t L = t.size();
  std::size_t i = 1;
  while (i <= L) {
    // A double quote at position L opens no stretch. Inside a stretch every unit is skipped,
    // separators included. The walk stops on the closing quote, or at position L when there is
    // none, and that unit is still tested against sep.
    if (A(t, i) == kGuillemet && i < L) {
      // A quoted stretch: on to the next double quote, or to position L.
      do {
        ++i;
      } while (i < L && A(t, i) != kGuillemet);
    }
    if (A(t, i) == sep) r.push_back(i);
    ++i;
  }
  return r;
}

// An empty text has no field; otherwise there is one field more than there are separators, so a
// lone separator gives two empty fields.
int NbChamps(VueTexte t, char16_t sep) {
  if (t.empty()) return 0;
  return static_cast<int>(Separateurs(t, sep).size()) + 1;
}

Texte EnleveGuillemets(VueTexte t) {
  const Texte c = Coupe(t);
  if (c.size() >= 2 && c.front() == kGuillemet && c.back() == kGuillemet) return c.substr(1, c.size() - 2);
  return c;
}

Texte ExtraitChamp(VueTexte t, char16_t sep, int n) {
  if (t.empty() || n < 1) return {};
  const std::vector<std::size_t> s = Separateurs(t, sep);
  // Field n needs n-1 separators. Example: ab;cd;e has separators at 3 and 6. n 2 gives positions
  // 4 to 5, cd; n 3 gives 7 to 7, e; n 4 gives nothing.
  const std::size_t k = static_cast<std::size_t>(n);
  if (s.size() < k - 1) return {};  // fewer than n fields
  const std::size_t debut = k == 1 ? 1 : s[k - 2] + 1;
  const std::size_t fin = s.size() >= k ? s[k - 1] - 1 : t.size();
  if (fin < debut) return {};  // an empty field
  return EnleveGuillemets(t.substr(debut - 1, fin + 1 - debut));
}

Texte PremierMot(VueTexte t) {
  const std::size_t blanc = t.find(kBlanc);
  return Texte(blanc == VueTexte::npos ? t : t.substr(0, blanc));
}

// ---- Lookup ----------------------------------------------------------------

bool Correspond(VueTexte entree, VueTexte nom) {
  // Only the entry is folded, so a name that holds a letter of the table matches no entry. Lengths
  // are compared first.
  const Texte e = SansAccents(entree);
  return e.size() == nom.size() && Eleve(e) == Eleve(nom);
}

int Cherche(const Liste& liste, VueTexte nom, std::vector<int>* sondes) {
  const long long nombre = static_cast<long long>(liste.size());
  if (nombre <= 0) return -1;
  long long bas = 0;
  long long haut = nombre - 1;
  // Halving in Cle order: a key at or below the probed entry's moves haut down. long long lets
  // haut reach -1. Example with 5 entries: the first probe is 2, then 0 or 3.
  const Texte cle = Cle(nom);
  while (haut >= bas) {
    const long long milieu = (bas + haut) / 2;
    if (sondes != nullptr) sondes->push_back(static_cast<int>(milieu));
    const Texte& e = liste[static_cast<std::size_t>(milieu)];
    if (Correspond(e, nom)) return static_cast<int>(milieu);
    if (cle <= Cle(e)) {
      haut = milieu - 1;
    } else {
      bas = milieu + 1;
    }
  }
  return -1;
}

Texte ChercheAccentue(const Liste& liste, VueTexte nom) {
  const int i = Cherche(liste, nom);
  return i < 0 ? Texte(nom) : liste[static_cast<std::size_t>(i)];
}

// Entries are scanned in order and trimmed; blank ones are skipped, so among duplicates the first
// wins.
int ChercheIndex(const Liste& liste, VueTexte nom) {
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const Texte entree = Coupe(liste[i]);
    if (!entree.empty() && Correspond(entree, nom)) return static_cast<int>(i);
  }
  return -1;
}

Texte FormatePrenom(const Liste& liste, VueTexte brut, bool accentuees, std::vector<Partie>* parties,
                    Recherche recherche) {
  const Texte nom = Coupe(brut);
  if (nom.empty()) return {};
  const int n = NbChamps(nom, kTrait);
  Texte r;
  // Each hyphen field is looked up on its own, empty ones included. A found part is replaced by
  // its list entry (trimmed for Index) before formatting; a part not found is formatted as typed.
  for (int i = 1; i <= n; ++i) {
    const Texte partie = ExtraitChamp(nom, kTrait, i);
    const int trouvee = recherche == Recherche::Moitie ? Cherche(liste, partie) : ChercheIndex(liste, partie);
    if (parties != nullptr && !partie.empty()) parties->push_back({partie, trouvee >= 0});
    const Texte entree = trouvee < 0                      ? partie
                         : recherche == Recherche::Moitie ? liste[static_cast<std::size_t>(trouvee)]
                                                          : Coupe(liste[static_cast<std::size_t>(trouvee)]);
    r += MiseEnForme(entree, accentuees);
    r += kTrait;
  }
  // nom is not empty, so n is at least 1 and r ends with one hyphen to drop. Example: marie-claire
  // with neither part listed builds Marie-Claire- and returns Marie-Claire.
  r.pop_back();
  return r;
}

// ---- The line --------------------------------------------------------------

Texte CoupeLigne(VueTexte ligne, char16_t sep) {
  // The separator is kept even when blank, so a tab separator at either end keeps its empty field.
  auto blanc = [sep](char16_t c) { return EstBlanc(c) && c != sep; };
  std::size_t debut = 1;
  std::size_t fin = ligne.size();
  while (debut <= fin && blanc(A(ligne, debut))) ++debut;
  while (fin >= debut && blanc(A(ligne, fin))) --fin;
  return Texte(ligne.substr(debut - 1, fin + 1 - debut));
}

bool LigneVide(VueTexte coupee, char16_t /*sep*/) {
  for (char16_t c : coupee) {
    if (!EstBlanc(c)) return false;
  }
  return true;
}

Texte EnlevePaire(VueTexte t, char16_t guillemet) {
  if (!t.empty() && t.front() == guillemet && t.back() == guillemet) {
    // A lone quote is both first and last, so it is removed to nothing.
    return t.size() == 1 ? Texte() : Texte(t.substr(1, t.size() - 2));
  }
  return Texte(t);
}

bool PremierChampEntreGuillemets(VueTexte t, char16_t sep) {
  const std::size_t L = t.size();
  if (L < 2 || A(t, 1) != kGuillemet) return false;
  // Finds the first double quote after position 1. Example: "a";b closes at 3 with ; at 4, so
  // true; "a;b" closes at L, so false.
  std::size_t fermant = 2;
  while (fermant <= L && A(t, fermant) != kGuillemet) ++fermant;
  return fermant < L && A(t, fermant + 1) == sep;
}

Texte TexteDeTravail(VueTexte coupee, char16_t sep) {
  // A first field quoted on its own keeps its quotes. Stripping the outer pair of "a";"b" would
  // leave a";"b.
  const Texte sansGuillemets =
      PremierChampEntreGuillemets(coupee, sep) ? Texte(coupee) : EnlevePaire(coupee, kGuillemet);
  return EnlevePaire(sansGuillemets, kApostrophe);
}

Texte ChampCsv(VueTexte champ, char16_t sep) {
  // Example: a"b becomes "a""b". A field with neither the separator nor a quote is returned as is.
  if (champ.find(sep) == VueTexte::npos && champ.find(kGuillemet) == VueTexte::npos) return Texte(champ);
  Texte r(1, kGuillemet);
  for (char16_t c : champ) {
    if (c == kGuillemet) r += kGuillemet;
    r += c;
  }
  return r + kGuillemet;
}

Texte PrenomAjoute(VueTexte prenom, char16_t sep) { return ChampCsv(prenom, sep); }

std::optional<Conversion> ConvertitLigne(VueTexte ligne, const Liste& liste, char16_t sep, int position,
                                         bool accentuees, Recherche recherche) {
  const Texte coupee = CoupeLigne(ligne, sep);
  if (LigneVide(coupee, sep)) return std::nullopt;
  Conversion c;
  c.travail = TexteDeTravail(coupee, sep);
  // The raw first name is the first word of the field at position. The line gains exactly one
  // field: the work text, the separator, then the quoted formatted name.
  const Texte mot = PremierMot(ExtraitChamp(c.travail, sep, position));
  const Texte prenom = FormatePrenom(liste, mot, accentuees, &c.parties, recherche);
  c.destination = c.travail + sep + PrenomAjoute(prenom, sep);
  return c;
}

std::optional<Texte> ConvertitEnTete(VueTexte ligne, char16_t sep) {
  const Texte coupee = CoupeLigne(ligne, sep);
  if (LigneVide(coupee, sep)) return std::nullopt;
  const Texte travail = TexteDeTravail(coupee, sep);
  // Follows the work text's quoting. The title is quoted by hand when the work text opens with a
  // double quote; otherwise ChampCsv quotes it only if it holds the separator.
  const Texte titre = !travail.empty() && travail.front() == kGuillemet
                          ? kGuillemet + Texte(kTitreColonne) + kGuillemet
                          : ChampCsv(kTitreColonne, sep);
  return travail + sep + titre;
}

namespace {

// Whether the field is open at the end of the line, one unit at a time.
bool OuvertEnFin(VueTexte ligne, char16_t sep, bool ouvert) {
  enum Etat { DebutChamp, SansGuillemets, EntreGuillemets, ApresGuillemet, ApresGuillemetBlancs };
  // A continuation line starts inside quotes. Only EntreGuillemets counts as open at the end, so a
  // quote followed by blanks ends the field.
  Etat etat = ouvert ? EntreGuillemets : DebutChamp;
  const auto blanc = [sep](char16_t c) { return c <= 0x20 && c != sep; };
  for (const char16_t c : ligne) {
    switch (etat) {
      case DebutChamp:
        if (c == u'"') {
          etat = EntreGuillemets;
        } else if (c != sep && !blanc(c)) {
          etat = SansGuillemets;
        }
        break;
      case SansGuillemets:
        if (c == sep) etat = DebutChamp;
        break;
      case EntreGuillemets:
        if (c == u'"') etat = ApresGuillemet;
        break;
      case ApresGuillemet:
        if (c == sep) {
          etat = DebutChamp;
        } else if (blanc(c)) {
          etat = ApresGuillemetBlancs;
        } else {
          etat = EntreGuillemets;  // "" is one quote; any other unit, a quote inside
        }
        break;
      case ApresGuillemetBlancs:
        if (c == sep) {
          etat = DebutChamp;
        } else if (c == u'"') {
          etat = ApresGuillemet;
        } else if (!blanc(c)) {
          etat = EntreGuillemets;
        }
        break;
    }
  }
  return etat == EntreGuillemets;
}

std::size_t Caracteres(VueTexte t) {
  std::size_t n = 0;
  // Low surrogates are not counted, so a surrogate pair counts as one character.
  for (const char16_t c : t) n += !(c >= 0xDC00 && c <= 0xDFFF);
  return n;
}

}  // namespace

std::vector<std::pair<Texte, std::size_t>> Enregistrements(const std::vector<Texte>& lignes, char16_t sep) {
  std::vector<std::pair<Texte, std::size_t>> r;
  std::size_t i = 0;
  while (i < lignes.size()) {
    std::size_t fin = i;
    // Only a line left open can start a multi-line record. The search stops 100 lines from i, or
    // once the characters pass 1024 * 1024 with each joining LF counted. If it stops before the
    // field closes, fin stays i. Example: a;"b followed by c";d makes one record of 2 lines.
    if (OuvertEnFin(lignes[i], sep, false)) {
      std::size_t total = Caracteres(lignes[i]);
      for (std::size_t j = i + 1; j < lignes.size() && j - i < 100; ++j) {
        total += 1 + Caracteres(lignes[j]);
        if (total > 1024 * 1024) break;
        if (!OuvertEnFin(lignes[j], sep, true)) {
          fin = j;
          break;
        }
      }
    }
    Texte enregistrement = lignes[i];
    for (std::size_t j = i + 1; j <= fin; ++j) enregistrement += u"\n" + lignes[j];
    r.emplace_back(std::move(enregistrement), fin - i + 1);
    i = fin + 1;
  }
  return r;
}

}  // namespace lirand::reference
