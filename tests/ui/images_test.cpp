// The program's pictures: the main window's icon list and the About window's
// close cross, each drawn at 16 x 16 pixels on a transparent background and
// no two alike, and the About window's logo.
#include <QtTest>

#include <utility>

#include "tests/ui/ecarts.h"
#include "ui/apropos/images.h"
#include "ui/listeicones.h"

namespace {

// A transparent corner and at least one opaque pixel.
bool CoinTransparentEtDessinPlein(const QImage& image) {
  if (image.pixelColor(0, 0).alpha() != 0) return false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).alpha() == 255) return true;
    }
  }
  return false;
}

// Every icon, named: those of the list by index, then the close cross.
QList<std::pair<QString, QIcon>> Icones() {
  QList<std::pair<QString, QIcon>> icones;
  for (int i = 0; i < kNombreIconesLirand; ++i) {
    icones.append({QStringLiteral("icône %1 de la liste").arg(i), IconeLirand(i)});
  }
  icones.append({QStringLiteral("croix de fermeture"), IconeFermer()});
  return icones;
}

QImage Vue(const QIcon& icone) { return icone.pixmap(16, 16).toImage(); }

}  // namespace

class ImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void Icone_data() {
    QTest::addColumn<int>("rang");
    const auto icones = Icones();
    for (int i = 0; i < icones.size(); ++i) QTest::addRow("%s", qPrintable(icones[i].first)) << i;
  }
  void Icone() {
    QFETCH(int, rang);
    const auto icones = Icones();
    const QImage vue = Vue(icones[rang].second);
    QCOMPARE(vue.size(), QSize(16, 16));
    QVERIFY(CoinTransparentEtDessinPlein(vue));
    Ecarts pareilles;
    for (int j = 0; j < icones.size(); ++j) {
      if (j != rang) pareilles.Verifie(QStringLiteral("pareille à ") + icones[j].first, Vue(icones[j].second) != vue);
    }
    QVERIFY2(pareilles.Aucun(), qPrintable(pareilles.Rapport()));
  }

  void HorsDeLaListe() {
    QVERIFY(IconeLirand(-1).isNull());
    QVERIFY(IconeLirand(kNombreIconesLirand).isNull());
  }

  void Logo() {
    const QPixmap logo = LogoLirand();
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(322, 128));
    QVERIFY(CoinTransparentEtDessinPlein(logo.toImage()));
  }
};

QTEST_MAIN(ImagesTest)
#include "images_test.moc"
