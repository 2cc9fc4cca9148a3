/*
 * Each accessor looks up its Id in kScrambled and unscrambles it at the moment of the call, with
 * nothing kept between calls. Licence deciphers the stored resource with the unscrambled password.
 */
#include "language/stored_texts.h"

#include "language/stored_text.h"
#include "language/stored_texts_data.h"

namespace tralvo {

namespace {
std::string Unscrambled(stored_data::Id id) {
  // The Id indexes the table directly, so the enum's order must match kScrambled's, and kIdCount
  // sizes it.
  const stored_data::Bytes& b = stored_data::kScrambled[id];
  return UnscrambleText(std::string_view(b.data, b.size));
}
}  // namespace

std::string StoredTexts::MakersName() { return Unscrambled(stored_data::kMakersName); }
std::string StoredTexts::CreditLine1() { return Unscrambled(stored_data::kCreditLine1); }
std::string StoredTexts::CreditLine2() { return Unscrambled(stored_data::kCreditLine2); }
std::string StoredTexts::HomePageAddress() { return Unscrambled(stored_data::kHomePage); }
std::string StoredTexts::ForumAddress() { return Unscrambled(stored_data::kForumPage); }
std::string StoredTexts::DownloadPageAddress() { return Unscrambled(stored_data::kDownloadPage); }
std::string StoredTexts::TranslationsPageAddress() {
  return Unscrambled(stored_data::kTranslationsPage);
}
std::string StoredTexts::ProblemReportAddress() {
  return Unscrambled(stored_data::kProblemReportAddress);
}
std::string StoredTexts::LicencePassword() { return Unscrambled(stored_data::kLicencePassword); }

std::string_view StoredTexts::LicenceResource() {
  return {stored_data::kLicenceResource.data, stored_data::kLicenceResource.size};
}

// A wrong password gives kDecipherFailed or unreadable text, with no exception.
std::string StoredTexts::Licence() { return LicenceFromResource(LicenceResource(), LicencePassword()); }

}  // namespace tralvo
