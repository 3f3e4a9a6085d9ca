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
  const int pourcent = maximum > 0 ? static_cast<int>(100LL * position / maximum) : 0;
  if (pourcent != pourcent_ || position == 0 || position == maximum) {
    pourcent_ = pourcent;
    jauge_.setValue(position);  // repaints at once when what it shows changes
  }
}

bool SuiviFenetre::LaissePasser() {
  if (fermeture_) return false;
  // The clock is read every few lines only: a line takes well under a
  // microsecond.
  if (intervalleMs_ > 0 && ++lignes_ % kLignesParLecture != 0) return true;
  if (horloge_.elapsed() >= intervalleMs_) {
    jauge_.setValue(position_);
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
