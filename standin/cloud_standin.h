#pragma once

// Stand-in of the maker's cloud on loopback: replies {code, message, data},
// code 0 meaning success. Holds theme settings per company and branch.

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record.h"
#include "core/theme/theme_setting.h"

namespace kelth::standin {

class CloudStandin : public QObject {
  Q_OBJECT

 public:
  explicit CloudStandin(QObject* parent = nullptr);

  // Listens on 127.0.0.1 (port 0 picks one); answers the port, 0 on failure.
  quint16 listen(quint16 port = 0);
  QString baseUrl() const;

  void setThemeSetting(const std::string& companyId, const std::string& branchId, const ThemeSetting& setting);
  // Every later theme request gets this HTTP status and body instead.
  void failThemeWith(int status, std::string body = {});

  struct Request {
    std::string path;
    std::optional<std::string> companyId;  // the "company_id" header
  };
  const std::vector<Request>& requests() const { return m_requests; }

 private:
  QHttpServer m_server;
  quint16 m_port = 0;
  std::map<std::pair<std::string, std::string>, ThemeSetting> m_themes;
  std::optional<std::pair<int, std::string>> m_themeFault;
  std::vector<Request> m_requests;
};

}  // namespace kelth::standin
