/*
 * Shows the parts of first names the last run did not find, with their counts, and lets the user
 * accept spellings for them. TableNonTrouves holds one row per part and asks the accents model for
 * a suggested spelling only when a row is first read, keeping the result in the row; the user then
 * ticks or rewrites the spelling column. OngletNonTrouves wraps the table with a status line and a
 * button: Montre fills the table after a run, and Ajoute checks the ticked spellings and emits
 * AjoutDemande. MarqueAjoutees then freezes the rows the window added, and Verrouille keeps the
 * button off during a run.
 */
#include "ui/nontrouves/ongletnontrouves.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/lettres.h"
#include "namelist/modeleaccents.h"

using lirand::Texte;
using lirand::VueTexte;

namespace {

// Texte holds UTF-16 units, passed both ways without re-encoding; fromUtf16 gets the size
// explicitly, so the view needs no terminator.
QString VersQt(VueTexte t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }
Texte DepuisQt(const QString& s) { return s.toStdU16String(); }

// Whether `orthographe` spells the part: the same search key (accents and
// case aside, the same letters), and no blank.
bool Epelle(VueTexte orthographe, VueTexte partie) {
  // Compared unit by unit, so the lengths must match exactly: a correction that adds, drops or
  // joins letters is refused, as is an empty spelling.
  if (orthographe.empty() || orthographe.size() != partie.size()) return false;
  for (std::size_t i = 0; i < orthographe.size(); ++i) {
    // Only the spelling is tested for a blank: a blank in it refuses it, whatever the part holds
    // at that place.
    if (lirand::EstBlancDeCoupe(orthographe[i])) return false;
    // "Éloïse" against "eloise": each pair of letters has the same key, so it spells the part;
    // "Eloisa" differs at its last letter and does not.
    if (lirand::CleDe(orthographe[i]) != lirand::CleDe(partie[i])) return false;
  }
  return true;
}

}  // namespace

void TableNonTrouves::Remplace(std::vector<std::pair<Texte, long long>> parties, const lirand::ModeleAccents* modele,
                               double seuil) {
  // Views are told that the whole model changes, so they drop their indexes and current cell
  // before the rows are replaced.
  beginResetModel();
  lignes_.clear();
  lignes_.reserve(parties.size());
  for (auto& [partie, nombre] : parties) {
    Ligne l;
    l.partie = std::move(partie);
    l.nombre = nombre;
    lignes_.push_back(std::move(l));
  }
  // The model and threshold are kept for Calcule; no suggestion is worked out here, only row by
  // row as the rows are read.
  modele_ = modele;
  seuil_ = seuil;
  endResetModel();
}

// Fills a row's spelling and confidence on its first read and keeps them; the method is const for
// the views, which needs the rows to be mutable. With a null model the row is still marked
// computed, so it is never tried again.
const TableNonTrouves::Ligne& TableNonTrouves::Calcule(int ligne) const {
  Ligne& l = lignes_[static_cast<std::size_t>(ligne)];
  if (!l.calculee) {
    l.calculee = true;
    if (modele_ != nullptr) {
      const lirand::SuggestionAccents s = modele_->Suggere(l.partie, seuil_);
      // A confidence is recorded only together with a suggestion.
      if (!s.orthographe.empty()) {
        l.orthographe = s.orthographe;
        l.confiance = lirand::PourcentConfiance(s.confiance);
      }
    }
    // Without a suggestion the part itself, for the user to correct.
    if (l.orthographe.empty()) l.orthographe = l.partie;
  }
  return l;
}

int TableNonTrouves::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int TableNonTrouves::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColonnes; }

QVariant TableNonTrouves::data(const QModelIndex& index, int role) const {
  // Any role on any column computes the row's suggestion, even for the name column, which is why
  // the tab never sizes its columns to their contents.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Ligne& l = Calcule(index.row());
  switch (index.column()) {
    case kPrenom:
      if (role == Qt::DisplayRole) return VersQt(l.partie);
      break;
    case kNombre:
      if (role == Qt::DisplayRole) return QString::number(l.nombre);
      if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      break;
    case kOrthographe:
      if (role == Qt::DisplayRole || role == Qt::EditRole) return VersQt(l.orthographe);
      // An added row returns no check state, so its box disappears; from then on the tooltip and
      // the accessible text say it was added.
      if (role == Qt::CheckStateRole && !l.ajoutee) return l.cochee ? Qt::Checked : Qt::Unchecked;
      if (role == Qt::AccessibleDescriptionRole) {
        if (l.ajoutee) return QStringLiteral("ajoutée à la liste");
        return l.cochee ? QStringLiteral("cochée, à ajouter") : QStringLiteral("non cochée");
      }
      if (role == Qt::ToolTipRole && l.ajoutee) return QStringLiteral("Ajoutée à la liste");
      break;
    case kConfiance:
      // A confidence of 87 shows as "87 %" with a no-break space; a negative one shows nothing.
      if (role == Qt::DisplayRole && l.confiance >= 0) return QStringLiteral("%1\u00A0%").arg(l.confiance);
      if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      break;
    default:
      break;
  }
  return {};
}

bool TableNonTrouves::setData(const QModelIndex& index, const QVariant& valeur, int role) {
  if (!index.isValid() || index.column() != kOrthographe || index.row() >= rowCount()) return false;
  // Computed first: on an uncomputed row, a later Calcule would replace the spelling with the
  // suggestion and overwrite the user's edit, and the unchanged test below needs the suggestion in
  // place.
  Calcule(index.row());
  Ligne& l = lignes_[static_cast<std::size_t>(index.row())];
  // Once added, a row is frozen; flags also stops views from editing it.
  if (l.ajoutee) return false;
  if (role == Qt::CheckStateRole) {
    l.cochee = valeur.value<Qt::CheckState>() == Qt::Checked;
  } else if (role == Qt::EditRole) {
    const Texte nouvelle = DepuisQt(valeur.toString().trimmed());
    // Blanks around the text are dropped; an empty or unchanged spelling is refused and does not
    // tick the row.
    if (nouvelle.empty() || nouvelle == l.orthographe) return false;
    l.orthographe = nouvelle;
    // A spelling the user wrote is one they mean to keep.
    l.cochee = true;
  } else {
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

Qt::ItemFlags TableNonTrouves::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only the spelling column of a row not yet added can be edited or ticked.
  if (index.column() == kOrthographe && !lignes_[static_cast<std::size_t>(index.row())].ajoutee) {
    f |= Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
  }
  return f;
}

QVariant TableNonTrouves::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kPrenom: return QStringLiteral("Prénom");
    case kNombre: return QStringLiteral("Nombre");
    case kOrthographe: return QStringLiteral("Orthographe à ajouter");
    case kConfiance: return QStringLiteral("Confiance");
    default: return {};
  }
}

// Row numbers in table order; MarqueAjoutee also unticks a row, so an added row never comes back
// here.
std::vector<int> TableNonTrouves::Cochees() const {
  std::vector<int> r;
  for (std::size_t i = 0; i < lignes_.size(); ++i) {
    if (lignes_[i].cochee && !lignes_[i].ajoutee) r.push_back(static_cast<int>(i));
  }
  return r;
}

VueTexte TableNonTrouves::Partie(int ligne) const { return lignes_[static_cast<std::size_t>(ligne)].partie; }

// Computes the row if needed, so the spelling returned is never that of an uncomputed row.
Texte TableNonTrouves::Orthographe(int ligne) const { return Calcule(ligne).orthographe; }

void TableNonTrouves::MarqueAjoutee(int ligne) {
  Ligne& l = lignes_[static_cast<std::size_t>(ligne)];
  l.ajoutee = true;
  l.cochee = false;
  // The whole row is refreshed: the check box goes, the tooltip appears and the flags change.
  emit dataChanged(index(ligne, 0), index(ligne, kColonnes - 1));
}

bool TableNonTrouves::Ajoutee(int ligne) const { return lignes_[static_cast<std::size_t>(ligne)].ajoutee; }

OngletNonTrouves::OngletNonTrouves(QWidget* parent)
    : QWidget(parent),
      modele_(new TableNonTrouves(this)),
      table_(new QTableView(this)),
      etat_(new QLabel(this)),
      ajouter_(new QPushButton(QStringLiteral("&Ajouter à ma liste"), this)) {
  setObjectName(QStringLiteral("OngletNonTrouves"));
  table_->setObjectName(QStringLiteral("TableNonTrouves"));
  etat_->setObjectName(QStringLiteral("EtatNonTrouves"));
  ajouter_->setObjectName(QStringLiteral("BtnAjouterListe"));

  table_->setModel(modele_);
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // F2 or typing edits the spelling; Space ticks it; Tab leaves the table.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setTabKeyNavigation(false);
  // Widths from the headers alone: sizing a column to its contents would ask
  // every row for its text, and so for its suggestion.
  QHeaderView* entete = table_->horizontalHeader();
  // The name and spelling columns share the spare width.
  entete->setSectionResizeMode(TableNonTrouves::kPrenom, QHeaderView::Stretch);
  entete->setSectionResizeMode(TableNonTrouves::kOrthographe, QHeaderView::Stretch);
  for (const int colonne : {int(TableNonTrouves::kNombre), int(TableNonTrouves::kConfiance)}) {
    entete->setSectionResizeMode(colonne, QHeaderView::Fixed);
    const QString titre = modele_->headerData(colonne, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics mesure(entete->font());
    // Count and confidence get a fixed width, the wider of their header and seven digits plus 24
    // pixels, so counts up to 9999999 fit without reading any row.
    entete->resizeSection(colonne,
                          std::max(mesure.horizontalAdvance(titre), mesure.horizontalAdvance(QStringLiteral("9999999"))) +
                              24);
  }
  // Rows have a fixed height, one font line plus 6 pixels, so the vertical header never measures
  // rows either.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setAccessibleName(QStringLiteral("Prénoms non trouvés"));
  table_->setAccessibleDescription(
      QStringLiteral("Les prénoms que la liste ne connaît pas, le plus fréquent d'abord, avec l'orthographe "
                     "suggérée. Espace coche l'orthographe à ajouter, F2 la corrige."));
  etat_->setWordWrap(true);
  etat_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  etat_->setAccessibleName(QStringLiteral("État des prénoms non trouvés"));
  etat_->setText(QStringLiteral("Les prénoms que la liste ne connaît pas s'afficheront ici après la génération."));
  ajouter_->setAccessibleName(QStringLiteral("Ajouter à ma liste"));
  ajouter_->setAccessibleDescription(
      QStringLiteral("Ajoute les orthographes cochées à la liste des prénoms accentués et à la liste personnelle "
                     "de démarrage"));
  // Stays off until Montre brings rows.
  ajouter_->setEnabled(false);

  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(2, 2, 2, 2);
  disposition->addWidget(table_, 1);
  auto* bas = new QHBoxLayout;
  bas->addWidget(etat_, 1);
  bas->addWidget(ajouter_);
  disposition->addLayout(bas);

  connect(ajouter_, &QPushButton::clicked, this, &OngletNonTrouves::Ajoute);
}

void OngletNonTrouves::Montre(std::vector<std::pair<Texte, long long>> parties, const lirand::ModeleAccents* modele,
                              double seuil, const QString& etatModele) {
  // Counted before `parties` is moved into the model.
  const std::size_t n = parties.size();
  modele_->Remplace(std::move(parties), modele, seuil);
  QString texte = n == 0 ? QStringLiteral("La liste a trouvé tous les prénoms.")
                  : n == 1
                      ? QStringLiteral("1 prénom non trouvé. Cochez les orthographes à ajouter, corrigez-les au "
                                       "besoin (F2), puis «\u00A0Ajouter à ma liste\u00A0».")
                      : QStringLiteral("%1 prénoms non trouvés. Cochez les orthographes à ajouter, corrigez-les au "
                                       "besoin (F2), puis «\u00A0Ajouter à ma liste\u00A0».")
                            .arg(n);
  // Any text about the model goes after the count and a space; with n = 3 the status starts "3
  // prénoms non trouvés".
  if (!etatModele.isEmpty()) texte += QLatin1Char(' ') + etatModele;
  etat_->setText(texte);
  // Needs rows and no run under way, the same rule Verrouille applies.
  ajouter_->setEnabled(n > 0 && !enCours_);
  // The first row's spelling cell is made current, so Space and F2 act on it at once.
  if (n > 0) table_->setCurrentIndex(modele_->index(0, TableNonTrouves::kOrthographe));
}

void OngletNonTrouves::Ajoute() {
  // Refused during a run, whatever the button's state.
  if (enCours_) return;
  std::vector<Texte> orthographes;
  QStringList refusees;
  // Every ticked row is checked before anything is emitted: a single refused spelling cancels the
  // whole addition.
  for (const int ligne : modele_->Cochees()) {
    const Texte o = modele_->Orthographe(ligne);
    if (Epelle(o, modele_->Partie(ligne))) {
      orthographes.push_back(o);
    } else {
      refusees << QStringLiteral("«\u00A0%1\u00A0» n'est pas une orthographe de «\u00A0%2\u00A0»")
                      .arg(VersQt(o), VersQt(modele_->Partie(ligne)));
    }
  }
  if (!refusees.isEmpty()) {
    // The refusals are joined by a narrow no-break space and a semicolon, and the status ends by
    // saying that nothing was added.
    etat_->setText(refusees.join(QStringLiteral("\u202F; ")) + QStringLiteral("\u00A0: rien n'a été ajouté."));
    return;
  }
  if (orthographes.empty()) {
    etat_->setText(QStringLiteral("Aucune orthographe cochée\u00A0: cochez celles à ajouter (Espace)."));
    return;
  }
  // The spellings go out in row order; the tab adds nothing itself and waits for MarqueAjoutees.
  emit AjoutDemande(orthographes);
}

void OngletNonTrouves::MarqueAjoutees(const std::vector<Texte>& ajoutees, const QString& fichier) {
  int marquees = 0;
  // Only ticked rows whose spelling is among `ajoutees` are frozen; a ticked row whose spelling is
  // not there stays ticked and can be sent again.
  for (const int ligne : modele_->Cochees()) {
    if (std::find(ajoutees.begin(), ajoutees.end(), modele_->Orthographe(ligne)) != ajoutees.end()) {
      modele_->MarqueAjoutee(ligne);
      ++marquees;
    }
  }
  // The number is of rows marked here, and `fichier` names the file the spellings went to.
  etat_->setText(QStringLiteral("%1 ajouté(s) à la liste et à «\u00A0%2\u00A0»\u202F; générez de nouveau la base "
                                "pour les écrire.")
                     .arg(marquees)
                     .arg(fichier));
}

void OngletNonTrouves::Verrouille(bool enCours) {
  enCours_ = enCours;
  // After a run the button comes back only if the table has rows, added or not.
  ajouter_->setEnabled(!enCours && modele_->rowCount() > 0);
}
