#include "ui/rapporterreur.h"

#include <QMessageBox>

#include "ui/reglages.h"

QString TexteErreur(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + QLatin1Char('.');
  return message;
}

void BoiteErreur::Montre(const QString& texte) {
  QMessageBox boite(QMessageBox::Critical, QString::fromUtf8(lirand::reglages::TitreApplication), texte, QMessageBox::Ok, parent_);
  boite.exec();
}
