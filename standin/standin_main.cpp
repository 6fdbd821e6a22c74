// The stand-in local server for the demo: the main port serves the sample
// store and the event WebSocket (when an event key is configured), the print
// port the printer and card-terminal bridge routes; beside it a PAX terminal
// (HTTPS, with a certificate made at start), a Dejavoo terminal that approve,
// and the cloud (when its port is given) with the sample company's records.
// Listens on loopback addresses only.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTemporaryDir>

#include <cstdio>

#include <memory>

#include "core/event/event_channel_config.h"
#include "standin/cloud_standin.h"
#include "standin/map_standin.h"
#include "standin/dejavoo_terminal.h"
#include "standin/event_standin.h"
#include "standin/local_server.h"
#include "standin/pax_terminal.h"

using kelth::standin::CloudStandin;
using kelth::standin::MapStandin;
using kelth::standin::DejavooTerminal;
using kelth::standin::EventStandin;
using kelth::standin::LocalServer;
using kelth::standin::LocalStore;
using kelth::standin::PaxTerminal;

int main(int argc, char** argv) {
  // The print service draws its reports with text; a server has no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName("kelth-standin");

  QCommandLineParser parser;
  parser.setApplicationDescription("Stand-in of the in-store local server");
  parser.addHelpOption();
  const QCommandLineOption hostOption("host", "Loopback address to listen on.", "address", "127.0.0.1");
  const QCommandLineOption portOption("port", "Local-server port.", "port", "5000");
  const QCommandLineOption printPortOption("print-port", "Print and terminal-bridge port.", "port", "5001");
  const QCommandLineOption paxPortOption("pax-port", "PAX card-terminal port (HTTPS).", "port", "10009");
  const QCommandLineOption dejavooPortOption("dejavoo-port", "Dejavoo card-terminal port (HTTP).", "port", "8443");
  const QCommandLineOption cloudPortOption("cloud-port", "Cloud port (127.0.0.1 only); no cloud without it.", "port");
  const QCommandLineOption mapPortOption("map-port", "Map services port (127.0.0.1 only); none without it.", "port");
  parser.addOptions({hostOption, portOption, printPortOption, paxPortOption, dejavooPortOption, cloudPortOption,
                     mapPortOption});
  parser.process(app);

  const QHostAddress host(parser.value(hostOption));
  if (host.isNull() || !host.isLoopback()) {
    std::fprintf(stderr, "kelth-standin: --host must be a loopback address\n");
    return 2;
  }
  bool portOk = false;
  bool printOk = false;
  bool paxOk = false;
  bool dejavooOk = false;
  const uint port = parser.value(portOption).toUInt(&portOk);
  const uint printPort = parser.value(printPortOption).toUInt(&printOk);
  const uint paxPort = parser.value(paxPortOption).toUInt(&paxOk);
  const uint dejavooPort = parser.value(dejavooPortOption).toUInt(&dejavooOk);
  bool cloudOk = true;
  const uint cloudPort = parser.isSet(cloudPortOption) ? parser.value(cloudPortOption).toUInt(&cloudOk) : 0;
  if (!portOk || !printOk || !paxOk || !dejavooOk || !cloudOk || port > 65535 || printPort > 65535 ||
      paxPort > 65535 || dejavooPort > 65535 || cloudPort > 65535) {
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
  // The PAX terminal's certificate is made now and kept in a scratch folder
  // that goes with the process.
  QTemporaryDir certificateDir;
  const auto certificate = kelth::standin::makeTerminalCertificate(certificateDir.path());
  PaxTerminal pax(certificate.certificate, certificate.key);
  DejavooTerminal dejavoo;
  const quint16 paxBound = pax.listen(quint16(paxPort), host);
  const quint16 dejavooBound = dejavoo.listen(quint16(dejavooPort), host);
  if (paxBound == 0 || dejavooBound == 0) {
    std::fprintf(stderr, "kelth-standin: cannot listen on %s card-terminal ports %u and %u\n",
                 qPrintable(host.toString()), paxPort, dejavooPort);
    return 1;
  }
  std::printf("card terminals pax https://%s:%u dejavoo http://%s:%u\n", qPrintable(host.toString()), paxBound,
              qPrintable(host.toString()), dejavooBound);
  std::unique_ptr<CloudStandin> cloud;
  if (parser.isSet(cloudPortOption)) {
    cloud = std::make_unique<CloudStandin>();
    cloud->seedSample();
    cloud->seedLoyaltySample();
    if (cloud->listen(quint16(cloudPort)) == 0) {
      std::fprintf(stderr, "kelth-standin: cannot listen on 127.0.0.1 port %u for the cloud\n", cloudPort);
      return 1;
    }
    std::printf("cloud %s\n", qPrintable(cloud->baseUrl()));
  }
  std::unique_ptr<MapStandin> maps;
  if (parser.isSet(mapPortOption)) {
    bool mapOk = false;
    const uint mapPort = parser.value(mapPortOption).toUInt(&mapOk);
    maps = std::make_unique<MapStandin>();
    if (!mapOk || mapPort > 65535 || maps->listen(quint16(mapPort)) == 0) {
      std::fprintf(stderr, "kelth-standin: cannot listen on 127.0.0.1 for the map services\n");
      return 1;
    }
    std::printf("map services %s\n", qPrintable(maps->baseUrl()));
  }
  std::printf("local server http://%s:%u print server http://%s:%u\n", qPrintable(host.toString()), bound,
              qPrintable(host.toString()), printBound);
  std::fflush(stdout);
  return app.exec();
}
