#include "window/qt/pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <cstring>

#include "res/button_pictures.h"

// The resources live in this static library; Qt registers them only when asked to.
static void InitPelkQrc() { Q_INIT_RESOURCE(pelk); }

void InitPictureResources() {
  static const bool done = (InitPelkQrc(), true);
  (void)done;
}

namespace {

QImage RenderSvg(const QByteArray& svg, QSize size, qreal devicePixelRatio) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QByteArray ReadResource(const char* path) {
  QFile file(QString::fromLatin1(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kinds of pixels a picture is kept in: with alpha, premultiplied; or, for a picture
// without a see-through pixel (the window's background), three bytes of colour. Qt then
// neither searches the opaque picture for a see-through pixel when it becomes a pixmap nor
// blends it when it is drawn, and it takes three quarters of the memory.
struct CPixelKind {
  QImage::Format format;
  int bytes;  // per pixel
};
constexpr CPixelKind kPixelKinds[] = {{QImage::Format_ARGB32_Premultiplied, 4},
                                      {QImage::Format_RGB888, 3}};
constexpr qint32 kSeeThrough = 0, kOpaque = 1;

QImage InItsPixelKind(QImage image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) != 255) return image;
  }
  return image.convertToFormat(kPixelKinds[kOpaque].format);
}

// A cache file: this header, then the pixels row by row in the header's kind, nothing else. A
// file of another length or header is no cache file.
struct CCacheHeader {
  char magic[8];
  qint32 width;
  qint32 height;
  qint32 kind;  // kSeeThrough or kOpaque
};
constexpr char kCacheMagic[8] = {'P', 'E', 'L', 'K', 'P', 'I', 'X', '2'};

// "NAME-HASH-WIDTHxHEIGHT.argb": the artwork's name, the hash of its SVG, the size in pixels.
QString CacheFileName(const QString& name, const QByteArray& svg, QSize pixels) {
  const QByteArray hash = QCryptographicHash::hash(svg, QCryptographicHash::Sha256).toHex();
  return QStringLiteral("%1-%2-%3x%4.argb")
      .arg(name, QString::fromLatin1(hash.left(32)))
      .arg(pixels.width())
      .arg(pixels.height());
}

// The files of earlier artwork of that name and size.
void RemoveOutdatedCacheFiles(const QString& path, const QString& name, QSize pixels) {
  QDir dir(QFileInfo(path).path());
  const QString pattern =
      QStringLiteral("%1-*-%2x%3.argb").arg(name).arg(pixels.width()).arg(pixels.height());
  for (const QString& file : dir.entryList({pattern}, QDir::Files))
    if (dir.filePath(file) != path) dir.remove(file);
}

QImage ReadCachedImage(const QString& path, QSize pixels) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  CCacheHeader header{};
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
      std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 ||
      header.width != pixels.width() || header.height != pixels.height() ||
      (header.kind != kSeeThrough && header.kind != kOpaque)) {
    return {};
  }
  const CPixelKind& kind = kPixelKinds[header.kind];
  const qint64 rowBytes = qint64(pixels.width()) * kind.bytes;
  if (file.size() != qint64(sizeof header) + rowBytes * pixels.height()) return {};
  QImage image(pixels, kind.format);
  if (image.isNull()) return {};
  for (int y = 0; y < pixels.height(); ++y)
    if (file.read(reinterpret_cast<char*>(image.scanLine(y)), rowBytes) != rowBytes) return {};
  return image;
}

// Written whole under a temporary name and then renamed, so that no start reads half a file.
// A cache that cannot be written is left out: the next start draws the picture again.
void WriteCachedImage(const QString& path, const QImage& image) {
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  CCacheHeader header{};
  std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
  header.width = image.width();
  header.height = image.height();
  header.kind = image.format() == kPixelKinds[kOpaque].format ? kOpaque : kSeeThrough;
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  const qint64 rowBytes = qint64(image.width()) * kPixelKinds[header.kind].bytes;
  for (int y = 0; y < image.height(); ++y)
    file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
  file.commit();
}

QPixmap RenderPictureAt(const CPicture& picture, QSize size, qreal devicePixelRatio) {
  const QByteArray svg = ReadResource(picture.path);
  if (svg.isEmpty()) return {};
  const QSize pixels = size * devicePixelRatio;
  const QString name = QFileInfo(QString::fromLatin1(picture.path)).completeBaseName();
  const QString dir = PictureCacheDirectory();
  const QString path = dir.isEmpty() ? QString() : dir + '/' + CacheFileName(name, svg, pixels);
  QImage image;
  if (!path.isEmpty()) image = ReadCachedImage(path, pixels);
  if (image.isNull()) {
    image = InItsPixelKind(RenderSvg(svg, size, devicePixelRatio));
    if (image.isNull()) return {};
    if (!path.isEmpty()) {
      WriteCachedImage(path, image);
      RemoveOutdatedCacheFiles(path, name, pixels);
    }
  }
  image.setDevicePixelRatio(devicePixelRatio);
  return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

}  // namespace

QString PictureCacheDirectory() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return base.isEmpty() ? QString() : base + QStringLiteral("/pelk");
}

QPixmap RenderPicture(int id, qreal devicePixelRatio) {
  InitPictureResources();
  const CPicture* picture = FindPicture(id);
  if (!picture) return {};
  return RenderPictureAt(*picture, QSize(picture->cx, picture->cy), devicePixelRatio);
}

QIcon PictureIcon(int id) {
  InitPictureResources();
  const CPicture* picture = FindPicture(id);
  if (!picture) return {};
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64})
    icon.addPixmap(RenderPictureAt(*picture, QSize(size, size), 1.0));
  return icon;
}
