#pragma once
// How a generation run shows itself in the window: the gauge shows line
// i + 1 of N while line i is made, pending input is let through every few
// milliseconds (not after every line: a pass costs a repaint), the lines
// appended so far are handed to the destination pane before each pass, and
// the destination tab comes to the front at the end, the window's menus
// closed first. The gauge takes the position at every pass, and 0 at the
// start and the end: in between nothing of it could be seen. A window that
// is being closed stops the run. The records made and the first names not
// found are counted for the status line.
#include <QElapsedTimer>

#include "conversion/generation.h"

class PanneauTexte;
class QProgressBar;
class QTabWidget;

class SuiviFenetre final : public lirand::SuiviGeneration {
 public:
  SuiviFenetre(QProgressBar& jauge, PanneauTexte& destination, QTabWidget& onglets, const bool& fermeture,
               int intervalleMs);

  void Progression(int position, int maximum) override;
  bool LaissePasser() override;
  void Termine() override;
  void Enregistrement(lirand::BilanPrenom bilan) override;

  long long Enregistrements() const { return enregistrements_; }
  // First names of which a part is not in the list.
  long long NonTrouves() const { return nonTrouves_; }

 private:
  QProgressBar& jauge_;
  PanneauTexte& destination_;
  QTabWidget& onglets_;
  const bool& fermeture_;
  int intervalleMs_;
  QElapsedTimer horloge_;
  unsigned lignes_ = 0;
  int position_ = 0;
  int maximum_ = 0;
  long long enregistrements_ = 0;
  long long nonTrouves_ = 0;
};
