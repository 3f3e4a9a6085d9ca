#pragma once
// What a screen reader says of each control of the main window: a name, as
// the control's caption reads on the screen (or what its picture stands for),
// and a description of what it is for. In French, as every text of the window.

struct DessinFichePrincipale;

void DecritControles(DessinFichePrincipale& d);
