/*
 * Builds the fonts of the windows, the tab captions, the bottom bar and the text panes, each from
 * families tried in order.
 */
#include "ui/commun/police.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Qt uses the first available family of the list and falls back to the next one when a family is
// missing. Only the point size is fixed here.
QFont Police(const QStringList& familles, int points) {
  QFont f;
  f.setFamilies(familles);
  f.setPointSize(points);
  return f;
}

}  // namespace

QFont PoliceFenetre() {
  // Microsoft Sans Serif is MS Sans Serif's TrueType double, Liberation Sans
  // a metric double of Arial.
  return Police({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                 QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
                8);
}

QFont PoliceOnglets() { return Police({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}, 8); }

QFont PoliceBarre() {
  return Police({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                 QStringLiteral("Liberation Sans")},
                9);
}

QFont PolicePanneau() {
  // The family is checked directly instead of being listed. The monospace hint and the fixed pitch
  // steer any further substitution.
  const QString famille = QFontDatabase::hasFamily(QStringLiteral("Courier New")) ? QStringLiteral("Courier New")
                                                                                   : QStringLiteral("Liberation Mono");
  QFont police(famille, 10);
  police.setStyleHint(QFont::Monospace);
  police.setFixedPitch(true);
  return police;
}
