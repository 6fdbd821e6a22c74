// Every cloud request goes over HTTPS with the platform's certificate checks,
// or over plain HTTP to a loopback host (the stand-in) only.

#include <gtest/gtest.h>

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "records/customer/customer.h"
#include "records/wire/reward_customer_info.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_error.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/reward_customer_service.h"

namespace kelth {
namespace {

using testing::CloudTest;
using testing::run;

TEST(CloudAddress, HttpsAnywherePlainHttpOnlyToLoopback) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://cloud.example.invalid", true},
      {"https://cloud.example.invalid:8443/", true},
      {"HTTPS://Cloud.Example.Invalid", true},
      {"http://127.0.0.1:15009", true},
      {"http://127.45.6.7", true},
      {"http://localhost:8080", true},
      {"http://[::1]:8080", true},
      {"http://cloud.example.invalid", false},
      {"http://10.0.0.5:80", false},
      {"http://0.0.0.0:80", false},
      {"http://127.0.0.1.example.invalid", false},
      {"http://[::ffff:10.0.0.5]", false},
      {"ftp://127.0.0.1", false},
      {"ws://127.0.0.1", false},
      {"127.0.0.1:15009", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    // cloudAddressProblem returns a value only when it refuses the address, hence the negation.
    EXPECT_EQ(!cloudAddressProblem(url).has_value(), allowed) << url;
  }
  // Every trailing slash goes, not just the last one.
  EXPECT_EQ(trimBaseUrl("https://cloud.example.invalid//"), "https://cloud.example.invalid");
}

TEST_F(CloudTest, ANonLoopbackPlainAddressIsRefusedBeforeAnyRequest) {
  // 0.0.0.0 is not loopback by the rule, yet would only ever reach this
  // machine: a request that slipped through would land on the stand-in.
  const std::string plain = "http://0.0.0.0:" + std::to_string(cloud.serverPorts().value(0));
  const CloudService s(bed.env(), plain, plain, testing::fixedNow);
  // The refusal reaches callers in different forms: these two calls throw CloudSetupError,
  // getCustomerById returns nothing, and createRewardCustomer answers with code 500.
  EXPECT_THROW(run(s.getCustomer("cu-1")), CloudSetupError);
  EXPECT_THROW(run(s.findCustomerByPhoneNumber("555")), CloudSetupError);
  EXPECT_FALSE(run(s.getCustomerById("cu-1")));
  EXPECT_EQ(run(RewardCustomerService(bed.env(), plain).createRewardCustomer("cu-1")).code, 500);
  EXPECT_TRUE(cloud.requests().empty());
  // A refused address is not sent to the reporter, unlike the failed connection in the HTTPS test
  // below.
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// A throw-away certificate that no platform trusts.
std::pair<QSslCertificate, QSslKey> selfSigned() {
  // The OpenSSL objects here are raw pointers and are freed by hand at the end, after their
  // content has been copied into Qt objects.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // X.509 versions count from zero, so 2 means version 3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from one minute ago until one hour from now, so the certificate is not refused for its
  // dates.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  // This pointer belongs to the certificate and must not be freed on its own. Using the same name
  // as issuer below makes the certificate self-issued.
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(cert, name);
  // The signature covers the fields set above, so signing has to come after them; a later change
  // would make it invalid.
  X509_sign(cert, key, EVP_sha256());
  BIO* certBio = BIO_new(BIO_s_mem());
  BIO* keyBio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(certBio, cert);
  PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
  // The data pointer refers to the BIO's own buffer. QByteArray copies it, so the result outlives
  // BIO_free.
  const auto read = [](BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(size));
  };
  std::pair<QSslCertificate, QSslKey> out{QSslCertificate(read(certBio)), QSslKey(read(keyBio), QSsl::Ec)};
  BIO_free(certBio);
  BIO_free(keyBio);
  X509_free(cert);
  EVP_PKEY_free(key);
  return out;
}

TEST_F(CloudTest, HttpsIsUsedWithTheCertificateChecks) {
  // A Qt build without a TLS backend can't run this test, so it is skipped, not failed.
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
  const auto [certificate, key] = selfSigned();
  ASSERT_FALSE(certificate.isNull());
  ASSERT_FALSE(key.isNull());
  standin::CloudStandin tls;
  tls.useTls(certificate, key);
  ASSERT_NE(tls.listen(), 0);
  const std::string secure = tls.baseUrl().toStdString();
  ASSERT_EQ(secure.rfind("https://127.0.0.1:", 0), 0u);

  // An untrusted certificate ends the request before anything is asked.
  const CloudService s(bed.env(), secure, secure, testing::fixedNow);
  // A try block is used instead of EXPECT_THROW because the error's kind and text are checked too.
  // If the call returns normally, ADD_FAILURE marks the test as failed.
  try {
    run(s.getCustomer("cu-1"));
    ADD_FAILURE() << "an untrusted certificate was accepted";
  } catch (const RequestError& e) {
    EXPECT_EQ(e.kind(), RequestError::Kind::Transport);
    EXPECT_NE(QString::fromStdString(e.description()).indexOf("SSL", 0, Qt::CaseInsensitive), -1) << e.what();
  }
  // Counted before the next call, which uses the same environment and reporter.
  EXPECT_EQ(bed.reporter->reports(), 1u);
  EXPECT_FALSE(run(RewardCustomerService(bed.env(), secure).getRewardCustomerById("cu-1")));
  // The TLS handshake fails first, so neither call gets as far as sending an HTTP request.
  EXPECT_TRUE(tls.requests().empty());
}

}  // namespace
}  // namespace kelth
