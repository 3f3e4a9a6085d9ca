#pragma once
// A link of the About text as the keyboard and screen readers reach it: a
// widget over the link's drawn text, transparent to the mouse (the text
// handles the pointer itself), that takes the focus by Tab, draws a clear
// frame round the link while it has it, opens the link with Enter or Space,
// and reads as a link named by what it shows.
#include <QString>
#include <QWidget>

class LienClavier : public QWidget {
  Q_OBJECT

 public:
  LienClavier(const QString& cible, QWidget* parent);

  const QString& Cible() const { return cible_; }
  // Opens the link, as Enter does.
  void Active() { emit Presse(cible_); }

 signals:
  void Presse(const QString& cible);

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void keyPressEvent(QKeyEvent* evenement) override;
  void focusInEvent(QFocusEvent* evenement) override;
  void focusOutEvent(QFocusEvent* evenement) override;

 private:
  QString cible_;
};

// What screen readers are told of the About window's own widgets: the links
// as links that can be pressed, the text as static text. Installed once.
void DeclareAccessibilite();
