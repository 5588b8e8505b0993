/*
 * Window modality when the dialog has a parent, application modality otherwise.
 */
#include "fendrik/forms/modal_dialog.h"

#include <QDialog>

int ExecModalToParent(QDialog& dialog) {
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec();
}
