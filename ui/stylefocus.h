#pragma once
// The keyboard focus drawn clearly: wherever the desktop's style marks the
// control that has the focus with a faint frame (buttons, boxes, check
// boxes, tabs), a frame two pixels wide in dark blue.
#include <QProxyStyle>

class StyleFocus final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* widget = nullptr) const override;
};

// The application's style wrapped in StyleFocus.
void InstalleStyleFocus();
