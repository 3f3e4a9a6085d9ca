#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn for it as vector images and compiled into the library.

// Number of icons of the main window's icon list.
inline constexpr int NombreIconesLirand = 7;

// Icon of the main window's icon list, designed for 16 x 16 pixels:
// 0 database, 1 two people, 2 diskette with an arrow going in, 3 speech bubble with a question
// mark, 4 diskette with an arrow coming out, 5 database with a gear, 6 gear.
// An index outside 0..6 gives a null icon.
QIcon IconeLirand(int index);

// Small red cross of the About window's close button.
QIcon IconeFermer();

// The logo: two people beside the product name, 322 x 128 logical pixels, transparent background,
// drawn for the application's device pixel ratio.
QPixmap LogoLirand();
