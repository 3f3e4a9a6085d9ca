/*
 * Gives the About window's keyboard links their behaviour and describes them to screen readers. A
 * factory, installed once, returns a pressable link interface for LienClavier widgets and a
 * static-text interface for TexteHtml. Each link paints a focus frame only while it holds the
 * focus. Enter, Return, Space and a screen reader's press action all end in Active, which emits
 * the link's target.
 */
#include "ui/apropos/lienclavier.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The focus frame: two pixels of dark blue, seen on the panel's light blue.
const QColor kCadre(0x00, 0x30, 0x90);

class AccessibleLien final : public QAccessibleWidget {
 public:
  explicit AccessibleLien(QWidget* w) : QAccessibleWidget(w, QAccessible::Link) {}
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // The factory creates this interface only for objects whose class name is LienClavier, which
      // makes the cast hold.
      static_cast<LienClavier*>(widget())->Active();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
  if (!objet || !objet->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(objet);
  if (classe == QLatin1String("LienClavier")) return new AccessibleLien(w);
  if (classe == QLatin1String("TexteHtml")) return new QAccessibleWidget(w, QAccessible::StaticText);
  return nullptr;
}

}  // namespace

void DeclareAccessibilite() {
  // A function-local static runs the installation once, however many links are created.
  static const bool fait = [] {
    QAccessible::installFactory(Fabrique);
    return true;
  }();
  (void)fait;
}

LienClavier::LienClavier(const QString& cible, QWidget* parent) : QWidget(parent), cible_(cible) {
  DeclareAccessibilite();
  setObjectName(QStringLiteral("LienClavier"));
  setFocusPolicy(Qt::TabFocus);
  // Clicks pass through to the text beneath, which handles links under the pointer itself.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void LienClavier::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QPainter peintre(this);
  peintre.setPen(QPen(kCadre, 2));
  // Inset by one pixel so the two-pixel pen stays wholly inside the widget.
  peintre.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void LienClavier::keyPressEvent(QKeyEvent* evenement) {
  switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      evenement->accept();
      Active();
      return;
    default:
      QWidget::keyPressEvent(evenement);
  }
}

void LienClavier::focusInEvent(QFocusEvent* evenement) {
  QWidget::focusInEvent(evenement);
  // Repaints so the frame appears or vanishes with the focus.
  update();
}

void LienClavier::focusOutEvent(QFocusEvent* evenement) {
  QWidget::focusOutEvent(evenement);
  update();
}
