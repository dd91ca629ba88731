#pragma once
// Pictures the windows store: the office logo and the lecturer's photo are kept as JPEG bytes,
// which the header, the forms and the reports read as such.

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace platform {

struct JpegPicture {
  QImage image;
  QByteArray jpeg;  // the file's own bytes when it is a JPEG, otherwise the picture encoded as JPEG
};

// Reads the picture file at `path`. Throws std::runtime_error with the reason, in Indonesian, when
// it cannot be read or decoded, or cannot be encoded as JPEG.
JpegPicture readPictureAsJpeg(const QString& path);

// Why a picture could not be loaded, in Indonesian.
QString imageLoadError(QImageReader::ImageReaderError error);

}  // namespace platform
