#pragma once
// What a run knows of a file it read whole, to tell at the end whether someone else changed it
// meanwhile.

#include <optional>

#include "store/working_folder.h"

namespace store {

class SeenFile {
 public:
  SeenFile() = default;
  // The file as `stamp` found it before it was read, and the digest (ContentDigest) of its bytes
  // as they were read, when known.
  SeenFile(const FileStamp& stamp, std::optional<quint64> digest) : stamp_(stamp), digest_(digest) {}
  // The file `path` as it is now, read whole for its digest.
  static SeenFile read(const QString& path);

  // Whether the file `path` holds something else now than when it was seen. A different size or
  // modification time (or a file gone) says so at once. A different identity (device, inode,
  // creation time) or change time with the same size and modification time is settled by reading
  // the file again: FAT and exFAT, and shares mounted without the server's inode numbers, make an
  // inode number up whenever they read the entry again, and a write in place whose size and time
  // were put back (`touch -r`) shows only in the change time. The same bytes are the same file,
  // whose new stamp is then taken as the one seen, so that asking again reads nothing until it
  // changes again. A difference without a digest to compare is a change.
  bool changed(const QString& path);

  // The program itself has just given `path` a second name, or taken it away, which moves its
  // change time alone: when nothing else of its stamp moved, the new change time is taken as the
  // one seen. Called right after changed() found the file as it was seen, so that the link costs
  // no second reading of its bytes.
  void linkedByTheProgram(const QString& path);

 private:
  FileStamp stamp_;
  std::optional<quint64> digest_;
};

}  // namespace store
