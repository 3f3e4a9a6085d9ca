#pragma once
// The program's windows as it starts them: the main window, its creation
// steps run, and the About window behind its button; then the main window
// shown, with the base named on the command line loaded once the event loop
// runs, as the load command loads the file chosen in its dialog.
#include <QString>

#include "ui/apropos/ficheapropos.h"
#include "ui/ficheprincipale.h"

class Lancement {
 public:
  explicit Lancement(const EnvironnementFiche& environnement = {});

  // `base`: a file to load in the source pane; empty: none.
  void Montre(const QString& base);

  FichePrincipale& Fiche() { return fiche_; }
  FicheAPropos& APropos() { return aPropos_; }

 private:
  FichePrincipale fiche_;
  FicheAPropos aPropos_;
};
