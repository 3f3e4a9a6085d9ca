#pragma once
// The program's pictures, drawn as vector images (ui/icones/) and compiled
// into the library, taken by their file name without ".svg".
#include <QIcon>
#include <QPixmap>
#include <QSize>

// The size an icon is designed for, in menus, tabs and buttons.
inline constexpr QSize kTailleIcone(16, 16);

// An icon drawn at the usual sizes, so that a menu, a tab or a button of
// another size gets a sharp picture instead of a scaled one. A null icon when
// there is no such picture.
QIcon IconeSvg(const char* nom);

// A picture of `taille` logical pixels on a transparent background, drawn for
// the application's device pixel ratio. A null picture when there is none.
QPixmap ImageSvg(const char* nom, QSize taille);
