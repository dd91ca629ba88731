#include "platform/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <stdexcept>

namespace platform {
namespace {

QByteArray encodeJpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

}  // namespace

JpegPicture readPictureAsJpeg(const QString& path) {
  QImageReader reader(path);
  const QByteArray format = reader.format();
  JpegPicture picture;
  picture.image = reader.read();
  if (picture.image.isNull()) throw std::runtime_error(reader.errorString().toStdString());
  if (format == "jpeg") {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    picture.jpeg = file.readAll();
  } else {
    picture.jpeg = encodeJpeg(picture.image);
  }
  return picture;
}

}  // namespace platform
