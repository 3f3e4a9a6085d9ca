/*
 * Decides whether the main window may close by tracking what is unsaved and asking about it
 * through a three-button box. The destination counts as unsaved through a flag set by the user's
 * edits and by a run; the list counts as unsaved through its pane's undo state. `PeutFermer`
 * builds the question from both, asks only when something is unsaved, and on Enregistrer saves
 * each unsaved work in turn.
 */
#include "ui/fermeture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/panneautexte.h"

ReponseFermeture BoiteFermeture::Demande(const QString& texte) {
  // NoButton leaves the box with only the three buttons added below.
  QMessageBox boite(QMessageBox::Warning, QApplication::applicationName(), texte, QMessageBox::NoButton, parent_);
  boite.setObjectName(QStringLiteral("QuestionFermeture"));
  QPushButton* enregistrer = boite.addButton(QStringLiteral("&Enregistrer"), QMessageBox::AcceptRole);
  QPushButton* perdre = boite.addButton(QStringLiteral("&Ne pas enregistrer"), QMessageBox::DestructiveRole);
  QPushButton* annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
  boite.setDefaultButton(enregistrer);
  boite.setEscapeButton(annuler);
  boite.exec();
  // Escape or the close box yield the escape button, so they fall through to Annuler.
  if (boite.clickedButton() == enregistrer) return ReponseFermeture::Enregistrer;
  if (boite.clickedButton() == perdre) return ReponseFermeture::NePasEnregistrer;
  return ReponseFermeture::Annuler;
}

TravailNonEnregistre::TravailNonEnregistre(PanneauTexte& destination, PanneauTexte& liste)
    : destination_(destination), liste_(liste) {
  // With the program's changes kept as undo steps, the modified state follows the text back to the
  // one last marked.
  liste_.GardeAnnulations(true);
  // The user's own changes: the program's make no such notification.
  QObject::connect(&destination_, &QsciScintilla::textChanged, &destination_, [this] { destinationModifiee_ = true; });
}

// Forgetting the start-up load and sort makes the list as it stands the unmodified one.
void TravailNonEnregistre::ListeDeDepart() { liste_.OublieAnnulations(); }

void TravailNonEnregistre::ListeEnregistree() { liste_.MarqueEnregistre(); }

bool TravailNonEnregistre::ListeModifiee() const { return liste_.Modifie(); }

QString TravailNonEnregistre::Question() const {
  const bool destination = DestinationModifiee();
  const bool liste = ListeModifiee();
  if (destination && liste) {
    return QStringLiteral("La base de destination et la liste des prénoms n'ont pas été enregistrées. "
                          "Les enregistrer avant de quitter\u00A0?");
  }
  if (destination) {
    return QStringLiteral("La base de destination n'a pas été enregistrée. L'enregistrer avant de quitter\u00A0?");
  }
  if (liste) {
    return QStringLiteral("La liste des prénoms a été modifiée. L'enregistrer avant de quitter\u00A0?");
  }
  return QString();
}

bool TravailNonEnregistre::PeutFermer(QuestionFermeture& question, const std::function<bool()>& sauveDestination,
                                      const std::function<bool()>& sauveListe) const {
  const QString texte = Question();
  if (texte.isEmpty()) return true;
  switch (question.Demande(texte)) {
    case ReponseFermeture::Annuler:
      return false;
    case ReponseFermeture::NePasEnregistrer:
      return true;
    case ReponseFermeture::Enregistrer:
      break;
  }
  // Destination first, then list. If both are unsaved and `sauveDestination` returns false,
  // `sauveListe` is never called and the window stays open.
  return (!DestinationModifiee() || sauveDestination()) && (!ListeModifiee() || sauveListe());
}
