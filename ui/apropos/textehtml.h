#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QWidget>

// A read-only block of rich text (paragraphs, alignment, line breaks, bold, links) drawn over
// its parent's background. Links are drawn blue and underlined; the pointer becomes a pointing
// hand over a link only; pressing any mouse button over a link reports the link's target.
// It never takes the keyboard focus itself and shows no tooltip: each link has a widget of its
// own over it (lienclavier.h) that Tab reaches and Enter or Space opens, and screen readers
// read the text by its first line.
class TexteHtml : public QWidget {
  Q_OBJECT

 public:
  // A link as it is laid out: its target, its visible text and the area it covers, in the
  // widget's coordinates (the first line of the link when it is wrapped).
  struct Lien {
    QString cible;
    QString texte;
    QRectF zone;
  };

  explicit TexteHtml(QWidget* parent = nullptr);

  void FixeHtml(const QString& html);

  // The text as displayed, one line per displayed line (paragraphs and line breaks alike).
  QString TexteAffiche() const;

  // Target of the link under `position` (widget coordinates); empty when there is none.
  QString CibleA(QPointF position) const;

  QList<Lien> Liens() const;

  const QTextDocument& Document() const { return document_; }

 signals:
  // A mouse button (any) was pressed over the link whose target is `cible`.
  void LienPresse(const QString& cible);

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;
  void mousePressEvent(QMouseEvent* evenement) override;
  void mouseMoveEvent(QMouseEvent* evenement) override;
  void leaveEvent(QEvent* evenement) override;

 private:
  void MetAJourCurseur(QPointF position);
  // The links' keyboard widgets made again over the links as laid out, and
  // the text's accessible name set to its first line that is not empty.
  void PlaceLiensClavier();

  QString html_;
  QTextDocument document_;
  bool surLien_ = false;
};
