#pragma once
// A digest of every byte of a file, in order: what tells whether a file still holds what it held
// when it was read before, where the numbers the file system gives for it cannot (FAT and exFAT
// make an inode number up anew whenever they read the file's entry again). A CRC-64: cheap beside
// reading the bytes, and two contents written by chance never share one.

#include <QtGlobal>
#include <optional>

class QFile;
class QString;

namespace store {

class ContentDigest {
 public:
  // Adds the next `size` bytes.
  void add(const void* data, qint64 size);
  // Adds `size` bytes of the open `file` from `offset`, or every byte from `offset` to its end
  // when `size` is negative. False when they cannot be read.
  bool addFrom(QFile& file, qint64 offset, qint64 size = -1);
  quint64 value() const { return crc_; }
  // How many bytes were added: where in the file the next byte to add stands, when the file was
  // added from its start.
  qint64 length() const { return length_; }

  // The digest of the whole file `path`; empty when it cannot be read.
  static std::optional<quint64> ofFile(const QString& path);

 private:
  quint64 crc_ = 0;
  qint64 length_ = 0;
};

}  // namespace store
