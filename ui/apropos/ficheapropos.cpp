#include "ui/apropos/ficheapropos.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ui/apropos/images.h"
#include "ui/apropos/panneauhtml.h"
#include "ui/apropos/placement.h"
#include "ui/commun/dessinsvg.h"
#include "ui/commun/identite.h"
#include "ui/commun/police.h"

namespace {

// The five empty paragraphs move the text below the logo.
const char kFormatTexte[] =
    "<p></p><p></p><p></p><p></p><p></p><P align=\"center\">Version %s<br><br>Distribution<br>"
    "<A href=\"%s\">%s</A><br><br>Support technique<br>"
    "<A href=\"mailto:%s?subject=Demande de support\">%s</A></P>";

// The whole desktop, across all the screens of the main window's desktop.
QRect Bureau(const QWidget* principale) {
  const QScreen* ecran = principale ? principale->screen() : QGuiApplication::primaryScreen();
  return ecran ? ecran->virtualGeometry() : QRect();
}

// What the window is centred over: the main window's frame, or the primary screen's work area
// when there is no main window.
QRect Dessous(const QWidget* principale) {
  if (principale) return principale->frameGeometry();
  const QScreen* ecran = QGuiApplication::primaryScreen();
  return ecran ? ecran->availableGeometry() : QRect();
}

}  // namespace

FicheAPropos::FicheAPropos(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      panneau_(new PanneauHtml(this)),
      logo_(new QLabel(panneau_)),
      btnFermer_(new QPushButton(panneau_)),
      ouvreurLiens_([](const QUrl& lien) { QDesktopServices::openUrl(lien); }) {
  setObjectName(QStringLiteral("FicheAPropos"));
  setAccessibleName(QStringLiteral("À propos d'Orvy Lirand"));
  setModal(true);
  setFont(PoliceFenetre());
  setFixedSize(Largeur, Hauteur);

  panneau_->setObjectName(QStringLiteral("Panel1"));
  panneau_->setGeometry(0, 0, Largeur, Hauteur);
  panneau_->FixeLegende(QStringLiteral("<b>A propos</b>"));
  connect(panneau_, &PanneauHtml::LienPresse, this, &FicheAPropos::PanneauLienPresse);

  logo_->setObjectName(QStringLiteral("Image2"));
  // The logo stands just below the caption bar.
  logo_->setGeometry(QRect(QPoint(6, PanneauHtml::HauteurLegende), kTailleLogo));
  logo_->setPixmap(LogoLirand());

  btnFermer_->setObjectName(QStringLiteral("BtnFermer"));
  btnFermer_->setText(QStringLiteral("&Fermer"));
  btnFermer_->setIcon(IconeFermer());
  btnFermer_->setIconSize(kTailleIcone);
  btnFermer_->setGeometry(120, 280, 94, 21);
  btnFermer_->setDefault(true);
  btnFermer_->setFocus();
  connect(btnFermer_, &QPushButton::clicked, this, &FicheAPropos::BtnFermerClick);

  FormCreate();
}

void FicheAPropos::FormCreate() {
  const QString texte = QString::asprintf(kFormatTexte, lirand::kVersion, kAdresseDistribution, kNomDistributeur,
                                          kAdresseSupport, kAdresseSupport);
  panneau_->FixeTexte(texte);
}

int FicheAPropos::Montre(QWidget* principale) {
  if (!place_) {
    const QWidget* fenetre = principale ? principale->window() : nullptr;
    place_ = PlaceCentree(Dessous(fenetre), size(), Bureau(fenetre));
  }
  move(*place_);
  btnFermer_->setFocus();
  return exec();
}

void FicheAPropos::FixeOuvreurLiens(std::function<void(const QUrl&)> ouvreur) {
  ouvreurLiens_ = std::move(ouvreur);
}

void FicheAPropos::keyPressEvent(QKeyEvent* evenement) {
  // Escape closes the window as its close button does.
  if (evenement->matches(QKeySequence::Cancel)) {
    evenement->accept();
    BtnFermerClick();
    return;
  }
  QDialog::keyPressEvent(evenement);
}

void FicheAPropos::BtnFermerClick() { done(QDialog::Accepted); }

void FicheAPropos::PanneauLienPresse(const QString& cible) {
  // Web addresses and mail links go to the desktop; other targets are not handled here.
  if (!cible.contains(QLatin1String("://")) && !cible.contains(QLatin1String("mailto:"))) return;
  if (ouvreurLiens_) ouvreurLiens_(QUrl(cible));
}
