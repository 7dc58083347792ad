/*
 * Draws compiled-in SVG pictures into pixmaps and icons. Both RenderPicture and PictureIcon
 * register the resources, look the ID up with FindPicture and leave the drawing to RenderSvg, so
 * an unknown ID ends as a null pixmap or an empty icon.
 */
#include "platform/qt/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

#include "res/button_pictures.h"

// The resources live in this static library; Qt registers them only when asked to.
static void InitPelkQrc() { Q_INIT_RESOURCE(pelk); }

void InitPictureResources() {
  static const bool bDone = (InitPelkQrc(), true);
  (void)bDone;
}

namespace {
QPixmap RenderSvg(const QString& path, QSize size, qreal devicePixelRatio) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  // The pixmap has size times ratio device pixels, while painting stays in logical units: 16x16 at
  // 2.0 makes 32x32 pixels, still drawn into a 16x16 rectangle.
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap's content is undefined; unfilled, it would show through the picture's transparent
  // parts.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}
}  // namespace

QPixmap RenderPicture(int id, qreal devicePixelRatio) {
  InitPictureResources();
  const CPicture* picture = FindPicture(id);
  if (!picture) return {};
  return RenderSvg(QString::fromLatin1(picture->path), QSize(picture->cx, picture->cy),
                   devicePixelRatio);
}

QIcon PictureIcon(int id) {
  InitPictureResources();
  const CPicture* picture = FindPicture(id);
  if (!picture) return {};
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64})
    icon.addPixmap(RenderSvg(QString::fromLatin1(picture->path), QSize(size, size), 1.0));
  return icon;
}
