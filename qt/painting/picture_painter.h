#pragma once

#include "model/picture.h"

#include <QCursor>
#include <QIcon>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace quorindale {

// Draws `picture` scaled into `target` (logical coordinates). Everything is drawn
// as vectors straight into the painter, so it stays sharp at any device pixel
// ratio. Nothing is drawn outside `target`; Picture::None draws nothing.
void paintPicture(QPainter& painter, const QRectF& target, Picture picture);

// The size a picture is designed at, in logical pixels; (0,0) for Picture::None.
QSizeF pictureSize(Picture picture);

// The 32 x 32 pointing hand shown over clickable things; its fingertip at (5,0)
// is the hot spot.
QCursor handPointer();

// The window and desktop icon.
QIcon applicationIcon();

} // namespace quorindale
