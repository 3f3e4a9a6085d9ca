#include "ui/commun/police.h"

#include <QStringList>

QFont PoliceFenetre() {
  // Microsoft Sans Serif is MS Sans Serif's TrueType double, Liberation Sans
  // a metric double of Arial.
  QFont police;
  police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  police.setPointSize(8);
  return police;
}
