#pragma once
// The generation run: every non-blank source line, unquoted at line level,
// followed by the separator and the formatted first name of its chosen field.
#include <cstddef>
#include <string>
#include <vector>

#include "conversion/formateur.h"
#include "core/champs.h"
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
  // A record whose quoted field holds line breaks goes over several lines
  // (Enregistrements); false: one record a line.
  bool plusieursLignes = true;
};

// A quoted field not closed within this many lines, or this many characters
// of the record, leaves its first line a record of its own: a stray double
// quote never swallows the base. Characters rather than bytes, so that every
// encoding of the same text cuts at the same place.
inline constexpr std::size_t kLignesParEnregistrement = 100;
inline constexpr std::size_t kCaracteresParEnregistrement = 1024 * 1024;

// Gathers the lines of a base into records, fed line by line: a line whose
// quoted field is still open at its end (ChampOuvertEnFin) goes on with the
// next lines until the field closes, within the bounds above. A record of
// several lines is handed over as its lines joined by LF, which no line
// holds; a record of one line as the line itself. The units are UTF-16, or
// the bytes of Windows-1252 or UTF-8 text (`Utf8` tells which, for counting
// characters).
template <typename U>
class Enregistrements {
 public:
  using Chaine = std::basic_string<U>;

  Enregistrements(U separateur, bool plusieursLignes) : separateur_(separateur), actif_(plusieursLignes) {}
  void Utf8(bool utf8) { utf8_ = utf8; }

  // Takes the next line; calls surEnregistrement(record, number of lines) for
  // each record it completes. The views stay valid during the call only.
  template <typename F>
  void Ajoute(Vue<U> ligne, F&& surEnregistrement) {
    if (!actif_) {
      surEnregistrement(ligne, std::size_t{1});
      return;
    }
    if (attente_.empty()) {
      if (!ChampOuvertEnFin(ligne, separateur_, false)) {
        surEnregistrement(ligne, std::size_t{1});
        return;
      }
      attente_.emplace_back(ligne);
      caracteres_ = Caracteres(ligne);
      return;
    }
    attente_.emplace_back(ligne);
    caracteres_ += 1 + Caracteres(ligne);
    if (caracteres_ > kCaracteresParEnregistrement) {
      Renonce(surEnregistrement);
    } else if (!ChampOuvertEnFin(ligne, separateur_, true)) {
      enregistrement_.clear();
      for (std::size_t k = 0; k < attente_.size(); ++k) {
        if (k > 0) enregistrement_.push_back(U('\n'));
        enregistrement_.append(attente_[k]);
      }
      const std::size_t n = attente_.size();
      attente_.clear();
      surEnregistrement(Vue<U>(enregistrement_), n);
    } else if (attente_.size() >= kLignesParEnregistrement) {
      Renonce(surEnregistrement);
    }
  }

  // The end of the lines: a field still open leaves its lines records of
  // their own, each looked at again.
  template <typename F>
  void Finit(F&& surEnregistrement) {
    while (!attente_.empty()) Renonce(surEnregistrement);
  }

 private:
  std::size_t Caracteres(Vue<U> ligne) const {
    if (!utf8_ || sizeof(U) != 1) {
      if constexpr (sizeof(U) == 1) {
        return ligne.size();
      } else {
        std::size_t n = 0;
        for (const U c : ligne) n += (ValeurUnite(c) & 0xFC00) != 0xDC00;
        return n;
      }
    }
    std::size_t n = 0;
    for (const U c : ligne) n += (ValeurUnite(c) & 0xC0) != 0x80;
    return n;
  }

  // The first line waiting is a record of its own; the others are taken
  // again from the start.
  template <typename F>
  void Renonce(F& surEnregistrement) {
    std::vector<Chaine> reste = std::move(attente_);
    attente_.clear();
    caracteres_ = 0;
    surEnregistrement(Vue<U>(reste.front()), std::size_t{1});
    for (std::size_t k = 1; k < reste.size(); ++k) Ajoute(Vue<U>(reste[k]), surEnregistrement);
  }

  U separateur_;
  bool actif_;
  bool utf8_ = false;
  std::vector<Chaine> attente_;  // the lines of the record under way
  std::size_t caracteres_ = 0;
  Chaine enregistrement_;
};

// Calls surLigne(line) for each line of a converted record (a line of the
// text between two LFs).
template <typename U, typename F>
void PourChaqueLigne(Vue<U> texte, F&& surLigne) {
  for (;;) {
    const std::size_t fin = texte.find(U('\n'));
    if (fin == Vue<U>::npos) break;
    surLigne(texte.substr(0, fin));
    texte.remove_prefix(fin + 1);
  }
  surLigne(texte);
}

enum class FinGeneration { Rien, Terminee, Interrompue };

// Runs the generation over the source's records (Enregistrements); a record
// of several lines gives as many destination lines, the first name after the
// last. The destination records UTF-8 without a mark when the source does
// (it is saved so), and no encoding when it recorded that one before.
// Does nothing (Rien) when the source holds no line.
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
