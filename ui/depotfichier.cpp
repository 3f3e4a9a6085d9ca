/*
 * Sorts a drag's content into text to insert, one local file to load, or a refusal, and picks the
 * drop action for a file.
 */
#include "ui/depotfichier.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

DepotFichier AnalyseDepot(const QMimeData& donnees) {
  if (!donnees.hasUrls()) return {};
  const QList<QUrl> adresses = donnees.urls();
  if (std::none_of(adresses.begin(), adresses.end(), [](const QUrl& u) { return u.isLocalFile(); })) return {};
  // Several URLs are refused together as long as at least one of them is a local file.
  if (adresses.size() != 1) return {DepotFichier::Sorte::Refus, QString()};
  return {DepotFichier::Sorte::Fichier, adresses.first().toLocalFile()};
}

Qt::DropAction ActionDepot(Qt::DropActions possibles) {
  if (possibles & Qt::CopyAction) return Qt::CopyAction;
  if (possibles & Qt::LinkAction) return Qt::LinkAction;
  return Qt::IgnoreAction;
}
