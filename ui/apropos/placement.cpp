#include "ui/apropos/placement.h"

#include <algorithm>

QPoint PlaceCentree(const QRect& principale, QSize taille, const QRect& bureau) {
  // Integer halves truncate toward zero, so a window wider than the main window is shifted by
  // the same amount on both sides.
  const int x = principale.left() + (principale.width() - taille.width()) / 2;
  const int y = principale.top() + (principale.height() - taille.height()) / 2;
  return {std::max(x, bureau.left()), std::max(y, bureau.top())};
}
