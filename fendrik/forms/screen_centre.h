// Where the program's windows first show: in the centre of the screen.
#pragma once

class QWidget;

// Moves window so that it stands in the centre of the primary screen's free area; with
// no screen it stays where it is.
void MoveToCentreOfScreen(QWidget& window);
