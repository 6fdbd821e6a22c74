/*
 * Replaces a settings file as a whole, so that a reader finds the old text or the new one and not
 * a mixture. On Unix the steps are done by hand, with the process number in the temporary name;
 * removeLeftovers() later uses that number to tell an abandoned file from one in use. Elsewhere
 * QSaveFile does the replacing.
 */
#include "core/settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#else
#include <QSaveFile>
#endif

namespace kelth {

namespace {

constexpr const char* kTempInfix = ".tmp.";

#ifdef Q_OS_UNIX
// Each process has its own temporary name, so two windows saving at once
// never write into the same file.
QString tempPathOf(const QString& path) { return path + kTempInfix + QString::number(::getpid()); }

// write() may take only part of the data, so the loop carries on from where it stopped; an
// interrupted call is simply repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

bool syncFolderOf(const QString& path) {
  const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool processGone(const QString& pidText) {
  bool ok = false;
  const qlonglong pid = pidText.toLongLong(&ok);
  if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return true;
  // Its own number counts as gone too, so a number reused after a restart does not keep an old
  // file alive.
  if (pid == ::getpid()) return true;
  // Signal 0 delivers nothing and only tests for the process. A refusal for lack of permission
  // means it exists, so its file stays.
  return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}
#endif

}  // namespace

QString SettingsFile::lastGoodPath(const QString& storePath) { return storePath + QStringLiteral(".bak"); }

#ifdef Q_OS_UNIX

bool SettingsFile::replace(const QString& path, const std::string& text, bool syncFolder) {
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temp = QFile::encodeName(tempPathOf(path));
  // Owner only: the store holds the terminal's keys in clear.
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The data must be on disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  // close() stands first so that the descriptor is released even when writing failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.constData(), target.constData()) != 0) {
    ::unlink(temp.constData());
    return false;
  }
  return !syncFolder || syncFolderOf(path);
}

void SettingsFile::removeLeftovers(const QString& storePath) {
  const QFileInfo store(storePath);
  QDir folder = store.absoluteDir();
  const QString prefixes[] = {store.fileName() + kTempInfix,
                              QFileInfo(lastGoodPath(storePath)).fileName() + kTempInfix};
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    for (const QString& prefix : prefixes) {
      if (entry.startsWith(prefix) && processGone(entry.mid(prefix.size()))) folder.remove(entry);
    }
  }
}

#else

// The folder sync flag has no effect in this variant.
bool SettingsFile::replace(const QString& path, const std::string& text, bool) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void SettingsFile::removeLeftovers(const QString&) {}

#endif

}  // namespace kelth
