#pragma once

// The settings store's files on disk. A save writes a temporary file beside
// the store, syncs it, renames it over the store and syncs the folder, so a
// crash or a power cut leaves either the old store or the new one; the same
// text then goes to the last good copy, which the store starts from should its
// own file ever be found damaged.

#include <QString>

#include <string>

namespace kelth {

struct SettingsFile {
  // The last good copy beside the store: "<store file>.bak".
  static QString lastGoodPath(const QString& storePath);

  // Replaces the file at `path` with `text`; false when a step failed, and
  // then the old file is still in place. `syncFolder` makes the rename itself
  // survive a power cut.
  static bool replace(const QString& path, const std::string& text, bool syncFolder);

  // Removes the temporary files that a killed save of this store (or of its
  // last good copy) left behind; those of a save still running elsewhere stay.
  static void removeLeftovers(const QString& storePath);
};

}  // namespace kelth
