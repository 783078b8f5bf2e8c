/*
 * The bounded fetch: a network accessor of the reader on libcurl (the
 * library the reader's own accessor uses), which reads the whole document
 * into memory within the limits and hands the reader a memory stream.
 */
#include "core/net_fetch.h"

#include <curl/curl.h>

#include <atomic>
#include <string>

#include <xercesc/util/BinMemInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLURL.hpp>

#include "core/xml_common.h"

XERCES_CPP_NAMESPACE_USE

namespace qz::xml {
namespace {

std::atomic<const FetchLimits *> gLimits{&kFetchLimits};
FetchLimits gTestLimits;

struct Received {
  std::string bytes;
  size_t largest;
  bool tooLarge = false;
};

size_t Receive(char *data, size_t size, size_t count, void *user) {
  auto *received = static_cast<Received *>(user);
  size_t length = size * count;
  if (length > received->largest - received->bytes.size()) {
    received->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  received->bytes.append(data, length);
  return length;
}

class BoundedNetAccessor : public XMLNetAccessor {
 public:
  BoundedNetAccessor() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~BoundedNetAccessor() override { curl_global_cleanup(); }
  const XMLCh *getId() const override { return u"BoundedCurl"; }

  BinInputStream *makeNew(const XMLURL &url, const XMLNetHTTPInfo * /*httpInfo*/) override {
    const FetchLimits &limits = *gLimits.load();
    char *text = XMLString::transcode(url.getURLText());  // a URL is ASCII
    std::string address = text != nullptr ? text : "";
    XMLString::release(&text);
    Received received;
    received.largest = limits.largestDocument;
    CURL *easy = curl_easy_init();
    if (easy == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // Web documents only, also after a redirection: no file, no other scheme.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.largestDocument));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    CURLcode rc = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    if (rc != CURLE_OK) {
      std::string message = address + ": ";
      message += received.tooLarge || rc == CURLE_FILESIZE_EXCEEDED
                     ? "the document is larger than " + std::to_string(limits.largestDocument) + " bytes"
                     : (error[0] != '\0' ? error : curl_easy_strerror(rc));
      throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, message.c_str());
    }
    return new BinMemInputStream(reinterpret_cast<const XMLByte *>(received.bytes.data()),
                                 received.bytes.size(), BinMemInputStream::BufOpt_Copy,
                                 XMLPlatformUtils::fgMemoryManager);
  }
};

}  // namespace

void InstallBoundedFetch() {
  XMLNetAccessor *bounded = new BoundedNetAccessor();
  delete XMLPlatformUtils::fgNetAccessor;
  XMLPlatformUtils::fgNetAccessor = bounded;
}

void SetFetchLimitsForTest(const FetchLimits *limits) {
  if (limits != nullptr) gTestLimits = *limits;
  gLimits.store(limits != nullptr ? &gTestLimits : &kFetchLimits);
}

}  // namespace qz::xml
