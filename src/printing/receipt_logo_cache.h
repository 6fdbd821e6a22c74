#pragma once

// The handheld receipt's logo: fetched from its address at the first receipt
// that shows it and kept until the store data is loaded again.

#include <QCoroTask>
#include <QImage>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;

namespace kelth {

class ReceiptLogoCache : public std::enable_shared_from_this<ReceiptLogoCache> {
 public:
  static constexpr int kLogoSize = 200;

  explicit ReceiptLogoCache(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~ReceiptLogoCache();

  // The kept logo, else the picture at `url` decoded at 200 x 200 pixels and
  // kept. None (and nothing kept) when the address is not http(s), the answer
  // is not 200, is not a picture, or does not come within the time-out.
  QCoro::Task<std::optional<QImage>> logo(std::string url);
  void clear() { m_logo.reset(); }
  bool holdsLogo() const { return m_logo.has_value(); }

 private:
  std::optional<QImage> m_logo;
  std::chrono::milliseconds m_timeout;
  std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace kelth
