#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner of a window of size `taille` centred over the window `principale` (its frame,
// in desktop coordinates). Where that would put the window's left or top edge beyond the left or
// top edge of the desktop `bureau`, it is moved back to that edge; the right and bottom edges are
// left as they fall.
QPoint PlaceCentree(const QRect& principale, QSize taille, const QRect& bureau);
