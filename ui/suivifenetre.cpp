#include "ui/suivifenetre.h"

#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>

#include "ui/dessinfiche.h"
#include "ui/panneautexte.h"

namespace {
constexpr unsigned kLignesParLecture = 64;

// Closes the menus open over `fenetre`, its own and its panes': a menu
// opened on one tab would stay over another.
void FermeMenus(const QWidget& fenetre) {
  while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    const QWidget* w = menu;
    while (w && w != &fenetre) w = w->parentWidget();
    if (!w) return;
    menu->close();
  }
}

}  // namespace

SuiviFenetre::SuiviFenetre(QProgressBar& jauge, PanneauTexte& destination, QTabWidget& onglets,
                           const bool& fermeture, int intervalleMs)
    : jauge_(jauge), destination_(destination), onglets_(onglets), fermeture_(fermeture), intervalleMs_(intervalleMs) {
  horloge_.start();
}

void SuiviFenetre::Progression(int position, int maximum) {
  position_ = position;
  if (maximum != maximum_) {
    maximum_ = maximum;
    jauge_.setRange(0, maximum);
  }
  // The gauge takes the position at the passes only: a gauge given a new
  // value repaints itself at once whenever its percentage changes, which
  // cost a tenth of a second over a run of a million lines.
  if (position == 0) jauge_.setValue(0);
}

bool SuiviFenetre::LaissePasser() {
  if (fermeture_) return false;
  // The clock is read every few lines only: a line takes well under a
  // microsecond.
  if (intervalleMs_ > 0 && ++lignes_ % kLignesParLecture != 0) return true;
  if (horloge_.elapsed() >= intervalleMs_) {
    // Drawn with the rest of the window in the pass below: a gauge given a
    // new value would otherwise draw itself at once, and again in the pass.
    jauge_.setUpdatesEnabled(false);
    jauge_.setValue(position_);
    jauge_.setUpdatesEnabled(true);
    jauge_.update();
    destination_.Publie();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    horloge_.restart();
  }
  return !fermeture_;
}

void SuiviFenetre::Termine() {
  destination_.Publie();
  FermeMenus(*onglets_.window());
  onglets_.setCurrentIndex(kOngletDestination);
}

void SuiviFenetre::Enregistrement(lirand::BilanPrenom bilan) {
  ++enregistrements_;
  if (bilan.parties > 0 && bilan.manquees > 0) ++nonTrouves_;
}
