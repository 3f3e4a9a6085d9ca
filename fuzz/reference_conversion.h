#pragma once
// The conversion of one source line written the plain way, one function a
// rule, positions counted from 1 as the rules count them: a yardstick for
// ConvertitLigne and the routines under it. Slow on purpose; nothing here is
// shared with the code it checks.
#include <optional>
#include <utility>
#include <vector>

#include "core/texte.h"

namespace lirand::reference {

using Liste = std::vector<Texte>;

// ---- Letters ---------------------------------------------------------------

Texte SansAccents(VueTexte t);
char16_t MajusculeSansAccent(char16_t c);
// a to z raised, the small accented letters to their accented capital.
char16_t MajusculeAccentuee(char16_t c);
// Lower case (A to Z, and the accented capitals of the table), then a capital
// first and after every hyphen or blank: without accent, or with its accent
// when `accentuees`.
Texte MiseEnForme(VueTexte nom, bool accentuees = false);
// The search key: accents folded, then a to z raised.
Texte Cle(VueTexte t);
bool PorteAccent(VueTexte t);  // holds one of the 53 accented letters

// ---- Fields ----------------------------------------------------------------

// The positions (from 1) that the quote-aware walk finds to be separators.
std::vector<std::size_t> Separateurs(VueTexte t, char16_t sep);
int NbChamps(VueTexte t, char16_t sep);
// Trimmed, less one enclosing pair of double quotes (two code units at least).
Texte EnleveGuillemets(VueTexte t);
Texte ExtraitChamp(VueTexte t, char16_t sep, int n);
Texte PremierMot(VueTexte t);

// ---- Lookup ----------------------------------------------------------------

// Entry and name match: the folded entry equals the name, a to z raised on
// both sides.
bool Correspond(VueTexte entree, VueTexte nom);
// The index of the entry the midpoint halving stops on, or -1; `sondes`, when
// given, receives the indices probed in order.
int Cherche(const Liste& liste, VueTexte nom, std::vector<int>* sondes = nullptr);
Texte ChercheAccentue(const Liste& liste, VueTexte nom);
// The entry a run's index gives: the first entry of the list, trimmed, not
// empty, that matches the name; -1 when none does.
int ChercheIndex(const Liste& liste, VueTexte nom);

// How a list is searched: by the midpoint halving on the list as it stands
// (ChercheAccentue), or through the index of a run (ListeRecherche).
enum class Recherche { Moitie, Index };

// A part of a first name as looked up: its text and whether it was found.
struct Partie {
  Texte texte;
  bool trouvee = false;
  bool operator==(const Partie&) const = default;
};
// The parts are the hyphen-separated fields of the trimmed first name.
Texte FormatePrenom(const Liste& liste, VueTexte brut, bool accentuees = false,
                    std::vector<Partie>* parties = nullptr, Recherche recherche = Recherche::Moitie);

// ---- The line --------------------------------------------------------------

// The line trimmed: white space at both ends, the separator excepted.
Texte CoupeLigne(VueTexte ligne, char16_t sep);
// A trimmed line that gives no destination line: white space only, the
// separator included.
bool LigneVide(VueTexte coupee, char16_t sep);
// One enclosing pair of `guillemet` removed (a lone one counts as a pair).
Texte EnlevePaire(VueTexte t, char16_t guillemet);
// A record whose first field is quoted on its own: its opening quote closes
// before its end, right before the separator.
bool PremierChampEntreGuillemets(VueTexte t, char16_t sep);
// The work text: the double-quote pair (unless the first field is quoted on
// its own), then the apostrophe pair.
Texte TexteDeTravail(VueTexte coupee, char16_t sep);
// A field as CSV writes it: between double quotes, inner ones doubled, when
// it holds the separator or a double quote.
Texte ChampCsv(VueTexte champ, char16_t sep);
// The formatted first name as it is appended after the separator.
Texte PrenomAjoute(VueTexte prenom, char16_t sep);

struct Conversion {
  Texte travail;      // the work text
  Texte destination;  // the destination line
  std::vector<Partie> parties;
};
// nullopt for a line that gives no destination line.
std::optional<Conversion> ConvertitLigne(VueTexte ligne, const Liste& liste, char16_t sep, int position,
                                         bool accentuees = false, Recherche recherche = Recherche::Moitie);
// A header record: the work text, the separator and the new column's title,
// between double quotes when the work text begins with one.
std::optional<Texte> ConvertitEnTete(VueTexte ligne, char16_t sep);

// The records of a base's lines, each its lines joined by LF with their
// number: a line whose quoted field is still open at its end (a double quote
// as the first non-blank unit of a field opens one; inside, "" is one
// quote, and a quote followed by blanks then the separator or the line's
// end closes it) goes on with the next lines until it closes, within 100
// lines and 1 Mi characters; otherwise its first line is a record alone.
std::vector<std::pair<Texte, std::size_t>> Enregistrements(const std::vector<Texte>& lignes, char16_t sep);

}  // namespace lirand::reference
