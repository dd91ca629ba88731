#include "platform/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "store/indonesian_error.h"

namespace platform {
namespace {

// Throws, as for a picture of a format the program cannot read, when the picture cannot be
// written as JPEG (one wider or higher than JPEG allows): empty bytes must never be stored.
QByteArray encodeJpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 90) || bytes.isEmpty())
    throw store::IndonesianError(imageLoadError(QImageReader::UnsupportedFormatError));
  return bytes;
}

}  // namespace

JpegPicture readPictureAsJpeg(const QString& path) {
  QImageReader reader(path);
  const QByteArray format = reader.format();
  JpegPicture picture;
  picture.image = reader.read();
  if (picture.image.isNull()) throw store::IndonesianError(imageLoadError(reader.error()));
  if (format == "jpeg") {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      throw store::IndonesianError(imageLoadError(QImageReader::DeviceError));
    picture.jpeg = file.readAll();
  } else {
    picture.jpeg = encodeJpeg(picture.image);
  }
  return picture;
}

QString imageLoadError(QImageReader::ImageReaderError error) {
  switch (error) {
    case QImageReader::FileNotFoundError:
      return QStringLiteral("File gambar tidak ditemukan");
    case QImageReader::DeviceError:
      return QStringLiteral("File gambar tidak dapat dibaca");
    case QImageReader::UnsupportedFormatError:
      return QStringLiteral("Format gambar tidak didukung");
    case QImageReader::InvalidDataError:
      return QStringLiteral("Data gambar rusak atau tidak sah");
    case QImageReader::UnknownError:
      break;
  }
  return QStringLiteral("Gambar tidak dapat dimuat");
}

}  // namespace platform
