#pragma once
// The About window's pictures.
#include <QIcon>
#include <QPixmap>
#include <QSize>

// The logo's size, in logical pixels.
inline constexpr QSize kTailleLogo(322, 128);

// Small red cross of the close button.
QIcon IconeFermer();

// The logo: two people beside the product name, on a transparent background,
// drawn for the application's device pixel ratio.
QPixmap LogoLirand();
