/*
 * Builds the About window's close icon and its logo, sized kTailleLogo, from named vector images.
 */
#include "ui/apropos/images.h"

#include "ui/commun/dessinsvg.h"

QIcon IconeFermer() { return IconeSvg("fermer"); }

QPixmap LogoLirand() { return ImageSvg("logo", kTailleLogo); }
