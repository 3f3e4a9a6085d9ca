/*
 * Sets the accessible name and description of each control that DessinFichePrincipale builds.
 * Names are read from the captions already set on tabs, labels and buttons, so DecritControles
 * needs those controls built and captioned first.
 */
#include "ui/descriptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "ui/dessinfiche.h"
#include "ui/panneautexte.h"

namespace {

void Decrit(QWidget* w, const QString& nom, const QString& description) {
  w->setAccessibleName(nom);
  w->setAccessibleDescription(description);
}

// A caption as it reads on the screen, without its access letter's mark.
QString Lu(QString legende) { return legende.remove(QLatin1Char('&')); }

}  // namespace

void DecritControles(DessinFichePrincipale& d) {
  Decrit(d.Onglets, QStringLiteral("Volets"),
         QStringLiteral("Quatre onglets\u00A0: la base CSV source, la liste des prénoms accentués, la base CSV "
                        "de destination et les prénoms que la liste ne connaît pas."));
  // The panes are named by their tab, the boxes by their label, the buttons
  // by their caption.
  Decrit(d.MemoSrc, d.Onglets->tabText(kOngletSource),
         QStringLiteral("La base à convertir, un enregistrement par ligne, modifiable. Un fichier déposé ici "
                        "est chargé comme base source."));
  // Each pane's name is its tab's caption as read at this point, so a later change of the caption
  // is not followed.
  Decrit(d.MemoLirand, d.Onglets->tabText(kOngletLirand),
         QStringLiteral("Un prénom accentué par ligne, que la génération consulte. Le menu contextuel la "
                        "charge, la sauve ou la trie\u202F; un fichier déposé ici est chargé comme liste."));
  Decrit(d.MemoDst, d.Onglets->tabText(kOngletDestination),
         QStringLiteral("Le résultat de la dernière génération, modifiable. Le menu contextuel la sauvegarde "
                        "dans un fichier."));
  // Lu removes every '&', so "&Charger une base" is named "Charger une base".
  Decrit(d.BtnCharger, Lu(d.BtnCharger->text()),
         QStringLiteral("Choisit un fichier et le charge dans la base CSV source."));
  // The box is named by its label's text, since a combo box shows only its current item.
  Decrit(d.CBSep, Lu(d.LabelSep->text()),
         QStringLiteral("Séparateur des champs de la base\u00A0: point-virgule, virgule ou tabulation."));
  Decrit(d.CBPosPrenom, Lu(d.LabelPosPrenom->text()),
         QStringLiteral("Le champ qui contient le prénom, du 1er au 99e."));
  Decrit(d.BtnGenere, Lu(d.BtnGenere->text()),
         QStringLiteral("Recopie chaque enregistrement de la base source dans la base de destination, avec "
                        "un champ de plus\u00A0: son prénom accentué et mis en forme."));
  // The button shows only a picture, so its name is written out here.
  Decrit(d.BtnAPropos, QStringLiteral("À propos d'Orvy Lirand"),
         QStringLiteral("Montre la version du programme, son adresse de distribution et celle de "
                        "l'assistance."));
  // The gauge has no caption, so its name is also given here.
  Decrit(d.Jauge, QStringLiteral("Avancement de la génération"),
         QStringLiteral("La part de la base source que la génération a déjà traitée."));
  // The check box's own caption gives its name.
  Decrit(d.CaseMajuscules, Lu(d.CaseMajuscules->text()),
         QStringLiteral("Garde l'accent des capitales des prénoms générés (Élodie, Ève)."));
  // The status line is read by its text, which changes.
  d.LigneEtat->setAccessibleDescription(QStringLiteral("Ligne d'état : ce que la dernière commande a fait."));
  // Menus have no caption of their own, so both of their texts are given literally.
  Decrit(d.PopUpLirand, QStringLiteral("Menu de la liste des prénoms"),
         QStringLiteral("Charger une liste de prénoms, la sauver dans un fichier texte ou la trier."));
  Decrit(d.PopUpDestination, QStringLiteral("Menu de la base de destination"),
         QStringLiteral("Sauvegarder la base de destination dans un fichier."));
}
