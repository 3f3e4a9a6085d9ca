#pragma once
// The fonts of the program's windows, chosen here only.
#include <QFont>

// MS Sans Serif 8 pt where it exists, else a face of the same metrics: the
// windows' own font.
QFont PoliceFenetre();
// Tahoma 8 pt, or a face like it: the main window's tab captions.
QFont PoliceOnglets();
// The main window's bottom bar: its controls stand at fixed places sized for
// MS Sans Serif 8 pt; a narrow face at 9 pt is as tall and its captions fit
// those places.
QFont PoliceBarre();
// Courier New 10 pt where it exists, else Liberation Mono: the text panes.
QFont PolicePanneau();
