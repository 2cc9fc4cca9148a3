// The stored texts as the build made them (gen_stored_texts): scrambled
// byte strings and the licence resource. Read them through StoredTexts.
#pragma once

#include <cstddef>

namespace tralvo::stored_data {

// The settings that are stored scrambled, in the order of kScrambled.
enum Id {
  kMakersName,
  kCreditLine1,
  kCreditLine2,
  kHomePage,
  kForumPage,
  kDownloadPage,
  kTranslationsPage,
  kProblemReportAddress,
  kLicencePassword,
  kIdCount
};

struct Bytes {
  const char* data;
  std::size_t size;
};

extern const Bytes kScrambled[kIdCount];
// The "LICENSE" resource: five header lines, then the enciphered licence.
extern const Bytes kLicenceResource;

}  // namespace tralvo::stored_data
