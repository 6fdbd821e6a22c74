// The stand-in local server for the demo: the main port serves the sample
// store and the event WebSocket (when an event key is configured), the print
// port the printer and card-terminal bridge routes. Listens on loopback
// addresses only.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

#include <memory>

#include "core/event/event_channel_config.h"
#include "standin/event_standin.h"
#include "standin/local_server.h"

using kelth::standin::EventStandin;
using kelth::standin::LocalServer;
using kelth::standin::LocalStore;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("kelth-standin");

  QCommandLineParser parser;
  parser.setApplicationDescription("Stand-in of the in-store local server");
  parser.addHelpOption();
  const QCommandLineOption hostOption("host", "Loopback address to listen on.", "address", "127.0.0.1");
  const QCommandLineOption portOption("port", "Local-server port.", "port", "5000");
  const QCommandLineOption printPortOption("print-port", "Print and terminal-bridge port.", "port", "5001");
  parser.addOptions({hostOption, portOption, printPortOption});
  parser.process(app);

  const QHostAddress host(parser.value(hostOption));
  if (host.isNull() || !host.isLoopback()) {
    std::fprintf(stderr, "kelth-standin: --host must be a loopback address\n");
    return 2;
  }
  bool portOk = false;
  bool printOk = false;
  const uint port = parser.value(portOption).toUInt(&portOk);
  const uint printPort = parser.value(printPortOption).toUInt(&printOk);
  if (!portOk || !printOk || port > 65535 || printPort > 65535) {
    std::fprintf(stderr, "kelth-standin: ports must be numbers from 0 to 65535\n");
    return 2;
  }

  auto store = LocalStore::sample();
  LocalServer server(store);
  LocalServer printServer(store);
  const quint16 bound = server.start(quint16(port), host);
  const quint16 printBound = printServer.start(quint16(printPort), host);
  if (bound == 0 || printBound == 0) {
    std::fprintf(stderr, "kelth-standin: cannot listen on %s ports %u and %u\n",
                 qPrintable(host.toString()), port, printPort);
    return 1;
  }
  // The event WebSocket shares the local-server port, as on the real server.
  std::unique_ptr<EventStandin> events;
  if (auto key = kelth::eventKeyFromInstallation()) {
    events = std::make_unique<EventStandin>(*key);
    events->attachTo(server);
  } else {
    std::fprintf(stderr, "kelth-standin: no event key configured; serving without the event WebSocket\n");
  }
  std::printf("local server http://%s:%u print server http://%s:%u\n", qPrintable(host.toString()), bound,
              qPrintable(host.toString()), printBound);
  std::fflush(stdout);
  return app.exec();
}
