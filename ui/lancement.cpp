#include "ui/lancement.h"

#include <QTimer>

Lancement::Lancement(const EnvironnementFiche& environnement) : fiche_(environnement), aPropos_(&fiche_) {
  fiche_.FixeAPropos([this] { aPropos_.Montre(&fiche_); });
}

void Lancement::Montre(const QString& base) {
  fiche_.show();
  // The window first, then the load and the error box it may show.
  if (!base.isEmpty()) QTimer::singleShot(0, &fiche_, [this, base] { fiche_.ChargeBase(base); });
}
