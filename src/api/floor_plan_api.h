#pragma once

// The floor plan: dine-in and bar sections, the live tables of a section and
// the table names. No route takes a query or a body.

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "core/http/http_client.h"
#include "records/catalog/floor_section.h"
#include "records/catalog/floor_section_table.h"

namespace kelth {

class FloorPlanApi {
 public:
  static constexpr const char* kApiPath = "/api/floor";
  static constexpr const char* kV2Path = "/v2/floor";

  explicit FloorPlanApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  // The section read from a 2xx reply; any other status throws RequestError.
  QCoro::Task<FloorSectionPtr> getDineinPlanById(std::string floorId) const;
  QCoro::Task<FloorSectionPtr> getBarPlanById(std::string barId) const;
  // The live tables of a dine-in section; empty unless the status is 200 and
  // the reply holds a "tableList".
  QCoro::Task<std::vector<FloorSectionTablePtr>> getById(std::string floorId) const;
  // Names of all tables (bar seats), each element in its text form.
  QCoro::Task<std::vector<std::string>> getTables() const;
  QCoro::Task<std::vector<std::string>> getBarTables() const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
