#pragma once
// What closing the main window would lose, and the question asked then.
//
// The destination counts as unsaved from the end of a run, or from the
// user's first change to it, until it is saved. The list counts as unsaved
// when its text differs from the one the window opened with or last saved
// (its pane keeps the loads and sorts as undo steps, so that undoing back
// makes it saved again).
//
// The question goes through `QuestionFermeture`, so that tests answer it
// without a modal box.
#include <QString>

#include <functional>

class PanneauTexte;
class QWidget;

enum class ReponseFermeture { Enregistrer, NePasEnregistrer, Annuler };

class QuestionFermeture {
 public:
  virtual ~QuestionFermeture() = default;
  // Asks whether to save `texte`'s work before closing.
  virtual ReponseFermeture Demande(const QString& texte) = 0;
};

// The message box: "Enregistrer", "Ne pas enregistrer", "Annuler", modal
// over `parent`; Escape and the close box answer Annuler.
class BoiteFermeture final : public QuestionFermeture {
 public:
  explicit BoiteFermeture(QWidget* parent) : parent_(parent) {}
  ReponseFermeture Demande(const QString& texte) override;

 private:
  QWidget* parent_;
};

class TravailNonEnregistre {
 public:
  // `liste` is made to keep the program's changes as undo steps.
  TravailNonEnregistre(PanneauTexte& destination, PanneauTexte& liste);

  // The list as it stands is the one to compare with (after the start-up).
  void ListeDeDepart();
  void DestinationGeneree() { destinationModifiee_ = true; }
  void DestinationEnregistree() { destinationModifiee_ = false; }
  void ListeEnregistree();

  bool DestinationModifiee() const { return destinationModifiee_; }
  bool ListeModifiee() const;
  // The question's text for what is unsaved; empty when nothing is.
  QString Question() const;

  // Whether the window may close: at once when nothing is unsaved; else as
  // the answer to `question` says, Enregistrer saving each unsaved work in
  // turn with `sauveDestination` and `sauveListe` (which tell whether they
  // wrote their file): a save cancelled or failed keeps the window open.
  bool PeutFermer(QuestionFermeture& question, const std::function<bool()>& sauveDestination,
                  const std::function<bool()>& sauveListe) const;

 private:
  PanneauTexte& destination_;
  PanneauTexte& liste_;
  bool destinationModifiee_ = false;
};
