#pragma once
// A text pane: a QScintilla editor whose lines are a line list.
//
// The pane tells "no line at all" (after emptying it or loading an empty
// file) from "one empty line" (a new pane), which an editor alone cannot.
// Changes made by the program (a load, a run's appends, trimming before a
// save) do not go through the editor's per-change notifications, and are not
// undo steps unless the pane is told to keep them (`GardeAnnulations`: each
// change of the program is then one undo step, at the cost of a copy of
// the text it removes and of the one it puts, in the history): appended lines wait in a buffer and reach the editor in one
// change when `Publie` is called (or at the next turn of the event loop, or
// as soon as a quarter of a megabyte waits, so that a run's output is never
// held twice for long).
//
// The line-number margin is as wide as the last line's number needs, and
// never narrower than its design width; its width is set again when the
// number of digits of the line count changes, after a change made by the
// program or one line count change made by the user.
//
// Shift+F10 and the Menu key open the pane's menu at the caret; Ctrl+Tab and
// Ctrl+Shift+Tab take the keyboard out of the pane, where Tab is a character.
//
// A file dropped on a pane that takes files is handed on, once the drop is
// over, by `FichierDepose`; a pane that takes no files refuses it, rather than
// inserting its name as text.
#include <Qsci/qsciscintilla.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lignes/listelignes.h"

class QMenu;

class PanneauTexte : public QsciScintilla, public lirand::ListeLignes, public lirand::LignesUtf8 {
  Q_OBJECT

 public:
  explicit PanneauTexte(QWidget* parent = nullptr);
  ~PanneauTexte() override;

  int Nombre() const override;
  lirand::VueTexte Ligne(int i) const override;
  void Vide() override;
  void Ajoute(lirand::VueTexte ligne) override;
  void Remplace(int i, lirand::VueTexte ligne) override;
  void Adopte(lirand::ListeLignes&& lignes) override;
  std::string_view LigneUtf8(int i) const override { return OctetsLigne(i); }
  void AjouteUtf8(std::string_view ligne) override;
  lirand::Encodage EncodageFichier() const override { return encodage_; }
  void FixeEncodageFichier(lirand::Encodage e) override { encodage_ = e; }

  // The editor's own bytes, for loading and saving a text file.
  lirand::LignesUtf8* EnUtf8() override { return this; }
  const lirand::LignesUtf8* EnUtf8() const override { return this; }
  std::string_view TexteUtf8() override;
  std::unique_ptr<lirand::ChargementUtf8> ChargeUtf8() override;
  void EffaceUtf8(const std::vector<lirand::Plage>& plages) override;

  // Makes room in the editor for `octets` bytes of text in all, so that a
  // run's appends do not make it grow step by step.
  void Prevoit(std::size_t octets);
  // The bytes of text the editor holds.
  std::size_t TailleOctets() const;

  // Hands the appended lines over to the editor in one change.
  void Publie();
  // Lines appended but not yet handed over.
  int EnAttente() const { return static_cast<int>(debutsAttente_.size()); }

  // The menu of a right click; none gives the built-in edit menu.
  void FixeMenu(QMenu* menu) { menu_ = menu; }
  // The built-in edit menu as a right click shows it now (English captions,
  // items enabled by what there is to undo, select and paste).
  QMenu* CreeMenuEdition(QWidget* parent);

  // Whether the program's changes are undo steps (by default they are not).
  void GardeAnnulations(bool oui) { gardeAnnulations_ = oui; }
  // Forgets what can be undone and takes the text as it stands for saved.
  void OublieAnnulations();
  // The text differs from the one last taken for saved (`OublieAnnulations`,
  // `MarqueEnregistre`); for a pane that keeps the program's changes only.
  bool Modifie() const;
  void MarqueEnregistre();

  // Opens the pane's menu, as a right click does, at `global` (a point of
  // the screen) or, when none is given, at the caret.
  void OuvreMenu(std::optional<QPoint> global = std::nullopt);

  // Whether a file dropped on the pane is taken (by default it is not).
  void AccepteFichiers(bool oui) { accepteFichiers_ = oui; }
  bool AccepteFichiers() const { return accepteFichiers_; }

 signals:
  // A file was dropped on the pane; sent from the event loop, the drop over.
  void FichierDepose(const QString& chemin);

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  friend class ChangementProgramme;
  friend class ChargementPanneau;
  // Takes the document of `editeur` over, in place of the pane's own, as a
  // load holding `lignes` lines.
  void PrendDocument(QsciScintillaBase& editeur, std::size_t lignes);
  int NombreEditeur() const;
  // Line i's bytes: in the editor's text, or among the lines not yet handed
  // over.
  std::string_view OctetsLigne(int i) const;
  // The editor's text read in place. While it does not change, the line
  // after the one read last is found from where that one ended, without
  // asking the editor: a run reads its source line after line.
  struct Lecture {
    const char* texte = nullptr;  // null: to be taken from the editor again
    long longueur = 0;
    int lignes = 0;
    int ligne = -1;  // the line read last, and where it ended
    long fin = 0;
  };
  const Lecture& LectureTexte() const;
  void OublieLecture() const { lecture_.texte = nullptr; }
  // Replaces the editor's text by `n` lines, `ligne(i)` giving line i, in one
  // change, its room made first.
  template <typename Lignes>
  void Recharge(int n, Lignes&& ligne);
  void PrevoitPublication();
  // Whether the pane is shown and its last line lies below the lines it
  // shows, so that text appended at the end changes nothing shown.
  bool FinHorsVue() const;
  // After a line went into the waiting ones: hands them over once a quarter
  // of a megabyte waits, at the next turn of the event loop otherwise.
  void LigneAjoutee();
  // The margin's width for the number of digits of the line count, set only
  // when that number changes (or always, `force`).
  void AjusteMarge(bool force = false);
  // A drag or a drop that carries files is taken or refused here, and gives
  // the file taken (empty when refused); anything else is the editor's, and
  // gives nothing.
  std::optional<QString> PrendFichier(QDropEvent* e);

  bool aucuneLigne_ = false;  // the editor's one empty line stands for no line
  std::string attente_;       // '\n' + line, for every line not yet handed over
  std::vector<std::size_t> debutsAttente_;
  bool publicationPrevue_ = false;
  mutable lirand::Texte tampon_;  // the line Ligne() last returned
  mutable Lecture lecture_;
  lirand::Encodage encodage_ = lirand::Encodage::Aucun;
  QMenu* menu_ = nullptr;
  int chiffresMarge_ = 0;  // digits the margin is wide enough for
  bool accepteFichiers_ = false;
  bool gardeAnnulations_ = false;
};
