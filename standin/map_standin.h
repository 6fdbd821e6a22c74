#pragma once

// The map web services on 127.0.0.1: geocoding and place suggestions chosen
// by the query (an empty result for an address it does not know), and the
// map site's directions and search links as a small page naming the query.
// It records every request; tests point both map hosts at it.

#include <QAbstractHttpServer>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standin/recorded_request.h"

namespace kelth::standin {

class MapStandin : public QAbstractHttpServer {
  Q_OBJECT

 public:
  struct Prediction {
    std::string description;
    std::optional<std::string> mainText;
  };

  // Seeded with a few addresses of the sample store's town.
  explicit MapStandin(QObject* parent = nullptr);

  quint16 listen(quint16 port = 0);
  QString baseUrl() const;

  // The geocoding answer for an address text (as decoded, "+" for blanks,
  // compared without case).
  void addPlace(std::string address, double lat, double lng);
  // The suggestions for every input that starts with `prefix` (without case).
  void addPredictions(std::string prefix, std::vector<Prediction> predictions);
  // Every later request gets this status.
  void failWith(int status) { m_fault = status; }
  void clearFault() { m_fault.reset(); }

  const std::vector<RecordedRequest>& requests() const { return m_requests; }
  std::vector<RecordedRequest> requestsTo(const std::string& path) const;

 Q_SIGNALS:
  void requestRecorded();

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  quint16 m_port = 0;
  std::map<std::string, std::pair<double, double>> m_places;
  std::vector<std::pair<std::string, std::vector<Prediction>>> m_predictions;
  std::optional<int> m_fault;
  std::vector<RecordedRequest> m_requests;
};

}  // namespace kelth::standin
