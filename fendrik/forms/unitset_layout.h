// The settings dialog's controls as one table: which control, in which container, at
// which place, with which caption. The dialog builds itself from it, and the layout test
// checks the built dialog against the same table.
#pragma once

#include <QRect>
#include <QString>
#include <variant>
#include <vector>

#include "fendrik/forms/unitset.h"

// A control of the dialog, as its member; monostate stands for the dialog itself.
using SettingsControlMember =
    std::variant<std::monostate, QListWidget * TFormSet::*, QFrame * TFormSet::*,
                 QPushButton * TFormSet::*, QStatusBar * TFormSet::*, QLabel * TFormSet::*,
                 QCheckBox * TFormSet::*, QLineEdit * TFormSet::*, QTreeWidget * TFormSet::*,
                 QGroupBox * TFormSet::*, QRadioButton * TFormSet::*>;

struct SettingsControl {
    const char* name;
    SettingsControlMember control;
    SettingsControlMember container;
    QRect place;      // in the container; a caption wider than it widens the control
    QString caption;  // a list's column header; empty for a box, panel or bar
};

// Every control but the timer, in the order the dialog makes them (a container before
// what it holds, and the tab order).
const std::vector<SettingsControl>& SettingsControls();

// The widget that member names in dialog (the dialog itself for monostate).
QWidget* ControlOf(TFormSet& dialog, const SettingsControlMember& member);
