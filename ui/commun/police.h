#pragma once
// The font of the program's windows.
#include <QFont>

// MS Sans Serif 8 pt where it exists, else a face of the same metrics.
QFont PoliceFenetre();
