// Saves a settings store over and over until it is killed: the kill test of
// the store runs it and kills it at random points.
//   settings_save_writer <store file>
// Writes one byte to its standard output once the store is open.

#include <unistd.h>

#include <QString>

#include <cstdint>
#include <string>

#include "core/settings/sp_util.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto store = kelth::SpUtil::open(QString::fromLocal8Bit(argv[1]));
  if (::write(STDOUT_FILENO, "+", 1) != 1) return 3;
  for (std::int64_t n = 0;; ++n) {
    // Big enough that a kill often lands inside the write.
    const std::string payload = std::to_string(n) + ":" + std::string(32 * 1024, char('a' + n % 26));
    if (!store->putString("payload", payload)) return 4;
  }
}
