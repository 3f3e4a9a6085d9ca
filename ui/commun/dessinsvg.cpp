#include "ui/commun/dessinsvg.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

// The resource file is compiled into a static library: nothing would pull its object file into
// the program unless it is referenced, hence the explicit initialisation (outside any namespace,
// as the macro requires).
static void InitialiseRessourcesIcones() {
  static const bool fait = [] {
    Q_INIT_RESOURCE(lirand_icones);
    return true;
  }();
  (void)fait;
}

namespace {

QString CheminImage(const char* nom) {
  return QStringLiteral(":/lirand/icones/%1.svg").arg(QLatin1String(nom));
}

QPixmap Rendu(QSvgRenderer& rendu, QSize taille, qreal ratio) {
  QPixmap image(taille * ratio);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter peintre(&image);
  peintre.setRenderHint(QPainter::Antialiasing);
  rendu.render(&peintre, QRectF(QPointF(0, 0), QSizeF(taille)));
  return image;
}

}  // namespace

QIcon IconeSvg(const char* nom) {
  InitialiseRessourcesIcones();
  QSvgRenderer rendu(CheminImage(nom));
  if (!rendu.isValid()) return {};
  QIcon icone;
  for (int cote : {16, 20, 24, 32, 48, 64}) icone.addPixmap(Rendu(rendu, QSize(cote, cote), 1.0));
  return icone;
}

QPixmap ImageSvg(const char* nom, QSize taille) {
  InitialiseRessourcesIcones();
  QSvgRenderer rendu(CheminImage(nom));
  if (!rendu.isValid()) return {};
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  return Rendu(rendu, taille, ratio);
}
