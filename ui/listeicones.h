#pragma once
// The main window's icon list: seven icons designed for 16 x 16 pixels, by
// index.
#include <QIcon>

enum IndexIcone : int {
  kIconeBase = 0,         // a database cylinder
  kIconePersonnes = 1,    // two people
  kIconeSauver = 2,       // a diskette with an arrow going in
  kIconeAide = 3,         // a speech bubble with a question mark
  kIconeCharger = 4,      // a diskette with an arrow coming out
  kIconeBaseReglage = 5,  // a database with a gear
  kIconeReglage = 6,      // a gear
};

inline constexpr int kNombreIconesLirand = kIconeReglage + 1;

// The icon at `index`; a null icon for an index outside the list.
QIcon IconeLirand(int index);
