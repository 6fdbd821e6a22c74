// A whole store-data reload of the large store from a loopback server, as a
// menu-change event runs it mid-order: the benchmark's time is the whole
// load, the counters the longest time the UI thread's event loop did not
// turn (a 1 ms timer's largest gap, less its interval) and the mean of that
// per load. The server answers from its own thread, so its work is not
// counted as the terminal's.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "large_store.h"
#include "core/http/http_environment.h"
#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "records/org/branch.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"

namespace kelth {
namespace {

// Answers every connection on 127.0.0.1 with one canned HTTP reply.
class CannedServer {
 public:
  explicit CannedServer(const std::string& body) {
    m_reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 8);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
  }
  ~CannedServer() {
    m_stop = true;
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    m_thread.join();
  }
  int port() const { return m_port; }

 private:
  void serve() {
    while (!m_stop) {
      const int client = ::accept(m_listen, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      size_t sent = 0;
      while (sent < m_reply.size()) {
        const ssize_t n = ::write(client, m_reply.data() + sent, m_reply.size() - sent);
        if (n <= 0) break;
        sent += size_t(n);
      }
      ::close(client);
    }
  }

  std::string m_reply;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "store_reload_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

void BM_StoreReloadUiBlock(benchmark::State& state) {
  application();
  CannedServer server(bench::largeStoreText());
  QTemporaryDir dir;
  auto storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  storage->setServerIp("127.0.0.1");
  storage->setBranchId("b-1");
  Branch branch;
  branch.id = "b-1";
  branch.companyID = "c-1";
  storage->putObject<Branch>(LocalStorage::kBranch, branch);
  auto env = std::make_shared<HttpEnvironment>();
  env->storage = storage;
  env->endpoint.host = "127.0.0.1";
  env->endpoint.port = server.port();
  auto store = std::make_shared<StoreData>();
  DataService service(env, store, {[](const std::string&) {}, {}});

  double longest = 0, sum = 0;
  int loads = 0;
  bool ok = true;
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 last = 0, gap = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      gap = std::max(gap, now - last);
      last = now;
    });
    clock.start();
    tick.start();
    ok = QCoro::waitFor(service.getDataFromPos()) && ok;
    // The events the load queued last (its publish) count too.
    QCoreApplication::processEvents();
    const qint64 now = clock.nsecsElapsed();
    gap = std::max(gap, now - last);
    tick.stop();
    const double blockMs = std::max(0.0, double(gap) / 1e6 - 1.0);
    longest = std::max(longest, blockMs);
    sum += blockMs;
    ++loads;
  }
  if (!ok) state.SkipWithError("a load failed");
  state.counters["ui_longest_block_ms"] = longest;
  state.counters["ui_mean_longest_block_ms"] = loads ? sum / loads : 0;
}
BENCHMARK(BM_StoreReloadUiBlock)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kelth
