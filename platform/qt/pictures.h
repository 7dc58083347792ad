// The window's pictures (res/art, compiled in through res/pelk.qrc), drawn at their sizes.
#pragma once

#include <QIcon>
#include <QPixmap>

// The picture with this resource ID at its size in pixels, sharp on a screen with the given
// device pixel ratio; a null pixmap for an unknown ID.
QPixmap RenderPicture(int id, qreal devicePixelRatio = 1.0);

// An icon resource (128, 158) at the usual icon sizes.
QIcon PictureIcon(int id);

// Registers the compiled-in pictures; needed once before the first picture is drawn.
void InitPictureResources();
