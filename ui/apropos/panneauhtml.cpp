/*
 * Paints the panel's shaded body, caption bar and border, and keeps its two children in place. The
 * caption label sits over the bar and the rich text fills the area below. Both are repositioned on
 * every resize. Link presses from the text are forwarded unchanged through the panel's own signal.
 */
#include "ui/apropos/panneauhtml.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "ui/apropos/textehtml.h"

namespace {

const QColor kFondHaut(0xf4, 0xf8, 0xfd);
const QColor kFondBas(0xd3, 0xe3, 0xf6);
const QColor kBordure(0x9a, 0xa4, 0xb1);
const QColor kLegendeHaut(0x4a, 0x82, 0xd0);
const QColor kLegendeBas(0x1f, 0x4f, 0x99);

}  // namespace

PanneauHtml::PanneauHtml(QWidget* parent)
    : QWidget(parent), legende_(new QLabel(this)), corps_(new TexteHtml(this)) {
  legende_->setObjectName(QStringLiteral("LegendePanel1"));
  legende_->setTextFormat(Qt::RichText);
  legende_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  legende_->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
  corps_->setObjectName(QStringLiteral("TextePanel1"));
  connect(corps_, &TexteHtml::LienPresse, this, &PanneauHtml::LienPresse);
}

void PanneauHtml::FixeLegende(const QString& html) { legende_->setText(html); }

void PanneauHtml::FixeTexte(const QString& html) { corps_->FixeHtml(html); }

void PanneauHtml::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  const QRect tout = rect();

  // The body gradient starts below the caption bar; the bar is painted afterwards over the top
  // strip.
  QLinearGradient fond(0, HauteurLegende, 0, tout.height());
  fond.setColorAt(0, kFondHaut);
  fond.setColorAt(1, kFondBas);
  peintre.fillRect(tout, fond);

  QLinearGradient barre(0, 0, 0, HauteurLegende);
  barre.setColorAt(0, kLegendeHaut);
  barre.setColorAt(1, kLegendeBas);
  peintre.fillRect(QRect(0, 0, tout.width(), HauteurLegende), barre);

  peintre.setPen(kBordure);
  // Shrunk by one pixel so the border's right and bottom edges fall inside the widget rather than
  // past it.
  peintre.drawRect(tout.adjusted(0, 0, -1, -1));
}

void PanneauHtml::resizeEvent(QResizeEvent* evenement) {
  QWidget::resizeEvent(evenement);
  // The caption keeps six pixels of margin on each side; the body sits one pixel inside the border
  // on the left, right and bottom.
  legende_->setGeometry(6, 0, width() - 12, HauteurLegende);
  corps_->setGeometry(1, HauteurLegende, width() - 2, height() - HauteurLegende - 1);
}
