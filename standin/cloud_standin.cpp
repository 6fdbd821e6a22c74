#include "standin/cloud_standin.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>

namespace kelth::standin {

namespace {
QHttpServerResponse jsonReply(const Json& j, QHttpServerResponder::StatusCode status) {
  return QHttpServerResponse("application/json", QByteArray::fromStdString(j.dump()), status);
}
}  // namespace

CloudStandin::CloudStandin(QObject* parent) : QObject(parent) {
  m_server.route("/zavik-service/theme-setting/<arg>",
                 [this](const QString& branchId, const QHttpServerRequest& request) {
                   const QByteArray company = request.value("company_id");
                   m_requests.push_back({request.url().path().toStdString(),
                                         company.isNull() ? std::nullopt : std::optional(company.toStdString())});
                   if (m_themeFault)
                     return QHttpServerResponse("application/json", QByteArray::fromStdString(m_themeFault->second),
                                                QHttpServerResponder::StatusCode(m_themeFault->first));
                   auto it = m_themes.find({company.toStdString(), branchId.toStdString()});
                   if (it == m_themes.end())
                     return jsonReply({{"code", 404}, {"message", "no theme setting"}, {"data", nullptr}},
                                      QHttpServerResponder::StatusCode::NotFound);
                   return jsonReply({{"code", 0}, {"message", "success"}, {"data", toJson(it->second)}},
                                    QHttpServerResponder::StatusCode::Ok);
                 });
}

quint16 CloudStandin::listen(quint16 port) {
  m_port = m_server.listen(QHostAddress::LocalHost, port);
  return m_port;
}

QString CloudStandin::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void CloudStandin::setThemeSetting(const std::string& companyId, const std::string& branchId,
                                   const ThemeSetting& setting) {
  m_themes[{companyId, branchId}] = setting;
}

void CloudStandin::failThemeWith(int status, std::string body) { m_themeFault = {{status, std::move(body)}}; }

}  // namespace kelth::standin
