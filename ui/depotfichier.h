#pragma once
// What a drag over a text pane carries, as far as files go. One file of this
// computer is a file to load; several files are refused (a pane loads one);
// anything else (text, a web address) is left to the editor, which inserts
// it as text.
#include <QString>
#include <Qt>

class QMimeData;

struct DepotFichier {
  enum class Sorte { Texte, Fichier, Refus };
  Sorte sorte = Sorte::Texte;
  QString chemin;  // the file, for Sorte::Fichier
};

DepotFichier AnalyseDepot(const QMimeData& donnees);

// The action a file drop is taken with: a copy, so that the program the file
// comes from never removes it; a link when it offers nothing else; none when
// it offers neither.
Qt::DropAction ActionDepot(Qt::DropActions possibles);
