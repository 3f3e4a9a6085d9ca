#include "ui/suivifenetre.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTabWidget>

#include "ui/panneautexte.h"

namespace {
constexpr int kOngletDestination = 2;
}

SuiviFenetre::SuiviFenetre(QProgressBar& jauge, PanneauTexte& destination, QTabWidget& onglets,
                           const bool& fermeture, int intervalleMs)
    : jauge_(jauge), destination_(destination), onglets_(onglets), fermeture_(fermeture), intervalleMs_(intervalleMs) {
  horloge_.start();
}

void SuiviFenetre::Progression(int position, int maximum) {
  // The gauge repaints itself, at once, only when what it shows changes.
  if (jauge_.maximum() != maximum) jauge_.setRange(0, maximum);
  jauge_.setValue(position);
}

bool SuiviFenetre::LaissePasser() {
  if (fermeture_) return false;
  if (horloge_.elapsed() >= intervalleMs_) {
    destination_.Publie();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    horloge_.restart();
  }
  return !fermeture_;
}

void SuiviFenetre::Termine() {
  destination_.Publie();
  onglets_.setCurrentIndex(kOngletDestination);
}
