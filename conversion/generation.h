#pragma once
// The generation run: every non-blank source line, unquoted at line level,
// followed by the separator and the formatted first name of its chosen field.
#include "conversion/formateur.h"
#include "core/listenoms.h"
#include "core/prenom.h"
#include "lignes/listelignes.h"

namespace lirand {

// What the run tells its caller while it goes on. The window adapts it to its
// gauge, its event loop and its tabs; batch callers ignore most of it.
class SuiviGeneration {
 public:
  virtual ~SuiviGeneration() = default;
  // The gauge: `position` of `maximum`. Called with (0, N) at the start,
  // (i + 1, N) before line i, and (0, N) at the end.
  virtual void Progression(int position, int maximum) = 0;
  // Offered once before each line: the place to let pending input through.
  // Returning false stops the run at once (the window is closing).
  virtual bool LaissePasser() = 0;
  // The run has ended normally: bring the destination to the front.
  virtual void Termine() = 0;
  // A record went to the destination; `bilan` tells what its first name was
  // made of.
  virtual void Enregistrement(BilanPrenom bilan) { (void)bilan; }
};

// A follower that does nothing.
class SuiviMuet final : public SuiviGeneration {
 public:
  void Progression(int, int) override {}
  bool LaissePasser() override { return true; }
  void Termine() override {}
};

// The record separator of the separator box's entry: 0 semicolon, 1 comma,
// 2 tab.
char16_t SeparateurDeChoix(int index);

struct ParametresGeneration {
  char16_t separateur = u';';
  int position = 1;  // field position, 1 to 99 (0 when no position is chosen)
  Majuscules majuscules = Majuscules::SansAccent;
};

enum class FinGeneration { Rien, Terminee, Interrompue };

// Runs the generation. Does nothing (Rien) when the source holds no line.
// Throws Erreur("Index de liste hors limites (i)") when line i has
// disappeared by the time it is read. `manquees`, when given, is told of
// every first-name part the list does not match, at each occurrence.
FinGeneration Genere(const ListeLignes& source, ListeLignes& destination, const ListeNoms& noms,
                     ParametresGeneration parametres, SuiviGeneration& suivi,
                     ObservateurParties* manquees = nullptr);

// What became of one source line.
enum class Conversion {
  Vide,             // a blank line: nothing appended
  Faite,            // the destination line appended
  NonRepresentable  // the encoding cannot hold the first name: nothing appended
};

// One source line turned into its destination line, appended to `sortie`, in
// the code units of the formatter's encoding: the one conversion of the
// window's run and the batch program, whatever units they work in. The
// separator is below U+0080. `bilan` tells what the first name was made of.
template <typename Codage>
Conversion ConvertitLigne(Vue<typename Codage::Unite> ligne, FormateurPrenoms<Codage>& prenoms,
                          ParametresGeneration parametres, std::basic_string<typename Codage::Unite>& sortie,
                          BilanPrenom& bilan);

// The same in UTF-16 against a list, for a single line: false (and nothing
// appended) for a blank line. `observateur`, when given, is told of every
// first-name part looked up.
bool ConvertitLigne(VueTexte ligne, const ListeNoms& noms, ParametresGeneration parametres, Texte& sortie,
                    ObservateurParties* observateur = nullptr);

// The title of the column the run adds, for a base whose first record is a
// header.
inline constexpr VueTexte kTitreColonne = u"Prénom accentué";

// A header record turned into its destination line: the record as a record
// is (trimmed, unquoted at line level), then the separator and the title of
// the new column, between double quotes when the header's own first field
// is. False (nothing appended) for a blank line.
bool ConvertitEnTete(VueTexte ligne, char16_t separateur, Texte& sortie);

// Appends a field as CSV writes it: between double quotes, inner quotes
// doubled, when it holds the separator or a double quote; as it is otherwise.
void AjouteChamp(VueTexte champ, char16_t separateur, Texte& sortie);

}  // namespace lirand
