/*
 * Draws an HTML fragment through a QTextDocument whose text width follows the widget's width, and
 * turns its laid-out links into input. Mouse presses and the pointer shape are resolved by asking
 * the layout which anchor lies under the point. For the keyboard, a LienClavier child is kept over
 * each link's first line. Setting new HTML, resizing or changing the font sets the text width and
 * then rebuilds those children, so they follow the layout. The source HTML is kept so the document
 * can be parsed again with a new style.
 */
#include "ui/apropos/textehtml.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include "ui/apropos/lienclavier.h"

#include <algorithm>

namespace {

// Links in the link colour, underlined; every paragraph, empty ones included, is followed by the
// height of one line.
QString Style(const QFont& police) {
  // The margin is the line spacing rounded up: a spacing of 15.3 pixels gives a bottom margin of
  // 16.
  return QStringLiteral("a { color: #0000ff; text-decoration: underline; }"
                        "p { margin-top: 0px; margin-bottom: %1px; }")
      .arg(qCeil(QFontMetricsF(police).lineSpacing()));
}

// An empty paragraph still takes its line: the rich-text engine would drop it otherwise.
QString GardeParagraphesVides(const QString& html) {
  // Matches a p tag with optional attributes, containing only whitespace, and its closing tag;
  // capture 1 carries the attributes over, so alignment survives the rewrite.
  static const QRegularExpression vide(QStringLiteral(R"(<p(\s[^>]*)?>\s*</p\s*>)"),
                                       QRegularExpression::CaseInsensitiveOption);
  QString resultat = html;
  resultat.replace(vide, QStringLiteral(R"(<p style="-qt-paragraph-type:empty"\1></p>)"));
  return resultat;
}

}  // namespace

TexteHtml::TexteHtml(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  document_.setUndoRedoEnabled(false);
  document_.setDocumentMargin(0);
  document_.setDefaultStyleSheet(Style(font()));
  document_.setDefaultFont(font());
}

void TexteHtml::FixeHtml(const QString& html) {
  html_ = html;
  document_.setHtml(GardeParagraphesVides(html_));
  document_.setTextWidth(width());
  PlaceLiensClavier();
  update();
}

void TexteHtml::PlaceLiensClavier() {
  const QList<LienClavier*> anciens = findChildren<LienClavier*>(Qt::FindDirectChildrenOnly);
  const QList<Lien> liens = Liens();
  for (qsizetype i = 0; i < liens.size(); ++i) {
    // A widget is reused only when the one at the same index already has the same target;
    // otherwise the old one at that index is deleted and a new one is made and connected.
    LienClavier* l = i < anciens.size() && anciens[i]->Cible() == liens[i].cible ? anciens[i] : nullptr;
    if (!l) {
      if (i < anciens.size()) delete anciens[i];
      l = new LienClavier(liens[i].cible, this);
      connect(l, &LienClavier::Presse, this, &TexteHtml::LienPresse);
      l->show();
    }
    l->setAccessibleName(liens[i].texte);
    // Widened three pixels on each side and one above and below, so the focus frame surrounds the
    // link text rather than crossing it.
    l->setGeometry(liens[i].zone.toAlignedRect().adjusted(-3, -1, 3, 1));
  }
  // Widgets left over from an earlier text with more links are removed.
  for (qsizetype i = liens.size(); i < anciens.size(); ++i) delete anciens[i];
  // The text's accessible name becomes its first non-blank displayed line; a text with no such
  // line keeps its previous name.
  for (const QString& ligne : TexteAffiche().split(QLatin1Char('\n'))) {
    if (ligne.trimmed().isEmpty()) continue;
    setAccessibleName(ligne.trimmed());
    break;
  }
}

QString TexteHtml::TexteAffiche() const {
  QString texte = document_.toPlainText();
  // toPlainText gives line breaks and paragraph ends as Unicode separators; both become newlines
  // so callers can split on them.
  texte.replace(QChar::LineSeparator, QLatin1Char('\n'));
  texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return texte;
}

QString TexteHtml::CibleA(QPointF position) const {
  return document_.documentLayout()->anchorAt(position);
}

QList<TexteHtml::Lien> TexteHtml::Liens() const {
  QList<Lien> liens;
  // Querying the size lays out every block, so each block's QTextLayout has lines before they are
  // read below.
  document_.documentLayout()->documentSize();  // lays the whole text out
  for (QTextBlock bloc = document_.begin(); bloc.isValid(); bloc = bloc.next()) {
    const QTextLayout* disposition = bloc.layout();
    for (auto it = bloc.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      const int debut = fragment.position() - bloc.position();
      const QTextLine ligne = disposition->lineForTextPosition(debut);
      if (!ligne.isValid()) continue;
      // The area stops at the end of the line where the link begins; a link wrapped over two lines
      // yields only its first line's part.
      const int fin = std::min(debut + fragment.length(), ligne.textStart() + ligne.textLength());
      const qreal x1 = ligne.cursorToX(debut);
      const qreal x2 = ligne.cursorToX(fin);
      // Line coordinates are relative to their block, so the block's origin is added to reach
      // widget coordinates.
      const QPointF origine = disposition->position();
      liens.append({format.anchorHref(), fragment.text(),
                    QRectF(origine.x() + x1, origine.y() + ligne.y(), x2 - x1, ligne.height())});
    }
  }
  return liens;
}

void TexteHtml::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  QAbstractTextDocumentLayout::PaintContext contexte;
  contexte.palette = palette();
  // Plain text is drawn black whatever the widget palette says; links take their colour from the
  // default style sheet.
  contexte.palette.setColor(QPalette::Text, Qt::black);
  contexte.clip = rect();
  document_.documentLayout()->draw(&peintre, contexte);
}

void TexteHtml::resizeEvent(QResizeEvent* evenement) {
  QWidget::resizeEvent(evenement);
  document_.setTextWidth(width());
  PlaceLiensClavier();
}

void TexteHtml::changeEvent(QEvent* evenement) {
  QWidget::changeEvent(evenement);
  // The style sheet's paragraph margin depends on the font's line spacing, so both the font and
  // the sheet are reset before the text is parsed again.
  if (evenement->type() == QEvent::FontChange) {
    document_.setDefaultFont(font());
    document_.setDefaultStyleSheet(Style(font()));
    // Parsing the text again applies the new font and spacing to it.
    document_.setHtml(GardeParagraphesVides(html_));
    document_.setTextWidth(width());
    PlaceLiensClavier();
    update();
  }
}

void TexteHtml::mousePressEvent(QMouseEvent* evenement) {
  const QString cible = CibleA(evenement->position());
  if (cible.isEmpty()) {
    // An ignored press goes on to the parent widget, so clicks outside links are not swallowed.
    evenement->ignore();
    return;
  }
  evenement->accept();
  emit LienPresse(cible);
}

void TexteHtml::mouseMoveEvent(QMouseEvent* evenement) {
  MetAJourCurseur(evenement->position());
  QWidget::mouseMoveEvent(evenement);
}

void TexteHtml::leaveEvent(QEvent* evenement) {
  if (surLien_) {
    // Resets the state on leaving, so that re-entering over a link sets the hand cursor again.
    surLien_ = false;
    unsetCursor();
  }
  QWidget::leaveEvent(evenement);
}

void TexteHtml::MetAJourCurseur(QPointF position) {
  const bool surLien = !CibleA(position).isEmpty();
  // The cursor changes only when the pointer crosses a link's edge, not on every move.
  if (surLien == surLien_) return;
  surLien_ = surLien;
  if (surLien)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}
