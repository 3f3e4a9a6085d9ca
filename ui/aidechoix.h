#pragma once
// Help choosing how a base is read: once a base is loaded, the separator box
// takes the separator its first records clearly use, and the position box
// the field its header names as the first name. A box the user chose
// himself since the last load keeps his choice.
#include <QString>

class QComboBox;
namespace lirand {
class ListeLignes;
}

class AideChoix {
 public:
  AideChoix(QComboBox& separateur, QComboBox& position);

  // After a load into `base`: sets the boxes the user left alone since the
  // previous load, and returns what was detected for the status line
  // (empty: nothing).
  QString ApresChargement(const lirand::ListeLignes& base);

 private:
  QComboBox& separateur_;
  QComboBox& position_;
  bool separateurChoisi_ = false;
  bool positionChoisie_ = false;
};
