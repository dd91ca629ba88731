/*
 * Keeps the stamp a file had when it was read and a digest of its bytes, then tells whether the
 * file changed. Stamps are compared first. Only when size and modification time still agree but
 * something else moved is the file read again and its digest compared.
 */
#include "store/seen_file.h"

#include "store/content_digest.h"

namespace store {
namespace {

bool sameSizeAndTime(const FileStamp& a, const FileStamp& b) {
  return a.exists == b.exists && a.size == b.size && a.modified == b.modified;
}

}  // namespace

SeenFile SeenFile::read(const QString& path) {
  const FileStamp stamp = FileStamp::of(path);
  return SeenFile(stamp, ContentDigest::ofFile(path));
}

bool SeenFile::changed(const QString& path) {
  const FileStamp now = FileStamp::of(path);
  if (now == stamp_ && now.statusChanged == stamp_.statusChanged) return false;
  if (!sameSizeAndTime(now, stamp_) || !digest_) return true;
  if (ContentDigest::ofFile(path) != digest_) return true;
  stamp_ = now;
  return false;
}

void SeenFile::linkedByTheProgram(const QString& path) {
  const FileStamp now = FileStamp::of(path);
  if (now == stamp_) stamp_ = now;
}

}  // namespace store
