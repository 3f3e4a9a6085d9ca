#pragma once
// How a generation run shows itself in the window: the gauge shows line
// i + 1 of N while line i is made, pending input is let through every few
// milliseconds (not after every line: a pass costs a repaint), the lines
// appended so far are handed to the destination pane before each pass, and
// the destination tab comes to the front at the end, the window's menus
// closed first. The gauge takes the position at every pass, and 0 at the
// start and the end: in between nothing of it could be seen. A window that
// is being closed stops the run.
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
};
