#pragma once

// The two cloud base addresses and the rule every cloud request obeys before
// it leaves: HTTPS with the platform's certificate checks, or plain HTTP to a
// loopback host only (the stand-in of tests and the demo).

#include <optional>
#include <string>
#include <string_view>

namespace kelth {

// The back-office cloud of the customer, gift-card, loyalty and house-account
// records: KELTH_BACKOFFICE_BASE_URL when set, else the build's of its flavour.
std::string backOfficeBaseUrl();

// The cloud service of the reward enrolment and the direct look-ups:
// KELTH_CLOUD_BASE_URL when set, else the build's of its flavour.
std::string cloudServiceBaseUrl();

// Why a base address may not be used (none: it may). "https://" with a host is
// fine; "http://" only with 127.0.0.0/8, ::1 or localhost; anything else is
// refused.
std::optional<std::string> cloudAddressProblem(std::string_view baseUrl);

// The address without the trailing "/" that would double the routes' own.
std::string trimBaseUrl(std::string_view baseUrl);

}  // namespace kelth
