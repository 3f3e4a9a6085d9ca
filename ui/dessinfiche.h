#pragma once
// The controls of the main window as it is designed: their names, kinds,
// captions, icons, places and sizes. The window wires the commands to them.
#include <QFrame>

#include <vector>

class PanneauTexte;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

// A bar whose controls stand at fixed places; those anchored to the right
// keep their distance to the right edge when the bar is resized. The bar is
// never narrower than its controls need to stand side by side, with a small
// gap between the two groups.
class BarreAncree : public QFrame {
 public:
  explicit BarreAncree(QWidget* parent = nullptr) : QFrame(parent) {}
  // `w` stands `distance` pixels from its right edge to the bar's.
  void AncreADroite(QWidget* w, int distance);

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Ancre {
    QWidget* w;
    int distance;
  };
  std::vector<Ancre> ancres_;
};

struct DessinFichePrincipale {
  QTabWidget* Onglets = nullptr;
  QWidget* OngletSource = nullptr;
  QWidget* OngletLirand = nullptr;
  QWidget* OngletDestination = nullptr;
  PanneauTexte* MemoSrc = nullptr;
  PanneauTexte* MemoLirand = nullptr;
  PanneauTexte* MemoDst = nullptr;

  BarreAncree* AdvPanel1 = nullptr;
  QPushButton* BtnCharger = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* CBSep = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* CBPosPrenom = nullptr;
  QPushButton* BtnGenere = nullptr;
  QPushButton* BtnAPropos = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  QMenu* PopUpLirand = nullptr;
  QAction* MenuItem1 = nullptr;
  QAction* MenuListeEtendue = nullptr;
  QAction* Sauverlalistedansunfichiertexte1 = nullptr;
  QAction* N1 = nullptr;
  QAction* rier1 = nullptr;
  QAction* N2 = nullptr;
  QAction* MenuMajusculesAccentuees = nullptr;  // checkable
  QMenu* AdvPopupMenu1 = nullptr;
  QAction* SauvegarderlabaseCSV1 = nullptr;

  // Builds every control on `fiche` (client area 608 x 273), the list tab
  // active and the list pane holding the built-in list in its stored order.
  void Construit(QWidget* fiche);
};
