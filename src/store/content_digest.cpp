/*
 * Folds bytes into a reflected ECMA CRC-64 from ISA-L and counts how many were added. addFrom
 * reads an open file in chunks of at most 8 MiB and passes each chunk to add. ofFile digests a
 * whole file from offset 0 and gives no value when the file cannot be opened or read.
 */
#include "store/content_digest.h"

#include <isa-l/crc64.h>

#include <QFile>
#include <algorithm>
#include <vector>

namespace store {
namespace {

constexpr qint64 kChunk = 8 << 20;

}  // namespace

void ContentDigest::add(const void* data, qint64 size) {
  if (size <= 0) return;
  crc_ = crc64_ecma_refl(crc_, static_cast<const unsigned char*>(data), uint64_t(size));
  length_ += size;
}

bool ContentDigest::addFrom(QFile& file, qint64 offset, qint64 size) {
  if (!file.seek(offset)) return false;
  const bool toTheEnd = size < 0;
  // The buffer is never larger than the bytes asked for and at least one byte; with a size of 0
  // the loop never runs and the call succeeds.
  std::vector<char> buffer(size_t(toTheEnd ? kChunk : std::clamp<qint64>(size, 1, kChunk)));
  for (qint64 left = size; toTheEnd || left > 0;) {
    const qint64 n = file.read(buffer.data(), toTheEnd ? kChunk : std::min(left, kChunk));
    if (n < 0) return false;
    // Reaching the end of the file is success when reading to the end, and failure when fewer than
    // `size` bytes were there.
    if (n == 0) return toTheEnd;
    add(buffer.data(), n);
    left -= n;
  }
  return true;
}

std::optional<quint64> ContentDigest::ofFile(const QString& path) {
  QFile file(path);
  ContentDigest digest;
  if (!file.open(QIODevice::ReadOnly) || !digest.addFrom(file, 0)) return std::nullopt;
  return digest.value();
}

}  // namespace store
