// The window's pictures (res/art, compiled in through res/pelk.qrc), drawn at their sizes. A
// picture is drawn once for its artwork, size and pixel ratio and kept in the cache directory,
// from which later starts read it; a missing, damaged or outdated cache file is drawn again.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture with this resource ID at its size in pixels, sharp on a screen with the given
// device pixel ratio; a null pixmap for an unknown ID.
QPixmap RenderPicture(int id, qreal devicePixelRatio = 1.0);

// An icon resource (128, 158) at the usual icon sizes.
QIcon PictureIcon(int id);

// Where drawn pictures are kept: $XDG_CACHE_HOME/pelk (by default ~/.cache/pelk); empty when
// there is no such place.
QString PictureCacheDirectory();

// Registers the compiled-in pictures; needed once before the first picture is drawn.
void InitPictureResources();
