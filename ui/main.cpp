#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvy Lirand"));
  QMainWindow fenetre;
  fenetre.setWindowTitle(QStringLiteral(":: Orvy Lirand :: Outil de mise en forme des prénoms"));
  fenetre.resize(608, 273);
  fenetre.show();
  return app.exec();
}
