// The program's icon (window and tray): a magnifying glass over a page, drawn at
// start-up so that the program needs no image files beside it.
#pragma once

#include <QIcon>

QIcon FendrikIcon();
