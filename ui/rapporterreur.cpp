/*
 * Turns a failure's message into report text through lirand::TexteRapport, and shows report text
 * in a modal critical box over the parent widget.
 */
#include "ui/rapporterreur.h"

#include <QMessageBox>

#include "ui/commun/identite.h"

QString TexteErreur(const QString& message) {
  const lirand::Texte t = lirand::TexteRapport(
      lirand::VueTexte(reinterpret_cast<const char16_t*>(message.utf16()), static_cast<std::size_t>(message.size())));
  return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
}

void BoiteErreur::Montre(const QString& texte) {
  QMessageBox boite(QMessageBox::Critical, QString::fromUtf8(kTitreApplication), texte, QMessageBox::Ok, parent_);
  // File names come from the user: never read them as markup.
  boite.setTextFormat(Qt::PlainText);
  // exec blocks until OK is pressed, so Montre returns only after the box has closed.
  boite.exec();
}
