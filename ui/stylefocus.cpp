/*
 * A proxy style passing every primitive to the wrapped style except the focus frame, which it
 * draws itself as a square-edged dark blue rectangle.
 */
#include "ui/stylefocus.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

void StyleFocus::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                               const QWidget* widget) const {
  if (element != PE_FrameFocusRect) {
    QProxyStyle::drawPrimitive(element, option, peintre, widget);
    return;
  }
  peintre->save();
  peintre->setRenderHint(QPainter::Antialiasing, false);
  peintre->setPen(QPen(QColor(0x00, 0x30, 0x90), 2));
  peintre->setBrush(Qt::NoBrush);
  // Inset by one pixel so that the two-pixel pen, centred on the path, falls within the option's
  // rectangle.
  peintre->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
  peintre->restore();
}

void InstalleStyleFocus() { QApplication::setStyle(new StyleFocus(QApplication::style()->name())); }
