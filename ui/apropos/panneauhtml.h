#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class TexteHtml;

// A panel with a shaded light blue background, a thin grey border and a caption bar along its
// top; below the bar it shows a rich text whose links report the targets pressed.
class PanneauHtml : public QWidget {
  Q_OBJECT

 public:
  static constexpr int HauteurLegende = 20;

  explicit PanneauHtml(QWidget* parent = nullptr);

  // Caption, as rich text (e.g. "<b>A propos</b>"), white on the blue bar.
  void FixeLegende(const QString& html);

  // The panel's text, below the caption bar.
  void FixeTexte(const QString& html);

  QLabel* Legende() const { return legende_; }
  TexteHtml* Corps() const { return corps_; }

 signals:
  void LienPresse(const QString& cible);

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  QLabel* legende_;
  TexteHtml* corps_;
};
